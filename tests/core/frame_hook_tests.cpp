// Which components the frame hooks reach, and in what order: only the types that override a
// hook, in creation order, skipping what is inactive; and activeInHierarchy, which the hooks
// read for every component, kept right through activation and re-parenting.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace rl;

namespace {

using Log = std::vector<std::string>;

// Logs "<id>.<hook>" for the hooks its subclasses pick.
class Logged : public Component {
public:
    // Keeps a reference to the caller's log and its own copy of the id.
    Logged(Log& log, std::string id) : log_(log), id_(std::move(id)) {}

protected:
    // Joins id and hook with a dot, so component A in update writes "A.update".
    void note(const char* hook) { log_.push_back(id_ + "." + hook); }

private:
    // Not owned: the log has to live as long as the component.
    Log& log_;
    std::string id_;
};

struct Updates : Logged {
    using Logged::Logged;
    // Optional action run from inside update, after the note is written, so tests can change the
    // world in the middle of a hook pass.
    std::function<void()> during;
    void update() override {
        note("update");
        if (during) during();
    }
};
struct LateUpdates : Logged {
    using Logged::Logged;
    void lateUpdate() override { note("late"); }
};
// Overrides in a base between the final type and Component.
struct FixedAndUpdates : Logged {
    using Logged::Logged;
    void fixedUpdate() override { note("fixed"); }
    void update() override { note("update"); }
};
// Adds no override of its own, so a check that looked at the final type alone would miss its
// hooks.
struct InheritsHooks final : FixedAndUpdates {
    using FixedAndUpdates::FixedAndUpdates;
};
// Overrides privately: still called.
class PrivateUpdate : public Logged {
public:
    using Logged::Logged;

private:
    void update() override { note("update"); }
};

// Stepping by exactly the fixed delta makes one call to frame() give one fixed update and one
// update, which keeps the expected logs short.
struct FrameHookTest : ::testing::Test {
    // One frame holding exactly one fixed step.
    void frame() { world.step(world.clock.fixedDeltaTime); }
    GameObject* object(const char* name) { return world.createObject(name); }

    // Declared before the world so that it is destroyed after it; the components in the world
    // refer to it.
    Log log;
    World world;
};

TEST_F(FrameHookTest, HooksReachEveryOverrideInFrameOrderThenCreationOrder) {
    object("A")->addComponent<LateUpdates>(log, "A");
    object("B")->addComponent<InheritsHooks>(log, "B");
    object("C")->addComponent<Updates>(log, "C");
    object("D")->addComponent<PrivateUpdate>(log, "D");
    object("E")->addComponent<Component>(); // no hooks at all
    frame(); // starts: the fixed step of the first frame comes before them
    log.clear();
    frame();
    // A was created first but comes last, because late updates follow all the updates. Within the
    // update pass the order is that of creation: B, C, D.
    EXPECT_EQ(log, (Log{"B.fixed", "B.update", "C.update", "D.update", "A.late"}));
}

TEST_F(FrameHookTest, ComponentAddedDuringUpdateWaitsForTheNextFrame) {
    auto* first = object("A")->addComponent<Updates>(log, "A");
    GameObject* later = object("B");
    frame();
    // Adds one component with update and one with late update while the update pass is under way,
    // then clears itself so the next frame adds nothing.
    first->during = [&] {
        later->addComponent<Updates>(log, "B");
        later->addComponent<LateUpdates>(log, "L");
        first->during = nullptr;
    };
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"A.update"})) << "neither update nor late update before its start";
    log.clear();
    frame();
    // Both newcomers now take part, each in its own pass.
    EXPECT_EQ(log, (Log{"A.update", "B.update", "L.late"}));
}

TEST_F(FrameHookTest, ComponentDeactivatedOrDisabledDuringAHookIsSkipped) {
    auto* first = object("A")->addComponent<Updates>(log, "A");
    GameObject* b = object("B");
    auto* second = b->addComponent<Updates>(log, "B");
    auto* third = object("C")->addComponent<Updates>(log, "C");
    frame();
    // Stops two later components in different ways, one through its object and one by itself. Both
    // stand after A in the pass, so their turn would still have come in this frame.
    first->during = [&] {
        b->setActive(false);
        third->setEnabled(false);
    };
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"A.update"}));
    // Left in place, the action would switch both off again during the next frame.
    first->during = nullptr;
    b->setActive(true);
    third->setEnabled(true);
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"A.update", "B.update", "C.update"}));
    world.destroy(second);
    // Runs the frame in which the destroyed component is still present; the log is cleared
    // afterwards so only the frame without it is judged.
    frame(); // destroyed at this frame's end
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"A.update", "C.update"}));
}

