/*
 * Exposes Quit under its name and passes the call on to the world's AppLifetime.
 */
#include "menus/ApplicationManager.h"

#include "engine/platform/AppLifetime.h"

namespace rl {

void ApplicationManager::onCreate() {
    expose("Quit", [this] { Quit(); });
}

void ApplicationManager::Quit() {
    AppLifetime::of(world()).quit();
}

} // namespace rl
