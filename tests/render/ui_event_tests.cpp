// The UI event system headless: Input is written directly, as scenarios do.
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/UiEventSystem.h"

namespace rl {
namespace {

// Drives the event system as a player would: a test writes pointer, button or touch state into
// Input, steps the world, then looks at what the widgets did. Input is shared by the whole
// process, so it is reset before and after each test; the world owns the system and the objects
// behind the raw pointers.
class UiEventTest : public ::testing::Test {
protected:
    void SetUp() override {
        Input::reset();
        ui = world.addSystem(std::make_unique<UiEventSystem>(world));
        canvas = makeCanvas("Canvas", 0);
    }
    void TearDown() override { Input::reset(); }

    GameObject* makeCanvas(const char* name, int sortOrder) {
        GameObject* c = world.createObject(name);
        c->addComponent<Canvas>()->sortOrder = sortOrder;
        c->addComponent<UiRect>()->stretchToParent();
        return c;
    }
    // A widget filling [min, max] of the reference canvas.
    GameObject* widget(GameObject* parent, const char* name, Vec2 min, Vec2 max) {
        GameObject* o = world.createObject(name, &parent->transform());
        auto* r = o->addComponent<UiRect>();
        // With anchors and pivot at the bottom-left, the anchored position is the widget's
        // lower-left corner and sizeDelta its plain size: {100, 100} to {200, 150} gives 100 by
        // 50.
        r->anchorMin = r->anchorMax = r->pivot = {0, 0};
        r->anchoredPosition = min;
        r->sizeDelta = max - min;
        return o;
    }
    Button* button(GameObject* parent, const char* name, Vec2 min, Vec2 max, int* clicks) {
        auto* b = widget(parent, name, min, max)->addComponent<Button>();
        // The handler keeps the pointer, so the counter must live as long as the button can still
        // be clicked.
        b->onClick.add([clicks] { ++*clicks; });
        return b;
    }
    // One frame with the mouse pressed at `down` and released at `up`.
    void click(Vec2 down, Vec2 up) {
        // Press and release each get their own step, and beginFrame closes the frame before new
        // input is written, so the system meets them as two separate frames.
        Input::setPointerPosition(down);
        Input::setMouseButton(MouseButton::Left, true);
        world.step(1.0f / 60.0f);
        Input::beginFrame();
        Input::setPointerPosition(up);
        Input::setMouseButton(MouseButton::Left, false);
        world.step(1.0f / 60.0f);
        Input::beginFrame();
    }
    void click(Vec2 at) { click(at, at); }

