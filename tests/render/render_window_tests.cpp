// Point and spot lights, the sun's shadows, and turned UI, drawn in a real window (under Xvfb in
// the test command) and read back pixel by pixel.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gl/GlFrame.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Widgets.h"
#include "testkit/DemoScene.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

using test::pixel;
constexpr int Width = test::WindowWidth, Height = test::WindowHeight;

// Mean of the three channels, 0..255.
float brightness(const Screenshot& shot, int x, int y) {
    return pixel(shot, x, y).brightness();
}

class RenderWindowTest : public test::WindowFixture {
protected:
    void SetUp() override {
        QualitySettings::setLevel(1);
        openWindow(Events::None);
    }
};

// A white floor seen straight from above, in the dark: only the lights under test show it.
class LightTest : public RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        auto* settings = world.createObject("Environment")->addComponent<RenderSettings>();
        settings->fog = false;
        settings->ambientSky = settings->ambientGround = {0, 0, 0, 1};
        settings->skyTop = settings->skyHorizon = {0, 0, 0, 1};
        GameObject* floor = world.createObject("Floor");
        floor->transform().setPosition({0, -0.1f, 0});
        floor->transform().setLocalScale({40, 0.2f, 40});
        floor->addComponent<MeshRenderer>()->mesh = demo::boxMesh();
        GameObject* eye = world.createObject("Camera");
        eye->transform().setPosition({0, 10, 0});
        eye->transform().setEulerAngles({90, 0, 0}); // looking down, +z up the screen
        camera = eye->addComponent<Camera>();
    }

    Light* addLight(LightType type, Vec3 at, float range, bool on = true) {
        GameObject* object = world.createObject("Light");
        object->transform().setPosition(at);
        object->transform().setForward({0, -1, 0});
        auto* light = object->addComponent<Light>();
        light->type = type;
        light->range = range;
        light->setEnabled(on);
        return light;
    }

    // How bright the floor shows at a point of it.
    float floorAt(const Screenshot& shot, float x, float z) const {
        const Vec3 v = camera->worldToViewportPoint({x, 0, z});
        return brightness(shot, int(v.x * Width), int((1.0f - v.y) * Height));
    }

    Camera* camera = nullptr;
};

constexpr float Lit = 60.0f, Dark = 3.0f;

TEST_F(LightTest, PointLightsReachTheirRangeAndDisabledOnesNothing) {
    addLight(LightType::Point, {-4, 1, 0}, 3.0f);
    addLight(LightType::Point, {4, 1, 0}, 3.0f, false);
    const Screenshot shot = frame("render_point_lights.png");
    EXPECT_GT(floorAt(shot, -4, 0), Lit) << "under the light";
    EXPECT_GT(floorAt(shot, -4, 1.5f), floorAt(shot, -4, 0) * 0.1f) << "inside its range";
    EXPECT_LT(floorAt(shot, -4, 1.5f), floorAt(shot, -4, 0) * 0.5f) << "fading with distance";
    EXPECT_LE(floorAt(shot, -4, 2.9f), Dark) << "just past its range (3.07 m from the light)";
    EXPECT_LE(floorAt(shot, -1, 0), Dark) << "beyond its range";
    EXPECT_LE(floorAt(shot, 4, 0), Dark) << "the disabled light";
    EXPECT_EQ(renderer->lastFrame().localLights, 1);
    EXPECT_EQ(errorCount(), 0);
}

TEST_F(LightTest, SpotLightsInsideTheirConeOnly) {
    Light* spot = addLight(LightType::Spot, {0, 4, 0}, 20.0f);
    spot->spotAngle = 40.0f; // 1.46 m across the floor's centre, 4 m below
    const Screenshot shot = frame("render_spot_light.png");
    EXPECT_GT(floorAt(shot, 0, 0), Lit) << "the cone's axis";
    EXPECT_GT(floorAt(shot, 0, 1.0f), Lit * 0.5f) << "inside the cone";
    EXPECT_LE(floorAt(shot, 0, 2.0f), Dark) << "outside the cone, within range";
    EXPECT_LE(floorAt(shot, 3.0f, 0), Dark) << "outside the cone, within range";
}

