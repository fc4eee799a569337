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
// open() for a page of the app store: only https addresses on AppInfo::kStoreHost. The rest of
// a store address comes from the settings file, which must not send the player elsewhere.
bool openStorePage(std::string_view address);
// The host of an http/https address ("" when there is none, or when it names a user).
std::string_view hostOf(std::string_view address);

// Until the app says it has a window, addresses are only logged: headless runs, tools and tests
// never start a browser.
void setHeadless(bool headless);
bool headless();

// Keeps the RFC 3986 unreserved characters, percent-encodes every other byte.
std::string percentEncode(std::string_view text);

} // namespace rl::UrlOpener
