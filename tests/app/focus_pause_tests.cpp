// Losing the window's focus pauses a running mission as its pause button does and lets go of the
// pointer; the menus and the briefing go on. Real window, synthetic window-system focus events;
// skipped without a display.
#include <gtest/gtest.h>

#include "app/FocusPause.h"
#include "content/Game.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "fps/PlayerInput.h"
#include "state/GlobalConstant.h"
#include "tests/support/WindowFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

// These tests push synthetic focus events into SDL's queue for a real window and check how the
// game and its pointer react. SetUp assembles the game world and hooks the window's focus callback
// to pauseForLostFocus, for losses only; a gain starts nothing there. A pushed event takes effect
// only once frames have run, so each push is followed by frames before its result is checked.
// Settings, input and GlobalConstant are reached through static calls, so their state is set
// afresh before each test.
struct FocusPauseTest : WindowFixture {
    void SetUp() override {
        openWindow(Events::PointerAndUi);
        // A skip or fatal failure inside openWindow returns only from that call, so SetUp has to
        // stop here itself or it would go on without a usable window.
        if (IsSkipped() || HasFatalFailure()) return;
        QualitySettings::setLevel(0);
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        Input::setRelativeMouseMode(false);
        assembleGame(world);
        window.onFocusChanged = [this](bool focused) {
            if (!focused) pauseForLostFocus(world);
        };
    }
    void TearDown() override {
        // Pointer mode and settings store outlive the fixture object, so both are reset for the
        // next test.
        Input::setRelativeMouseMode(false);
        Settings::use(nullptr);
    }
    void pushFocus(bool gained) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.windowID = SDL_GetWindowID(window.handle());
        e.window.event = gained ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST;
        SDL_PushEvent(&e);
    }
    // The search takes in inactive objects too, and activeInHierarchy counts a panel under a
    // hidden parent as hidden. False also means that no rect has this name.
    bool panelShown(const char* name) {
        for (UiRect* rect : world.findObjectsOfType<UiRect>(true))
            if (rect->gameObject().name == name) return rect->gameObject().activeInHierarchy();
        return false;
    }
};

TEST_F(FocusPauseTest, ARunningMissionPausesAndTheGameLetsGoOfThePointer) {
    world.loadScene("GamePlay");
    frames(30);
    ASSERT_TRUE(GlobalConstant::isObjectivePannel);
    pushFocus(false);
    frames(2);
    EXPECT_FALSE(GlobalConstant::isPause) << "the briefing has no pause button up";
    // Focus comes back before the mission starts, so that the loss pushed later is a real change
    // from focused to unfocused.
    pushFocus(true);

    Button* start = findPressableButton(world, "btnStartMission");
    ASSERT_NE(start, nullptr);
    start->press();
    frames(60);
    ASSERT_FALSE(GlobalConstant::isObjectivePannel);
    Input::setRelativeMouseMode(true); // as after a click on the view
    frames(2);
    ASSERT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);

    pushFocus(false);
    frames(30);
    EXPECT_TRUE(GlobalConstant::isPause);
    EXPECT_TRUE(panelShown("pausePanel"));
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_FALSE(window.focused());
}

// Without a scene nothing else asks for the pointer or lets it go: the window alone decides.
TEST_F(FocusPauseTest, ThePointerIsNeverHeldWhileAnotherWindowHasTheFocus) {
    Input::setRelativeMouseMode(true);
    frames(2);
    ASSERT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
    pushFocus(false);
    frames(2);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_FALSE);
    EXPECT_TRUE(Input::relativeMouseMode()) << "the game's wish stands for when the focus is back";
    pushFocus(true);
    frames(2);
    EXPECT_EQ(SDL_GetRelativeMouseMode(), SDL_TRUE);
}

TEST_F(FocusPauseTest, TheMenusGoOn) {
    world.loadScene("FPS_Menu");
    frames(10);
    pushFocus(false);
    frames(10);
    EXPECT_FALSE(GlobalConstant::isPause);
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
    EXPECT_FALSE(panelShown("pausePanel"));
}

} // namespace
