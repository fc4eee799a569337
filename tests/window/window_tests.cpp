// Draws the demo scene in a real window (under Xvfb in the test command) and looks at the
// pixels a player would see.
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Sprites.h"
#include "testkit/DemoScene.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

using test::average;
using test::pixel;
using test::pushClick;
using test::Rgb;
constexpr int Width = test::WindowWidth, Height = test::WindowHeight;

// Reference-canvas point (bottom-left origin) to a window pixel (top-left origin).
int windowY(float canvasY) {
    // Canvas y grows upward and window y downward, hence the subtraction; in a window 720 high,
    // canvas 450 becomes row 270. Only y is converted: the tests use canvas x directly as window
    // x.
    return int(std::lround(Height - canvasY * Height / 720.0f));
}

// Each test gets a fresh window with the demo scene already built in it. The sky and ground
// patches are fixed window coordinates, so a change to the window size, the scene's camera or its
// layout can move them off what they are meant to sample.
class WindowTest : public test::WindowFixture {
protected:
    // SetUp runs after construction, so its call reaches an override in a derived fixture.
    virtual bool openGlEs() const { return false; }

    void SetUp() override {
        // The level is set through a static call and QualityTest changes it, so it is put back to
        // 1 before the window opens.
        QualitySettings::setLevel(1);
        openWindow(Events::PointerAndUi, openGlEs());
        // A skip or fatal failure inside openWindow returns only from openWindow. Without this
        // check the scene would be built with no usable window.
        if (IsSkipped() || HasFatalFailure()) return;
        scene = demo::build(world);
    }

    // Rows 60 to 110 lie near the top of the window; groundPatch takes rows 560 to 620, near the
    // bottom.
    Rgb skyPatch(const Screenshot& s) const { return average(s, 700, 60, 1100, 110); }
    Rgb groundPatch(const Screenshot& s) const { return average(s, 800, 560, 1200, 620); }

    demo::DemoScene scene;
};

TEST_F(WindowTest, DemoSceneShowsSkyGroundAndHudText) {
    const Screenshot shot = frames(20);
    ASSERT_EQ(shot.width, Width);
    ASSERT_EQ(shot.height, Height);
    EXPECT_TRUE(window.saveScreenshot("window_demo.png"));

    std::set<uint32_t> colours;
    // Every fourth pixel in both directions is enough to tell a drawn scene from a cleared window,
    // which would give a single colour. The three channels are packed into one integer so the set
    // can count distinct colours.
    for (int y = 0; y < Height; y += 4)
        for (int x = 0; x < Width; x += 4) {
            const uint8_t* p = shot.at(x, y);
            colours.insert(uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2]);
        }
    EXPECT_GT(colours.size(), 100u) << "the picture is (nearly) uniform";

    const Rgb sky = skyPatch(shot), ground = groundPatch(shot);
    EXPECT_GT(sky.distance(ground), 60.0f);
    EXPECT_GT(sky.b, sky.r) << "the sky is blue";
    EXPECT_GT(ground.g, ground.b) << "the ground is grass";

    // The HUD colour has channels from 0 to 1 while Rgb runs to 255, so it is scaled before
    // distances are taken.
    const Rgb textColour{demo::HudTextColour.r * 255, demo::HudTextColour.g * 255,
                         demo::HudTextColour.b * 255};
    int textPixels = 0;
    const UiRect::Box box = demo::HudTextBox;
    // The box's upper edge has the larger canvas y but the smaller window row, so the loop starts
    // from max.y and runs down to min.y.
    for (int y = windowY(box.max.y); y < windowY(box.min.y); ++y)
        for (int x = int(box.min.x); x < int(box.max.x); ++x)
            if (pixel(shot, x, y).distance(textColour) < 60.0f) ++textPixels;
    EXPECT_GT(textPixels, 400) << "no HUD text drawn";

    const GlRenderer::FrameStats& stats = renderer->lastFrame();
    EXPECT_EQ(stats.cameras, 1);
    // The boxes plus one further mesh; adding a mesh to the demo scene changes this sum.
    EXPECT_EQ(stats.meshesDrawn, scene.boxCount + 1);
    EXPECT_GT(stats.particles, 0);
    EXPECT_EQ(errorCount(), 0);
}

