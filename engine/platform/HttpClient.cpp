/*
 * Runs GET requests on a single worker thread around one curl multi handle. get() checks the
 * address, sets up a Transfer and queues it; the worker takes the queue, drives the active
 * transfers and judges those that end. The outcome goes back through HttpRequest: the worker
 * writes outcome_ and then sets finished_, and the game thread moves it into the public fields in
 * done(). The queue and the stop flag are shared under a mutex, while the table of active
 * transfers belongs to the worker.
 */
#include "engine/platform/HttpClient.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpAddress.h"

#include <curl/curl.h>

#include <mutex>
#include <thread>
#include <unordered_map>

namespace rl {

bool HttpRequest::done() {
    if (delivered_) return true;
    // The acquire load pairs with the release store in finish(), so once finished_ reads true,
    // outcome_ is fully written. delivered_ keeps later calls from moving the emptied outcome_
    // over the result.
    if (!finished_.load(std::memory_order_acquire)) return false;
    static_cast<HttpResult&>(*this) = std::move(outcome_);
    delivered_ = true;
    if (!ok) Log::error("HTTP GET " + url_ + " failed: " + error);
    return true;
}

void HttpRequest::finish(HttpResult outcome) {
    outcome_ = std::move(outcome);
    // Must be set last: a poll could otherwise move outcome_ while it is still being written.
    finished_.store(true, std::memory_order_release);
}

namespace {

HttpResult failure(std::string error, int status = 0) {
    HttpResult result;
    result.status = status;
    result.error = std::move(error);
    return result;
}

// One running GET: its request, what arrived so far and how to judge it.
struct Transfer {
    std::shared_ptr<HttpRequest> request;
    HttpOptions options;
    CURL* easy = nullptr;
    std::vector<std::uint8_t> body;
    bool tooLarge = false;
    char errorText[CURL_ERROR_SIZE] = {};

    ~Transfer() {
        if (easy) curl_easy_cleanup(easy);
    }

    std::string tooLargeError() const {
        return "response larger than " + std::to_string(options.maxBytes) + " bytes";
    }

    HttpResult outcome(CURLcode code) {
        long status = 0;
        curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
        // Checked before the general error, because the abort from onData would otherwise be
        // reported as a plain write error.
        if (tooLarge || code == CURLE_FILESIZE_EXCEEDED) return failure(tooLargeError());
        if (code != CURLE_OK) return failure(errorText[0] ? errorText : curl_easy_strerror(code));
        HttpResult result;
        result.status = static_cast<int>(status);
        result.bytes = std::move(body);
        result.ok = status >= 200 && status <= 299;
        if (!result.ok) result.error = "HTTP status " + std::to_string(status);
        return result;
    }
};

std::size_t onData(char* data, std::size_t size, std::size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const std::size_t length = size * count;
    // Counts what really arrived, so the limit holds even when the server announced no length.
    // With maxBytes 100, 90 bytes held and 20 more arriving, 110 > 100 aborts and none of the 20
    // are kept.
    if (transfer->body.size() + length > transfer->options.maxBytes) {
        transfer->tooLarge = true;
        return 0; // anything but `length` aborts the transfer
    }
    transfer->body.insert(transfer->body.end(), data, data + length);
    return length;
}

// curl keeps raw pointers to the Transfer and its errorText, so a Transfer must stay at one
// address while its handle lives; moving the unique_ptr does not move it.
void configure(Transfer& transfer) {
    CURL* easy = transfer.easy;
    curl_easy_setopt(easy, CURLOPT_URL, transfer.request->url().c_str());
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // isHttpAddress sees only the first address, so redirects are limited to the same schemes
    // here.
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");
    curl_easy_setopt(easy, CURLOPT_USERAGENT, AppInfo::kIdentifier);
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS,
                     static_cast<long>(transfer.options.connectTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS,
                     static_cast<long>(transfer.options.totalTimeout.count()));
    curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(transfer.options.maxBytes));
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer.errorText);
}

// A function-local static runs the global set-up once per process, however many clients are made.
bool initCurlOnce() {
    static const bool ready = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    return ready;
}

} // namespace

// Runs every transfer on one curl multi handle, so a slow server never holds up the others.
class HttpClient::Worker {
public:
    Worker() : multi_(curl_multi_init()), thread_([this] { run(); }) {}

    ~Worker() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        // Cuts short a poll that could otherwise wait up to a second before the flag is seen. The
        // join must come before the cleanup, since the thread uses multi_ until it ends.
        curl_multi_wakeup(multi_);
        thread_.join();
        curl_multi_cleanup(multi_);
    }

    void add(std::unique_ptr<Transfer> transfer) {
        {
            std::lock_guard lock(mutex_);
            incoming_.push_back(std::move(transfer));
        }
        curl_multi_wakeup(multi_);
    }

private:
    void run() {
        while (takeIncoming()) {
            int running = 0;
            curl_multi_perform(multi_, &running);
            collectFinished();
            curl_multi_poll(multi_, nullptr, 0, 1000, nullptr);
        }
        cancelAll();
    }

    // False once the client is shutting down.
    bool takeIncoming() {
        std::vector<std::unique_ptr<Transfer>> fresh;
        {
            std::lock_guard lock(mutex_);
            if (stopping_) return false;
            fresh.swap(incoming_);
        }
        for (auto& transfer : fresh) {
            CURL* easy = transfer->easy;
            if (curl_multi_add_handle(multi_, easy) != CURLM_OK) {
                transfer->request->finish(failure("could not start the transfer"));
                continue;
            }
            active_.emplace(easy, std::move(transfer));
        }
        return true;
    }

    void collectFinished() {
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(multi_, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            auto it = active_.find(message->easy_handle);
            if (it == active_.end()) continue;
            Transfer& transfer = *it->second;
            // The result is read first, since removing the handle invalidates `message`; removal
            // in turn comes before the erase that frees the easy handle.
            transfer.request->finish(transfer.outcome(message->data.result));
            curl_multi_remove_handle(multi_, transfer.easy);
            active_.erase(it);
        }
    }

    // Finishes started and queued transfers alike, so whoever polls a request sees it end instead
    // of waiting for ever.
    void cancelAll() {
        for (auto& [easy, transfer] : active_) {
            curl_multi_remove_handle(multi_, easy);
            transfer->request->finish(failure("cancelled"));
        }
        active_.clear();
        std::lock_guard lock(mutex_);
        for (auto& transfer : incoming_)
            transfer->request->finish(failure("cancelled"));
        incoming_.clear();
    }

    CURLM* multi_;
    std::mutex mutex_;
    std::vector<std::unique_ptr<Transfer>> incoming_;
    bool stopping_ = false;
    std::unordered_map<CURL*, std::unique_ptr<Transfer>> active_; // worker thread only
    // Declared last, so the mutex, queue and table exist before run() starts.
    std::thread thread_;
};

HttpClient::HttpClient() {
    initCurlOnce();
    worker_ = std::make_unique<Worker>();
}

HttpClient::~HttpClient() = default;

std::shared_ptr<HttpRequest> HttpClient::get(const std::string& url, const HttpOptions& options) {
    auto request = std::make_shared<HttpRequest>(url);
    if (!isHttpAddress(url)) {
        request->finish(failure("only http and https addresses are allowed"));
        return request;
    }
    auto transfer = std::make_unique<Transfer>();
    transfer->request = request;
    transfer->options = options;
    transfer->easy = curl_easy_init();
    if (!transfer->easy) {
        request->finish(failure("could not start the transfer"));
        return request;
    }
    configure(*transfer);
    worker_->add(std::move(transfer));
    return request;
}

} // namespace rl
