#pragma once
// Places the weapon in the hands: it eases the gun toward its hip or aiming position, lowered
// by the switch and climb offsets, and eases the camera's field of view toward the zoom view.
// The weapon switch hands it the gun and the gun's tuning.
#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class Camera;
class PlayerVitals;

class SightsControl : public Component {
public:
    // A reload is in progress (shared by the weapon's reload, switch and firing code).
    bool reloading = false;
    // Lowers the gun while one weapon is put away and the next raised.
    float switchMove = 0.0f;
    // Lowers the gun while the player climbs.
    float climbMove = 0.0f;

    float defaultFov = 65.0f;
    float zoomFOV = 55.0f;
    // Hip and aiming positions of the gun in the weapon holder.
    Vec3 unzoomPosition{0.0f};
    Vec3 zoomPosition{0.0f};
    // How fast the gun and the view follow their targets (per second).
    float moveSpeed = 10.0f;
    float fovSpeed = 8.0f;
    // Sideways sway of the gun and the weapon-angle bob amount, read by the weapon's roll.
    float sideSway = 0.0f;
    Vec3 bobAngleAmount{1.0f};

    // The gun in the hands.
    TransformRef gun;
    Ref<GameObject> gunObj;
    Ref<Component> gunComponent;

    Ref<Camera> camera;
    Ref<PlayerVitals> vitals;

    // Where the gun is headed this frame, in the holder's space.
    Vec3 gunTargetPosition() const;

    void lateUpdate() override;

private:
    bool isZoomed() const;
};

} // namespace rl