// The same shaders through GLSL ES 3.00, where the driver offers an ES context.
class EsWindowTest : public WindowTest {
protected:
    bool openGlEs() const override { return true; }
};

// Colours are compared only with each other here, so small differences between the two shader
// dialects do not matter.
TEST_F(EsWindowTest, DemoSceneRendersOnOpenGlEs) {
    const Screenshot shot = frames(3);
    window.saveScreenshot("window_demo_es.png");
    EXPECT_GT(skyPatch(shot).distance(groundPatch(shot)), 60.0f);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, scene.boxCount + 1);
    EXPECT_EQ(errorCount(), 0);
}

class QualityTest : public WindowTest, public ::testing::WithParamInterface<int> {};

// SetUp has already opened the window at level 1, so this also exercises changing the level on a
// live renderer. Levels 0 and 2 are listed because the other tests run at 1.
TEST_P(QualityTest, PresetRendersTheScene) {
    QualitySettings::setLevel(GetParam());
    const Screenshot shot = frames(2);
    window.saveScreenshot("window_quality_" + std::to_string(GetParam()) + ".png");
    EXPECT_GT(skyPatch(shot).distance(groundPatch(shot)), 60.0f);
    EXPECT_GT(renderer->lastFrame().shadowCasters, 0);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, scene.boxCount + 1);
}

INSTANTIATE_TEST_SUITE_P(Levels, QualityTest, ::testing::Values(0, 2));

// The overlay and its block stand 100 units above the demo, apart from its objects. With a window
// 1280 wide the right half is centred on x 960, where the first patch (900 to 1020) lies; the
// second patch (260 to 380) is the same spot in the left half, centred on 320.
TEST_F(WindowTest, DepthOnlyCameraDrawsItsLayersOverItsViewport) {
    // A weapon-style camera: later depth, keeps the picture, draws only layer 8 on the right.
    GameObject* overlay = world.createObject("OverlayCamera");
    overlay->transform().setPosition({0, 100, 0});
    auto* camera = overlay->addComponent<Camera>();
    camera->depth = 1;
    camera->clearMode = CameraClear::DepthOnly;
    // Bit 8 matches the block's layer number below; the two must change together.
    camera->cullingMask = 1u << 8;
    camera->viewport = {0.5f, 0.0f, 0.5f, 1.0f};
    GameObject* block = world.createObject("Block");
    block->layer = 8;
    block->transform().setPosition({0, 100, 3});
    block->transform().setLocalScale({1.5f, 1.5f, 1});
    auto* renderer = block->addComponent<MeshRenderer>();
    renderer->mesh = demo::boxMesh();
    renderer->material.colour = {1, 0, 1, 1};
    // Unlit, so the pixels can be compared with pure magenta whatever the scene's light does.
    renderer->material.unlit = true;
    const Screenshot shot = frames(2);
    const Rgb magenta{255, 0, 255};
    EXPECT_LE(average(shot, 900, 320, 1020, 400).distance(magenta), 6.0f) << "the overlay's block";
    EXPECT_GT(average(shot, 260, 320, 380, 400).distance(magenta), 200.0f)
        << "the overlay stays in its viewport";
    // These rows lie high in the right half, above the block, where the overlay draws nothing of
    // its own.
    const Rgb keptSky = average(shot, 900, 40, 1020, 80);
    EXPECT_GT(keptSky.b, keptSky.r + 40) << "a depth-only camera keeps the picture under it";
}

