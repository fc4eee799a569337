/*
 * Hands out the AppLifetime kept in the given world's services.
 */
#include "engine/platform/AppLifetime.h"

#include "engine/core/World.h"

namespace rl {

AppLifetime& AppLifetime::of(const World& world) {
    return world.services.local<AppLifetime>();
}

} // namespace rl
