#pragma once
// Facts about the running app that the game asks the platform for.
namespace rl::AppInfo {

inline constexpr const char* kIdentifier = "com.quillfen.ridgeline";

// Reachability is a flag rather than a probe: tests and stand-ins set it to drive the
// offline paths. Starts out reachable.
bool networkReachable();
void setNetworkReachable(bool reachable);

} // namespace rl::AppInfo
