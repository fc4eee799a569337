/*
 * Answers HTTP requests on a loopback port from a table of paths, and records what was asked for.
 * Tests fill the table while the server's threads read it, so one mutex guards the routes, the
 * records, the delay and the stopping flag. A request is recorded, copies its route, waits without
 * holding the lock and then gives the body or acts out the fault. Shutting down wakes the waiting
 * requests first, so that the thread can be joined.
 */
#include "CatalogueServer.h"

#include <algorithm>
#include <httplib.h>
#include <nlohmann/json.hpp>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace rl::test {
namespace {

constexpr std::size_t OversizedBytes = (std::size_t{2} << 20) + 1; // past every cap
constexpr int IconSide = 64;

// stb may hand over one picture in several pieces, so each call appends to the vector passed as
// context.
void appendBytes(void* context, void* data, int size) {
    auto* out = static_cast<std::vector<std::uint8_t>*>(context);
    const auto* bytes = static_cast<const std::uint8_t*>(data);
    out->insert(out->end(), bytes, bytes + size);
}

// The low 24 bits of the hash serve as RGB. Standard libraries hash differently, so no test can
// count on a particular colour.
std::uint32_t colourOf(const std::string& id) {
    return static_cast<std::uint32_t>(std::hash<std::string>{}(id)) & 0xffffffu;
}

const char* contentTypeOf(PictureFormat format) {
    switch (format) {
    case PictureFormat::Jpeg:
        return "image/jpeg";
    case PictureFormat::Bmp:
        return "image/bmp";
    case PictureFormat::Png:
        break;
    }
    return "image/png";
}

} // namespace

std::vector<std::uint8_t> encodePicture(int width, int height, std::uint32_t rgb,
                                        PictureFormat format) {
    // A disc of the colour on a paler ground, so an icon reads as a picture on screen.
    const float colour[3] = {float(rgb >> 16 & 0xff), float(rgb >> 8 & 0xff), float(rgb & 0xff)};
    std::vector<std::uint8_t> pixels;
    pixels.reserve(static_cast<std::size_t>(width) * height * 3);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const float dx = (x + 0.5f) / width - 0.5f, dy = (y + 0.5f) / height - 0.5f;
            // 0.16 is 0.4 squared: the disc's radius is 0.4 of the side, and it turns into an
            // ellipse when width and height differ.
            const bool disc = dx * dx + dy * dy < 0.16f;
            // The ground keeps 35% of each channel's distance from white: 0 becomes 165, and 255
            // stays 255.
            for (float c : colour)
                pixels.push_back(
                    static_cast<std::uint8_t>(disc ? c : 255.0f - (255.0f - c) * 0.35f));
        }
    std::vector<std::uint8_t> out;
    switch (format) {
    case PictureFormat::Png:
        stbi_write_png_to_func(appendBytes, &out, width, height, 3, pixels.data(), width * 3);
        break;
    case PictureFormat::Jpeg:
        stbi_write_jpg_to_func(appendBytes, &out, width, height, 3, pixels.data(), 90);
        break;
    case PictureFormat::Bmp:
        stbi_write_bmp_to_func(appendBytes, &out, width, height, 3, pixels.data());
        break;
    }
    return out;
}

CatalogueServer::CatalogueServer(int port) : server_(std::make_unique<httplib::Server>()) {
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        handle(request.path, &response);
    });
    // Binding comes before the thread starts, so the port is known when the constructor returns.
    // Either way of binding gives -1 on failure.
    port_ = port == 0 ? server_->bind_to_any_port("127.0.0.1")
                      : (server_->bind_to_port("127.0.0.1", port) ? port : -1);
    if (port_ <= 0) return;
    thread_ = std::thread([this] { server_->listen_after_bind(); });
    // A stop() before the accept loop runs would be lost, and the join would wait forever.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!server_->is_running() && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

CatalogueServer::~CatalogueServer() {
    {
        // Setting the flag under the lock keeps a request from missing the wake-up between testing
        // the flag and going to sleep.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    // Without this a stalled request would sleep on for up to an hour, and the join with it.
    stopped_.notify_all();
    server_->stop();
    if (thread_.joinable()) thread_.join();
}

std::string CatalogueServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

void CatalogueServer::serve(const std::string& path, std::string body, std::string contentType) {
    std::lock_guard lock(mutex_);
    // Replaces the whole route, fault included, so fail() has to come after serve() for the same
    // path.
    routes_[path] = {std::move(body), std::move(contentType), Fault::None};
}

void CatalogueServer::fail(const std::string& path, Fault fault) {
    std::lock_guard lock(mutex_);
    // Keeps a body served earlier. A path not served yet gets an empty route holding just the
    // fault.
    routes_[path].fault = fault;
}

void CatalogueServer::setAnswerDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(mutex_);
    answerDelay_ = delay;
}