TEST_F(FrameHookTest, SequencesTickInCreationOrderWhateverOrderTheyStarted) {
    struct Ticker : Logged {
        using Logged::Logged;
        // Waits before it writes, so a sequence does not tick at the moment it is started. The
        // loop has no end; it runs until stopped.
        Sequence run() {
            for (;;) {
                co_await nextFrame();
                note("tick");
            }
        }
    };
    auto* x = object("X")->addComponent<Ticker>(log, "X");
    auto* y = object("Y")->addComponent<Ticker>(log, "Y");
    auto* z = object("Z")->addComponent<Ticker>(log, "Z");
    // Started as Z, X and a frame later Y, which differs from creation order, so ticking in order
    // of starting would give another log.
    z->startSequence(z->run());
    x->startSequence(x->run());
    frame();
    y->startSequence(y->run());
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"X.tick", "Y.tick", "Z.tick"}));
    x->stopAllSequences();
    frame();
    // X now has the youngest sequence and must still tick first, as the place belongs to the
    // component and not to the start.
    x->startSequence(x->run());
    log.clear();
    frame();
    EXPECT_EQ(log, (Log{"X.tick", "Y.tick", "Z.tick"}));
}

TEST_F(FrameHookTest, ActiveInHierarchyFollowsAncestorsAndReparenting) {
    GameObject* root = object("Root");
    GameObject* middle = world.createObject("Middle", &root->transform());
    GameObject* leaf = world.createObject("Leaf", &middle->transform());
    GameObject* other = object("Other");
    auto* updates = leaf->addComponent<Updates>(log, "Leaf");
    // One change to the tree and whether the leaf is active in the hierarchy afterwards.
    struct Step {
        const char* what;
        std::function<void()> apply;
        bool leafActive;
    };
    // The steps build on one another, so their order matters: each starts from the tree the one
    // before it left.
    const Step steps[] = {
        {"all active", [] {}, true},
        {"root off", [&] { root->setActive(false); }, false},
        {"leaf moves to an active root", [&] { leaf->transform().setParent(&other->transform()); },
         true},
        {"leaf back under the inactive root",
         [&] { leaf->transform().setParent(&middle->transform()); }, false},
        {"root on again", [&] { root->setActive(true); }, true},
        {"middle off", [&] { middle->setActive(false); }, false},
        {"middle moves out from under root", [&] { middle->transform().setParent(nullptr); },
         false},
        {"middle on", [&] { middle->setActive(true); }, true},
        {"other off, leaf elsewhere", [&] { other->setActive(false); }, true},
        {"leaf off itself", [&] { leaf->setActive(false); }, false},
        {"leaf on under an inactive parent",
         [&] {
             // The leaf is switched on itself, but its new parent was switched off two steps
             // earlier, so it stays inactive.
             leaf->setActive(true);
             leaf->transform().setParent(&other->transform());
         },
         false},
        {"middle destroyed while leaf is elsewhere",
         [&] {
             // The leaf hangs under other by now, so it must survive the loss of its former parent
             // and turn active along with the new one.
             world.destroy(middle);
             other->setActive(true);
         },
         true},
    };
    for (const Step& s : steps) {
        s.apply();
        EXPECT_EQ(leaf->activeInHierarchy(), s.leafActive) << s.what;
        log.clear();
        frame();
        // The leaf has one component that logs, so a frame leaves one entry when it is active and
        // none when it is not.
        EXPECT_EQ(log.size(), s.leafActive ? 1u : 0u) << s.what << ": the update follows";
        EXPECT_EQ(updates->isActiveAndEnabled(), s.leafActive) << s.what;
    }
}

TEST_F(FrameHookTest, ObjectsMadeUnderAParentFollowItsActivation) {
    GameObject* parent = object("Parent");
    GameObject* child = world.createObject("Child", &parent->transform());
    EXPECT_TRUE(child->activeInHierarchy());
    parent->setActive(false);
    EXPECT_FALSE(child->activeInHierarchy());
    parent->setActive(true);
    EXPECT_TRUE(child->activeInHierarchy());
    // Created with its own flag off under an active parent, so here the object itself is what
    // keeps it inactive.
    GameObject* created = world.createObject("Late", &parent->transform(), false);
    EXPECT_FALSE(created->activeInHierarchy());
    created->setActive(true);
    EXPECT_TRUE(created->activeInHierarchy());
}

} // namespace
