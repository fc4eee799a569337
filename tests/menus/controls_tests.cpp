// The controls screen of the settings on the menu the game builds, over a settings file that
// outlives a restart. Keys are written to Input directly, as scenarios do.
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/SightsControl.h"
#include "menus/ControlsScreen.h"
#include "state/GameData.h"
#include "tests/menus/MenuFixture.h"

namespace rl::test {
namespace {

// Starts each test on the controls screen with no key down. Input is shared state, not part of a
// world, so it is reset on both sides of a test; a key left down would otherwise reach the next
// one.
struct ControlsTest : MenuFixture {
    void SetUp() override {
        Input::reset();
        launchAfterFirstTime();
        openControls();
    }
    void TearDown() override { Input::reset(); }

    // Works from the main menu, so a test that needs the screen after a launch() calls it again. A
    // failed ASSERT_TRUE returns from this helper alone: in SetUp that skips the test body, but a
    // test calling it later runs on.
    void openControls() {
        click("btnSetting");
        click("btnControls");
        ASSERT_TRUE(shown("controlsPannel"));
    }
    ControlsScreen& screen() { return *world->findObjectOfType<ControlsScreen>(); }
    // A press on the action's key button, then the key, each in its own frame.
    void rebind(const std::string& action, KeyInput input) {
        click("bind_" + action);
        Input::beginFrame();
        // A KeyInput stands for a mouse button or a key; MouseButton::Count in mouse means no
        // button, and then the key counts.
        if (input.mouse != MouseButton::Count)
            Input::setMouseButton(input.mouse, true);
        else
            Input::setKey(input.key, true);
        frames(1);
        Input::reset();
    }
    std::string shownKey(const std::string& action) {
        return widget<Text>("bind_" + action + "Key").text;
    }
    // Reads the store past the screen, so a key that is shown but not written is noticed. The
    // entry is named after the action: reload is kept under bind.reload.
    std::string saved(const std::string& action) {
        return Settings::store().getString("bind." + action, "");
    }
    std::string status() { return widget<Text>("controlsStatus").text; }
    // Whether a player in this world reloads with the key held.
    bool reloadsWith(Key key) {
        // Asks a real PlayerInput instead of the screen's labels. The signal has to be read before
        // the reset releases the key and before the player is destroyed.
        auto* input = world->createObject("player")->addComponent<PlayerInput>();
        Input::beginFrame();
        Input::setKey(key, true);
        frames(1);
        const bool reloading = input->held(InputSignal::Reload);
        // With reload on K, a K left down here would make a following reloadsWith(Key::R) answer
        // true.
        Input::reset();
        world->destroy(&input->gameObject());
        frames(1);
        return reloading;
    }
};

TEST_F(ControlsTest, ANewKeyTakesTheActionAtOnceAndSurvivesARestart) {
    ASSERT_EQ(shownKey("reload"), "R");
    rebind("reload", KeyInput::of(Key::K));
    EXPECT_EQ(shownKey("reload"), "K");
    EXPECT_EQ(saved("reload"), "K");
    EXPECT_NE(status().find("K"), std::string::npos) << status();
    EXPECT_TRUE(reloadsWith(Key::K)) << "at once, in the same run";
    EXPECT_FALSE(reloadsWith(Key::R));

    // The new run has to get K back from the settings file, so this tells a saved key from one
    // that only the running menu knew.
    launch();
    openControls();
    EXPECT_EQ(shownKey("reload"), "K") << "after a restart";
    EXPECT_TRUE(reloadsWith(Key::K));
    EXPECT_FALSE(reloadsWith(Key::R));
}

TEST_F(ControlsTest, AKeyInUseSwapsTheTwoActionsAndResetRestoresEveryDefault) {
    rebind("reload", KeyInput::of(Key::C)); // crouch's
    EXPECT_EQ(shownKey("reload"), "C");
    EXPECT_EQ(shownKey("crouch"), "R") << "crouch takes reload's old key";
    EXPECT_EQ(saved("crouch"), "R");
    const std::string swapped = status();
    EXPECT_NE(swapped.find("Crouch"), std::string::npos) << "the screen says so: " << swapped;

    // A reserved key is refused, not swapped: jump keeps Space, and the status names the key that
    // was turned down.
    rebind("jump", KeyInput::of(Key::Digit2));
    EXPECT_EQ(shownKey("jump"), "Space") << "a weapon slot is the game's";
    EXPECT_NE(status().find("2"), std::string::npos) << status();

    rebind("fire", KeyInput::of(Key::Escape));
    EXPECT_EQ(shownKey("fire"), "Mouse Left") << "Escape gives up waiting";
    EXPECT_FALSE(screen().waitingFor().has_value());

    // Moves both values off their defaults, so that the reset below has something to undo.
    click("btnInvertLook");
    widget<Slider>("controlsFieldOfView").setValue(80);
    click("btnControlsReset");
    EXPECT_EQ(shownKey("reload"), "R");
    EXPECT_EQ(shownKey("crouch"), "C");
    EXPECT_FALSE(PlayerControls::of(*world).invertLook);
    EXPECT_EQ(PlayerControls::of(*world).fieldOfView, PlayerControls::DefaultFieldOfView);
    // Reset leaves no entry behind instead of saving R, so the next launch finds nothing for
    // reload and uses its default.
    EXPECT_FALSE(Settings::store().hasKey("bind.reload"));
    launch();
    EXPECT_EQ(PlayerControls::of(*world).bindings.key(Action::Crouch), KeyInput::of(Key::C))
        << "the defaults after a restart";
}

TEST_F(ControlsTest, InvertLookAndTheFieldOfViewApplyToThePlayer) {
    click("btnInvertLook");
    EXPECT_EQ(widget<Text>("btnInvertLookLabel").text, "On");
    widget<Slider>("controlsFieldOfView").setValue(80);
    launch(); // kept for the next run

    GameObject* player = world->createObject("player");
    GameObject* eye = world->createObject("eye", &player->transform());
    eye->addComponent<Camera>();
    const PlayerKit kit = buildPlayerKit(*world, *player, *eye);
    EXPECT_EQ(kit.sights->defaultFov, 80.0f);
    GlobalConstant::isObjectivePannel = false; // playing: the briefing holds the look still
    Input::beginFrame();
    Input::setRelativeMouseMode(true);
    Input::addMouseDelta({0, 10}); // the mouse pushed away
    frames(1);
    EXPECT_LT(kit.input->lookAxes.y, 0.0f) << "inverted: pushing the mouse away looks down";
    // Reached even when the check above fails, since EXPECT_LT does not leave the test.
    Input::setRelativeMouseMode(false);
}

// Covers three kinds of entry: Hyper names no key, 1 is a key the game keeps for itself, and K is
// usable. The first two leave their actions on the defaults without costing crouch its K.
TEST_F(ControlsTest, ASavedKeyTheGameCannotUseLeavesItsActionOnItsDefaultAndSaysSo) {
    Settings::store().setString("bind.fire", "Hyper");
    Settings::store().setString("bind.jump", "1");
    Settings::store().setString("bind.crouch", "K");
    // Has to be listening before the new run reads the saved keys, or the warnings would be
    // missed.
    CapturingSink log;
    launch();
    const KeyBindings& bindings = PlayerControls::of(*world).bindings;
    EXPECT_EQ(bindings.key(Action::Fire), KeyInput::of(MouseButton::Left));
    EXPECT_EQ(bindings.key(Action::Jump), KeyInput::of(Key::Space));
    EXPECT_EQ(bindings.key(Action::Crouch), KeyInput::of(Key::K));
    int warnings = 0;
    // Adds 1 for a warning that names a bind. entry and 0 for other lines, so fire and jump make
    // 2.
    for (const auto& [level, line] : log.lines)
        warnings += level == LogLevel::Warning && line.find("bind.") != std::string::npos;
    EXPECT_EQ(warnings, 2);
}

} // namespace
} // namespace rl::test
