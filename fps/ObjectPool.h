#pragma once
// Projectiles and effects by pool index. Spawning reuses an instance that was put back
// (deactivated) or makes a new one from the index's template, posed and active.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace rl {

class ObjectPool : public Component {
public:
    // Templates by pool index; an empty one spawns nothing.
    std::vector<Prefab> templates;

    // A ready object at the pose, or null (logged) for an index without a template.
    GameObject* spawn(int index, const Vec3& position, const Quat& rotation);
    // Puts an instance back for reuse.
    static void recycle(GameObject& instance);
    // Live instances made for an index, active or put back.
    int instanceCount(int index) const;

private:
    GameObject* reusable(int index);

    std::vector<std::vector<Ref<GameObject>>> instances_;
};

} // namespace rl
