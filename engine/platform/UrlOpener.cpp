/*
 * Checks web addresses and hands the accepted ones to the user's browser through xdg-open, or only
 * logs them while the headless flag is set. openStorePage narrows the choice to https on the
 * store's host and then goes through open, which applies isOpenable to whatever it is given. The
 * flag starts true, so setHeadless(false) has to come before a browser can start. percentEncode
 * stands apart and prepares text for use inside an address.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"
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

bool headlessMode = true;

// Plain ASCII tests: the C library's classes follow the locale.
bool isUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~';
}

bool sameIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool spawnBrowser(const std::string& address) {
    char program[] = "xdg-open";
    // posix_spawnp takes pointers to writable characters, so the name and the address are local
    // copies. The child gets its own copy of the arguments, so these may go when the function
    // returns.
    std::string argument = address;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    const int rc = posix_spawnp(&pid, program, nullptr, nullptr, argv, environ);
    if (rc != 0) {
        // posix_spawnp returns its error number, so the message is made from rc and not from
        // errno.
        Log::error("Could not start xdg-open for " + address + ": " + std::strerror(rc));
        return false;
    }
    // Reap it off the game thread so it leaves no zombie behind.
    std::thread([pid] {
        // A signal can interrupt the wait, which is then repeated. The exit status is dropped:
        // true from spawnBrowser means that xdg-open started, not that a page appeared.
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
        // Where char is signed, bytes from 0x80 up would be negative and count as below a space;
        // the cast lets UTF-8 bytes pass.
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

std::string_view hostOf(std::string_view address) {
    const std::size_t scheme = address.find("://");
    // The result is a view into the caller's text and lasts only as long as that text.
    if (!isHttpAddress(address) || scheme == std::string_view::npos) return {};
    std::string_view rest = address.substr(scheme + 3);
    // The path, query and fragment go first, so an '@' in them is not taken for a user name: after
    // the scheme, "host:8080/a@b" gives "host".
    rest = rest.substr(0, rest.find_first_of("/?#"));
    if (rest.find('@') != std::string_view::npos) return {};
    return rest.substr(0, rest.find(':'));
}

bool openStorePage(std::string_view address) {
    const bool https = address.size() > 8 && sameIgnoringCase(address.substr(0, 8), "https://");
    if (!https || !sameIgnoringCase(hostOf(address), AppInfo::kStoreHost)) {
        Log::error("Refused to open '" + std::string(address) + "': store pages are on https://" +
                   AppInfo::kStoreHost + " only");
        return false;
    }
    return open(address);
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
            // A byte becomes three characters, high half first: a space, 0x20, gives "%20".
            out += '%';
            out += kHex[byte >> 4];
            out += kHex[byte & 15];
        }
    }
    return out;
}

} // namespace rl::UrlOpener
