// The ads as a player sees them in a real window (under Xvfb in the test command): the banner
// at its screen edge, the full-screen video over it, and a mouse click on its close button.
#include <gtest/gtest.h>

#include "AdsFixture.h"
#include "tests/support/WindowFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

constexpr int Width = WindowWidth, Height = WindowHeight;

class AdWindow : public WindowFixture {
protected:
    // The identifiers only need to be present, so one text serves them all. The test device is set
    // after the loop because it must have 15 digits.
    void SetUp() override {
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        for (const char* key : AdSettings::AllKeys)
            AdSettings::setDefault(key, "7");
        AdSettings::setDefault(AdSettings::TestDeviceId, TestDevice);
        openWindow(Events::PointerAndUi);
        // Opening the window can skip or fail the test, and nothing below makes sense without one.
        if (IsSkipped() || HasFatalFailure()) return;

        GameObject* ads = world.createObject("Ads");
        ads->addComponent<AdsIds>(BannerPosition::Bottom, BannerSize::SmartBanner);
        ads->addComponent<AdNetworkClient>();
        ads->addComponent<RewardedAdsController>();
        // The components start in this frame and request their ads, which are then completed.
        frames(1);
        AdStandIn::completePendingLoads();
    }
    void TearDown() override { Settings::use(nullptr); }
};

const Rgb BannerColour{245, 237, 209};
const Rgb OverlayColour = rgb({0.05f, 0.06f, 0.08f, 1});

TEST_F(AdWindow, TheBannerSpansTheBottomEdge) {
    AdNetworkClient::RequestBanner();
    AdStandIn::completePendingLoads();
    const Screenshot shot = frames(2);
    EXPECT_TRUE(window.saveScreenshot("ads_banner.png"));
    // Samples near both ends as well as the middle, since a smart banner has to reach across the
    // whole width.
    for (int x : {20, Width / 2, Width - 20})
        EXPECT_LT(pixel(shot, x, Height - 20).distance(BannerColour), 12.0f) << x;
    // Rows count from the top, so Height - 80 lies 80 pixels above the bottom edge, where the
    // background should show.
    EXPECT_GT(pixel(shot, Width / 2, Height - 80).distance(BannerColour), 200.0f)
        << "no taller than a banner";
    EXPECT_GT(pixel(shot, Width / 2, 20).distance(BannerColour), 200.0f) << "not at the top";
}

TEST_F(AdWindow, TheVideoCoversTheScreenAndTheMouseClosesIt) {
    AdNetworkClient::RequestBanner();
    AdStandIn::completePendingLoads();
    GlobalConstant::watchVideo = 6;
    ASSERT_TRUE(RewardedAdsController::Instance()->ShowRewarded());
    const Screenshot shot = frames(3);
    EXPECT_TRUE(window.saveScreenshot("ads_rewarded_overlay.png"));
    // The first sample is far from the banner, the second inside its strip; both must have the
    // overlay's colour.
    EXPECT_LT(pixel(shot, 100, 400).distance(OverlayColour), 12.0f);
    EXPECT_LT(pixel(shot, Width / 2, Height - 20).distance(OverlayColour), 12.0f)
        << "the video is over the banner";

    pushClick(Width - 90, 50); // the close button, top right
    frames(2);
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0) << "closed during the countdown: skipped";
    const Screenshot after = frames(1);
    // The banner was only covered by the video and has to be visible again.
    EXPECT_LT(pixel(after, Width / 2, Height - 20).distance(BannerColour), 12.0f);
}

} // namespace
