// The ads as a player sees them in a real window (under Xvfb in the test command): the banner
// at its screen edge, the full-screen video over it, and a mouse click on its close button.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>

#include "AdsFixture.h"
#include "engine/gl/GlRenderer.h"
#include "engine/input/Input.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/UiEventSystem.h"

using namespace rl;
using namespace rl::test;

namespace {

constexpr int Width = 1280, Height = 720;

struct Rgb {
    float r, g, b;
    float distance(const Rgb& o) const {
        return std::abs(r - o.r) + std::abs(g - o.g) + std::abs(b - o.b);
    }
};

Rgb pixel(const Screenshot& shot, int x, int y) {
    const uint8_t* p = shot.at(x, y);
    return {float(p[0]), float(p[1]), float(p[2])};
}

Rgb rgb(const Colour& c) {
    return {c.r * 255, c.g * 255, c.b * 255};
}

void pushClick(int x, int y) {
    for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
}

class AdWindow : public ::testing::Test {
protected:
    void SetUp() override {
        if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no display (run under xvfb-run)";
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        resetAdServices();
        for (const char* key : AdSettings::AllKeys)
            AdSettings::setDefault(key, "7");
        AdSettings::setDefault(AdSettings::TestDeviceId, TestDevice);
        Input::reset();
        WindowOptions options;
        options.size = {Width, Height};
        options.vsync = false;
        ASSERT_TRUE(window.open(options));
        world.addSystem(std::make_unique<SdlEventPump>(window));
        world.addSystem(std::make_unique<UiEventSystem>(world));
        auto renderer = GlRenderer::create(world);
        ASSERT_TRUE(renderer);
        world.addSystem(std::move(renderer));

        GameObject* ads = world.createObject("Ads");
        ads->addComponent<AdsIds>(BannerPosition::Bottom, BannerSize::SmartBanner);
        ads->addComponent<AdNetworkClient>();
        ads->addComponent<RewardedAdsController>();
        frames(1);
        AdStandIn::completePendingLoads();
    }
    void TearDown() override {
        resetAdServices();
        Settings::use(nullptr);
    }

    Screenshot frames(int count) {
        Screenshot shot;
        for (int i = 0; i < count; ++i) {
            world.step(1.0f / 60.0f);
            if (i == count - 1) shot = window.readPixels();
            window.swapBuffers();
        }
        return shot;
    }

    SdlWindow window; // outlives the world, whose renderer holds GL objects
    World world;
};

const Rgb BannerColour{245, 237, 209};
const Rgb OverlayColour = rgb({0.05f, 0.06f, 0.08f, 1});

TEST_F(AdWindow, TheBannerSpansTheBottomEdge) {
    AdNetworkClient::RequestBanner();
    AdStandIn::completePendingLoads();
    const Screenshot shot = frames(2);
    EXPECT_TRUE(window.saveScreenshot("ads_banner.png"));
    for (int x : {20, Width / 2, Width - 20})
        EXPECT_LT(pixel(shot, x, Height - 20).distance(BannerColour), 12.0f) << x;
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
    EXPECT_LT(pixel(shot, 100, 400).distance(OverlayColour), 12.0f);
    EXPECT_LT(pixel(shot, Width / 2, Height - 20).distance(OverlayColour), 12.0f)
        << "the video is over the banner";

    pushClick(Width - 90, 50); // the close button, top right
    frames(2);
    EXPECT_FALSE(AdStandIn::isShowing());
    EXPECT_EQ(GlobalConstant::numOfGarnadUsed, 0) << "closed during the countdown: skipped";
    const Screenshot after = frames(1);
    EXPECT_LT(pixel(after, Width / 2, Height - 20).distance(BannerColour), 12.0f);
}

} // namespace
