// The cached world pose and the world version: after any change on the way to the root, a
// transform reads exactly what composing its hierarchy afresh gives, and its version grows;
// changes elsewhere leave the version alone.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/World.h"

using namespace rl;

namespace {

// The world matrix composed from the local values, with no cache involved.
Mat4 composed(const Transform& t) {
    const Mat4 local = math::trs(t.localPosition(), t.localRotation(), t.localScale());
    // The parent's matrix stands on the left, so local values apply first, and the recursion ends
    // at a transform without a parent. The grouping matters as well: results are compared for
    // exact equality, and floating-point products change when grouped differently.
    return t.parent() ? composed(*t.parent()) * local : local;
}

// Root -> Middle -> Leaf, and Other beside Root.
struct TransformTest : ::testing::Test {
    // Runs after the members below are built. The three levels get different poses, so leaving one
    // out of a composition would show in the result.
    void SetUp() override {
        root->transform().setPosition({1, 2, 3});
        middle->transform().setLocalPosition({0, 1, 0});
        middle->transform().setLocalEulerAngles({0, 30, 0});
        leaf->transform().setLocalPosition({0, 0, 2});
        leaf->transform().setLocalScale({1, 2, 1});
    }
    Transform& t(GameObject* o) { return o->transform(); }

    // The order of these members matters: the world comes first, and a parent must exist before
    // the child created under it.
    World world;
    GameObject* root = world.createObject("Root");
    GameObject* middle = world.createObject("Middle", &root->transform());
    GameObject* leaf = world.createObject("Leaf", &middle->transform());
    // Serves both as a new parent to move under and as a transform whose changes should not
    // concern the leaf.
    GameObject* other = world.createObject("Other");
};

struct Change {
    const char* what;
    // Takes the fixture as an argument because the table is built at namespace scope, before a
    // test object exists to capture.
    std::function<void(TransformTest&)> apply;
};

// Applied one after another to the same fixture, so an entry starts from the poses and parents the
// earlier ones left. Once Middle has gone to the top, Root is no longer above Leaf, and the later
// entries act on that shape.
const Change changes[] = {
    {"root moves",
     [](TransformTest& f) {
         f.t(f.root).setPosition({4, 0, -1});
     }},
    {"root turns",
     [](TransformTest& f) {
         f.t(f.root).rotate({0, 1, 0}, 45.0f);
     }},
    {"root grows",
     [](TransformTest& f) {
         f.t(f.root).setLocalScale({2, 2, 3});
     }},
    {"middle moves",
     [](TransformTest& f) {
         f.t(f.middle).translate({1, 0, 0});
     }},
    {"middle looks", [](TransformTest& f) { f.t(f.middle).lookAt(Vec3(9, 9, 9)); }},
    {"middle changes parent",
     [](TransformTest& f) { f.t(f.middle).setParent(&f.t(f.other), false); }},
    {"middle goes to the top", [](TransformTest& f) { f.t(f.middle).setParent(nullptr); }},
    {"leaf turns in world space",
     [](TransformTest& f) { f.t(f.leaf).setRotation(math::euler(10, 20, 30)); }},
    {"middle is posed in one call",
     [](TransformTest& f) {
         f.t(f.middle).setLocalPositionAndRotation({2, 0, 1}, Quat(0.9f, 0.1f, 0.3f, 0.0f));
     }},
    {"root, middle and leaf are posed in one batch",
     [](TransformTest& f) {
         // The batch lasts until this lambda returns, so the test reads the poses only after it
         // has closed.
         const Transform::Batch batch;
         f.t(f.root).setLocalPositionAndRotation({-1, 0, 2}, Quat(0.8f, 0.0f, 0.6f, 0.0f));
         f.t(f.middle).setLocalPositionAndRotation({0, 2, 0}, Quat(0.9f, 0.3f, 0.0f, 0.1f));
         f.t(f.leaf).setLocalPositionAndRotation({1, 0, 1}, Quat(0.7f, 0.0f, 0.0f, 0.7f));
     }},
};

TEST_F(TransformTest, ReadsTheComposedPoseAfterEveryChangeAbove) {
    for (const Change& change : changes) {
        t(leaf).position(); // read first, so that a stale cache would be there to be found
        change.apply(*this);
        // Built from local values and parents alone, so the comparison does not lean on the cached
        // world pose that it checks.
        const Mat4 expected = composed(t(leaf));
        EXPECT_EQ(t(leaf).localToWorld(), expected) << change.what;
        // The same point by another route: the parent's matrix applied to the local position,
        // where w = 1 lets the translation count.
        EXPECT_EQ(t(leaf).position(),
                  Vec3(composed(*t(leaf).parent()) * Vec4(t(leaf).localPosition(), 1.0f)))
            << change.what;
        const Transform& up = *t(leaf).parent();
        // Rotation and scale are checked one level at a time against the parent's own getters, not
        // taken out of the matrix. The lossy scale is just the product of the scales along the
        // chain.
        EXPECT_EQ(t(leaf).rotation(), up.rotation() * t(leaf).localRotation()) << change.what;
        EXPECT_EQ(t(leaf).lossyScale(), up.lossyScale() * t(leaf).localScale()) << change.what;
    }
}

// The world version follows changes on the way to the root; the local version only the
// transform's own values and parent; the inner version what moves below.
TEST_F(TransformTest, VersionsGrowWithTheChangesTheyFollowOnly) {
    struct Case {
        const char* what;
        std::function<void()> apply;
        bool worldChanges; // the leaf's
        bool localChanges; // the leaf's
        bool innerChanges; // the root's
    };
    // These build on each other too: the leaf must have gone to Other before it can come back, and
    // the cases after that rely on it hanging under Middle again.
    const Case cases[] = {
        {"root moves",
         [&] {
             // The leaf moves in the world, but the root's inner version stays: it follows what
             // changes below the root, not the root's own pose.
             t(root).setPosition({0, 0, 0});
         },
         true, false, false},
        {"middle turns",
         [&] {
             // The leaf is carried along, so its world version grows while its local values and
             // parent stay as they were.
             t(middle).setLocalEulerAngles({0, 90, 0});
         },
         true, false, true},
        {"leaf grows",
         [&] {
             t(leaf).setLocalScale({3, 3, 3});
         },
         true, true, true},
        {"leaf changes parent", [&] { t(leaf).setParent(&t(other)); }, true, true, true},
        {"leaf comes back", [&] { t(leaf).setParent(&t(middle), false); }, true, true, true},
        {"other moves",
         [&] {
             // The leaf has left Other by now, so Other is neither on its way to the root nor
             // below Root.
             t(other).setPosition({5, 5, 5});
         },
         false, false, false},
        {"a child of the leaf moves",
         [&] {
             // Tip hangs below Root, so the inner version grows, but a child's change must not
             // reach up into the leaf's own versions.
             world.createObject("Tip", &t(leaf))->transform().setLocalPosition({1, 0, 0});
         },
         false, false, true},
        {"root is set where it is", [&] { t(root).setPosition(t(root).position()); }, false, false,
         false},
        {"leaf is set as it is",
         [&] {
             // Writing back an equal value has to count as no change; otherwise those who poll the
             // version would redo work for nothing.
             t(leaf).setLocalRotation(t(leaf).localRotation());
             t(leaf).setLocalScale(t(leaf).localScale());
         },
         false, false, false},
        {"leaf is posed where it is",
         [&] {
             // The combined setter must notice equal values just as the separate ones do.
             t(leaf).setLocalPositionAndRotation(t(leaf).localPosition(), t(leaf).localRotation());
         },
         false, false, false},
        {"leaf is posed elsewhere",
         [&] {
             t(leaf).setLocalPositionAndRotation({3, 0, 0}, t(leaf).localRotation());
         },
         true, true, true},
        {"leaf, then middle are posed in one batch",
         [&] {
             const Transform::Batch batch;
             // The child is written before its parent on purpose; the growth expected afterwards
             // must not depend on the order of writes in a batch.
             t(leaf).setLocalPositionAndRotation({4, 0, 0}, t(leaf).localRotation());
             t(middle).setLocalPositionAndRotation({0, 3, 0}, t(middle).localRotation());
         },
         true, true, true},
        {"middle alone is posed in a batch",
         [&] {
             const Transform::Batch batch;
             // The batch must still reach the leaf, which was not written itself: its world
             // version grows and its local one does not.
             t(middle).setLocalPositionAndRotation({0, 4, 0}, t(middle).localRotation());
         },
         true, false, true},
        {"a batch that sets everything where it is",
         [&] {
             // Closing a batch is no change in itself, so no version may grow when the values
             // written were already there.
             const Transform::Batch batch;
             t(root).setLocalPositionAndRotation(t(root).localPosition(), t(root).localRotation());
             t(leaf).setLocalPositionAndRotation(t(leaf).localPosition(), t(leaf).localRotation());
         },
         false, false, false},
    };
    // Equality is demanded where no growth is expected, so a version raised too often fails just
    // as one raised too seldom. By how much it grows is left open.
    const auto expectGrowth = [](std::uint64_t before, std::uint64_t after, bool grows,
                                 const std::string& what) {
        if (grows) {
            EXPECT_GT(after, before) << what;
        } else {
            EXPECT_EQ(after, before) << what;
        }
    };
    for (const Case& c : cases) {
        // Read afresh for each case, because versions keep growing from one case to the next.
        const std::uint64_t world0 = t(leaf).worldVersion();
        const std::uint64_t local0 = t(leaf).localVersion();
        // Asked of the root, unlike the two above, since only an ancestor can see movement below
        // it.
        const std::uint64_t inner0 = t(root).innerVersion();
        c.apply();
        expectGrowth(world0, t(leaf).worldVersion(), c.worldChanges,
                     std::string("world: ") + c.what);
        expectGrowth(local0, t(leaf).localVersion(), c.localChanges,
                     std::string("local: ") + c.what);
        expectGrowth(inner0, t(root).innerVersion(), c.innerChanges,
                     std::string("inner: ") + c.what);
    }
}

} // namespace

