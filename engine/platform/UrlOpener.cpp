#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/HttpAddress.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace rl::UrlOpener {
namespace {

bool headlessMode = false;

// Plain ASCII tests: the C library's classes follow the locale.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool spawnBrowser(const std::string& address) {
    char program[] = "xdg-open";
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        Log::error("Could not start xdg-open for " + address + ": " + std::strerror(rc));
        return false;
    }
    // Reap it off the game thread so it leaves no zombie behind.
    std::thread([pid] {
        int status = 0;
        while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return true;
}

} // namespace

bool isOpenable(std::string_view address) {
    if (!isHttpAddress(address)) return false;
    return std::none_of(address.begin(), address.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte <= ' ' || byte == 0x7f;
    });
}

bool open(std::string_view address) {
    const std::string text(address);
    if (!isOpenable(address)) {
        Log::error("Refused to open '" + text + "': only http and https addresses can be opened");
        return false;
    }
    if (headlessMode) {
        Log::info("Open URL: " + text);
        return true;
    }
    return spawnBrowser(text);
}

void setHeadless(bool value) {
    headlessMode = value;
}
bool headless() {
    return headlessMode;
}

std::string percentEncode(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isUnreserved(byte)) {
            out += c;
        } else {
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace rl::UrlOpener