TEST_F(LightTest, TheSunIsTheFirstDirectionalLightEvenAfterAPointLight) {
    Light* point = addLight(LightType::Point, {0, 1, 0}, 3.0f);
    point->transform().setForward({0, 0, 1}); // as a sun it would graze the floor: no light
    GameObject* sun = world.createObject("Sun");
    sun->transform().setForward({0, -1, 0});
    sun->addComponent<Light>()->intensity = 0.5f;
    const Screenshot shot = frame("render_sun_after_point.png");
    const float sunlit = floorAt(shot, 6, 3);
    EXPECT_GT(sunlit, Lit) << "the sun lights the floor beyond the point light's range";
    EXPECT_GT(floorAt(shot, 0, 0), sunlit + 30.0f) << "the point light adds to it";
}

TEST_F(LightTest, TheLightsNearestTheCameraAreUsedUpToTheLimit) {
    std::vector<Vec3> spots;
    for (int i = 0; i < 8; ++i)
        spots.push_back({-7.0f + 2.0f * float(i), 0, 0});
    const Vec3 farthest{8.5f, 0, 4}; // from the camera above (0, 0, 0)
    addLight(LightType::Point, farthest + Vec3(0, 0.5f, 0), 0.9f); // first, yet left out
    for (const Vec3& s : spots)
        addLight(LightType::Point, s + Vec3(0, 0.5f, 0), 0.9f);
    const Screenshot shot = frame("render_light_limit.png");
    for (const Vec3& s : spots)
        EXPECT_GT(floorAt(shot, s.x, s.z), Lit) << "the light at x " << s.x;
    EXPECT_LE(floorAt(shot, farthest.x, farthest.z), Dark) << "the ninth, farthest light";
    EXPECT_EQ(renderer->lastFrame().localLights, gl::MaxLocalLights);
}

// The sun's shadows and the switches that keep a surface out of them, at every preset, with
// and without a local light (each combination is its own shader). The sun shines down at 45
// degrees along +x, so a box 3 m up casts its shadow 3 m further along x, where the camera
// above sees it beside the box. The left floor takes shadows, the right one does not.
struct ShadowCase {
    const char* name;
    int quality;
    bool localLight;
};

void PrintTo(const ShadowCase& c, std::ostream* out) {
    *out << c.name;
}

class ShadowCases : public LightTest, public ::testing::WithParamInterface<ShadowCase> {
protected:
    GameObject* addBox(const char* name, Vec3 at, Vec3 size) {
        GameObject* box = world.createObject(name);
        box->transform().setPosition(at);
        box->transform().setLocalScale(size);
        box->addComponent<MeshRenderer>()->mesh = demo::boxMesh();
        return box;
    }
};

