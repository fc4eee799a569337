#pragma once
// A catalogue server on 127.0.0.1 for the tests and for trying the promotions out: it serves
// catalogues and their icons, and can be told to fail on any path in the ways a real server
// or network fails.
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace httplib {
class Server;
}

namespace rl::test {

enum class Fault {
    None,
    NotFound,    // 404
    ServerError, // 500
    Reset,       // the connection closes in the middle of the answer
    Stall,       // no answer until the server stops
    Oversized,   // a body over every size cap
    NotJson,     // a web page instead of a catalogue
    NotPicture,  // bytes no picture decoder reads
};

enum class PictureFormat { Png, Jpeg, Bmp };

struct CatalogueApp {
    CatalogueApp(std::string id, std::string title, PictureFormat format = PictureFormat::Png,
                 std::string iconUrl = {})
        : id(std::move(id)), title(std::move(title)), format(format), iconUrl(std::move(iconUrl)) {}

    std::string id;
    std::string title;
    PictureFormat format = PictureFormat::Png;
    std::string iconUrl; // empty: the icon this server serves at iconPath(id)
};

class CatalogueServer {
public:
    // Port 0 takes any free port.
    explicit CatalogueServer(int port = 0);
    ~CatalogueServer();
    CatalogueServer(const CatalogueServer&) = delete;
    CatalogueServer& operator=(const CatalogueServer&) = delete;

    int port() const { return port_; }
    std::string url(const std::string& path) const;

    void serve(const std::string& path, std::string body,
               std::string contentType = "application/json");
    void fail(const std::string& path, Fault fault);

    // Serves at `path` a catalogue of `version` listing `apps`, each with an icon at
    // /icons/<id>; gives the catalogue's text.
    std::string serveCatalogue(const std::string& path, int version,
                               const std::vector<CatalogueApp>& apps);
    // The bytes served at `path` when it does not fail.
    std::string served(const std::string& path) const;
    static std::string iconPath(const std::string& id) { return "/icons/" + id; }

    // Every answer waits this long first, so requests made at the same time overlap.
    void setAnswerDelay(std::chrono::milliseconds delay);

    // The paths asked for, in the order the requests came in.
    std::vector<std::string> requests() const;
    int requestsFor(const std::string& path) const;
    // The most requests for paths starting with `prefix` that were being answered at once.
    int mostAtOnce(const std::string& prefix) const;
    void forgetRequests();

private:
    struct Route {
        std::string body;
        std::string contentType;
        Fault fault = Fault::None;
    };
    void handle(const std::string& path, void* response);
    // False when the server stops first.
    bool waitFor(std::chrono::milliseconds delay);

    std::unique_ptr<httplib::Server> server_;
    int port_ = 0;
    std::thread thread_;
    mutable std::mutex mutex_;
    std::condition_variable stopped_;
    bool stopping_ = false;
    std::map<std::string, Route> routes_;
    std::vector<std::string> requests_;
    std::chrono::milliseconds answerDelay_{0};
    std::vector<std::string> answering_;                // paths being answered now
    std::vector<std::vector<std::string>> overlapping_; // answering_ as each request came in
};

std::vector<std::uint8_t> encodePicture(int width, int height, std::uint32_t rgb,
                                        PictureFormat format);

} // namespace rl::test
