/*
 * Starts the promotions' HTTP requests, turning the caller's size and time limits into client
 * options.
 */
#include "promo/PromoDownloads.h"

#include <algorithm>

#include "engine/core/World.h"

namespace rl {

PromoDownloads& PromoDownloads::of(const World& world) {
    return world.services.local<PromoDownloads>();
}

std::shared_ptr<HttpRequest> PromoDownloads::get(const std::string& url, std::size_t maxBytes,
                                                 float timeoutSeconds) {
    if (!client_) client_ = std::make_unique<HttpClient>();
    // 15 seconds becomes 15000 ms; zero or a negative time is raised to 1 ms.
    const auto limit = std::chrono::milliseconds(
        static_cast<long long>(std::max(timeoutSeconds, 0.001f) * 1000.0f));
    HttpOptions options;
    // Connecting may not take longer than the whole transfer.
    options.connectTimeout = std::min(options.connectTimeout, limit);
    options.totalTimeout = limit;
    options.maxBytes = maxBytes;
    return client_->get(url, options);
}

} // namespace rl
