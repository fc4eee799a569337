/*
 * Checks what rays, sphere casts and overlap spheres report: which collider, how far away, and how
 * layer masks, trigger mode and maximum distance narrow the answer. A row of boxes along +z gives
 * distances that follow from their near faces; other tests cover a body made of parts, height
 * fields and meshes. No test steps the world, so queries must see colliders as soon as they are
 * created and placed. Bad mesh and height data must be refused with a logged error and leave
 * nothing to hit.
 */
#include <algorithm>
#include <string>
#include <vector>

#include "engine/physics/HeightFieldCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/physics/PhysicsScene.h"

namespace rl::test {
namespace {

// Along +z from the origin: a trigger on layer 3 at z = 2, then boxes on layers 0, 1 and 2 at
// z = 5, 10 and 15. Each is 1 m across.
class QueryScene : public PhysicsScene {
protected:
    void SetUp() override {
        box("Trigger", {0, 0, 2}, Vec3(1.0f), 3)->setTrigger(true);
        box("Near", {0, 0, 5}, Vec3(1.0f), 0);
        box("Middle", {0, 0, 10}, Vec3(1.0f), 1);
        box("Far", {0, 0, 15}, Vec3(1.0f), 2);
    }
    static std::string nameOf(const std::optional<RaycastHit>& hit) {
        return hit ? hit->collider->gameObject().name : "nothing";
    }
};

TEST_F(QueryScene, RaycastHitsTheNearestColliderTheMaskAndTriggerModeAllow) {
    const struct {
        std::uint32_t mask;
        TriggerMode triggers;
        const char* expected;
        // Measured from the origin to the near face: a 1 m box centred at z = 5 is met at 4.5.
        // Rows that expect nothing don't use it.
        float distance;
    } cases[] = {
        {AllLayers, TriggerMode::Ignore, "Near", 4.5f},
        {AllLayers, TriggerMode::Collide, "Trigger", 1.5f},
        {AllLayers & ~layerBit(0), TriggerMode::Ignore, "Middle", 9.5f},
        {layerBit(2) | layerBit(3), TriggerMode::Ignore, "Far", 14.5f},
        {layerBit(3), TriggerMode::Ignore, "nothing", 0.0f},
        {0u, TriggerMode::Collide, "nothing", 0.0f},
    };
    // Mask and mode must both agree: in the row with layers 2 and 3 the trigger's layer is asked
    // for, but Ignore drops it and the ray goes on to Far.
    for (const auto& c : cases) {
        const auto hit =
            physics.raycast({0, 0, 0}, {0, 0, 1}, MaxQueryDistance, c.mask, c.triggers);
        EXPECT_EQ(nameOf(hit), c.expected) << "mask " << c.mask;
        if (!hit) continue;
        EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
        // The ray starts at 0 and runs along +z, so the point's z equals the distance.
        EXPECT_NEAR(hit->point.z, c.distance, 1e-3f);
        EXPECT_NEAR(hit->normal.z, -1.0f, 1e-3f);
        // These boxes have no Rigidbody, so the transform is the collider's own; for a part of a
        // body it is the body's, as in the soldier test.
        EXPECT_EQ(hit->transform, &hit->collider->transform());
    }
    EXPECT_EQ(nameOf(physics.raycast({0, 0, 0}, {0, 0, 1}, 4.0f)), "nothing"); // too short
    // The static call is given no world and must still reach this scene's, with defaults that
    // ignore triggers.
    EXPECT_EQ(nameOf(Physics::raycast({0, 0, 0}, {0, 0, 1})), "Near");
}

TEST_F(QueryScene, RaycastAllReturnsEveryColliderAlongTheRay) {
    auto hits = physics.raycastAll({0, 0, 0}, {0, 0, 1});
    // Sorted first, so the test does not depend on the order in which hits are returned.
    std::sort(hits.begin(), hits.end(), [](auto& a, auto& b) { return a.distance < b.distance; });
    std::vector<std::string> names;
    for (const RaycastHit& h : hits)
        names.push_back(h.collider->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Near", "Middle", "Far"}));
    ASSERT_EQ(hits.size(), 3u);
    EXPECT_NEAR(hits[1].distance, 9.5f, 1e-3f);

    EXPECT_EQ(
        physics.raycastAll({0, 0, 0}, {0, 0, 1}, 100.0f, AllLayers, TriggerMode::Collide).size(),
        4u);
    // A limit of 12 m takes in the faces at 4.5 and 9.5 but not the one at 14.5.
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}, 12.0f).size(), 2u);
    EXPECT_TRUE(physics.raycastAll({0, 0, 0}, {0, 0, 0}).empty());
}

