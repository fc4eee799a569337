#include "state/Coins.h"

#include <algorithm>

#include "state/GameData.h"

namespace rl {

int32_t addCoins(int64_t balance, int64_t amount) {
    // Both sides are clamped first, so the sum cannot leave 64 bits either.
    const int64_t from = std::clamp<int64_t>(balance, 0, MostCoins);
    const int64_t by = std::clamp<int64_t>(amount, -int64_t{MostCoins}, MostCoins);
    return static_cast<int32_t>(std::clamp<int64_t>(from + by, 0, MostCoins));
}

int32_t addSavedCoins(int64_t amount) {
    const int32_t balance = addCoins(GameData::readInt(GameData::Coins), amount);
    GameData::writeInt(GameData::Coins, balance);
    return balance;
}

} // namespace rl
