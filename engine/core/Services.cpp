#include "engine/core/Services.h"

#include <atomic>

namespace rl::detail {

std::size_t nextServiceTypeNumber() {
    // Worlds on other threads (tests, the nav bake) may ask for their first type at once.
    static std::atomic<std::size_t> next{0};
    return next.fetch_add(1, std::memory_order_relaxed);
}

} // namespace rl::detail