TEST_F(QueryScene, SphereCastHitsWhatARayBesideItMisses) {
    // 0.8 m off the boxes' axis: 0.3 m outside them, inside a 0.5 m sphere's reach.
    const Vec3 origin(0.8f, 0, 0);
    EXPECT_EQ(nameOf(physics.raycast(origin, {0, 0, 1})), "nothing");
    const auto hit = physics.sphereCast(origin, 0.5f, {0, 0, 1});
    ASSERT_EQ(nameOf(hit), "Near");
    // It meets the box's edge at x = 0.5, z = 4.5 when its centre is sqrt(0.5² - 0.3²) short.
    EXPECT_NEAR(hit->distance, 4.1f, 0.01f);
    EXPECT_NEAR(hit->point.x, 0.5f, 0.01f);
    EXPECT_NEAR(hit->point.z, 4.5f, 0.01f);
    EXPECT_EQ(nameOf(physics.sphereCast(origin, 0.5f, {0, 0, 1}, 100.0f, AllLayers,
                                        TriggerMode::Collide)),
              "Trigger");
    const auto far = physics.sphereCast(origin, 0.5f, {0, 0, 1}, 100.0f, layerBit(2));
    ASSERT_EQ(nameOf(far), "Far");
    // The distance is how far the centre travels: 14.5 - sqrt(0.25 - 0.09) = 14.1, so the limit of
    // 14 below stops just short of the same box.
    EXPECT_NEAR(far->distance, 14.1f, 0.01f);
    EXPECT_EQ(nameOf(physics.sphereCast(origin, 0.5f, {0, 0, 1}, 14.0f, layerBit(2))), "nothing");
}

TEST_F(QueryScene, OverlapSphereListsEachColliderInsideOnce) {
    auto names = [&](float radius, std::uint32_t mask, TriggerMode triggers) {
        std::vector<std::string> out;
        for (Collider* c : physics.overlapSphere({0, 0, 7.5f}, radius, mask, triggers))
            out.push_back(c->gameObject().name);
        // Sorting keeps duplicates, so a collider listed twice would fail the comparison.
        std::sort(out.begin(), out.end());
        return out;
    };
    // From z = 7.5 the closest faces, at 5.5 and 9.5, are both 2 m away: a radius of 1 finds
    // nothing and 3 finds both.
    EXPECT_TRUE(names(1.0f, AllLayers, TriggerMode::Ignore).empty());
    EXPECT_EQ(names(3.0f, AllLayers, TriggerMode::Ignore),
              (std::vector<std::string>{"Middle", "Near"}));
    EXPECT_EQ(names(3.0f, layerBit(1), TriggerMode::Ignore), std::vector<std::string>{"Middle"});
    // The trigger's far face at 2.5 is 5 m away and Far's near face at 14.5 is 7 m away, so 7.2
    // just takes in all four.
    EXPECT_EQ(names(7.2f, AllLayers, TriggerMode::Collide),
              (std::vector<std::string>{"Far", "Middle", "Near", "Trigger"}));
}

TEST_F(PhysicsScene, PartsOfABodyAreQueriedByTheirOwnLayer) {
    // A soldier: a kinematic root with a body part on layer 4 in front of a head on layer 5.
    GameObject* root = object("Soldier", {0, 0, 10});
    auto* body = root->addComponent<Rigidbody>();
    body->setKinematic(true);
    GameObject* torso = world.createObject("Torso", &root->transform());
    torso->layer = 4;
    torso->transform().setLocalPosition({0, 0, -1});
    torso->addComponent<BoxCollider>();
    GameObject* head = world.createObject("Head", &root->transform());
    head->layer = 5;
    head->transform().setLocalPosition({0, 0, 1});
    auto* headCollider = head->addComponent<SphereCollider>();

    // The torso is nearer on the same line but on layer 4, so the ray passes it and meets the
    // head's sphere at 11 - 0.5 = 10.5.
    const auto hit = physics.raycast({0, 0, 0}, {0, 0, 1}, 100.0f, layerBit(5));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, headCollider);
    // The collider tells which part was hit, while the rigidbody and transform tell whose part it
    // is.
    EXPECT_EQ(hit->rigidbody, body);
    EXPECT_EQ(hit->transform, &root->transform());
    EXPECT_NEAR(hit->distance, 10.5f, 1e-3f);
    EXPECT_EQ(physics.raycast({0, 0, 0}, {0, 0, 1})->collider->gameObject().name, "Torso");
    // Touches both parts; only the head is on the layer asked for.
    EXPECT_EQ(physics.overlapSphere({0, 0, 10}, 0.8f).size(), 2u);
    EXPECT_EQ(physics.overlapSphere({0, 0, 10}, 0.8f, layerBit(5)),
              std::vector<Collider*>{headCollider});
    EXPECT_EQ(physics.raycastAll({0, 0, 0}, {0, 0, 1}).size(), 2u);
}

