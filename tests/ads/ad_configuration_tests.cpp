#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>

#include "AdsFixture.h"
#include "ads/AdServices.h"

using namespace rl;
using namespace rl::test;

namespace {

struct AdConfiguration : AdsFixture {
    // Has to run before createAdsIds(), which is when the priorities are taken from the file.
    void serveRemote(const std::string& json) {
        RemoteConfig::setSourceFile(writeFile("remote_config.json", json));
    }
    // No frame is run here: the tests read the shared values straight after the component is
    // added.
    void createAdsIds() {
        world.createObject("AdsIds")->addComponent<AdsIds>(BannerPosition::TopLeft,
                                                           BannerSize::Leaderboard);
    }
    // Element i is the priority of position i, so one comparison covers the whole sequence.
    static std::array<int, 5> priorities() {
        const AdsIds::Shared& shared = AdsIds::shared();
        return {shared.AdPriority0, shared.AdPriority1, shared.AdPriority2, shared.AdPriority3,
                shared.AdPriority4};
    }
    static constexpr std::array<int, 5> Defaults{0, 1, 2, 3, 4};
    // Position 2 has priority 2 in both orders, so the other four show whether the file or the
    // defaults were used. The key is spelled CB_promotion, the field CB_Promotion.
    static constexpr const char* Reversed = R"({"AdPriority0": 4, "AdPriority1": 3,
        "AdPriority2": 2, "AdPriority3": 1, "AdPriority4": 0, "CB_promotion": true})";
};

TEST_F(AdConfiguration, OnlineThePrioritiesAndPromotionComeFromTheRemoteConfiguration) {
    serveRemote(Reversed);
    createAdsIds();
    EXPECT_EQ(priorities(), (std::array<int, 5>{4, 3, 2, 1, 0}));
    EXPECT_TRUE(AdsIds::shared().CB_Promotion);
}

TEST_F(AdConfiguration, WithoutANetworkConnectionThePrioritiesAreTheDefaultsAndPromotionIsOff) {
    serveRemote(Reversed);
    createAdsIds(); // an earlier, online start
    AppInfo::setNetworkReachable(false);
    // The shared values still hold 4, 3, 2, 1, 0 and the promotion from the first start, so an
    // offline start has to overwrite them, not merely skip the fetch.
    createAdsIds();
    EXPECT_EQ(priorities(), Defaults);
    EXPECT_FALSE(AdsIds::shared().CB_Promotion);
}

TEST_F(AdConfiguration, RemoteKeysMissingOrOfAnotherTypeKeepTheirDefaults) {
    // Priority 1 is a text, 4000000000 is above the 32-bit limit of 2147483647, and 1 is a number
    // where a boolean is wanted. Priorities 2 and 3 are absent. Keys are judged one by one, so the
    // good priority 0 is still taken.
    serveRemote(R"({"AdPriority0": 2, "AdPriority1": "three", "AdPriority4": 4000000000,
                    "CB_promotion": 1})");
    createAdsIds();
    EXPECT_EQ(priorities(), (std::array<int, 5>{2, 1, 2, 3, 4}));
    EXPECT_FALSE(AdsIds::shared().CB_Promotion);
    const std::string file = RemoteConfig::sourceFile().string();
    EXPECT_TRUE(log.contains(
        LogLevel::Warning,
        file + ": at /AdPriority1: expected a 32-bit whole number; using the default"));
    EXPECT_TRUE(log.contains(
        LogLevel::Warning,
        file + ": at /AdPriority4: expected a 32-bit whole number; using the default"));
    EXPECT_TRUE(log.contains(
        LogLevel::Warning, file + ": at /CB_promotion: expected true or false; using the default"));
}

