#include "content/ContentErrors.h"

#include "engine/core/Log.h"

namespace rl {
namespace {
std::optional<std::string>& pending() {
    static std::optional<std::string> error;
    return error;
}
} // namespace

// Every broken file is named, so one fix does not just reveal the next.
void reportContentError(const std::string& message) {
    Log::error(message);
    pending() = pending() ? *pending() + "; " + message : message;
}

std::optional<std::string> takeContentError() {
    return std::exchange(pending(), std::nullopt);
}

} // namespace rl