TEST_F(PhysicsScene, RaysLandOnHeightFieldsAndMeshesWhereTheirDataSays) {
    // 3 x 3 samples, 2 m apart, first sample at (10, 0, 10).
    auto* field = object("Terrain", {10, 0, 10})->addComponent<HeightFieldCollider>();
    // The middle sample, at (12, 12), is 2 m high and its neighbours along the grid lines are at
    // 0, so halfway, at (13, 12), the land is 1 m high.
    ASSERT_TRUE(field->setHeights(3, 3, 2.0f, {0, 0, 0, 0, 2, 0, 0, 0, 1}));
    // One upward-facing quad at y = 3 spanning x, z in [-1, 1] around (-10, 0, -10).
    auto* mesh = object("Roof", {-10, 3, -10})->addComponent<MeshCollider>();
    // The two triangles share the diagonal from corner 0 to corner 2, and their winding turns them
    // up towards the rays.
    ASSERT_TRUE(
        mesh->setMesh({{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}}, {0, 2, 1, 0, 3, 2}));

    // The field's probes lie on samples or grid lines, where the height does not depend on which
    // way a cell is split. The roof's two meet the shared diagonal and the inside of one triangle.
    const struct {
        Vec2 xz;
        float height;
    } probes[] = {{{12, 12}, 2.0f}, {{12, 13}, 1.0f},   {{11, 10}, 0.0f},
                  {{13, 12}, 1.0f}, {{-10, -10}, 3.0f}, {{-10.5f, -9.5f}, 3.0f}};
    for (const auto& p : probes) {
        const auto hit = physics.raycast({p.xz.x, 20, p.xz.y}, {0, -1, 0});
        ASSERT_TRUE(hit) << p.xz.x << ", " << p.xz.y;
        EXPECT_NEAR(hit->point.y, p.height, 1e-3f) << p.xz.x << ", " << p.xz.y;
    }
    EXPECT_FALSE(physics.raycast({-12, 20, -10}, {0, -1, 0})); // beside the roof, off the field
}

TEST_F(PhysicsScene, BadMeshAndHeightDataIsRefusedAndLogged) {
    // Made before the bad calls, since the checks below read what it caught.
    CapturingSink log;
    auto* mesh = object("Rock", {0, 0, 0})->addComponent<MeshCollider>();
    // Three positions allow indices 0 to 2, so 3 is the first one out of range.
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}, {0, 0, 1}}, {0, 1, 3}));
    EXPECT_FALSE(mesh->setMesh({{0, 0, 0}, {1, 0, 0}}, {0, 1}));
    auto* field = object("Hill", {0, 0, 0})->addComponent<HeightFieldCollider>();
    EXPECT_FALSE(field->setHeights(3, 3, 1.0f, {0, 0, 0}));
    EXPECT_TRUE(log.contains(LogLevel::Error, "MeshCollider on \"Rock\": an index is past the 3 "
                                              "positions; keeping the previous mesh"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "MeshCollider on \"Rock\": 2 indices is not a whole "
                                              "number of triangles; keeping the previous mesh"));
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "HeightFieldCollider on \"Hill\": 3 heights for 3 x 3 "
                             "samples; keeping the previous grid"));
    // There was no earlier mesh or grid to keep, so the ray must find nothing.
    EXPECT_FALSE(physics.raycast({0, 5, 0}, {0, -1, 0})); // nothing was built
}

} // namespace
} // namespace rl::test
