/*
 * Checks which addresses the opener accepts, what it logs for them and how it percent-encodes
 * text. The fixture's tests keep the opener headless, so they judge by the return value and the
 * captured log instead of a browser. The headless switch is static and outlives each test, so the
 * fixture sets it before every test of its own.
 */
#include "engine/platform/UrlOpener.h"
#include "engine/core/Log.h"
#include "engine/platform/AppInfo.h"

#include <gtest/gtest.h>

namespace rl {
namespace {

// First in the file: nothing has switched the opener yet.
TEST(UrlOpenerStart, OnlyLogsUntilTheAppSaysItHasAWindow) {
    EXPECT_TRUE(UrlOpener::headless());
}

class UrlOpenerTest : public ::testing::Test {
protected:
    void SetUp() override { UrlOpener::setHeadless(true); }
    // Leaves the switch off whatever it was before, so a check for the starting state holds only
    // ahead of these tests.
    void TearDown() override { UrlOpener::setHeadless(false); }

    CapturingSink log;
};

TEST_F(UrlOpenerTest, HeadlessLogsTheAddressInsteadOfOpeningIt) {
    const std::string address = "https://store.example.com/app?id=com.quillfen.ridgeline";
    EXPECT_TRUE(UrlOpener::open(address));
    // The scheme matches in either case, and the address is logged as given, not lower-cased.
    EXPECT_TRUE(UrlOpener::open("HTTP://example.com"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "Open URL: " + address));
    EXPECT_TRUE(log.contains(LogLevel::Info, "Open URL: HTTP://example.com"));
}

TEST_F(UrlOpenerTest, RefusesAnythingButHttpAndHttps) {
    // These fail for different reasons: another scheme, no host, a space or line break inside, no
    // text, a leading dash, or no scheme.
    const char* refused[] = {"javascript:alert(1)",
                             "file:///etc/passwd",
                             "ftp://example.com",
                             "http://",
                             "https://a b",
                             "http://x\n--help",
                             "",
                             "-https://x",
                             "xdg-open"};
    for (const char* address : refused) {
        SCOPED_TRACE(address);
        log.clear();
        EXPECT_FALSE(UrlOpener::open(address));
        // An assert, because the next lines index the first log line.
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, LogLevel::Error);
        EXPECT_EQ(log.lines[0].second, std::string("Refused to open '") + address +
                                           "': only http and https addresses can be opened");
    }
}

// The rest of a store address comes from the settings file: its host must be the store's.
TEST_F(UrlOpenerTest, StorePagesOpenOnlyOnTheStoreHostOverHttps) {
    const std::string store = std::string("https://") + AppInfo::kStoreHost;
    // Letter case and an explicit port 443 make no difference. The second address is spelled out,
    // so it has to change along with kStoreHost.
    const std::string opened[] = {store + "/store/apps/details?id=com.quillfen.ridgeline",
                                  "HTTPS://PLAY.GOOGLE.COM/store", store + ":443/store"};
    for (const std::string& address : opened) {
        SCOPED_TRACE(address);
        log.clear();
        EXPECT_TRUE(UrlOpener::openStorePage(address));
        EXPECT_TRUE(log.contains(LogLevel::Info, "Open URL: " + address));
    }
    // The store's name may stand in the address without being its host: as the start of a longer
    // host, as the user name before an @, or in the query.
    const std::string refused[] = {std::string("http://") + AppInfo::kStoreHost + "/store",
                                   "https://evil.example.com/store?id=x",
                                   store + ".evil.example.com/store",
                                   store + "@evil.example.com/store",
                                   "https://evil.example.com/?" + store,
                                   "javascript:alert(1)"};
    for (const std::string& address : refused) {
        SCOPED_TRACE(address);
        log.clear();
        EXPECT_FALSE(UrlOpener::openStorePage(address));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].second, "Refused to open '" + address +
                                           "': store pages are on https://" + AppInfo::kStoreHost +
                                           " only");
    }
}

TEST(PercentEncode, KeepsUnreservedAndEncodesEveryOtherByte) {
    // Each escaped byte becomes % and two upper-case hex digits, so a two-byte UTF-8 letter gives
    // two escapes. The last case passes its length because the text would otherwise end at the
    // zero byte.
    const std::pair<std::string, std::string> cases[] = {
        {"", ""},
        {"AZaz09-._~", "AZaz09-._~"},
        {"deer hunt", "deer%20hunt"},
        {"a/b?c=d&e#f+g", "a%2Fb%3Fc%3Dd%26e%23f%2Bg"},
        {"100%", "100%25"},
        {"Schnee\xc3\xa4", "Schnee%C3%A4"},
        {std::string("\0\x7f", 2), "%00%7F"},
    };
    for (const auto& [plain, encoded] : cases) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(UrlOpener::percentEncode(plain), encoded);
    }
}

} // namespace
} // namespace rl
