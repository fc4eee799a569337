// The promotions' settings: the shipped file, a broken one, and the address override.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "promo/PromoSettings.h"
#include "promo/PromoVariant.h"
#include "testkit/TempFolder.h"

namespace rl {
namespace {

// The test reads the settings file the program ships, then checks which address wins: the one in
// the settings or the one in the environment variable.
TEST(PromoSettingsTest, TheShippedFileNamesEveryPromotionAndTheOverrideReplacesEachAddress) {
    World world;
    PromoSettings settings;
    CapturingSink log;
    settings.read(std::filesystem::path(RIDGELINE_SHIPPED_CONFIG_DIR) / "promo.json");
    EXPECT_TRUE(log.lines.empty());
    for (const PromoVariant* variant : PromoVariants::All)
        EXPECT_TRUE(settings.catalogues.contains(variant->className)) << variant->className;

    // A known address replaces the shipped one, so the check does not hang on the file's contents.
    // The variable is unset first, since a value inherited from the shell would win.
    settings.catalogues["NativeAdsHandler"] = "https://example.invalid/native.json";
    ::unsetenv(PromoUrlVariable);
    EXPECT_EQ(settings.catalogueUrl("NativeAdsHandler"), "https://example.invalid/native.json");
    ::setenv(PromoUrlVariable, "http://127.0.0.1:8765/catalogue.json", 1);
    // The override holds for each class, including the one just given its own address.
    for (const PromoVariant* variant : PromoVariants::All)
        EXPECT_EQ(settings.catalogueUrl(variant->className),
                  "http://127.0.0.1:8765/catalogue.json");
    ::unsetenv(PromoUrlVariable);
}

TEST(PromoSettingsTest, AWrongFieldIsLoggedAndKeepsItsValue) {
    test::TempFolder folder;
    const auto file = folder.path() / "promo.json";
    // Two values have the wrong type and two are right, so the test also shows that reading goes
    // on past a wrong field.
    std::ofstream(file) << R"({"logOn": "yes", "timeoutSeconds": 2.5,
                              "catalogues": {"NativeAdsHandler": 7, "MoreAppsHandler": "http://m"}})";
    PromoSettings settings;
    CapturingSink log;
    settings.read(file);
    EXPECT_TRUE(settings.logOn);
    EXPECT_FLOAT_EQ(settings.timeoutSeconds, 2.5f);
    // A wrong entry is left out of the map altogether, while its neighbour below is kept.
    EXPECT_FALSE(settings.catalogues.contains("NativeAdsHandler"));
    EXPECT_EQ(settings.catalogues["MoreAppsHandler"], "http://m");
    EXPECT_TRUE(
        log.contains(LogLevel::Error, file.string() + ": at /logOn: expected true or false"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             file.string() + ": at /catalogues/NativeAdsHandler: expected a text"));
}

} // namespace
} // namespace rl
