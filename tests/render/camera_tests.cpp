/*
 * Checks the drawing side's plain arithmetic without drawing anything: where a camera puts a
 * point, which cameras count and in what order, how far away a point looks, and how material
 * colour, quality levels and fog are worked out. The camera tests mostly build a small world, and
 * where cameras are added, disabled or destroyed they step it before asking for the distance
 * again. The quality level is static state, so its test leaves a fixed level behind. The other
 * tests work on values of their own.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"

namespace rl {
namespace {

TEST(Camera, ProjectsRightUpAndAheadTheLeftHandedWay) {
    World world;
    auto* camera = world.createObject("Camera")->addComponent<Camera>();
    camera->transform().setPosition({0, 1, 0});
    struct Case {
        Vec3 point;
        // The middle of the view is 0.5, 0.5. A point straight behind the camera gives the same x
        // and y, so only the negative distance tells it from one in front.
        Vec3 want; // viewport x, y and distance ahead
    } cases[] = {
        {{0, 1, 10}, {0.5f, 0.5f, 10.0f}},
        {{0, 1, -10}, {0.5f, 0.5f, -10.0f}},
    };
    for (const Case& c : cases) {
        const Vec3 v = camera->worldToViewportPoint(c.point);
        EXPECT_NEAR(v.x, c.want.x, 1e-4f);
        EXPECT_NEAR(v.y, c.want.y, 1e-4f);
        EXPECT_NEAR(v.z, c.want.z, 1e-4f);
    }
    EXPECT_GT(camera->worldToViewportPoint({3, 1, 10}).x, 0.5f) << "+x is right";
    EXPECT_GT(camera->worldToViewportPoint({0, 4, 10}).y, 0.5f) << "+y is up";
    // A point on the top edge of a 60-degree view.
    EXPECT_NEAR(camera->worldToViewportPoint({0, 1 + 10 * std::tan(math::Deg2Rad * 30), 10}).y,
                1.0f, 1e-4f);
    // A quarter turn to the right brings +x straight ahead, so a point 10 units along x lies at
    // distance 10.
    camera->transform().setEulerAngles({0, 90, 0}); // now looking along +x
    EXPECT_NEAR(camera->worldToViewportPoint({10, 1, 0}).z, 10.0f, 1e-4f);
}

TEST(Camera, DrawOrderIsByDepthAmongEnabledCameras) {
    World world;
    auto make = [&](const char* name, float depth) {
        auto* c = world.createObject(name)->addComponent<Camera>();
        c->depth = depth;
        return c;
    };
    // The cameras are made in an order that differs from their depths, so a list in order of
    // creation would fail.
    Camera* weapon = make("Weapon", 1);
    Camera* main = make("Main", -1);
    Camera* off = make("Off", 0);
    Camera* inactive = make("Inactive", 0);
    // There are two ways to be out of use, a disabled component and an inactive object, and each
    // must keep a camera off the list.
    off->setEnabled(false);
    inactive->gameObject().setActive(false);
    EXPECT_EQ(camerasByDepth(world), (std::vector<Camera*>{main, weapon}));
}

// How near a point looks: the nearest enabled camera's distance, times its zoom against 60 degrees.
TEST(Camera, ApparentDistanceIsTheNearestCamerasZoomedDistance) {
    World world;
    const Vec3 point{0, 0, 100};
    EXPECT_EQ(apparentDistance(world, point), 0.0f) << "without a camera, everything is near";

    auto* eye = world.createObject("Eye")->addComponent<Camera>();
    world.step(0.02f); // a new frame: the cameras are looked up again
    EXPECT_NEAR(apparentDistance(world, point), 100.0f, 1e-3f);

    // The angle is chosen so that the tangent of its half is a quarter of that at 60 degrees,
    // about 16.4 degrees in all. Things look four times as large, so 100 units count as 25.
    eye->fieldOfView = 2.0f * std::atan(0.25f * std::tan(math::Deg2Rad * 30.0f)) * math::Rad2Deg;
    EXPECT_NEAR(apparentDistance(world, point), 25.0f, 1e-2f) << "a four-times zoom";

    auto* nearer = world.createObject("Nearer")->addComponent<Camera>();
    // This camera stands 10 units from the point and has the normal view, so its distance counts
    // unchanged.
    nearer->transform().setPosition({0, 0, 90});
    world.step(0.02f);
    EXPECT_NEAR(apparentDistance(world, point), 10.0f, 1e-3f);

    nearer->setEnabled(false);
    world.step(0.02f);
    EXPECT_NEAR(apparentDistance(world, point), 25.0f, 1e-2f) << "a disabled camera sees nothing";

    world.destroy(&eye->gameObject());
    world.step(0.02f);
    EXPECT_EQ(apparentDistance(world, point), 0.0f) << "the last camera destroyed";
}

TEST(Camera, CullingMaskSelectsLayers) {
    Camera camera;
    // Each bit of the mask stands for one layer, so only bit 8 is set here.
    camera.cullingMask = 1u << 8;
    EXPECT_TRUE(camera.drawsLayer(8));
    EXPECT_FALSE(camera.drawsLayer(0));
}

TEST(Material, FinalColourIsColourTimesTintWithTransparencyInAlpha) {
    Material m;
    m.colour = {0.5f, 1.0f, 0.2f, 1.0f};
    m.tintColour = {1.0f, 0.5f, 1.0f, 0.8f};
    m.transparency = 0.5f;
    // The channels are multiplied one by one, green for example 1.0 * 0.5 = 0.5. Alpha also takes
    // in the transparency: 1.0 * 0.8 * 0.5 = 0.4.
    EXPECT_EQ(m.finalColour(), (Colour{0.5f, 0.5f, 0.2f, 0.4f}));
    EXPECT_TRUE(m.isTransparent());
    EXPECT_FALSE(Material{}.isTransparent());
}

TEST(QualitySettings, LevelsAreClampedAndScaleTheShadowMap) {
    // Levels run from 0 to 2, so -3 becomes 0 and 9 becomes 2. The shadow map doubles with each
    // level.
    const struct {
        int set, level, shadowMap;
    } cases[] = {{-3, 0, 512}, {0, 0, 512}, {1, 1, 1024}, {2, 2, 2048}, {9, 2, 2048}};
    for (const auto& c : cases) {
        QualitySettings::setLevel(c.set);
        EXPECT_EQ(QualitySettings::level(), c.level);
        EXPECT_EQ(QualitySettings::current().shadowMapSize, c.shadowMap);
    }
    EXPECT_LT(QualitySettings::preset(0).drawDistance, QualitySettings::preset(2).drawDistance);
    EXPECT_FALSE(QualitySettings::preset(0).motionBlur);
    // The level outlives this test, so it is set to the middle one and not left at the last
    // case's.
    QualitySettings::setLevel(1);
}

TEST(RenderSettings, FogGrowsFromStartToEnd) {
    RenderSettings s;
    s.fogStart = 10;
    s.fogEnd = 30;
    // Before the start there is no fog and past the end it is full. Between them it grows evenly:
    // at 20 it is (20 - 10) / (30 - 10) = 0.5.
    EXPECT_FLOAT_EQ(s.fogAmount(5), 0.0f);
    EXPECT_FLOAT_EQ(s.fogAmount(20), 0.5f);
    EXPECT_FLOAT_EQ(s.fogAmount(50), 1.0f);
    // Switching fog off wins over the distance: the same 50 units that gave full fog now give
    // none.
    s.fog = false;
    EXPECT_FLOAT_EQ(s.fogAmount(50), 0.0f);
}

} // namespace
} // namespace rl
