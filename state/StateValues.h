#pragma once

namespace rl {
// Registers the shared state's values with the value registry (scenarios, bots, tools).
void registerStateValues();
} // namespace rl
