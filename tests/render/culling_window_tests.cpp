// What the renderer leaves out for speed, checked against what it must still show: things at
// the very edges of the view are drawn, closed meshes drawn without the faces they turn away
// still show the faces turned to the eye, and soldiers drawn from their far copies keep hit
// boxes exactly where their colliders are.
#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include <algorithm>
#include <ostream>
#include <string>

#include "content/characters/Characters.h"
#include "engine/core/Random.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshDetail.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "testkit/DemoScene.h"
#include "tests/support/WindowFixture.h"

namespace rl {
namespace {

using test::pixel;
constexpr int Width = test::WindowWidth, Height = test::WindowHeight;
const Colour Black{0, 0, 0, 1};

// A black sky with no fog; a camera at the origin looking along +z; unlit white boxes.
class CullingTest : public test::WindowFixture {
protected:
    void SetUp() override {
        QualitySettings::setLevel(0);
        openWindow(Events::None);
        if (IsSkipped() || HasFatalFailure()) return;
        auto* settings = world.createObject("Environment")->addComponent<RenderSettings>();
        settings->fog = false;
        settings->skyTop = settings->skyHorizon = settings->fogColour = Black;
        camera = world.createObject("Camera")->addComponent<Camera>();
    }
    void TearDown() override { QualitySettings::setLevel(1); }

    GameObject* addBox(const Vec3& at, const Vec3& size) {
        GameObject* box = world.createObject("Box");
        box->transform().setPosition(at);
        box->transform().setLocalScale(size);
        auto* look = box->addComponent<MeshRenderer>();
        look->mesh = demo::boxMesh();
        look->material.unlit = true;
        return box;
    }

    // A point of the view, (0, 0) bottom-left to (1, 1) top-right, `depth` metres out.
    Vec3 inView(float x, float y, float depth) const {
        const float halfHeight = std::tan(camera->fieldOfView * 0.5f * math::Deg2Rad) * depth;
        const float halfWidth = halfHeight * static_cast<float>(Width) / Height;
        return {(x * 2.0f - 1.0f) * halfWidth, (y * 2.0f - 1.0f) * halfHeight, depth};
    }
    bool lit(const Screenshot& shot, float x, float y) const {
        const int px = std::clamp(static_cast<int>(x * Width), 0, Width - 1);
        const int py = std::clamp(static_cast<int>((1.0f - y) * Height), 0, Height - 1);
        return pixel(shot, px, py).brightness() > 128.0f;
    }

