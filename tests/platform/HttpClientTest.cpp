/*
 * Runs the HTTP client against a tiny server in the same process, so the tests need nothing beyond
 * the loopback interface. The server's acceptor thread gives each connection a thread of its own,
 * which reads one request, picks the reply by path and closes the socket. A test starts a request,
 * polls until it is done and only then reads the result fields. A shared stop flag ends the
 * server's waiting loops, which is what lets its destructor join the threads.
 */
#include "engine/platform/HttpClient.h"
#include "engine/core/Log.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <atomic>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace rl {
namespace {

using ::testing::HasSubstr;
using namespace std::chrono_literals;

// A listening socket on 127.0.0.1 with a port the system picks.
int listenOnLoopback(int& port) {
    int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    // Zeroed, so the port is 0, which asks bind for a free one; getsockname then writes the real
    // port back into the same struct. Once listen has succeeded a client can connect even before
    // accept is called, as the system queues it.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof(address);
    if (fd < 0 || ::bind(fd, reinterpret_cast<sockaddr*>(&address), length) != 0 ||
        ::listen(fd, 16) != 0 ||
        ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        return -1;
    port = ntohs(address.sin_port);
    return fd;
}

// Just enough HTTP/1.1 for the client: one request per connection, routed by path.
class TinyHttpServer {
public:
    // Members are initialized in the order they are declared, so the socket is listening and the
    // port is known before the acceptor thread starts.
    TinyHttpServer() : listener_(listenOnLoopback(port_)), acceptor_([this] { acceptLoop(); }) {}

    ~TinyHttpServer() {
        // The flag comes first, or the joins could wait forever. The acceptor is joined before the
        // workers because it adds to connections_; after that the vector can be walked without a
        // lock. The listener is closed last, when no thread polls it any more.
        stopping_ = true;
        acceptor_.join();
        for (auto& worker : connections_)
            worker.join();
        ::close(listener_);
    }
    TinyHttpServer(const TinyHttpServer&) = delete;
    TinyHttpServer& operator=(const TinyHttpServer&) = delete;

    std::string url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

private:
    // False when the server stops first.
    bool waitReadable(int fd) const {
        // Polls in slices of 20 ms, so the stop flag is noticed soon even when nothing arrives. A
        // hang-up also counts as readable; the recv that follows then reports it.
        pollfd entry{fd, POLLIN, 0};
        while (!stopping_)
            if (::poll(&entry, 1, 20) > 0) return true;
        return false;
    }

    void waitForStop() const {
        while (!stopping_)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }

    void acceptLoop() {
        // Waits before accept, since a blocking accept would not see the stop flag.
        while (waitReadable(listener_)) {
            int client = ::accept(listener_, nullptr, nullptr);
            if (client >= 0) connections_.emplace_back([this, client] { serve(client); });
        }
    }

    // Reads up to the blank line that ends the headers and returns the second word of the request.
    // In "GET /hello HTTP/1.1" start is 4 and the next space is at 10, which gives the 6
    // characters of /hello. If nothing arrived, find gives npos, start wraps to 0 and the path is
    // empty, which matches no route.
    std::string readRequestPath(int client) const {
        std::string request;
        char buffer[1024];
        while (request.find("\r\n\r\n") == std::string::npos && waitReadable(client)) {
            ssize_t got = ::recv(client, buffer, sizeof(buffer), 0);
            if (got <= 0) break;
            request.append(buffer, static_cast<std::size_t>(got));
        }
        const auto start = request.find(' ') + 1;
        return request.substr(start, request.find(' ', start) - start);
    }

    static void sendAll(int client, const std::string& data) {
        for (std::size_t sent = 0; sent < data.size();) {
            // send may take only part of the data, hence the loop. MSG_NOSIGNAL turns a connection
            // the client has dropped into an error return; the default SIGPIPE would end the whole
            // test process.
            ssize_t n = ::send(client, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) return;
            sent += static_cast<std::size_t>(n);
        }
    }

    // Without the length, only the closing of the connection marks the end of the body, so the
    // client cannot know the size beforehand.
    static std::string response(const char* status, const std::string& body,
                                bool withLength = true) {
        std::string head = std::string("HTTP/1.1 ") + status + "\r\nConnection: close\r\n";
        if (withLength) head += "Content-Length: " + std::to_string(body.size()) + "\r\n";
        return head + "\r\n" + body;
    }

    void serve(int client) {
        const std::string path = readRequestPath(client);
        const std::string big(100'000, 'x');
        if (path == "/hello") sendAll(client, response("200 OK", "hello, hunter"));
        if (path == "/missing") sendAll(client, response("404 Not Found", "no such page"));
        if (path == "/big") sendAll(client, response("200 OK", big));
        if (path == "/big-unsized") sendAll(client, response("200 OK", big, false));
        if (path == "/silent") waitForStop(); // holds the line open, never answers
        ::close(client);
    }

    // Must stay above listener_, whose initializer writes the port here; in the other order this 0
    // would overwrite it.
    int port_ = 0;
    int listener_;
    std::atomic<bool> stopping_{false};
    std::vector<std::thread> connections_; // acceptor thread only until joined
    // Last, so everything its thread uses exists before it starts.
    std::thread acceptor_;
};

// A guard against hanging forever, not a speed check.
bool waitDone(HttpRequest& request) {
    for (auto deadline = std::chrono::steady_clock::now() + 30s;
         std::chrono::steady_clock::now() < deadline; std::this_thread::sleep_for(2ms))
        if (request.done()) return true;
    return false;
}

// One request and its expected result. A 404 is not ok but still carries its status and body,
// while a transfer that is given up has status 0 and no body.
struct GetCase {
    const char* path;
    HttpOptions options;
    bool ok;
    int status;
    std::string body;
    const char* error; // part of the error text when not ok
};

HttpOptions capped(std::size_t maxBytes) {
    HttpOptions options;
    options.maxBytes = maxBytes;
    return options;
}

HttpOptions shortTimeout() {
    HttpOptions options;
    options.totalTimeout = 200ms;
    return options;
}

class HttpClientTest : public ::testing::Test {
protected:
    // Declared before client, so the client is destroyed first and the server outlives its
    // requests.
    TinyHttpServer server;
    HttpClient client;
    CapturingSink log;
};

TEST_F(HttpClientTest, DeliversBodiesStatusesAndErrors) {
    // The two capped kinds differ in what the client can know: /big announces its size,
    // /big-unsized has to be counted as it arrives. The limit is inclusive: a body of 100000 bytes
    // passes a cap of 100000.
    const GetCase cases[] = {
        {"/hello", {}, true, 200, "hello, hunter", ""},
        {"/missing", {}, false, 404, "no such page", "HTTP status 404"},
        {"/big", capped(1000), false, 0, "", "response larger than 1000 bytes"},
        {"/big-unsized", capped(1000), false, 0, "", "response larger than 1000 bytes"},
        {"/big-unsized", capped(100'000), true, 200, std::string(100'000, 'x'), ""},
        {"/silent", shortTimeout(), false, 0, "", "timed out"},
    };
    for (const GetCase& c : cases) {
        SCOPED_TRACE(c.path);
        log.clear();
        auto request = client.get(server.url(c.path), c.options);
        ASSERT_TRUE(waitDone(*request));
        EXPECT_EQ(request->ok, c.ok);
        EXPECT_EQ(request->status, c.status);
        EXPECT_EQ(request->text(), c.body);
        if (c.ok) {
            EXPECT_EQ(request->error, "");
            EXPECT_TRUE(log.lines.empty());
        } else {
            EXPECT_THAT(request->error, HasSubstr(c.error));
            EXPECT_TRUE(log.contains(LogLevel::Error, "HTTP GET " + server.url(c.path) +
                                                          " failed: " + request->error));
        }
    }
}

TEST_F(HttpClientTest, ReportsARefusedConnection) {
    int port = 0;
    // Binding and then closing yields a port that was free a moment ago, so a connection to it
    // should be refused.
    const int fd = listenOnLoopback(port);
    ::close(fd); // nothing listens there any more
    auto request = client.get("http://127.0.0.1:" + std::to_string(port) + "/");
    ASSERT_TRUE(waitDone(*request));
    EXPECT_FALSE(request->ok);
    // No response came, so there is no status to report.
    EXPECT_EQ(request->status, 0);
    EXPECT_THAT(request->error, HasSubstr("connect"));
}

TEST_F(HttpClientTest, RefusesOtherSchemesWithoutTouchingTheNetwork) {
    for (const char* url : {"file:///etc/passwd", "ftp://127.0.0.1/", "gopher://x", "httpx://a"}) {
        SCOPED_TRACE(url);
        auto request = client.get(url);
        // Checked without waiting: the refusal must be complete when get returns. The httpx
        // address shows that starting with "http" is not enough.
        EXPECT_TRUE(request->done());
        EXPECT_FALSE(request->ok);
        EXPECT_EQ(request->error, "only http and https addresses are allowed");
    }
}

TEST_F(HttpClientTest, ShutdownFinishesRequestsStillRunning) {
    // The temporary client is destroyed at the end of this statement, while the request lives on.
    // The server never answers /silent, so only the client's shutdown can finish it this soon.
    auto request = std::make_unique<HttpClient>()->get(server.url("/silent"));
    // The client is gone: its worker must have let go of the request with an answer.
    ASSERT_TRUE(request->done());
    EXPECT_FALSE(request->ok);
    EXPECT_EQ(request->error, "cancelled");
}

} // namespace
} // namespace rl
