// The mission in a real window, driven by the events the window system delivers (synthetic SDL
// mouse and key events): capturing the pointer, looking, firing and the on-screen buttons as a
// player meets them. Skipped without a display (the test command runs them under Xvfb).
#include <gtest/gtest.h>

#include <memory>

#include "content/Game.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "fps/PlayerInput.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "tests/support/WindowFixture.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

using namespace rl;
using namespace rl::test;

namespace {

// The pointer's position stays at the window's centre and only the relative counts vary, so a turn
// of the view can come from dx and dy alone. The event waits in SDL's queue until a later frames()
// call runs the pump.
void pushMotion(int dx, int dy) {
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.x = WindowWidth / 2;
    e.motion.y = WindowHeight / 2;
    e.motion.xrel = dx;
    e.motion.yrel = dy;
    SDL_PushEvent(&e);
}

// Queues the press and the release back to back, so both are waiting before the next frame runs.
// The state field is set to match the event type, since SDL carries the two separately.
void pushKey(SDL_Scancode key) {
    for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event e{};
        e.type = type;
        e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key;
        SDL_PushEvent(&e);
    }
}

struct WindowInputTest : WindowFixture {
    void SetUp() override {
        openWindow(Events::PointerAndUi);
        // A skip or a fatal failure inside openWindow returns from that function only, so it has
        // to be checked here before anything uses the window.
        if (IsSkipped() || HasFatalFailure()) return;
        QualitySettings::setLevel(1); // what is looked at here is input, not the picture
        // Settings held in memory start each test without values saved by an earlier one, which
        // the sensitivity checks count on.
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        Input::setRelativeMouseMode(false);
        assembleGame(world);
        world.loadScene("GamePlay");
        frames(30);
        // The briefing's start button, clicked as a player clicks it.
        Button* start = findPressableButton(world, "btnStartMission");
        ASSERT_NE(start, nullptr);
        // Aiming at the button's real pixel sends the click through the same hit test a player's
        // click meets, instead of calling the button directly.
        const SDL_Point at = pixelOf(start->gameObject());
        pushClick(at.x, at.y);
        frames(60);
        ASSERT_FALSE(GlobalConstant::isObjectivePannel);
    }
    void TearDown() override {
        // Pointer mode, input overrides and the settings store are global and outlive the fixture,
        // so they are put back for the next test.
        Input::setRelativeMouseMode(false);
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
    }

    SceneObjectsContainer& container() { return *SceneObjectsContainer::Instance(); }
    // Gives -1 when no weapon is in hand, which no real count equals, so the guard on the starting
    // rounds fails too.
    int roundsLoaded() {
        const WeaponBehavior* gun = container().playerWeapons->CurrentWeaponBehaviorComponent.get();
        return gun ? gun->bulletsLeft : -1;
    }
    float yaw() { return container().player->transform().eulerAngles().y; }
    // The window pixel over the middle of a widget.
    SDL_Point pixelOf(const GameObject& widget) {
        // Canvas y grows upwards and window y downwards, hence the 1 - y: a centre a quarter of
        // the way up the canvas lands at 0.75 of the window's height. Dividing by the canvas size
        // first keeps this right when canvas units are not pixels.
        const UiRect::Box box = widget.getComponent<UiRect>()->canvasBox();
        const Vec2 centre = (box.min + box.max) * 0.5f;
        const Vec2 canvas = uiCanvasSize(world);
        return {static_cast<int>(centre.x / canvas.x * WindowWidth),
                static_cast<int>((1.0f - centre.y / canvas.y) * WindowHeight)};
    }
};

constexpr int ViewX = WindowWidth / 2, ViewY = 300; // the view, away from every widget

