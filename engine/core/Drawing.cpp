/*
 * Reads and writes one flag, kept through the world's services instead of a global variable; it
 * starts as false.
 */
#include "engine/core/Drawing.h"

#include "engine/core/World.h"

namespace rl {
namespace {

struct DrawingState {
    bool nothingDraws = false;
};

} // namespace

bool nothingDraws(const World& world) {
    return world.services.local<DrawingState>().nothingDraws;
}

void setNothingDraws(World& world, bool value) {
    world.services.local<DrawingState>().nothingDraws = value;
}

} // namespace rl
