#pragma once
// The first-person camera's state: who the player is, where the weapons are, whether the view
// is turning or in third person, and the camera animation angles.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class BodyModel;

class CameraRig : public Component {
public:
    Ref<GameObject> playerObj;
    Ref<GameObject> weaponObj; // the weapon holder
    Ref<BodyModel> bodyModel;
    // The view is being turned by a drag (touch look); some inputs wait until it stops.
    bool rotating = false;
    bool thirdPersonActive = false;
    // Distance of the third-person camera behind the player.
    float zoomDistance = 2.0f;
    // Angles the camera animations add to the view.
    Vec3 animationAngles{0.0f};

    // The gun in the hands, handed over on every switch.
    TransformRef gun;
    Ref<GameObject> gunObj;
    Ref<Component> gunComponent;

    static void registerValues();
};

} // namespace rl
