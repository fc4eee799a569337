// Each kind of UI quad has its own program: drawn in a real window (under Xvfb in the test
// command) and read back, every quad must show its own kind's look, in the order it was added.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/ui/Sprites.h"
#include "engine/ui/Widgets.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

using test::pixel;
using test::Rgb;
constexpr int Width = test::WindowWidth, Height = test::WindowHeight;

const Colour Yellow{1, 1, 0, 1};
const Colour Red{1, 0, 0, 1};
const Colour White{1, 1, 1, 1};
const Colour Magenta{1, 0, 1, 1};
// A cyan sprite under a yellow tint shows green: a quad that skipped the sprite would be yellow.
const Rgb Green{0, 255, 0};

class UiPassTest : public test::WindowFixture {
protected:
    void SetUp() override {
        openWindow(Events::None);
        if (IsSkipped() || HasFatalFailure()) return;
        Sprite cyan;
        cyan.width = cyan.height = 2;
        cyan.rgba.assign(16, 255);
        for (size_t i = 0; i < cyan.rgba.size(); i += 4)
            cyan.rgba[i] = 0; // no red
        SpriteLibrary::of(world).put("cyan", cyan);
        canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<UiRect>()->stretchToParent();
    }

    // A widget centred `at` reference pixels from the canvas's centre.
    GameObject* widget(const char* name, Vec2 at, Vec2 size) {
        GameObject* object = world.createObject(name, &canvas->transform());
        auto* rect = object->addComponent<UiRect>();
        rect->anchoredPosition = at;
        rect->sizeDelta = size;
        return object;
    }

    Image* image(const char* name, Vec2 at, Vec2 size, Colour colour, const char* sprite = "") {
        auto* image = widget(name, at, size)->addComponent<Image>();
        image->colour = colour;
        image->sprite = sprite;
        return image;
    }

    // The pixel at a point given from the canvas's centre, y up.
    Rgb at(const Screenshot& shot, Vec2 p) const {
        return pixel(shot, int(Width / 2 + p.x), int(Height / 2 - p.y));
    }

    GameObject* canvas = nullptr;
};

bool near(Rgb a, Rgb b) {
    return a.distance(b) < 12.0f;
}

// A sprite, a plain panel over its middle and a white "HH" over the panel: each drawn by a
// different program, each over the one before.
TEST_F(UiPassTest, ALetterOverAPanelOverASpriteShowsAllThreeInOrder) {
    const Vec2 centre{-300, 0};
    image("Sprite", centre, {400, 200}, Yellow, "cyan");
    image("Panel", centre, {200, 100}, Red);
    auto* text = widget("Letter", centre, {200, 100})->addComponent<Text>();
    text->text = "HH";
    text->fontSize = 80;
    text->colour = White;
    const Screenshot shot = frame("ui_pass_layers.png");

    EXPECT_TRUE(near(at(shot, centre + Vec2(-170, 80)), Green)) << "the sprite, outside the panel";
    EXPECT_TRUE(near(at(shot, centre + Vec2(-90, 40)), test::rgb(Red))) << "the panel's corner";
    // Inside the letter's box: white strokes with the panel showing between them (a glyph
    // drawn as a plain quad would be solid white, one under the panel would not show at all).
    int white = 0, red = 0;
    for (int y = -30; y <= 30; ++y)
        for (int x = -30; x <= 30; ++x) {
            const Rgb p = at(shot, centre + Vec2(float(x), float(y)));
            white += near(p, test::rgb(White));
            red += near(p, test::rgb(Red));
        }
    EXPECT_GT(white, 200) << "the letter's strokes";
    EXPECT_GT(red, 200) << "the panel between the strokes";
}

struct RadialCase {
    const char* name;
    float fill;
    bool sprite;
};

void PrintTo(const RadialCase& c, std::ostream* out) {
    *out << c.name;
}

class RadialCases : public UiPassTest, public ::testing::WithParamInterface<RadialCase> {};

// A radial fill shows the part clockwise from the top up to its amount: checked along a circle
// every 10 degrees, away from the edges, beside a plain and a sprite quad drawn before and
// after it (which must not be cut).
TEST_P(RadialCases, TheFillShowsClockwiseFromTheTopUpToItsAmount) {
    const RadialCase& c = GetParam();
    const Vec2 centre{200, 0};
    image("Before", {-200, 0}, {100, 100}, Magenta);
    Image* dial = c.sprite ? image("Dial", centre, {300, 300}, Yellow, "cyan")
                           : image("Dial", centre, {300, 300}, Magenta);
    dial->fillMethod = FillMethod::Radial360;
    dial->fillAmount = c.fill;
    image("After", {-400, 0}, {100, 100}, Yellow, "cyan");
    const Screenshot shot = frame(std::string("ui_pass_radial_") + c.name + ".png");

    const Rgb filled = c.sprite ? Green : test::rgb(Magenta);
    for (int degrees = 5; degrees < 360; degrees += 10) {
        const float a = float(degrees) * 3.14159265f / 180.0f;
        const Rgb p = at(shot, centre + Vec2(std::sin(a), std::cos(a)) * 100.0f);
        EXPECT_EQ(near(p, filled), degrees < c.fill * 360.0f) << degrees << " degrees";
    }
    EXPECT_TRUE(near(at(shot, {-200 + 40, 40}), test::rgb(Magenta))) << "the quad before";
    EXPECT_TRUE(near(at(shot, {-400 - 40, -40}), Green)) << "the quad after";
}

INSTANTIATE_TEST_SUITE_P(Fills, RadialCases,
                         ::testing::Values(RadialCase{"plainQuarter", 0.25f, false},
                                           RadialCase{"plainMost", 0.7f, false},
                                           RadialCase{"spriteQuarter", 0.25f, true},
                                           RadialCase{"spriteMost", 0.7f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rl
