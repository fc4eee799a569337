#pragma once
// Opens store pages and similar addresses in the user's browser.
#include <string>
#include <string_view>

namespace rl::UrlOpener {

// Only http/https addresses without spaces or control characters.
bool isOpenable(std::string_view address);
// Starts xdg-open with the address as its only argument (no shell). Headless runs log
// "Open URL: <address>" instead. Refused addresses are logged and give false.
bool open(std::string_view address);

void setHeadless(bool headless);
bool headless();

// Keeps the RFC 3986 unreserved characters, percent-encodes every other byte.
std::string percentEncode(std::string_view text);

} // namespace rl::UrlOpener