    Camera* camera = nullptr;
};

// A box whose middle is outside the view, with only a sliver of it reaching in at an edge.
struct EdgeCase {
    const char* name;
    Vec2 edge;    // the point of the view's edge that must show the box, 0..1
    Vec2 outward; // from the view's inside to its outside there
    float depth;  // metres in front of the camera
    Vec3 size;    // of the box
};

void PrintTo(const EdgeCase& c, std::ostream* out) {
    *out << c.name;
}

class EdgeCases : public CullingTest, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeCases, ABoxReachingInAtTheEdgeShows) {
    const EdgeCase& c = GetParam();
    // The box's near half stays outside, its inner side 1.5 % of the view inside the edge.
    const Vec3 edgePoint = inView(c.edge.x, c.edge.y, c.depth);
    const Vec3 reachIn =
        inView(c.edge.x - c.outward.x * 0.015f, c.edge.y - c.outward.y * 0.015f, c.depth);
    const float along = std::max(c.size.x, c.size.y) * 0.5f;
    const Vec3 outward = math::normalizeSafe(Vec3(c.outward, 0.0f));
    addBox(reachIn + outward * along, c.size);
    const Screenshot shot = frames(2);
    window.saveScreenshot(std::string("culling_edge_") + c.name + ".png");
    EXPECT_TRUE(lit(shot, c.edge.x - c.outward.x * 0.005f, c.edge.y - c.outward.y * 0.005f))
        << "the sliver at the edge, " << edgePoint.x << ", " << edgePoint.y;
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
}

INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeCases,
    ::testing::Values(EdgeCase{"left", {0.0f, 0.5f}, {-1, 0}, 6.0f, {1, 1, 1}},
                      EdgeCase{"right", {1.0f, 0.5f}, {1, 0}, 6.0f, {1, 1, 1}},
                      EdgeCase{"top", {0.5f, 1.0f}, {0, 1}, 6.0f, {1, 1, 1}},
                      EdgeCase{"bottom", {0.5f, 0.0f}, {0, -1}, 6.0f, {1, 1, 1}},
                      // Stretched along x by its scale: its bounds must grow with it.
                      EdgeCase{"longPlank", {1.0f, 0.5f}, {1, 0}, 20.0f, {12, 0.3f, 0.3f}},
                      EdgeCase{"tallMast", {0.5f, 1.0f}, {0, 1}, 20.0f, {0.3f, 12, 0.3f}},
                      // Far off, a little short of the preset's draw distance.
                      EdgeCase{"farOff", {0.0f, 0.5f}, {-1, 0}, 80.0f, {6, 6, 6}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CullingTest, WhatIsBehindOrBeyondTheFarPlaneIsLeftOut) {
    camera->farClip = 50.0f;
    addBox({0, 0, -5}, Vec3(1.0f)); // behind
    addBox({0, 0, 60}, Vec3(1.0f)); // past the far plane
    addBox({0, 0, 10}, Vec3(1.0f)); // in view
    frames(2);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
}

// A closed box whose side turned to -z is red and the others green.
MeshPtr redFacedBox() {
    auto mesh = std::make_shared<Mesh>(*demo::boxMesh());
    for (size_t i = 0; i < mesh->colours.size(); ++i)
        mesh->colours[i] = mesh->normals[i].z < -0.5f ? Vec4(1, 0, 0, 1) : Vec4(0, 1, 0, 1);
    return mesh;
}

// The red-faced box in front of or round the camera, looked at along +z.
struct FacingCase {
    const char* name;
    Vec3 at, scale;
    bool redSeen; // else green: the box's inside
    int oneSided; // renderers drawn without their far faces
};

void PrintTo(const FacingCase& c, std::ostream* out) {
    *out << c.name;
}

// The red faces show (else the green ones): the one colour above `bright`, the other below `dark`.
void expectRedOrGreen(const test::Rgb& seen, bool redSeen, float bright, float dark) {
    EXPECT_GT(redSeen ? seen.r : seen.g, bright);
    EXPECT_LT(redSeen ? seen.g : seen.r, dark);
}

class FacingCases : public CullingTest, public ::testing::WithParamInterface<FacingCase> {};

TEST_P(FacingCases, AClosedBoxShowsTheSideTurnedToTheEye) {
    const FacingCase& c = GetParam();
    const MeshPtr mesh = redFacedBox();
    ASSERT_TRUE(isClosedOutward(*mesh)) << "the faces turned away may be left out";
    GameObject* box = addBox(c.at, Vec3(1.0f));
    box->transform().setLocalScale(c.scale);
    box->getComponent<MeshRenderer>()->mesh = mesh;
    const Screenshot shot = frames(2);
    const test::Rgb seen = pixel(shot, Width / 2, Height / 2);
    expectRedOrGreen(seen, c.redSeen, 200.0f, 50.0f);
    EXPECT_EQ(renderer->lastFrame().oneSided, c.oneSided);
}

INSTANTIATE_TEST_SUITE_P(
    Facing, FacingCases,
    ::testing::Values(FacingCase{"inFront", {0, 0, 5}, {2, 2, 2}, true, 1},
                      // Turned inside out by its scale, its winding says nothing of its front.
                      FacingCase{"mirrored", {0, 0, 5}, {-2, 2, 2}, true, 0},
                      // From inside only the faces turned away show.
                      FacingCase{"roundTheEye", {0, 0, 0}, {4, 4, 4}, false, 0},
                      // The eye is outside but the near plane cuts the box open: its inside
                      // shows through the cut.
                      FacingCase{"cutByTheNearPlane", {0, 0, 1.1f}, {3, 3, 2}, false, 0}),
    [](const auto& info) { return std::string(info.param.name); });

// Three red-faced boxes stacked: enough faces to get far copies, lit by a white sky. Far off
// it is drawn from its box, whose side turned to -z is red too.
struct FarFacingCase {
    const char* name;
    float yawDegrees;
    Vec3 scale;
    bool redSeen; // else green
};

void PrintTo(const FarFacingCase& c, std::ostream* out) {
    *out << c.name;
}

class FarFacingCases : public CullingTest, public ::testing::WithParamInterface<FarFacingCase> {};

TEST_P(FarFacingCases, AFarFigureDrawnAsItsBoxShowsTheSideTurnedToTheEye) {
    const FarFacingCase& c = GetParam();
    auto* settings = world.findObjectOfType<RenderSettings>();
    settings->ambientSky = settings->ambientGround = {1, 1, 1, 1};
    auto stack = std::make_shared<Mesh>();
    for (float y : {-1.0f, 0.0f, 1.0f})
        stack->append(*redFacedBox(), glm::translate(Mat4(1.0f), Vec3(0, y, 0)));
    GameObject* figure = addBox({0, 0, 140}, c.scale);
    figure->transform().setEulerAngles({0, c.yawDegrees, 0});
    auto* look = figure->getComponent<MeshRenderer>();
    look->mesh = stack;
    look->material.unlit = false;
    const Screenshot shot = frames(2);
    window.saveScreenshot(std::string("culling_far_facing_") + c.name + ".png");
    const test::Rgb seen = pixel(shot, Width / 2, Height / 2);
    expectRedOrGreen(seen, c.redSeen, 80.0f, 20.0f);
    EXPECT_EQ(renderer->lastFrame().meshesDrawn, 1);
    EXPECT_EQ(renderer->lastFrame().coarseMeshes, 1) << "drawn from its box";
}

INSTANTIATE_TEST_SUITE_P(FarFacing, FarFacingCases,
                         ::testing::Values(FarFacingCase{"facingTheEye", 0, {1, 1, 1}, true},
                                           FarFacingCase{"turnedAway", 180, {1, 1, 1}, false},
                                           FarFacingCase{"turnedSideways", 90, {1, 1, 1}, false},
                                           FarFacingCase{"turnedALittle", 30, {1, 1, 1}, true},
                                           FarFacingCase{"mirrored", 0, {-1, 1, 1}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// A soldier standing in the open, `distance` metres in front of a camera at eye height.
GameObject* soldierAt(World& world, float distance) {
    Random::seed(5);
    CharacterData data;
    return spawnCharacter(world, {nullptr, {0, -1.4f, distance}, Quat(1, 0, 0, 0)}, data,
                          Environment::DESERT);
}

// Where a ray meets a box collider, worked out from the collider's own numbers alone.
std::optional<float> rayMeetsBox(const BoxCollider& box, const Vec3& origin,
                                 const Vec3& direction) {
    const Transform& t = box.transform();
    const Vec3 o = t.inverseTransformPoint(origin);
    const Vec3 d = Vec3(t.worldToLocal() * Vec4(direction, 0.0f));
    const Vec3 lo = box.center() - box.size() * 0.5f, hi = box.center() + box.size() * 0.5f;
    float enter = 0.0f, leave = 1e9f;
    for (int axis = 0; axis < 3; ++axis) {
        if (std::abs(d[axis]) < 1e-9f) {
            if (o[axis] < lo[axis] || o[axis] > hi[axis]) return std::nullopt;
            continue;
        }
        float a = (lo[axis] - o[axis]) / d[axis], b = (hi[axis] - o[axis]) / d[axis];
        if (a > b) std::swap(a, b);
        enter = std::max(enter, a);
        leave = std::min(leave, b);
    }
    if (enter > leave) return std::nullopt;
    return glm::length(t.transformPoint(o + d * enter) - origin);
}

// How far a ray from the eye to the middle of each hit box travels before it meets that box,
// by the physics; the rays are worked out from `aimAt`'s boxes, so two worlds ask the same.
std::vector<float> hitDistances(World& world, const std::vector<BoxCollider*>& aimAt,
                                const std::vector<BoxCollider*>& boxes, const Vec3& eye) {
    std::vector<float> out;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BoxCollider& aim = *aimAt[i];
        const Vec3 direction = glm::normalize(aim.transform().transformPoint(aim.center()) - eye);
        const auto hits = PhysicsWorld::of(world).raycastAll(eye, direction, 200.0f);
        const auto hit = std::find_if(hits.begin(), hits.end(),
                                      [&](const RaycastHit& h) { return h.collider == boxes[i]; });
        out.push_back(hit == hits.end() ? -1.0f : hit->distance);
    }
    return out;
}

constexpr int Frames = 3;

// The same soldier in a world that draws nothing: what its hit boxes are by the simulation alone.
std::vector<float> undrawnHitDistances(float distance, const std::vector<BoxCollider*>& aimAt,
                                       const Vec3& eye) {
    World bare;
    GameObject* soldier = soldierAt(bare, distance);
    bare.runFrames(Frames, 1.0f / 60.0f);
    return hitDistances(bare, aimAt, soldier->getComponentsInChildren<BoxCollider>(), eye);
}

TEST_F(CullingTest, FarSoldiersAreDrawnCoarseWithTheirHitBoxesExactlyWhereTheCollidersAre) {
    const Vec3 eye = camera->transform().position();
    for (float distance : {6.0f, 70.0f}) {
        SCOPED_TRACE("soldier " + std::to_string(distance) + " m away");
        GameObject* soldier = soldierAt(world, distance);
        frames(Frames);
        const GlRenderer::FrameStats& drawn = renderer->lastFrame();
        if (distance > 50.0f)
            EXPECT_GE(drawn.coarseMeshes, 11) << "every body part from a coarse copy";
        else
            EXPECT_EQ(drawn.coarseMeshes, 0) << "close up, the meshes as built";
        const auto boxes = soldier->getComponentsInChildren<BoxCollider>();
        ASSERT_GE(boxes.size(), 12u) << "eleven parts and the heart";
        const std::vector<float> drawnHits = hitDistances(world, boxes, boxes, eye);
        const std::vector<float> bareHits = undrawnHitDistances(distance, boxes, eye);
        for (size_t i = 0; i < boxes.size(); ++i) {
            const std::string part = boxes[i]->gameObject().name;
            const Vec3 middle = boxes[i]->transform().transformPoint(boxes[i]->center());
            const std::optional<float> onBox =
                rayMeetsBox(*boxes[i], eye, glm::normalize(middle - eye));
            ASSERT_TRUE(onBox) << part;
            ASSERT_GT(drawnHits[i], 0.0f) << part << ": the ray meets its box";
            EXPECT_FLOAT_EQ(drawnHits[i], bareHits[i]) << part << ": as if nothing were drawn";
            // The physics rounds boxes by a margin of millimetres; the coarse copies are
            // centimetres away from the colliders' faces.
            EXPECT_NEAR(drawnHits[i], *onBox, 0.01f) << part << ": on the collider's face";
        }
        world.destroy(soldier);
        frames(1);
    }
}

} // namespace
} // namespace rl