TEST_F(WindowInputTest, TheCapturingClickFiresNothingAndOnlyTheCapturedPointerLooksAndShoots) {
    const int loaded = roundsLoaded();
    // At least two rounds, so that one shot does not empty the weapon and a reload cannot blur the
    // count.
    ASSERT_GT(loaded, 1);
    EXPECT_FALSE(Input::relativeMouseMode()) << "the start button's click does not capture";

    const float before = yaw();
    pushMotion(260, 0);
    frames(3);
    EXPECT_NEAR(math::deltaAngle(before, yaw()), 0.0f, 1e-3f)
        << "the free pointer only points: it turns nothing";

    pushClick(ViewX, ViewY);
    frames(3);
    EXPECT_TRUE(Input::relativeMouseMode()) << "a click on the view captures the pointer";
    EXPECT_EQ(roundsLoaded(), loaded) << "the capturing click is not a shot";

    const float captured = yaw();
    // Expected turn: 100 * 0.05 * 3 = 15 degrees, give or take half a degree. deltaAngle keeps the
    // difference right when the yaw passes 360.
    pushMotion(100, 0);
    frames(2);
    EXPECT_NEAR(math::deltaAngle(captured, yaw()), 100 * 0.05f * 3.0f, 0.5f)
        << "100 counts at the default sensitivity";

    pushClick(ViewX, ViewY); // down and up before the next frame reads them
    // Thirty frames leave room for an unwanted second shot as well, and the exact count below
    // would catch it.
    frames(30);
    EXPECT_EQ(roundsLoaded(), loaded - 1) << "a click shorter than a frame fires once";
}

TEST_F(WindowInputTest, APressOnTheArmButtonArmsTheBombAndFiresNothing) {
    Button* arm = container().ui.c4ActivationBtn.get();
    ASSERT_NE(arm, nullptr);
    arm->gameObject().setActive(true); // as with the bomb in the hands
    frames(2);
    const int loaded = roundsLoaded();
    const SDL_Point at = pixelOf(arm->gameObject());
    pushClick(at.x, at.y);
    // Long enough for a stray shot to show in the count and for the first characters of the code
    // to appear.
    frames(30);
    EXPECT_EQ(roundsLoaded(), loaded) << "the press stays with the button";
    EXPECT_FALSE(Input::relativeMouseMode()) << "a press on a button does not capture";
    ASSERT_TRUE(container().ui.timeBombScreenText);
    EXPECT_FALSE(container().ui.timeBombScreenText->text.empty()) << "the arming code types";
}

TEST_F(WindowInputTest, SensitivitySetInThePauseMenuTurnsTheViewByItsNewAmountOnResume) {
    pushKey(SDL_SCANCODE_ESCAPE);
    frames(40); // the pause buttons show 0.3 s after the pause
    ASSERT_TRUE(GlobalConstant::isPause);
    Slider* slider = container().ui.senstivitySlider.get();
    ASSERT_NE(slider, nullptr);
    const UiRect::Box box = slider->gameObject().getComponent<UiRect>()->canvasBox();
    const Vec2 canvas = uiCanvasSize(world);
    // The slider takes the value under the click. 8.2 is four fifths along a range from 1 to 10: 1
    // + 0.8 * 9. The tolerance of 0.1 absorbs the rounding to whole pixels.
    const float x = box.min.x + (box.max.x - box.min.x) * 0.8f; // four fifths along
    pushClick(static_cast<int>(x / canvas.x * WindowWidth),
              static_cast<int>((1.0f - (box.min.y + box.max.y) * 0.5f / canvas.y) * WindowHeight));
    frames(2);
    EXPECT_NEAR(slider->value(), 8.2f, 0.1f);
    Button* resume = findPressableButton(world, "btnResume");
    ASSERT_NE(resume, nullptr);
    const SDL_Point at = pixelOf(resume->gameObject());
    pushClick(at.x, at.y);
    frames(3);
    ASSERT_FALSE(GlobalConstant::isPause);

    // The pointer has to be captured before motion turns the view, so this click comes first.
    pushClick(ViewX, ViewY);
    frames(2);
    ASSERT_TRUE(Input::relativeMouseMode());
    const float before = yaw();
    // At about 8.2 the turn is near 100 * 0.05 * 8.2 = 41 degrees. The default of 3 would give 15,
    // far outside the tolerance, so a stale sensitivity cannot pass.
    pushMotion(100, 0);
    frames(2);
    EXPECT_NEAR(math::deltaAngle(before, yaw()), 100 * 0.05f * slider->value(), 0.5f)
        << "the new sensitivity, right after the resume";
}

} // namespace
