#pragma once
// Game logic that finds a scene reference missing logs it and does nothing; the warning comes
// once per name in each world, so a check made every frame does not flood the log.
#include <string_view>

namespace rl {

// Logs "<what> is missing" the first time the current world reports that name.
void reportMissing(std::string_view what);

} // namespace rl
