// The screenshot key in a real window: F12 asks for a picture, the picture lands in the desktop's
// pictures folder (a scratch one here) and a notice says so for a few seconds, paused or not.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "app/ScreenshotKey.h"
#include "content/Game.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "testkit/TempFolder.h"
#include "tests/support/WindowFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

std::optional<Picture> readPicture(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::vector<std::uint8_t> bytes{std::istreambuf_iterator<char>(in), {}};
    std::string error;
    return decodePicture(bytes, error);
}

struct ScreenshotKeyTest : WindowFixture {
    TempFolder pictures;
    void SetUp() override {
        openWindow(Events::PointerAndUi);
        if (IsSkipped() || HasFatalFailure()) return;
        ::setenv("XDG_PICTURES_DIR", (pictures.path() / "Pictures").c_str(), 1);
        QualitySettings::setLevel(0);
        Settings::use(std::make_unique<MemorySettingsStore>());
        assembleGame(world);
        world.loadScene("FPS_Menu");
        frames(5);
    }
    void TearDown() override {
        ::unsetenv("XDG_PICTURES_DIR");
        Settings::use(nullptr);
    }
    const Text* notice() const {
        for (const Text* text : world.findObjectsOfType<Text>())
            if (text->gameObject().name == "screenshotNoticeText") return text;
        return nullptr;
    }
};

TEST_F(ScreenshotKeyTest, F12SavesThePictureAndANoticeShowsForAFewSecondsEvenWhenPaused) {
    EXPECT_FALSE(window.takeScreenshotRequest());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.state = SDL_PRESSED;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    SDL_PushEvent(&key);
    frames(1);
    ASSERT_TRUE(window.takeScreenshotRequest());
    EXPECT_FALSE(window.takeScreenshotRequest()) << "one picture a press";

    world.step(1.0f / 60.0f); // drawn, not yet shown: what the game saves
    const auto first = saveScreenshotToPictures(window, world);
    const auto second = saveScreenshotToPictures(window, world);
    window.swapBuffers();
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->parent_path(), pictures.path() / "Pictures");
    EXPECT_NE(*first, *second) << "a second picture in the same second has a name of its own";
    const auto picture = readPicture(*first);
    ASSERT_TRUE(picture) << first->string();
    EXPECT_EQ(picture->width, window.drawableSize().width);
    EXPECT_TRUE(log.contains(LogLevel::Info, "screenshot saved: " + second->string()));

    frames(1); // the first notice gives way to the second at the frame's end
    ASSERT_NE(notice(), nullptr);
    EXPECT_NE(notice()->text.find(second->filename().string()), std::string::npos);
    world.clock.timeScale = 0; // a paused game does not keep the notice up
    frames(60);
    EXPECT_NE(notice(), nullptr) << "still up after a second";
    frames(150);
    EXPECT_EQ(notice(), nullptr);
    world.clock.timeScale = 1;
}

} // namespace
