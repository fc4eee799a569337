#pragma once
// HTTP GET on a worker thread. The game thread polls done() on the returned request (a
// sequence awaits it) and never blocks on the network.
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rl {

struct HttpOptions {
    std::chrono::milliseconds connectTimeout{10'000};
    std::chrono::milliseconds totalTimeout{30'000};
    // Larger responses are cut off and reported as an error.
    std::size_t maxBytes = 16u << 20;
};

struct HttpResult {
    bool ok = false;
    int status = 0; // 0 when no response came back
    std::vector<std::uint8_t> bytes;
    std::string error; // empty when ok; a non-2xx status is an error too

    std::string text() const { return std::string(bytes.begin(), bytes.end()); }
};

class HttpRequest : public HttpResult {
public:
    explicit HttpRequest(std::string url) : url_(std::move(url)) {}

    // Game thread only. The first call that sees the transfer finished fills in the result
    // fields (and logs a failure); until then they stay empty.
    bool done();
    const std::string& url() const { return url_; }

private:
    friend class HttpClient;
    // Worker thread: hands over the outcome; done() picks it up.
    void finish(HttpResult outcome);

    std::string url_;
    HttpResult outcome_;
    std::atomic<bool> finished_{false};
    bool delivered_ = false;
};

class HttpClient {
public:
    HttpClient();
    // Cancels what is still running (those requests finish with an error) and stops the worker.
    ~HttpClient();
    HttpClient(const HttpClient&) = delete;
    HttpClient& operator=(const HttpClient&) = delete;

    // Only http and https addresses; anything else comes back already done, with an error.
    std::shared_ptr<HttpRequest> get(const std::string& url, const HttpOptions& options = {});

private:
    class Worker;
    std::unique_ptr<Worker> worker_;
};

} // namespace rl