    World world;
    UiEventSystem* ui = nullptr;
    GameObject* canvas = nullptr;
};

TEST_F(UiEventTest, ClickOnAButtonRunsItsHandlersOnce) {
    int clicks = 0;
    button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    click({150, 120});
    EXPECT_EQ(clicks, 1);
    click({250, 120});
    EXPECT_EQ(clicks, 1) << "outside the button";
}

TEST_F(UiEventTest, ReleasingElsewhereCancelsTheClick) {
    int clicks = 0;
    button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    click({150, 120}, {400, 400});
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiEventTest, PressAndReleaseWithinOneFrameClicks) {
    int clicks = 0;
    button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    Input::setPointerPosition({150, 120});
    Input::setMouseButton(MouseButton::Left, true);
    Input::setMouseButton(MouseButton::Left, false);
    // The button is already up when this single step runs, so the press must be noticed from what
    // happened during the frame, not from the held state.
    world.step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, TheTopmostWidgetTakesTheClick) {
    int below = 0, above = 0, other = 0;
    button(canvas, "Below", {0, 0}, {300, 300}, &below);
    GameObject* top = makeCanvas("Top", 5);
    button(top, "OnTopCanvas", {100, 100}, {200, 200}, &above);
    button(canvas, "LaterSibling", {250, 250}, {400, 400}, &other);
    // The points are chosen by overlap: {150, 150} lies in Below and OnTopCanvas, {275, 275} in
    // Below and LaterSibling, {50, 50} in Below alone. The Top canvas spans the screen too but,
    // with no widget of its own there, lets the last two through.
    click({150, 150});
    click({275, 275});
    click({50, 50});
    EXPECT_EQ(above, 1) << "higher canvas sort order wins";
    EXPECT_EQ(other, 1) << "a later sibling draws over an earlier one";
    EXPECT_EQ(below, 1);
}

TEST_F(UiEventTest, VisibleImagesBlockAndClearOnesDoNot) {
    int clicks = 0;
    button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    // Added after the button, so it lies over it; the counts below add up across the three clicks.
    auto* overlay = widget(canvas, "Overlay", {0, 0}, {1280, 720})->addComponent<Image>();
    overlay->colour = {0, 0, 0, 0.5f};
    click({150, 120});
    EXPECT_EQ(clicks, 0) << "a visible panel over the button";
    overlay->colour.a = 0.0f;
    click({150, 120});
    EXPECT_EQ(clicks, 1) << "a fully clear panel";
    overlay->colour.a = 1.0f;
    overlay->raycastTarget = false;
    click({150, 120});
    EXPECT_EQ(clicks, 2) << "a panel that takes no raycasts";
}

TEST_F(UiEventTest, ClickOnAButtonsChildReachesTheButton) {
    int clicks = 0;
    Button* b = button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    // The label fills the button and is what the pointer meets first; having no handler of its
    // own, it leaves the click to its parent.
    GameObject* label = world.createObject("Label", &b->transform());
    label->addComponent<UiRect>()->stretchToParent();
    label->addComponent<Image>();
    click({150, 120});
    EXPECT_EQ(clicks, 1);
    b->interactable = false;
    click({150, 120});
    EXPECT_EQ(clicks, 1);
}

TEST_F(UiEventTest, DraggingASliderFollowsThePointer) {
    auto* slider = widget(canvas, "Volume", {100, 100}, {300, 120})->addComponent<Slider>();
    slider->minValue = 0;
    slider->maxValue = 10;
    std::vector<float> changes;
    slider->onValueChanged.add([&](float v) { changes.push_back(v); });
    Input::setPointerPosition({150, 110});
    Input::setMouseButton(MouseButton::Left, true);
    world.step(1.0f / 60.0f);
    // 50 of the slider's 200 px is a quarter of 0 to 10, and the press alone sets it.
    EXPECT_FLOAT_EQ(slider->value(), 2.5f);
    Input::beginFrame();
    Input::setPointerPosition({500, 300}); // dragged past the end, off the slider
    world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f);
    Input::beginFrame();
    Input::setMouseButton(MouseButton::Left, false);
    world.step(1.0f / 60.0f);
    Input::beginFrame();
    // This position would give 0 if the slider were still held.
    Input::setPointerPosition({100, 110});
    world.step(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "moving without a press changes nothing";
    // The release frame adds no entry, since the value stayed at 10.
    EXPECT_EQ(changes, (std::vector<float>{2.5f, 10.0f}));
}

TEST_F(UiEventTest, ClickingADropdownCyclesItsOptions) {
    auto* dropdown = widget(canvas, "Quality", {100, 100}, {300, 140})->addComponent<Dropdown>();
    dropdown->options = {"Low", "Medium", "High"};
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        click({200, 120});
        seen.push_back(dropdown->value());
    }
    // From option 0 each click goes one on, and from the last, 2, back to 0.
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
}

TEST_F(UiEventTest, ATapClicksLikeTheMouse) {
    int clicks = 0;
    button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    Input::setTouch(3, {150, 120}, TouchPhase::Began);
    world.step(1.0f / 60.0f);
    Input::beginFrame();
    Input::setTouch(3, {150, 121}, TouchPhase::Ended);
    world.step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 1);
    Input::beginFrame();
    Input::setTouch(4, {150, 120}, TouchPhase::Began);
    Input::setTouch(4, {150, 120}, TouchPhase::Ended); // down and up within one frame
    world.step(1.0f / 60.0f);
    EXPECT_EQ(clicks, 2);
}

TEST_F(UiEventTest, InactiveWidgetsAreNotHit) {
    int clicks = 0;
    Button* b = button(canvas, "btnPlay", {100, 100}, {200, 150}, &clicks);
    b->gameObject().setActive(false);
    // hit is asked without a step, so a change of activity counts at once; switching off the
    // canvas hides the button though its own switch stays on.
    EXPECT_EQ(ui->hit({150, 120}), nullptr);
    b->gameObject().setActive(true);
    EXPECT_EQ(ui->hit({150, 120}), b);
    canvas->setActive(false);
    EXPECT_EQ(ui->hit({150, 120}), nullptr);
}

} // namespace
} // namespace rl
