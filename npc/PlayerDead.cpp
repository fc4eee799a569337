#include "npc/PlayerDead.h"

namespace rl {
namespace {
Ref<PlayerDead> g_instance;
}

PlayerDead* PlayerDead::Instance() {
    return g_instance.get();
}

void PlayerDead::onEnable() {
    g_instance = this;
}

} // namespace rl