// A camera that fills the screen with its sky covers whatever was drawn before it: those are
// not drawn at all.
TEST_F(WindowTest, ACameraFillingTheScreenLeavesTheOnesBelowItUndrawn) {
    GameObject* above = world.createObject("ActionCamera");
    above->transform().setPosition({0, 100, 0});
    // The greater depth puts this camera after the demo's own, and its viewport and clear mode
    // stay at their defaults. The count of one camera below shows that the demo's camera was
    // skipped.
    above->addComponent<Camera>()->depth = 2;
    const Screenshot shot = frames(2);
    EXPECT_EQ(renderer->lastFrame().cameras, 1);
    const Rgb sky = average(shot, 560, 320, 720, 400);
    EXPECT_GT(sky.b, sky.r + 40) << "the upper camera looks at the sky over the demo";
    EXPECT_EQ(screenCamera(world), above->getComponent<Camera>());
}

// Thermal vision's pair: the picture greyed, inverted and tinted, and what stands on the
// see-through layers shown through the wall in front of it, over the filtered picture.
struct BehindAWall {
    // 0 leaves only the filtered wall, 1 shows the hidden box in its own unfiltered colour, and
    // values between mix the two.
    float transparency;
    Rgb want;
};

class SeeThroughLayerTest : public WindowTest, public ::testing::WithParamInterface<BehindAWall> {
protected:
    static constexpr int HiddenLayer = 13;

    // Puts an unlit box on the camera's line of sight, turned with the camera so that it faces the
    // view squarely and covers the screen centre. The renderer is returned so the caller can reach
    // the object and set its layer.
    MeshRenderer* boxAhead(const char* name, float distance, float size, Colour colour) {
        const Transform& eye = scene.camera->transform();
        GameObject* box = world.createObject(name);
        box->transform().setPositionAndRotation(eye.position() + eye.forward() * distance,
                                                eye.rotation());
        box->transform().setLocalScale(Vec3(size));
        auto* look = box->addComponent<MeshRenderer>();
        look->mesh = demo::boxMesh();
        look->material.colour = colour;
        look->material.unlit = true;
        return look;
    }
};

TEST_P(SeeThroughLayerTest, TheHiddenLayerShowsThroughTheWallByItsTransparency) {
    // The wall is 2.5 wide at distance 4 and the hidden box 1.5 wide at distance 8, so from the
    // eye the wall covers it completely.
    boxAhead("Wall", 4, 2.5f, {0.2f, 0.2f, 0.2f, 1});
    boxAhead("Hidden", 8, 1.5f, {1, 0.5f, 0, 1})->gameObject().layer = HiddenLayer;
    auto* invert = scene.camera->gameObject().addComponent<ColorInvertFilter>();
    invert->grey = 1.0f;
    invert->tint = {0, 0, 1, 1}; // the inverted wall, 0.8 grey, keeps its blue only
    auto* through = scene.camera->gameObject().addComponent<SeeThroughEffect>();
    through->layers = 1u << HiddenLayer;
    through->transparency = GetParam().transparency;
    // Wall grey 0.2 inverts to 0.8, and the blue tint leaves (0, 0, 204). The hidden box is (255,
    // 127.5, 0). At transparency 0.5 the halves add up to (127.5, 63.75, 102), which is the third
    // case.
    const Rgb centre = average(frames(2), 620, 340, 660, 380);
    EXPECT_LE(centre.distance(GetParam().want), 12.0f)
        << "got " << centre.r << "," << centre.g << "," << centre.b;
}

INSTANTIATE_TEST_SUITE_P(Transparencies, SeeThroughLayerTest,
                         ::testing::Values(BehindAWall{0.0f, {0, 0, 204}},
                                           BehindAWall{1.0f, {255, 127.5f, 0}},
                                           BehindAWall{0.5f, {127.5f, 63.75f, 102}}));