TEST_P(ShadowCases, ShadowsFallOnlyOnWhatTakesThemAndNeverOnUnlitSurfaces) {
    const ShadowCase& c = GetParam();
    QualitySettings::setLevel(c.quality);
    world.find("Floor")->setActive(false);
    addBox("Takes", {-5, -0.1f, 0}, {10, 0.2f, 20});
    addBox("Keeps", {5, -0.1f, 0}, {10, 0.2f, 20})->getComponent<MeshRenderer>()->receiveShadows =
        false;
    for (const Vec3 at : {Vec3(-7, 3, 0), Vec3(2, 3, 0), Vec3(-7, 3, -4)})
        addBox("Caster", at, {1, 1, 1});
    const Colour red{0.8f, 0.2f, 0.1f, 1.0f};
    for (const float z : {-4.0f, 4.0f}) {
        auto* tile = addBox("Unlit", {-4, 0.05f, z}, {1, 0.1f, 1})->getComponent<MeshRenderer>();
        tile->material.unlit = true;
        tile->material.colour = red;
    }
    if (c.localLight) addLight(LightType::Point, {-9, 0.5f, -5}, 0.5f);
    GameObject* sun = world.createObject("Sun");
    sun->transform().setForward(glm::normalize(Vec3(1, -1, 0)));
    sun->addComponent<Light>();
    const Screenshot shot = frame(std::string("render_shadows_") + c.name + ".png");

    const float open = floorAt(shot, -1, 5);
    EXPECT_GT(open, Lit) << "the sun lights the floor that takes shadows";
    EXPECT_LE(floorAt(shot, -4, 0), Dark) << "the caster's shadow on it";
    EXPECT_NEAR(floorAt(shot, 5, 5), open, 2.0f) << "the other floor in the sun";
    EXPECT_NEAR(floorAt(shot, 5, 0), open, 2.0f) << "the other floor where a shadow falls";
    for (const float z : {-4.0f, 4.0f}) {
        const Vec3 v = camera->worldToViewportPoint({-4, 0.1f, z});
        const test::Rgb shown = pixel(shot, int(v.x * Width), int((1.0f - v.y) * Height));
        EXPECT_LE(shown.distance(test::rgb(red)), 4.0f)
            << "the unlit tile at z " << z << " shows its own colour, in the shadow or not";
    }
    EXPECT_EQ(renderer->lastFrame().localLights, c.localLight ? 1 : 0);
    EXPECT_EQ(errorCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Presets, ShadowCases,
                         ::testing::Values(ShadowCase{"lowest", 0, false},
                                           ShadowCase{"middle", 1, false},
                                           ShadowCase{"highest", 2, false},
                                           ShadowCase{"lowestWithALocalLight", 0, true},
                                           ShadowCase{"highestWithALocalLight", 2, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A canvas with a red bar 120 px above the centre of a 400 px square panel at the screen's
// centre; the panel or the bar turns.
class TurnedUiTest : public RenderWindowTest {
protected:
    void SetUp() override {
        RenderWindowTest::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        canvas->addComponent<UiRect>()->stretchToParent();
        panel = world.createObject("Panel", &canvas->transform());
        panel->addComponent<UiRect>()->sizeDelta = {400, 400};
        bar = world.createObject("Bar", &panel->transform());
        auto* rect = bar->addComponent<UiRect>();
        rect->anchoredPosition = {0, 120};
        rect->sizeDelta = {40, 120};
        bar->addComponent<Image>()->colour = {1, 0, 0, 1};
    }

    // Whether the canvas point (origin bottom-left) shows the bar.
    bool red(const Screenshot& shot, float x, float y) const {
        const uint8_t* p = shot.at(int(x), int(Height - y));
        return p[0] > 200 && p[1] < 40 && p[2] < 40;
    }

    GameObject* panel = nullptr;
    GameObject* bar = nullptr;
};

struct TurnCase {
    const char* name;
    float panelDegrees, barDegrees;
    Vec2 barCentre;
    bool lying; // the bar's long side runs across the screen
};

void PrintTo(const TurnCase& c, std::ostream* out) {
    *out << c.name;
}

class TurnedUiCases : public TurnedUiTest, public ::testing::WithParamInterface<TurnCase> {};

TEST_P(TurnedUiCases, TheBarIsWhereTheTurnsPutIt) {
    const TurnCase& c = GetParam();
    panel->transform().setLocalEulerAngles({0, 0, c.panelDegrees});
    bar->transform().setLocalEulerAngles({0, 0, c.barDegrees});
    const Screenshot shot = frame(std::string("render_turned_ui_") + c.name + ".png");
    const Vec2 along = c.lying ? Vec2(1, 0) : Vec2(0, 1);
    const Vec2 across = Vec2(along.y, along.x);
    EXPECT_TRUE(red(shot, c.barCentre.x, c.barCentre.y)) << "the bar's centre";
    EXPECT_TRUE(red(shot, c.barCentre.x + along.x * 50, c.barCentre.y + along.y * 50));
    EXPECT_TRUE(red(shot, c.barCentre.x - along.x * 50, c.barCentre.y - along.y * 50));
    EXPECT_FALSE(red(shot, c.barCentre.x + across.x * 30, c.barCentre.y + across.y * 30))
        << "the bar is 40 px thick";
    EXPECT_FALSE(red(shot, c.barCentre.x + along.x * 70, c.barCentre.y + along.y * 70))
        << "the bar is 120 px long";
}

INSTANTIATE_TEST_SUITE_P(
    Turns, TurnedUiCases,
    ::testing::Values(TurnCase{"none", 0, 0, {640, 480}, false},
                      // Negative turns run clockwise: a bar above the centre goes to the right.
                      TurnCase{"panelClockwise", -90, 0, {760, 360}, true},
                      TurnCase{"panelAnticlockwise", 90, 0, {520, 360}, true},
                      TurnCase{"panelHalf", 180, 0, {640, 240}, false},
                      // Its own turn is about its own centre; the panel's then carries it.
                      TurnCase{"barOnly", 0, 90, {640, 480}, true},
                      TurnCase{"both", -90, 90, {760, 360}, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rl
