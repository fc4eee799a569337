#pragma once
// Data that cannot be used (a level file that does not parse). The error is logged where it is
// found; headless runs also pick it up here and stop with it.
#include <optional>
#include <string>

namespace rl {
void reportContentError(const std::string& message);
std::optional<std::string> takeContentError();
} // namespace rl
