/*
 * Looks up the conditions installed in the world's services and falls back to fixed answers when
 * there are none.
 */
#include "fps/PlayConditions.h"

#include "engine/core/World.h"

namespace rl {
namespace {

class StandaloneConditions final : public PlayConditions {
public:
    bool briefingShown() const override { return false; }
    bool paused() const override { return false; }
    float lookSensitivity() const override { return DefaultLookSensitivity; }
    bool playerHeld() const override { return false; }
};

} // namespace

const PlayConditions& PlayConditions::of(const World& world) {
    // Holds no state, so one instance can serve every world and outlive them.
    static const StandaloneConditions standalone;
    const PlayConditions* installed = world.services.find<PlayConditions>();
    return installed ? *installed : standalone;
}

} // namespace rl
