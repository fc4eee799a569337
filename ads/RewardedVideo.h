#pragma once
namespace rl {
// Shows the rewarded video when the placement service has one ready (false otherwise); a
// video watched to the end grants the reward of the stored code.
bool showRewardedVideo();
} // namespace rl
