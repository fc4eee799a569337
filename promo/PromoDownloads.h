#pragma once
// The promotions' HTTP client, one per world: transfers run on its worker thread and a
// sequence awaits each answer, so the game never waits for the network.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>

#include "engine/platform/HttpClient.h"

namespace rl {

class World;

class PromoDownloads {
public:
    static PromoDownloads& of(const World& world);

    // A GET whose body over `maxBytes`, or whose answer takes longer than `timeoutSeconds`
    // in all, fails like any other download error.
    std::shared_ptr<HttpRequest> get(const std::string& url, std::size_t maxBytes,
                                     float timeoutSeconds);

    int cataloguesStarted = 0; // catalogue downloads started in this world

private:
    std::unique_ptr<HttpClient> client_; // made on first use: it runs a thread
};

} // namespace rl