namespace {

// Two changes in a row, with one transform (or none) read in between: every pose still reads
// composed afresh, and every version read before a change differs after it.
TEST_F(TransformTest, ChangesInARowShowWhateverWasReadBetweenThem) {
    struct Case {
        const char* what;
        GameObject* readBetween;
    };
    // The passes share one fixture, so Root keeps moving on; only values read within the same pass
    // are compared.
    for (const Case& c : {Case{"nothing read between", nullptr}, Case{"root read", root},
                          Case{"middle read", middle}, Case{"leaf read", leaf}}) {
        SCOPED_TRACE(c.what);
        // Brings the leaf's pose up to date, so the first change has a fresh cache to make stale.
        t(leaf).position();
        const std::uint64_t leaf0 = t(leaf).worldVersion();
        const std::uint64_t middle0 = t(middle).worldVersion();
        t(root).translate({1, 0, 0});
        std::uint64_t between = 0;
        // This read may leave the chain partly refreshed: with Middle read, Middle has caught up
        // with the first change while Leaf has not been asked. The second change must still show
        // at both.
        if (c.readBetween) between = t(c.readBetween).worldVersion(); // as the physics polls
        t(root).rotate({0, 1, 0}, 20.0f);
        EXPECT_EQ(t(leaf).localToWorld(), composed(t(leaf)));
        EXPECT_EQ(t(middle).localToWorld(), composed(t(middle)));
        // Compared with the value from before both changes, so two unread changes may share one
        // growth.
        EXPECT_GT(t(leaf).worldVersion(), leaf0);
        EXPECT_GT(t(middle).worldVersion(), middle0);
        if (c.readBetween) {
            // Once a version has been read, the next change needs a new one; reusing it would hide
            // the turn from whoever polled in between.
            EXPECT_GT(t(c.readBetween).worldVersion(), between);
        }
    }
}

} // namespace