TEST_F(AdConfiguration, AnUnreadableRemoteFileIsLoggedAndKeepsTheDefaults) {
    // The text breaks off after the comma, so parsing fails as a whole and even the complete
    // AdPriority0 is not used.
    serveRemote(R"({"AdPriority0": 3,)");
    createAdsIds();
    EXPECT_EQ(priorities(), Defaults);
    // front() on an empty container is undefined, so the test has to stop here if nothing was
    // logged.
    ASSERT_FALSE(log.lines.empty());
    EXPECT_EQ(log.lines.front().first, LogLevel::Error);
    EXPECT_TRUE(
        log.lines.front().second.starts_with(RemoteConfig::sourceFile().string() + ": parse error"))
        << log.lines.front().second;
}

// Both configuration files with values no reader should take: each is named with its place or
// field, the run goes on, and what could not be read keeps its default.
TEST_F(AdConfiguration, OutOfRangeConfigurationIsLoggedWithItsPlaceAndKeepsTheDefaults) {
    const std::string folder = tempPath("config").string();
    std::filesystem::create_directory(folder);
    const std::string ads = folder + "/ads.json";
    const std::string remote = folder + "/remote_config.json";
    // 1e400 is too large for a double and fails in the parser, at column 26 where the number
    // begins; 1e300 parses and fails the 0 to 600 range instead. 18446744073709551615 is the
    // largest unsigned 64-bit number, so it parses but does not fit 32 bits.
    const struct {
        const char* file;
        std::string text;
        // Only the beginning of the expected line: the overflow message goes on to quote a number
        // of 401 digits.
        std::string logged;
    } cases[] = {
        {"ads.json", R"({"standIn": {"fillRate": 1e400}})",
         ads + ": parse error at line 1, column 26: number overflow parsing '1e400'"},
        {"ads.json", R"({"standIn": {"fillRate": 5, "countdownSeconds": -2}})",
         ads + ": at /standIn/fillRate: expected a number from 0 to 1"},
        {"ads.json", R"({"standIn": {"countdownSeconds": -2}})",
         ads + ": at /standIn/countdownSeconds: expected a number from 0 to 600"},
        {"ads.json", R"({"standIn": {"loadDelaySeconds": 1e300}})",
         ads + ": at /standIn/loadDelaySeconds: expected a number from 0 to 600"},
        {"remote_config.json", R"({"AdPriority0": 1)" + std::string(400, '0') + "}",
         remote + ": parse error at line 1, column 17: number overflow parsing '1000"},
        {"remote_config.json", R"({"AdPriority0": 18446744073709551615})",
         remote + ": at /AdPriority0: expected a 32-bit whole number; using the default"},
        {"remote_config.json", R"({"AdPriority0": 2.5})",
         remote + ": at /AdPriority0: expected a 32-bit whole number; using the default"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 60));
        // The cases share one folder, so a file left by the case before would be read again.
        std::filesystem::remove(ads);
        std::filesystem::remove(remote);
        // The temporary stream is closed at the end of this statement, so the text is on disk
        // before the services read it.
        std::ofstream(folder + "/" + c.file) << c.text;
        AdStandIn::tuning() = {};
        // The last two cases expect the same line, so an old one would let the second pass without
        // logging anything.
        log.clear();
        configureAdServices(folder);
        createAdsIds();
        EXPECT_EQ(priorities(), Defaults);
        EXPECT_FLOAT_EQ(AdStandIn::tuning().countdownSeconds, AdStandIn::Tuning{}.countdownSeconds);
        EXPECT_FLOAT_EQ(AdStandIn::tuning().loadDelaySeconds, AdStandIn::Tuning{}.loadDelaySeconds);
        const bool found = std::any_of(log.lines.begin(), log.lines.end(), [&](const auto& line) {
            return line.second.starts_with(c.logged);
        });
        EXPECT_TRUE(found) << c.logged;
    }
}

