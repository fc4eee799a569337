#include "content/ContentErrors.h"

#include "engine/core/Log.h"

namespace rl {
namespace {
std::optional<std::string>& pending() {
    static std::optional<std::string> error;
    return error;
}
} // namespace

void reportContentError(const std::string& message) {
    Log::error(message);
    if (!pending()) pending() = message;
}

std::optional<std::string> takeContentError() {
    return std::exchange(pending(), std::nullopt);
}

} // namespace rl
