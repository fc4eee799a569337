/*
 * Counts hit points down to a single break. broken_ is set before anything else so later hits are
 * ignored, and the prop is switched off last, once its pieces and sound are placed.
 */
#include "fps/BreakableReceiver.h"

#include "engine/core/World.h"
#include "fps/PositionalAudio.h"

namespace rl {

void BreakableReceiver::ApplyDamage(float damage) {
    if (broken_ || damage <= 0.0f) return;
    hitPoints -= damage;
    if (hitPoints <= 0.0f) breakApart();
}

void BreakableReceiver::breakApart() {
    broken_ = true;
    const Vec3 at = transform().position();
    if (brokenPieces) instantiate(brokenPieces, Spawn{nullptr, at, transform().rotation()});
    PositionalAudio::PlayClipAt(world(), breakSound, at, {1.0f, 1.0f, 1.0f, 1.0f, 200.0f},
                                "BreakSound");
    gameObject().setActive(false);
}

} // namespace rl