TEST_F(AdConfiguration, CreationStartsThePlacementServiceAndHandsTheIdentifiersToTheClient) {
    Settings::store().setString(AdSettings::BannerUnitId, "banner-from-store");
    createAdsIds();

    EXPECT_TRUE(PlacementAdService::isInitialized());
    EXPECT_EQ(PlacementAdService::gameId(), "game-7");
    EXPECT_FALSE(PlacementAdService::testMode());
    // The configuration is filled by the AdsIds component alone; this test adds no client
    // component.
    const AdNetworkConfig& config = AdNetworkClient::Config();
    EXPECT_EQ(config.appId, "app-7");
    EXPECT_EQ(config.bannerUnitId, "banner-from-store") << "a stored setting wins over the default";
    EXPECT_EQ(config.interstitialUnitId, "interstitial-7");
    EXPECT_EQ(config.rewardedUnitId, "rewarded-7");
    EXPECT_EQ(config.bannerPosition, BannerPosition::TopLeft);
    EXPECT_EQ(config.bannerSize, BannerSize::Leaderboard);
}

TEST_F(AdConfiguration, ThePriorityOfEachSequencePosition) {
    serveRemote(Reversed);
    createAdsIds();
    // Position 1, for example, has priority 3 in the reversed order. Positions outside 0 to 4 have
    // no priority rather than a clamped one.
    for (int position = 0; position < 5; ++position)
        EXPECT_EQ(AdsIds::AdPriority(position), 4 - position);
    EXPECT_EQ(AdsIds::AdPriority(5), std::nullopt);
    EXPECT_EQ(AdsIds::AdPriority(-1), std::nullopt);
}

TEST_F(AdConfiguration, TheShippedConfigurationGivesEveryIdentifierAUsableDefault) {
    // Drops the defaults set by the fixture, which would otherwise hide an identifier absent from
    // the shipped file.
    AdSettings::reset();
    configureAdServices(RIDGELINE_SHIPPED_CONFIG_DIR);
    for (const char* key : AdSettings::AllKeys)
        EXPECT_FALSE(AdSettings::get(key).empty()) << key;
    EXPECT_TRUE(AdSettings::isTestDeviceId(AdSettings::get(AdSettings::TestDeviceId)));
    createAdsIds();
    EXPECT_EQ(priorities(), Defaults);
    // A warning or error here would mean that the shipped files themselves hold a value the
    // readers reject.
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(level, LogLevel::Info) << line;
}

TEST_F(AdConfiguration, ConfigurationValuesOfTheWrongTypeAreLoggedAndTheRestIsUsed) {
    const std::string folder = tempPath("config").string();
    std::filesystem::create_directory(folder);
    std::ofstream(folder + "/ads.json")
        << R"({"settings": {"ads.unitAppId": 5, "ads.bannerUnitId": "b-1"},
        "standIn": {"countdownSeconds": "long", "loadDelaySeconds": 0.25}})";
    AdSettings::reset();
    configureAdServices(folder);

    const std::string file = folder + "/ads.json";
    EXPECT_TRUE(
        log.contains(LogLevel::Error, file + ": at /settings/ads.unitAppId: expected a text"));
    EXPECT_TRUE(
        log.contains(LogLevel::Error, file + ": at /standIn/countdownSeconds: expected a number"));
    // The rejected identifier does not stop its neighbour in the same object from being used.
    EXPECT_EQ(AdSettings::get(AdSettings::UnitAppId), "");
    EXPECT_EQ(AdSettings::get(AdSettings::BannerUnitId), "b-1");
    EXPECT_FLOAT_EQ(AdStandIn::tuning().loadDelaySeconds, 0.25f);
    EXPECT_FLOAT_EQ(AdStandIn::tuning().countdownSeconds, 1.0f) << "unchanged";
    // The remote path follows the folder even though this test writes no remote file there.
    EXPECT_EQ(RemoteConfig::sourceFile(), std::filesystem::path(folder) / "remote_config.json");
}

TEST_F(AdConfiguration, TestDeviceIdentifiersAreFifteenDecimalDigits) {
    EXPECT_TRUE(AdSettings::isTestDeviceId("000000000000000"));
    // In order: no characters, 14 digits, 16 digits, then two texts of the right length, one
    // ending in a letter and one starting with a sign.
    for (const char* bad :
         {"", "12345678901234", "1234567890123456", "12345678901234a", "-23456789012345"})
        EXPECT_FALSE(AdSettings::isTestDeviceId(bad)) << bad;
}

} // namespace
