#pragma once
// The engine makes no copies of live objects, so an object the game copies (the rising coins
// of a pickup, say) carries the template it was made from; copies are made from that.
#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace rl {

class CloneTemplate : public Component {
public:
    Prefab source; // makes the object this component sits on

    // A copy of `original` under the same parent, at its position and rotation, active when
    // `original` is. Null (logged) when `original` has no template.
    static GameObject* copyOf(GameObject& original);
};

} // namespace rl
