// The game itself against a local catalogue server: the native ad on the failure panel.
#include <gtest/gtest.h>

#include <cstdlib>

#include "CatalogueServer.h"
#include "engine/platform/AppInfo.h"
#include "tests/app/RunGame.h"

namespace rl::test {
namespace {

using nlohmann::json;

TEST(PromoGameTest, TheFailurePanelShowsAPromotedAppAndItsButtonOpensThatPage) {
    ScratchFolder folder{"promo-game"};
    CatalogueServer server;
    // Besides this app the catalogue holds a single entry, so the promoted app is certain whatever
    // way it is picked.
    const std::string catalogue = server.serveCatalogue(
        "/catalogue.json", 3,
        {{"com.quillfen.bass", "Bass Lake"}, {AppInfo::kIdentifier, "Ridgeline"}});
    ::setenv("RIDGELINE_PROMO_URL", server.url("/catalogue.json").c_str(), 1);
    // Cutting the level's time to half a second brings the failure panel up quickly. The icon then
    // gets at most 200 waits of 0.05, or 10 seconds of real time, to arrive.
    const json steps = json::array({
        {{"dataDir", folder.dataDir()}},
        {{"scene", "GamePlay"}},
        {{"wait", 5}},
        {{"click", "btnStartMission"}},
        {{"set", {{"LevelController.remainingTimeForLevel", 0.5}}}},
        {{"repeat",
          {{"until", {{"ui.gameOverPanel.active", true}}},
           {"max", 30},
           {"steps", {{{"wait", 1}}}}}}},
        // The answers come in real time while headless frames run faster.
        {{"repeat",
          {{"until", {{"NativeAdsHandler.iconShown", true}}},
           {"max", 200},
           {"steps", {{{"realtime", 0.05}}}}}}},
        {{"expect",
          {{"promo.downloadsStarted", 1},
           {"NativeAdsHandler.id", "com.quillfen.bass"},
           {"NativeAdsHandler.closeButton", true}}}},
        {{"click", "btnNativeAdPlay"}},
    });
    // The server answers from its own thread while this call waits for the game to end, and the
    // game reads its address from the environment set above.
    const GameRun run = runGame("--scenario " + folder.write("scenario.json", steps.dump()));
    ::unsetenv("RIDGELINE_PROMO_URL");
    ASSERT_EQ(run.exitCode, 0) << run.report();
    EXPECT_NE(run.errors.find("NativeAds: First time file load"), std::string::npos);
    EXPECT_NE(run.errors.find("Open URL: https://play.google.com/store/apps/details?id="
                              "com.quillfen.bass"),
              std::string::npos)
        << run.report();
    // The cached file must match the served text byte for byte, so it still holds this app's own
    // entry and the original key order and indentation.
    std::ifstream cached(std::filesystem::path(folder.dataDir()) / "Quillfen_NativeAds.json");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(cached), {}), catalogue);
}

} // namespace
} // namespace rl::test
