#pragma once
// Video rewards pay their coins through the mission's coin update (GameController.UpdateCoins),
// so the balance on screen counts them too.
#include "ads/VideoRewardTakers.h"

namespace rl {

class MissionCoins final : public CoinsTaker {
public:
    bool takeCoins(int coins) override;
};

} // namespace rl
