#pragma once
// A prop a shot or a blast can break: a bottle, a crate, a window. Every hit takes hit points;
// when they run out the prop leaves its pieces, plays its sound and disappears.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"

namespace rl {

struct AudioClip;

class BreakableReceiver : public Component {
public:
    float hitPoints = 10.0f;
    Prefab brokenPieces; // left where the prop stood; none when empty
    std::shared_ptr<AudioClip> breakSound;

    bool broken() const { return broken_; }
    void ApplyDamage(float damage);

private:
    void breakApart();

    bool broken_ = false;
};

} // namespace rl
