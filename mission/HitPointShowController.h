#pragma once
// The hit marker: a frame in which the player's hits damaged a character without killing it
// pops up one marker, however many hits the frame had.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class HitPointShowController : public Component {
public:
    TransformRef parent;                // where the markers end up
    std::vector<Prefab> hitPointPrefeb; // marker templates, one picked at random
    TransformRef genPos;                // where the markers are made
    Ref<GameObject> tempObj;            // the last marker made

    void onCreate() override;
    void update() override;
    // An animation event: removes this component's object.
    void DestroyObj();

private:
    void makeMarker();
};

} // namespace rl