TEST(WindowSize, ParsesWidthByHeight) {
    // The whole text must match: a missing number, a sign or trailing letters give no size.
    // "12x720" is well formed yet refused, so a width can also be too small. The capital X is
    // accepted.
    const struct {
        const char* text;
        std::optional<WindowSize> want;
    } cases[] = {
        {"1280x720", WindowSize{1280, 720}},
        {"800X600", WindowSize{800, 600}},
        {"1280", std::nullopt},
        {"x720", std::nullopt},
        {"12x720", std::nullopt},
        {"1280x720px", std::nullopt},
        {"-1280x720", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto got = parseWindowSize(c.text);
        // Fatal, so the lines below read want only when it holds a value.
        ASSERT_EQ(got.has_value(), c.want.has_value()) << c.text;
        if (got) {
            EXPECT_EQ(got->width, c.want->width) << c.text;
            EXPECT_EQ(got->height, c.want->height) << c.text;
        }
    }
}

TEST_F(WindowTest, ScreenshotToAnUnwritablePathIsLogged) {
    frames(1);
    // The directory is missing rather than write-protected, so the write fails even for a user
    // with full rights.
    EXPECT_FALSE(window.saveScreenshot("/nonexistent-dir/shot.png"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "screenshot /nonexistent-dir/shot.png: cannot write the file"));
}

// Clicks are queued and reach the UI during the next frame, so each pushClick is followed by
// frames(1) before the count is read. The click on open sky shows that the handler does not answer
// to clicks elsewhere.
TEST_F(WindowTest, MouseClickOnTheButtonRunsItsHandler) {
    int clicks = 0;
    scene.playButton->onClick.add([&] { ++clicks; });
    frames(1);
    const UiRect::Box b = demo::PlayButtonBox;
    pushClick(200, 300); // open sky, no button
    frames(1);
    EXPECT_EQ(clicks, 0);
    // The button box is in canvas units and pushClick takes window pixels, so the centre's y goes
    // through windowY.
    pushClick(int((b.min.x + b.max.x) / 2), windowY((b.min.y + b.max.y) / 2));
    frames(1);
    EXPECT_EQ(clicks, 1);
}

struct InvertCase {
    // 0 must leave the picture as it was, 1 must replace it by its inverse.
    float fade;
    bool inverted;
};

class InvertTest : public WindowTest, public ::testing::WithParamInterface<InvertCase> {};

// The same sky pixel is read before and after the filter is added, so the expected colour comes
// from the picture itself: a channel of 100 must become 155 when inverted. The tolerance of 6
// absorbs rounding.
TEST_P(InvertTest, FadeMixesTheInvertedPicture) {
    const Rgb before = pixel(frames(2), 900, 90);
    scene.camera->gameObject().addComponent<ColorInvertFilter>()->fade = GetParam().fade;
    const Rgb after = pixel(frames(1), 900, 90);
    const Rgb want =
        GetParam().inverted ? Rgb{255 - before.r, 255 - before.g, 255 - before.b} : before;
    EXPECT_LE(after.distance(want), 6.0f) << "got " << after.r << "," << after.g << "," << after.b;
}

INSTANTIATE_TEST_SUITE_P(Fades, InvertTest,
                         ::testing::Values(InvertCase{0.0f, false}, InvertCase{1.0f, true}));

// Takes the same patch three times: with all meshes hidden, with them shown, and with them shown
// under full see-through. The first picture is the reference for what lies behind the ground.
TEST_F(WindowTest, FullSeeThroughShowsTheSkyInsteadOfTheGround) {
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>())
        r->visible = false;
    const Rgb background = groundPatch(frames(2));
    for (MeshRenderer* r : world.findObjectsOfType<MeshRenderer>())
        r->visible = true;
    const Rgb ground = groundPatch(frames(1));
    scene.camera->gameObject().addComponent<SeeThroughEffect>()->transparency = 1.0f;
    const Rgb seeThrough = groundPatch(frames(1));
    // Without this the last check would also pass if the ground had never been drawn.
    EXPECT_GT(ground.distance(background), 60.0f);
    EXPECT_LE(seeThrough.distance(background), 6.0f);
}

