// The menus' keyboard and pad focus headless: Input is written directly, as scenarios do.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"
#include "engine/ui/UiFocus.h"

namespace rl {
namespace {

// Lays out a small menu and a dialog to open over it, sends keys through Input, and reads back the
// focused widget's name and the names of the pressed buttons. Input is shared by the process,
// hence the reset on both sides of each test.
class UiFocusTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        ui = world.addSystem(std::make_unique<UiEventSystem>(world));
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<UiRect>()->stretchToParent();
        // Two rows: A B over C and the slider.
        button(*canvas, "A", {100, 600});
        button(*canvas, "B", {500, 600});
        button(*canvas, "C", {100, 400});
        slider = place(*canvas, "S", {500, 400})->addComponent<Slider>();
        slider->maxValue = 10;
        slider->wholeNumbers = true;
        slider->setValue(5);
    }
    void TearDown() override { Input::reset(); }

    GameObject* place(GameObject& parent, const std::string& name, Vec2 at) {
        GameObject* o = world.createObject(name, &parent.transform());
        auto* r = o->addComponent<UiRect>();
        // The given point is the lower-left corner and y runs up, so the row at 600 stands above
        // the one at 400.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = at;
        r->sizeDelta = {200, 60};
        return o;
    }
    Button* button(GameObject& parent, const std::string& name, Vec2 at) {
        auto* b = place(parent, name, at)->addComponent<Button>();
        // Appending the name records which buttons were pressed, how often and in what order.
        b->onClick.add([this, name] { pressed += name; });
        return b;
    }
    // A key down and up within one frame.
    void key(Key k) {
        Input::setKey(k, true);
        Input::setKey(k, false);
        // One step sees the whole key press; beginFrame then ends the frame so the next key starts
        // fresh.
        world.step(1.0f / 60.0f);
        Input::beginFrame();
    }
    std::string focused() {
        Selectable* s = ui->focus().focused();
        return s ? s->gameObject().name : "";
    }
    // The dialog's shade covers the rows; its two buttons are on it.
    void openDialog() {
        // Created after the rows, the shade lies over them, and its buttons, as its children, over
        // the shade.
        GameObject* shade = world.createObject("shade", &canvas->transform());
        shade->addComponent<UiRect>()->stretchToParent();
        shade->addComponent<Image>();
        button(*shade, "Ok", {300, 300});
        button(*shade, "Cancel", {600, 300})->gameObject().addComponent<BackKeyButton>();
    }

    World world;
    UiEventSystem* ui = nullptr;
    GameObject* canvas = nullptr;
    Slider* slider = nullptr;
    std::string pressed;
};

TEST_F(UiFocusTest, TheArrowsShowThenMoveTheFocusReturnPressesAndASliderTakesLeftAndRight) {
    EXPECT_EQ(focused(), "") << "no focus until the keys are used";
    key(Key::Down);
    EXPECT_EQ(focused(), "A") << "the first key shows the focus at the top-left";
    struct Step {
        Key key;
        const char* focus;
    };
    // Right at B stays put, as nothing lies beyond it and the focus does not wrap; Left on S goes
    // to the slider, from 5 to 4, and leaves the focus there.
    for (const Step& s :
         {Step{Key::Right, "B"}, Step{Key::Right, "B"}, Step{Key::Down, "S"}, Step{Key::Left, "S"},
          Step{Key::Up, "B"}, Step{Key::Left, "A"}, Step{Key::Down, "C"}}) {
        key(s.key);
        EXPECT_EQ(focused(), s.focus);
    }
    EXPECT_EQ(slider->value(), 4.0f) << "left on the slider lowers it by a step";
    EXPECT_EQ(pressed, "") << "moving presses nothing";
    key(Key::Return);
    EXPECT_EQ(pressed, "C");

    GameObject* frame = world.find("uiFocusFrame");
    ASSERT_NE(frame, nullptr) << "the focus is drawn";
    // The frame hangs under the focused widget; losing the focus switches it off and does not
    // destroy it, so the pointer can still be read below.
    EXPECT_EQ(frame->transform().parent(), &world.find("C")->transform());
    Input::setMouseButton(MouseButton::Left, true);
    world.step(1.0f / 60.0f);
    EXPECT_EQ(focused(), "") << "a click hides the focus";
    EXPECT_FALSE(frame->activeSelf());
}

TEST_F(UiFocusTest, ADialogKeepsTheFocusOnItsOwnButtonsAndEscapePressesItsBackButton) {
    key(Key::Down);
    ASSERT_EQ(focused(), "A");
    openDialog();
    world.step(1.0f / 60.0f);
    EXPECT_EQ(focused(), "Ok") << "the focus moves onto the dialog by itself";
    // C lies up and to the left of Ok, where this key could take the focus if the dialog did not
    // hold it.
    key(Key::Left);
    EXPECT_EQ(focused(), "Ok") << "the rows under the shade are out of reach";
    key(Key::Right);
    EXPECT_EQ(focused(), "Cancel");
    // Back to Ok first, so that the press of Cancel cannot come from the focus.
    key(Key::Left);
    key(Key::Escape);
    EXPECT_EQ(pressed, "Cancel") << "Escape presses the back button wherever the focus is";
}

TEST_F(UiFocusTest, NothingMovesWhileTheGamePlays) {
    key(Key::Down);
    ASSERT_EQ(focused(), "A");
    setMenuNavigation(world, false);
    key(Key::Right);
    key(Key::Return);
    EXPECT_EQ(focused(), "") << "the focus hides while the keys are the player's";
    EXPECT_EQ(pressed, "");
    setMenuNavigation(world, true);
    // The first key after the switch shows the focus again and does not move it: a move from A
    // would have given B.
    key(Key::Right);
    EXPECT_EQ(focused(), "A") << "back where reading starts";
}

} // namespace
} // namespace rl
