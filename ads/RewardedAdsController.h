#pragma once
// Shows one rewarded video from whichever network has one ready: a loaded unit-network ad
// first, the placement service's "rewardedVideo" otherwise. The first controller made is the
// instance and survives scene changes; later ones are ignored.
#include "engine/core/Component.h"

namespace rl {

class RewardedAdsController : public Component {
public:
    static constexpr const char* RewardedPlacement = "rewardedVideo";

    static RewardedAdsController* Instance();

    void onCreate() override;
    void onDestroy() override;

    // Whether a network took the video; the reward follows when it has been watched to the end.
    bool ShowRewarded();
};

} // namespace rl
