#pragma once
// Facts about the running app that the game asks the platform for.
namespace rl::AppInfo {

inline constexpr const char* kIdentifier = "com.quillfen.ridgeline";
// The app store whose pages the game opens (rate and store buttons).
inline constexpr const char* kStoreHost = "play.google.com";

// Reachability is a switch rather than a probe: tests and stand-ins set it to drive the
// offline paths. It belongs to the current world, and each world starts out reachable.
// Without a world the network counts as up and there is no switch to set.
bool networkReachable();
void setNetworkReachable(bool reachable);

} // namespace rl::AppInfo
