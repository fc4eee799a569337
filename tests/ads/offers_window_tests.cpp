// The free-coins screen as a player meets it in the window (under Xvfb in the test command):
// opened from the main menu, a video watched to the end on the stand-in network, the offer's
// count and the coins changed on the screen.
#include <gtest/gtest.h>

#include <cstdlib>

#define STB_IMAGE_IMPLEMENTATION
#include "tests/app/RunGame.h"
#include "tests/app/Screenshot.h"

using namespace rl::test;
using nlohmann::json;

namespace {

// The offers' gold figures.
bool gold(const unsigned char* p) {
    return p[0] > 200 && p[1] > 150 && p[1] < 230 && p[2] < 120;
}

TEST(OffersWindow, AVideoWatchedToTheEndCountsOnTheScreenAndPaysTheOneVideoOffer) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (the test command runs Xvfb)";
    ScratchFolder folder("offers-window");
    const std::string offers = (folder.path / "offers.png").string();
    const std::string video = (folder.path / "video.png").string();
    const json watchToTheEnd = json::array({
        {{"wait", 1}},
        {{"expect", {{"ads.showing", true}}}},
        {{"wait", 5}},
        {{"click", "btnCloseAd"}},
        {{"frames", 2}},
    });
    json steps = json::array({
        {{"dataDir", folder.dataDir()}},
        {{"set", {{"prefs.GetPlayFirstTime", 1}, {"prefs.coins", 1250}}}},
        {{"scene", "FPS_Menu"}},
        {{"wait", 2}},
        {{"click", "btnFreeCoins"}},
        {{"frames", 2}},
        {{"screenshot", offers}},
        {{"click", "watc2"}},
        {{"screenshot", video}},
    });
    for (const json& step : watchToTheEnd)
        steps.push_back(step);
    steps.push_back({{"expect", {{"ui.watchvideoCount1.text", "1"}, {"ui.money.text", "1250"}}}});
    steps.push_back({{"click", "watc1"}});
    for (const json& step : watchToTheEnd)
        steps.push_back(step);
    steps.push_back({{"expect", {{"ui.watchvideoCount0.text", "0"}, {"prefs.coins", 1750}}}});
    const GameRun run = runGame("--window --scenario " + folder.write("offers.json", steps.dump()));
    ASSERT_EQ(run.exitCode, 0) << run.report();

    const Screenshot screen(offers);
    ASSERT_TRUE(screen.loaded());
    // Four offer tiles side by side, each with its gold figure near the top.
    for (int tile = 0; tile < 4; ++tile) {
        const int x = 150 + 250 * tile;
        EXPECT_GT(screen.count(x, 225, x + 230, 285, gold), 100) << "tile " << tile;
    }
    const Screenshot overlay(video);
    ASSERT_TRUE(overlay.loaded());
    EXPECT_EQ(overlay.count(150, 225, 1130, 285, gold), 0) << "the video covers the offers";
    EXPECT_GT(overlay.countNearWhite(560, 380, 720, 450), 50) << "its countdown";
}

} // namespace
