// A gamepad alone, through SDL's virtual joystick and the window's event pump: it moves and
// turns the player, fires and zooms, pauses and resumes, and walks the main menu to the level
// selection with a visible focus. Skipped without a display (the test command runs them under
// Xvfb).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Game.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/render/QualitySettings.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "menus/MainMenu_FPS.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "tests/support/VirtualGamepad.h"
#include "tests/support/WindowFixture.h"
#include "weapons/PlayerWeapons.h"
#include "weapons/WeaponBehavior.h"

using namespace rl;
using namespace rl::test;

namespace {

struct GamepadFixture : WindowFixture {
    std::unique_ptr<VirtualGamepad> pad;

    void SetUp() override {
        // The suites share one display: this window need not have the focus, and SDL drops a
        // pad's events while none of the program's windows has it.
        SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
        openWindow(Events::PointerAndUi);
        if (IsSkipped() || HasFatalFailure()) return;
        QualitySettings::setLevel(1); // what is looked at here is input, not the picture
        Settings::use(std::make_unique<MemorySettingsStore>());
        Settings::store().setInt("GetPlayFirstTime", 1);
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        Input::setRelativeMouseMode(false);
        assembleGame(world);
        pad = std::make_unique<VirtualGamepad>();
        ASSERT_TRUE(pad->plugged()) << SDL_GetError();
    }
    void TearDown() override {
        pad.reset();
        Input::setRelativeMouseMode(false);
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
    }

    // Down for a few frames and up again, as a thumb presses it.
    void tap(SDL_GameControllerButton button) {
        pad->button(button, true);
        frames(3);
        pad->button(button, false);
        frames(3);
    }
    void hold(SDL_GameControllerAxis axis, float value, int count) {
        pad->axis(axis, value);
        frames(count);
        pad->axis(axis, 0.0f);
        frames(2);
    }
};

struct GamepadMissionTest : GamepadFixture {
    void SetUp() override {
        GamepadFixture::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        world.loadScene("GamePlay");
        frames(30);
        ASSERT_TRUE(Input::gamepadConnected()) << "the pad plugged in before the mission";
        // The briefing's start button, from the pad: the first press shows the focus on it.
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
        Selectable* focused = world.system<UiEventSystem>()->focus().focused();
        ASSERT_NE(focused, nullptr);
        ASSERT_EQ(focused->gameObject().name, "btnStartMission");
        tap(SDL_CONTROLLER_BUTTON_A);
        frames(60);
        ASSERT_FALSE(GlobalConstant::isObjectivePannel);
    }

    SceneObjectsContainer& container() { return *SceneObjectsContainer::Instance(); }
    Transform& player() { return container().player->transform(); }
    float yaw() { return player().eulerAngles().y; }
    int roundsLoaded() {
        const WeaponBehavior* gun = container().playerWeapons->CurrentWeaponBehaviorComponent.get();
        return gun ? gun->bulletsLeft : -1;
    }
};

TEST_F(GamepadMissionTest, TheSticksMoveAndTurnThePlayerPastTheirDeadZone) {
    const Vec3 start = player().position();
    const Vec3 forward = player().forward();
    hold(SDL_CONTROLLER_AXIS_LEFTY, -1.0f, 40); // pushed away from the player
    EXPECT_GT(glm::dot(player().position() - start, forward), 1.0f) << "walked forward";

    struct Case {
        const char* what;
        float tilt;
        bool turns;
    };
    float lastTurn = 0.0f;
    for (const Case& c : {Case{"a tilt inside the dead zone", 0.1f, false},
                          Case{"half a tilt", 0.5f, true}, Case{"a full tilt", 1.0f, true}}) {
        const float before = yaw();
        hold(SDL_CONTROLLER_AXIS_RIGHTX, c.tilt, 8); // short of half a turn
        const float turn = math::deltaAngle(before, yaw());
        if (!c.turns) {
            EXPECT_NEAR(turn, 0.0f, 1e-3f) << c.what;
            continue;
        }
        // Straight, a full tilt would turn about 2.5 times as fast as half of one.
        EXPECT_GT(turn, 4.0f * lastTurn + 1.0f) << c.what << ": the curve turns a full tilt "
                                                << "more than four times as fast as half";
        lastTurn = turn;
    }
}

TEST_F(GamepadMissionTest, TheTriggersZoomAndFireShotsAndHitsRumbleAndStartPausesAndResumes) {
    const int loaded = roundsLoaded();
    ASSERT_GT(loaded, 1);
    pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 1.0f);
    frames(20);
    EXPECT_TRUE(container().player->getComponent<PlayerVitals>()->zoomed) << "left trigger";
    pad->axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0.0f);
    frames(20);
    EXPECT_FALSE(container().player->getComponent<PlayerVitals>()->zoomed);

    hold(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 1.0f, 3);
    frames(30);
    EXPECT_LT(roundsLoaded(), loaded) << "right trigger";
    EXPECT_GT(pad->rumbles, 0) << "the shot is felt";
    const int afterShot = pad->rumbles;
    container().player->getComponent<PlayerVitals>()->ApplyDamage(5.0f, nullptr);
    frames(2);
    EXPECT_GT(pad->rumbles, afterShot) << "and so is a hit";

    tap(SDL_CONTROLLER_BUTTON_START);
    frames(30);
    EXPECT_TRUE(GlobalConstant::isPause) << "Start pauses";
    tap(SDL_CONTROLLER_BUTTON_START);
    frames(3);
    EXPECT_FALSE(GlobalConstant::isPause) << "and Start again resumes";
}

