/*
 * Checks the input state that Input keeps for the whole process: each test feeds in events through
 * the setters, reads the queries back and calls beginFrame to step to the next frame. Press and
 * release edges, mouse deltas and scroll last until that call, while held keys and the pointer
 * position outlive it. Because the state is shared, the fixture resets it before and after each
 * test.
 */
#include <gtest/gtest.h>

#include "engine/input/Input.h"

namespace rl {
namespace {

class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::reset(); }
    void TearDown() override { Input::reset(); }
};

TEST_F(InputTest, EdgesLastOneFrameAndHeldLastsUntilRelease) {
    Input::setKey(Key::W, true);
    EXPECT_TRUE(Input::keyPressed(Key::W));
    EXPECT_TRUE(Input::keyHeld(Key::W));
    Input::beginFrame();
    EXPECT_FALSE(Input::keyPressed(Key::W));
    EXPECT_TRUE(Input::keyHeld(Key::W));
    Input::setKey(Key::W, true); // a repeat is no new press
    EXPECT_FALSE(Input::keyPressed(Key::W));
    Input::setKey(Key::W, false);
    EXPECT_TRUE(Input::keyReleased(Key::W));
    EXPECT_FALSE(Input::keyHeld(Key::W));
    Input::beginFrame();
    EXPECT_FALSE(Input::keyReleased(Key::W));
}

TEST_F(InputTest, PressAndReleaseInOneFrameShowBothEdges) {
    Input::setMouseButton(MouseButton::Left, true);
    // With no beginFrame in between, the release ends the hold but must leave the press edge
    // standing, or a click shorter than a frame would go unseen.
    Input::setMouseButton(MouseButton::Left, false);
    EXPECT_TRUE(Input::mousePressed(MouseButton::Left));
    EXPECT_TRUE(Input::mouseReleased(MouseButton::Left));
    EXPECT_FALSE(Input::mouseHeld(MouseButton::Left));
    EXPECT_FALSE(Input::mousePressed(MouseButton::Right));
}

TEST_F(InputTest, DeltasAddUpWithinAFrameAndStartOverAfter) {
    Input::addMouseDelta({3, 1});
    Input::addMouseDelta({2, -4});
    Input::addScroll(1);
    EXPECT_EQ(Input::mouseDelta(), Vec2(5, -3));
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 1.0f);
    Input::setPointerPosition({100, 200});
    Input::beginFrame();
    EXPECT_EQ(Input::mouseDelta(), Vec2(0, 0));
    EXPECT_FLOAT_EQ(Input::scrollDelta(), 0.0f);
    EXPECT_EQ(Input::pointerPosition(), Vec2(100, 200)) << "the pointer stays where it is";
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
    Input::setTouch(7, {10, 10}, TouchPhase::Began);
    ASSERT_NE(Input::touch(7), nullptr);
    EXPECT_EQ(Input::touch(7)->phase, TouchPhase::Began);
    Input::beginFrame();
    // No event came in, so beginFrame itself turns Began into Stationary.
    EXPECT_EQ(Input::touch(7)->phase, TouchPhase::Stationary);
    Input::setTouch(7, {15, 12}, TouchPhase::Moved);
    EXPECT_EQ(Input::touch(7)->phase, TouchPhase::Moved);
    // From (10, 10) to (15, 12).
    EXPECT_EQ(Input::touch(7)->delta, Vec2(5, 2));
    Input::setTouch(7, {15, 12}, TouchPhase::Ended);
    // A finished touch stays readable for the rest of its frame; the next beginFrame drops it.
    EXPECT_EQ(Input::touch(7)->phase, TouchPhase::Ended);
    Input::beginFrame();
    EXPECT_EQ(Input::touch(7), nullptr);
    Input::setTouch(8, {1, 1}, TouchPhase::Ended); // unknown finger: nothing to end
    EXPECT_TRUE(Input::touches().empty());
}

TEST_F(InputTest, UnpluggedGamepadReadsAsRest) {
    Input::setGamepadConnected(true);
    Input::setGamepadAxis(GamepadAxis::LeftX, 0.8f);
    Input::setGamepadButton(GamepadButton::A, true);
    EXPECT_TRUE(Input::gamepadPressed(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), 0.8f);
    // No release event or new frame follows: unplugging alone has to clear the button and the
    // axis.
    Input::setGamepadConnected(false);
    EXPECT_FALSE(Input::gamepadHeld(GamepadButton::A));
    EXPECT_FLOAT_EQ(Input::gamepadAxis(GamepadAxis::LeftX), 0.0f);
}

TEST_F(InputTest, ResetReleasesEverythingButKeepsTheMouseMode) {
    Input::setRelativeMouseMode(true);
    Input::setKey(Key::Space, true);
    Input::reset();
    EXPECT_FALSE(Input::keyHeld(Key::Space));
    EXPECT_TRUE(Input::relativeMouseMode());
    // The fixture's reset leaves this mode alone, so the test must put it back itself or it would
    // leak into later tests.
    Input::setRelativeMouseMode(false);
}

} // namespace
} // namespace rl
