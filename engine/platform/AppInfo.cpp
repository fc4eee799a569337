/*
 * Keeps a network switch in the current world's services; a read goes through localIfMade and
 * takes a missing switch, or a missing world, as reachable.
 */
#include "engine/platform/AppInfo.h"

#include "engine/core/World.h"

namespace rl::AppInfo {
namespace {
struct NetworkSwitch {
    bool reachable = true;
};
} // namespace

bool networkReachable() {
    const World* world = World::currentOrNull();
    const NetworkSwitch* network = world ? world->services.localIfMade<NetworkSwitch>() : nullptr;
    return !network || network->reachable;
}

void setNetworkReachable(bool reachable) {
    if (World* world = World::currentOrNull())
        world->services.local<NetworkSwitch>().reachable = reachable;
}

} // namespace rl::AppInfo
