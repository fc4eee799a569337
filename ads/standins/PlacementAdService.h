#pragma once
// Stand-in for the placement-based video ad service: initialised with a game identifier and a
// test-mode flag, it keeps each placement loaded on its own (reloading after every show and
// retrying failed loads) and shows a placement with an optional result callback. The service is
// the current world's: a fresh world's is not initialised and fills fully.
#include <functional>
#include <string>

namespace rl::PlacementAdService {

enum class ShowResult { Failed = 0, Skipped = 1, Finished = 2 };

struct ShowOptions {
    std::function<void(ShowResult)> resultCallback;
};

inline constexpr const char* DefaultPlacement = "video";
inline constexpr const char* RewardedPlacement = "rewardedVideo";

// A second call is ignored: the service stays with its first game identifier.
void initialize(const std::string& gameId, bool testMode);
bool isInitialized();
const std::string& gameId();
bool testMode();

bool isReady(); // the default placement
bool isReady(const std::string& placementId);
// A placement that is not ready, or cannot be shown, reports Failed.
void show();
void show(const std::string& placementId, ShowOptions options = {});

// Stand-in controls.
namespace StandIn {
void setFillRate(float rate); // 0..1, default 1
float fillRate();
// Every placement ready now with full fill, or none ready and nothing filled from now on.
void setReady(bool ready);
bool allReady();
} // namespace StandIn

} // namespace rl::PlacementAdService
