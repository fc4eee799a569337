/*
 * Checks the table that ties actions to keys, mouse buttons and pad controls: its names, its
 * defaults, its rebinding and how it reads the input. The first three tests need only names and
 * bindings. The last one drives the shared Input state, which held and pressed look at, and so
 * resets it before, between and after its keyboard half and its pad half.
 */
#include <gtest/gtest.h>

#include <optional>
#include <set>
#include <string>

#include "engine/input/KeyBindings.h"

namespace rl {
namespace {

TEST(KeyBindingsTest, EveryKeyAndActionNameReadsBackAsItselfAndNoTwoShareOne) {
    std::set<std::string> names;
    // Both loops below insert into the same set, so a key and a mouse button may not share a name
    // either. The ASSERT returns from the lambda alone: an input with an empty name fails the
    // test, but the loops go on to the rest.
    auto roundTrip = [&](KeyInput input) {
        const std::string name(keyInputName(input));
        ASSERT_FALSE(name.empty());
        EXPECT_TRUE(names.insert(name).second) << name << " names two keys";
        EXPECT_EQ(keyInputByName(name), input) << name;
    };
    // Keys are walked from 1, leaving out the value 0, but mouse buttons from 0. Both loops need
    // Count to stay last in its enum and the values before it to have no gaps.
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        roundTrip(KeyInput::of(static_cast<Key>(k)));
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        roundTrip(KeyInput::of(static_cast<MouseButton>(b)));
    EXPECT_EQ(keyInputByName("Hyper"), std::nullopt);
    EXPECT_EQ(keyInputByName(""), std::nullopt);

    for (int a = 0; a < ActionCount; ++a) {
        const auto action = static_cast<Action>(a);
        EXPECT_EQ(KeyBindings::actionByName(KeyBindings::actionName(action)), action);
    }
}

TEST(KeyBindingsTest, TheDefaultsAreTheGamesKeysAndNoKeyDoesTwoActions) {
    const KeyBindings bindings;
    EXPECT_EQ(bindings.key(Action::Reload), KeyInput::of(Key::R));
    EXPECT_EQ(bindings.key(Action::Fire), KeyInput::of(MouseButton::Left));
    EXPECT_EQ(bindings.key(Action::Thermal), KeyInput::of(Key::I));
    EXPECT_EQ(KeyBindings::pad(Action::Fire), PadInput::ofTrigger(GamepadAxis::RightTrigger));
    EXPECT_EQ(KeyBindings::pad(Action::Pause), PadInput::of(GamepadButton::Start));
    std::set<std::string> used;
    for (int a = 0; a < ActionCount; ++a) {
        const KeyInput key = bindings.key(static_cast<Action>(a));
        // Actions without a key are passed over, since two of them would otherwise look like a
        // shared key.
        if (!key.none()) {
            EXPECT_TRUE(used.insert(std::string(keyInputName(key))).second);
        }
    }
}

TEST(KeyBindingsTest, BindingSwapsWithTheActionThatHadTheKeyAndRefusesTheGamesOwnKeys) {
    // Reload and Crouch are both checked after each attempt, so that a swap shows on its two sides
    // and a refusal shows as no change on either.
    struct Case {
        const char* what;
        Action action;
        KeyInput key;
        bool done;
        std::optional<Action> swappedWith;
        KeyInput reloadAfter, crouchAfter;
    };
    const KeyInput R = KeyInput::of(Key::R), C = KeyInput::of(Key::C), K = KeyInput::of(Key::K);
    for (const Case& c : {
             Case{"a free key", Action::Reload, K, true, std::nullopt, K, C},
             Case{"crouch's key", Action::Reload, C, true, Action::Crouch, C, R},
             Case{"its own key", Action::Reload, R, true, std::nullopt, R, C},
             Case{"a mouse button", Action::Crouch, KeyInput::of(MouseButton::Middle), true,
                  std::nullopt, R, KeyInput::of(MouseButton::Middle)},
             Case{"a weapon slot", Action::Reload, KeyInput::of(Key::Digit3), false, std::nullopt,
                  R, C},
             Case{"Escape", Action::Crouch, KeyInput::of(Key::Escape), false, std::nullopt, R, C},
             Case{"the screenshot key", Action::Crouch, KeyInput::of(Key::F12), false, std::nullopt,
                  R, C},
             Case{"the pause, which stays", Action::Pause, K, false, std::nullopt, R, C},
         }) {
        // Fresh bindings for each row, so that no row depends on what an earlier one bound.
        KeyBindings bindings;
        const KeyBindings::Rebound rebound = bindings.bind(c.action, c.key);
        EXPECT_EQ(rebound.done, c.done) << c.what;
        // Filled only when another action gave up its key: Reload taking C hands R to Crouch and
        // names Crouch, while Reload taking its own R succeeds with nobody named.
        EXPECT_EQ(rebound.swappedWith, c.swappedWith) << c.what;
        EXPECT_EQ(bindings.key(Action::Reload), c.reloadAfter) << c.what;
        EXPECT_EQ(bindings.key(Action::Crouch), c.crouchAfter) << c.what;
        // Holds in each row, including those that offer K to Pause or Escape to Crouch.
        EXPECT_EQ(bindings.key(Action::Pause), KeyInput::of(Key::Escape)) << c.what;
        bindings.reset();
        EXPECT_EQ(bindings.key(Action::Reload), R) << c.what << ", reset";
        EXPECT_EQ(bindings.key(Action::Crouch), C) << c.what << ", reset";
    }
}

TEST(KeyBindingsTest, AnActionIsHeldByItsKeyOrItsPadControlAndPressedOnTheirEdge) {
    Input::reset();
    KeyBindings bindings;
    bindings.bind(Action::Reload, KeyInput::of(Key::K));
    Input::setKey(Key::R, true);
    EXPECT_FALSE(bindings.held(Action::Reload)) << "the old key does nothing now";
    Input::setKey(Key::K, true);
    EXPECT_TRUE(bindings.held(Action::Reload));
    EXPECT_TRUE(bindings.pressed(Action::Reload));
    // K is still down: the new frame ends the press edge but not the hold.
    Input::beginFrame();
    EXPECT_TRUE(bindings.held(Action::Reload));
    EXPECT_FALSE(bindings.pressed(Action::Reload));
    Input::reset();

    // A disconnected pad reads as at rest, so it is connected before its controls are set.
    Input::setGamepadConnected(true);
    Input::setGamepadAxis(GamepadAxis::RightTrigger, 0.4f);
    EXPECT_FALSE(bindings.held(Action::Fire)) << "a trigger short of half way";
    Input::setGamepadAxis(GamepadAxis::RightTrigger, 0.7f);
    EXPECT_TRUE(bindings.held(Action::Fire));
    Input::setGamepadButton(GamepadButton::Start, true);
    EXPECT_TRUE(bindings.pressed(Action::Pause));
    Input::reset();
}

} // namespace
} // namespace rl