TEST_F(GamepadMissionTest, APadPluggedOutAndInAgainIsPickedUp) {
    pad->unplug();
    frames(2);
    EXPECT_FALSE(Input::gamepadConnected());
    pad = std::make_unique<VirtualGamepad>();
    frames(2);
    ASSERT_TRUE(Input::gamepadConnected());
    const float before = yaw();
    hold(SDL_CONTROLLER_AXIS_RIGHTX, 1.0f, 10);
    EXPECT_GT(std::abs(math::deltaAngle(before, yaw())), 1.0f) << "the new pad turns the view";
}

struct GamepadMenuTest : GamepadFixture {
    std::string focusedName() {
        Selectable* focused = world.system<UiEventSystem>()->focus().focused();
        return focused ? focused->gameObject().name : "";
    }
    bool shown(const char* name) {
        GameObject* object = world.find(name, true);
        return object && object->activeInHierarchy();
    }
};

TEST_F(GamepadMenuTest, ThePadWalksTheMainMenuToTheLevelSelectionWithAVisibleFocus) {
    world.loadScene("FPS_Menu");
    frames(5);
    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(focusedName(), "btnPlay") << "the first press shows the focus where reading starts";
    const UiRect::Box box = world.find("btnPlay")->getComponent<UiRect>()->canvasBox();
    const Screenshot shot = frames(1);
    const Vec2 canvas = uiCanvasSize(world);
    const int x = static_cast<int>((box.min.x + box.max.x) * 0.5f / canvas.x * WindowWidth);
    const int top = static_cast<int>((1.0f - box.max.y / canvas.y) * WindowHeight);
    const Rgb frame = average(shot, x - 20, top - 3, x + 20, top);
    EXPECT_GT(frame.r, 200) << "a gold frame around the focused button";
    EXPECT_LT(frame.b, 120);

    tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    EXPECT_EQ(focusedName(), "btnTraining");
    tap(SDL_CONTROLLER_BUTTON_DPAD_UP);
    ASSERT_EQ(focusedName(), "btnPlay");
    tap(SDL_CONTROLLER_BUTTON_A);
    ASSERT_TRUE(shown("weaponMenu")) << "the store";

    // The focus goes along to the store's back button; down the weapons' list to select.
    EXPECT_EQ(focusedName(), "btnStoreBack");
    for (int i = 0; i < 12 && focusedName() != "btnSelect"; ++i)
        tap(SDL_CONTROLLER_BUTTON_DPAD_DOWN);
    ASSERT_EQ(focusedName(), "btnSelect");
    tap(SDL_CONTROLLER_BUTTON_A);
    EXPECT_TRUE(shown("levelSelection")) << "the level selection";

    EXPECT_EQ(focusedName(), "btnLevelSelectBack") << "the focus follows to the chapters";

    tap(SDL_CONTROLLER_BUTTON_B);
    EXPECT_FALSE(shown("levelSelection")) << "B goes back";
}

} // namespace