std::string CatalogueServer::served(const std::string& path) const {
    std::lock_guard lock(mutex_);
    auto it = routes_.find(path);
    return it == routes_.end() ? std::string() : it->second.body;
}

std::string CatalogueServer::serveCatalogue(const std::string& path, int version,
                                            const std::vector<CatalogueApp>& apps) {
    // Ordered objects keep their keys as written here, and starting from an array makes an empty
    // list come out as [] instead of null.
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (const CatalogueApp& app : apps) {
        const std::string icon = app.iconUrl.empty() ? url(iconPath(app.id)) : app.iconUrl;
        list.push_back({{"AppTitle", app.title}, {"IconUrl", icon}, {"Id", app.id}});
        const auto bytes = encodePicture(IconSide, IconSide, colourOf(app.id), app.format);
        // serve() takes the mutex itself, so this method must not hold it. The icon is served even
        // when the catalogue points to another address.
        serve(iconPath(app.id), std::string(bytes.begin(), bytes.end()), contentTypeOf(app.format));
    }
    const nlohmann::ordered_json catalogue = {
        {"Version", version}, {"AppsList-Android", list}, {"AppsList-iOS", list}};
    std::string text = catalogue.dump(2);
    serve(path, text);
    return text;
}

bool CatalogueServer::waitFor(std::chrono::milliseconds delay) {
    std::unique_lock lock(mutex_);
    // The wait releases the mutex, so other requests go on meanwhile. A zero delay returns at
    // once.
    return !stopped_.wait_for(lock, delay, [this] { return stopping_; });
}

void CatalogueServer::handle(const std::string& path, void* out) {
    auto& response = *static_cast<httplib::Response*>(out);
    Route route;
    std::chrono::milliseconds delay;
    {
        std::lock_guard lock(mutex_);
        requests_.push_back(path);
        answering_.push_back(path);
        // The number in progress rises only when a request arrives, so a snapshot at each arrival,
        // the new one included, is enough to find the peak.
        overlapping_.push_back(answering_);
        auto it = routes_.find(path);
        // The route is copied, so a serve() or fail() during the wait does not change this answer.
        route = it == routes_.end() ? Route{"", "", Fault::NotFound} : it->second;
        delay = answerDelay_;
    }
    const bool running =
        waitFor(delay) && (route.fault != Fault::Stall || waitFor(std::chrono::hours(1)));
    {
        std::lock_guard lock(mutex_);
        // Removes one entry only, since the same path may be in progress several times.
        answering_.erase(std::find(answering_.begin(), answering_.end(), path));
    }
    if (!running) return;
    switch (route.fault) {
    case Fault::None:
    case Fault::Stall:
        response.set_content(route.body, route.contentType.c_str());
        break;
    case Fault::NotFound:
        response.status = 404;
        response.set_content("no such file", "text/plain");
        break;
    case Fault::ServerError:
        response.status = 500;
        response.set_content("the server broke", "text/plain");
        break;
    case Fault::Reset:
        // Announces a length and then sends nothing, which breaks the connection off. The extra
        // 100 keeps that length above zero for a route without a body.
        response.set_content_provider(
            route.body.size() + 100, route.contentType.c_str(),
            [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
        break;
    case Fault::Oversized:
        response.set_content(std::string(OversizedBytes, ' '), route.contentType.c_str());
        break;
    case Fault::NotJson:
        response.set_content("<html><body>Moved to our new site</body></html>", "text/html");
        break;
    case Fault::NotPicture:
        response.set_content("these bytes are no picture", "image/png");
        break;
    }
}

std::vector<std::string> CatalogueServer::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}

int CatalogueServer::requestsFor(const std::string& path) const {
    std::lock_guard lock(mutex_);
    return static_cast<int>(std::count(requests_.begin(), requests_.end(), path));
}

int CatalogueServer::mostAtOnce(const std::string& prefix) const {
    std::lock_guard lock(mutex_);
    // Has to be the type count_if returns, as std::max takes two values of one type.
    long most = 0;
    for (const auto& paths : overlapping_)
        most = std::max(most, std::count_if(paths.begin(), paths.end(), [&](const std::string& p) {
                            return p.starts_with(prefix);
                        }));
    return static_cast<int>(most);
}

void CatalogueServer::forgetRequests() {
    std::lock_guard lock(mutex_);
    // answering_ stays: requests still in progress erase their own entry from it later.
    requests_.clear();
    overlapping_.clear();
}

} // namespace rl::test
