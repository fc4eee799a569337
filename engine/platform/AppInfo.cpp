#include "engine/platform/AppInfo.h"

#include <atomic>

namespace rl::AppInfo {
namespace {
std::atomic<bool> reachable{true};
}

bool networkReachable() {
    return reachable.load();
}
void setNetworkReachable(bool value) {
    reachable.store(value);
}

} // namespace rl::AppInfo
