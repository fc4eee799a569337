#pragma once
// Data that cannot be used (a level file that does not parse). Each error is logged where it is
// found; headless runs also pick them up here (all of them, in one text) and stop with them.
#include <optional>
#include <string>

namespace rl {
void reportContentError(const std::string& message);
std::optional<std::string> takeContentError();
} // namespace rl
