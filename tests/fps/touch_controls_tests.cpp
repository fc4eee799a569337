/*
 * Puts touches and mouse presses on an on-screen stick and fire button and checks what reaches the
 * player's input. A test writes to the global input state, runs frames so the widgets turn it into
 * move axes or a held signal, then reads the kit. Because that state is shared, the fixture clears
 * it before and after each test.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerWalker.h"
#include "fps/TouchControls.h"
#include "state/GlobalConstant.h"
#include "tests/support/PlayerOnFloor.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// A player on a floor, and a 200x200 stick and a fire button on the screen.
struct TouchControlsTest : ::testing::Test {
    World world;
    PlayerKit kit;
    GameObject* player = nullptr;

    TouchControlsTest() {
        GlobalConstant::restoreStartValues();
        GlobalConstant::isObjectivePannel = false;
        PlayerInput::clearOverrides();
        Input::reset();
        kit = test::buildPlayerOnFloor(world);
        player = kit.player;
        // Centred on 160 and 200 wide, the stick spans 60 to 260 on both axes.
        widget("Stick", {160, 160})->addComponent<TouchStick>();
        widget("btnFire", {1100, 160})->addComponent<TouchButton>()->signal = InputSignal::Fire;
        frames(5);
    }
    ~TouchControlsTest() override {
        PlayerInput::clearOverrides();
        Input::reset();
    }
    GameObject* widget(const char* name, Vec2 centre) {
        GameObject* o = world.createObject(name);
        auto* rect = o->addComponent<UiRect>();
        // With both anchors on the same corner, the position is measured from there and the size
        // is the widget's full size.
        rect->anchorMin = rect->anchorMax = {0, 0};
        rect->anchoredPosition = centre;
        rect->sizeDelta = {200, 200};
        return o;
    }
    void frames(int n) {
        for (int i = 0; i < n; ++i) {
            // Stepping first lets the world see what the test has just set, before the new frame
            // begins.
            world.step(Frame);
            Input::beginFrame(); // as the window does before filling in the next frame
        }
    }
};

TEST_F(TouchControlsTest, ATouchOnTheStickMovesThePlayer) {
    const Vec3 start = player->transform().position();
    // 90 above the centre of a stick reaching 100 each way, hence the push above 0.8.
    Input::setTouch(1, {160, 250}, TouchPhase::Began); // high on the stick: forward
    frames(1);
    EXPECT_GT(kit.input->moveAxes.y, 0.8f);
    EXPECT_NEAR(kit.input->moveAxes.x, 0.0f, 0.05f);
    for (int i = 0; i < 60; ++i) {
        // The touch is reported again each frame, as a finger kept still would be.
        Input::setTouch(1, {160, 250}, TouchPhase::Stationary);
        frames(1);
    }
    const Vec3 moved = player->transform().position() - start;
    EXPECT_GT(moved.z, 2.0f) << "a second of walking forward";
    Input::setTouch(1, {160, 250}, TouchPhase::Ended);
    frames(2);
    EXPECT_EQ(kit.input->moveAxes, Vec2(0.0f));
}

TEST_F(TouchControlsTest, ATouchThatBeganElsewhereDoesNotTakeTheStick) {
    // Starts outside both widgets, so neither may claim this finger later.
    Input::setTouch(2, {640, 360}, TouchPhase::Began);
    frames(1);
    Input::setTouch(2, {160, 250}, TouchPhase::Moved); // slides onto the stick
    frames(1);
    EXPECT_EQ(kit.input->moveAxes, Vec2(0.0f));
}

TEST_F(TouchControlsTest, TheFireButtonHoldsFireWhilePressedWithTheMouseToo) {
    Input::setPointerPosition({1100, 160});
    Input::setMouseButton(MouseButton::Left, true);
    frames(1);
    EXPECT_TRUE(kit.input->held(InputSignal::Fire));
    // No new press is sent; the button has to keep fire held by itself.
    frames(3);
    EXPECT_TRUE(kit.input->held(InputSignal::Fire));
    Input::setMouseButton(MouseButton::Left, false);
    frames(1);
    EXPECT_FALSE(kit.input->held(InputSignal::Fire));
}

} // namespace
