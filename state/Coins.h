#pragma once
// Coin arithmetic. The saved balance is a 32-bit integer: whatever is added or taken, it stays
// from 0 to the largest one instead of wrapping around.
#include <cstdint>
#include <limits>

namespace rl {

inline constexpr int32_t MostCoins = std::numeric_limits<int32_t>::max();

// `balance` + `amount`, held from 0 to MostCoins.
int32_t addCoins(int64_t balance, int64_t amount);
// Adds `amount` to the saved "coins" the same way; returns the new balance.
int32_t addSavedCoins(int64_t amount);

} // namespace rl