TEST_F(WindowTest, MotionBlurKeepsPartOfThePreviousFrame) {
    auto* settings = world.findObjectOfType<RenderSettings>();
    scene.camera->gameObject().addComponent<MotionBlur>()->blurAmount = 0.5f;
    // Top and horizon get one colour, so the sky has no gradient and the height of the sampled
    // pixel does not matter.
    settings->skyTop = settings->skyHorizon = {1, 0, 0, 1};
    frames(3);
    settings->skyTop = settings->skyHorizon = {0, 0, 1, 1};
    // Exactly one frame after the change: half of the red picture is left, about 127, and half of
    // the blue has arrived. A second frame would bring red down to about 64.
    const Rgb blurred = pixel(frames(1), 900, 90);
    EXPECT_NEAR(blurred.r, 127.0f, 20.0f);
    EXPECT_NEAR(blurred.b, 127.0f, 20.0f);
}

// A sprite of two colours: `top` over `bottom`.
Sprite twoTone(Colour top, Colour bottom) {
    Sprite sprite;
    sprite.width = sprite.height = 8;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) {
            // Rows are stored from the top, so the first four of the eight take the upper colour.
            const Colour& c = y < 4 ? top : bottom;
            // Four bytes per pixel in the order red, green, blue, alpha; the cast cuts fractions
            // off, so 0.5 becomes 127.
            for (float channel : {c.r, c.g, c.b, c.a})
                sprite.rgba.push_back(static_cast<uint8_t>(channel * 255));
        }
    return sprite;
}

TEST_F(WindowTest, ImagesShowTheirSpritesUprightAndEachItsOwn) {
    SpriteLibrary& sprites = SpriteLibrary::of(world);
    sprites.put("redOverBlue", twoTone({1, 0, 0, 1}, {0, 0, 1, 1}));
    sprites.put("greenOverWhite", twoTone({0, 1, 0, 1}, {1, 1, 1, 1}));
    GameObject* canvas = world.createObject("SpriteCanvas");
    canvas->addComponent<UiRect>()->stretchToParent();
    // Sorted high to lie over the demo's own HUD.
    canvas->addComponent<Canvas>()->sortOrder = 5;
    auto place = [&](const char* sprite, float x) {
        GameObject* object = world.createObject(sprite, &canvas->transform());
        auto* rect = object->addComponent<UiRect>();
        // With anchors and pivot at the lower left corner, anchoredPosition is that corner in
        // canvas units. Each image therefore spans y 300 to 500, and 200 units from its x.
        rect->anchorMin = rect->anchorMax = rect->pivot = {0, 0};
        rect->anchoredPosition = {x, 300};
        rect->sizeDelta = {200, 200};
        object->addComponent<Image>()->sprite = sprite;
    };
    place("redOverBlue", 100);
    place("greenOverWhite", 400);
    place("noSuchSprite", 700); // a plain white rectangle

    const Screenshot shot = frames(2);
    // Canvas y 450 and 350 are the middles of the upper and lower halves; x 200, 500 and 800 are
    // the middles of the three images.
    const int top = windowY(450), bottom = windowY(350);
    EXPECT_LT(pixel(shot, 200, top).distance({255, 0, 0}), 30.0f);
    EXPECT_LT(pixel(shot, 200, bottom).distance({0, 0, 255}), 30.0f);
    EXPECT_LT(pixel(shot, 500, top).distance({0, 255, 0}), 30.0f);
    EXPECT_LT(pixel(shot, 500, bottom).distance({255, 255, 255}), 30.0f);
    EXPECT_LT(pixel(shot, 800, top).distance({255, 255, 255}), 30.0f);

    // The sprite name on the Image is unchanged, so this fails if pixels already uploaded for a
    // name are kept after a second put.
    sprites.put("redOverBlue", twoTone({1, 1, 0, 1}, {0, 0, 1, 1}));
    EXPECT_LT(pixel(frames(1), 200, top).distance({255, 255, 0}), 30.0f)
        << "new pixels under the same name show at once";
    EXPECT_EQ(errorCount(), 0);
}

} // namespace
} // namespace rl
