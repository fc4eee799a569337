/*
 * Covers the life of objects and components in a World: hook order, deferred starts and
 * destruction, lookups, transforms, messages and systems. Most tests attach a component that
 * writes its hooks to a journal, step the world, and compare the journal with the expected order.
 * Creation and enabling take effect at once on an active object, while start waits for a step and
 * destruction for the end of one. Tests therefore step once after a destroy before they look for
 * its effect.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.h"

using namespace rl;

namespace {

// Writes each hook it receives into a shared journal.
class Journal : public Component {
public:
    // The journal is held by reference and must outlive the component; the id tells several
    // writers apart.
    explicit Journal(std::vector<std::string>& log, std::string id = "J") : log_(log), id_(id) {}
    void onCreate() override { log_.push_back(id_ + ".create"); }
    void onEnable() override { log_.push_back(id_ + ".enable"); }
    void start() override { log_.push_back(id_ + ".start"); }
    // Writes its first update only, so a test can run more frames without filling the journal; the
    // counter goes on.
    void update() override {
        if (++updates == 1) log_.push_back(id_ + ".update");
    }
    void onDisable() override { log_.push_back(id_ + ".disable"); }
    void onDestroy() override { log_.push_back(id_ + ".destroy"); }
    int updates = 0;

private:
    std::vector<std::string>& log_;
    std::string id_;
};

struct ObjectTest : ::testing::Test {
    std::vector<std::string> log; // outlives the world, whose teardown still writes to it
    World world;
};

TEST_F(ObjectTest, HooksRunInLifecycleOrder) {
    GameObject* o = world.createObject("A");
    o->addComponent<Journal>(log);
    // Both hooks have run inside addComponent, before any frame.
    EXPECT_EQ(log, (std::vector<std::string>{"J.create", "J.enable"}));
    world.step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"J.create", "J.enable", "J.start", "J.update"}));
    world.destroy(o);
    EXPECT_EQ(log.size(), 4u) << "destroy waits for the end of the frame";
    world.step(1 / 60.f);
    // The four earlier entries are followed by disable and then destroy. This step also ran a
    // second update, which Journal does not write.
    EXPECT_EQ(log.back(), "J.destroy");
    EXPECT_EQ(log[log.size() - 2], "J.disable");
}

TEST_F(ObjectTest, ComponentsOfAnInactiveObjectWaitForActivation) {
    // The last argument makes the object inactive from the outset.
    GameObject* o = world.createObject("Prefab", nullptr, false);
    auto* j = o->addComponent<Journal>(log);
    world.runFrames(3);
    // Even onCreate is held back, so nothing a component sets up there exists until its object is
    // first activated.
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(j->updates, 0);
    o->setActive(true);
    world.step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"J.create", "J.enable", "J.start", "J.update"}));
}

// Components that could not start (switched off, or on an inactive object) start once enabled,
// in creation order, whichever order they were enabled in; one enabled by another's start starts
// in that pass when it was made after it, and the frame after when it was made before it.
TEST_F(ObjectTest, ComponentsEnabledLaterStartInCreationOrder) {
    // Switches others on from inside its own start, that is, while the world's start pass is
    // running.
    struct Enabler : Component {
        std::vector<Component*> toEnable;
        void start() override {
            for (Component* c : toEnable)
                c->setEnabled(true);
        }
    };
    // Where the enabling component stands in creation order, and what the journal must hold after
    // each of two frames.
    struct Case {
        const char* what;
        bool enablerFirst; // made before the two it enables
        std::vector<std::string> firstFrame, secondFrame;
    };
    const std::vector<std::string> startedAndUpdated{"A.start", "B.start", "A.update", "B.update"};
    const Case cases[] = {
        {"enabled by an earlier component's start", true, startedAndUpdated, {}},
        {"enabled by a later component's start", false, {}, startedAndUpdated},
    };
    for (const Case& c : cases) {
        std::vector<std::string> journal; // outlives the world, whose teardown still writes to it
        World w;
        GameObject* o = w.createObject("Parts");
        // Created either before A and B or after them; creation order is what decides the outcome.
        Enabler* enabler = c.enablerFirst ? o->addComponent<Enabler>() : nullptr;
        auto* a = o->addComponent<Journal>(journal, "A");
        auto* b = o->addComponent<Journal>(journal, "B");
        if (!enabler) enabler = o->addComponent<Enabler>();
        // They were enabled on being added, so they are switched off before the first frame and
        // none has started yet.
        for (Component* off : std::initializer_list<Component*>{enabler, a, b})
            off->setEnabled(false);
        w.runFrames(2);             // all three wait outside the start pass meanwhile
        enabler->toEnable = {b, a}; // the wrong way round
        enabler->setEnabled(true);
        // Drops the create, enable and disable entries from the setup.
        journal.clear();
        w.step(1 / 60.f);
        // Enable hooks are left out of the comparison, which is about starts and updates only.
        std::erase_if(journal, [](const std::string& e) { return e.ends_with(".enable"); });
        // With the enabler first, the pass has yet to reach A and B, so both start and update in
        // this frame. With it last, the pass is already beyond them and nothing is written until
        // the next frame.
        EXPECT_EQ(journal, c.firstFrame) << c.what;
        journal.clear();
        w.step(1 / 60.f);
        // The first case expects nothing here because Journal does not write a second update.
        EXPECT_EQ(journal, c.secondFrame) << c.what;
    }
}

TEST_F(ObjectTest, AComponentOfAnObjectActivatedLaterStartsBeforeItsFirstUpdate) {
    GameObject* parent = world.createObject("Parent", nullptr, false);
    // Active in itself but under an inactive parent, so its component has to wait for the parent.
    GameObject* child = world.createObject("Child", &parent->transform());
    child->addComponent<Journal>(log);
    world.runFrames(3);
    parent->setActive(true);
    world.step(1 / 60.f);
    EXPECT_EQ(log, (std::vector<std::string>{"J.create", "J.enable", "J.start", "J.update"}));
}

TEST_F(ObjectTest, StartRunsBeforeTheFirstUpdateOfEveryComponent) {
    // Created before Writer and reading in update, so it would see 0 if each component were
    // started and updated in turn.
    struct Reader : Component {
        int* shared = nullptr;
        // The -1 marks that nothing has been read, so only the first update's value is kept.
        int seen = -1;
        void update() override {
            if (seen < 0) seen = *shared;
        }
    };
    struct Writer : Component {
        int* shared = nullptr;
        void start() override { *shared = 42; }
    };
    int shared = 0;
    auto* reader = world.createObject("R")->addComponent<Reader>();
    reader->shared = &shared;
    world.createObject("W")->addComponent<Writer>()->shared = &shared;
    world.step(1 / 60.f);
    EXPECT_EQ(reader->seen, 42) << "every start of the frame runs before any update";
}

TEST_F(ObjectTest, RefReadsEmptyAfterTheFrameOfDestruction) {
    GameObject* o = world.createObject("A");
    // A Ref follows its target's life without keeping it alive.
    Ref<Journal> ref = o->addComponent<Journal>(log);
    Ref<GameObject> objectRef = o;
    world.step(1 / 60.f);
    world.destroy(o);
    EXPECT_TRUE(ref) << "still alive until the frame ends";
    world.step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_FALSE(objectRef);
    // Gives null after the destruction, so a Ref may be held across frames if it is tested before
    // use.
    EXPECT_EQ(ref.get(), nullptr);
}

TEST_F(ObjectTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = world.createObject("A");
    Ref<Journal> ref = o->addComponent<Journal>(log);
    // Passing the component and not its object limits the destruction to that component.
    world.destroy(ref.get());
    world.step(1 / 60.f);
    EXPECT_FALSE(ref);
    EXPECT_EQ(o->getComponent<Journal>(), nullptr);
    EXPECT_EQ(world.find("A"), o);
}

TEST_F(ObjectTest, DelayedDestroyHappensAfterItsDelay) {
    Ref<GameObject> o = world.createObject("A");
    world.destroy(o.get(), 0.5f);
    // Half a second is 30 frames. The object must be alive at 29 and gone by 31, which leaves a
    // frame of slack for rounding in the summed time.
    world.runFrames(29);
    EXPECT_TRUE(o);
    world.runFrames(2);
    EXPECT_FALSE(o);
}

TEST_F(ObjectTest, DestroyingAParentDestroysItsChildren) {
    GameObject* parent = world.createObject("P");
    GameObject* child = world.createObject("C", &parent->transform());
    child->addComponent<Journal>(log, "child");
    Ref<GameObject> childRef = child;
    world.destroy(parent);
    world.step(1 / 60.f);
    EXPECT_FALSE(childRef);
    // The child's component gets its own destroy hook although only the parent was named.
    EXPECT_EQ(log.back(), "child.destroy");
}

TEST_F(ObjectTest, FindByNamePathTagAndType) {
    GameObject* root = world.createObject("Root");
    GameObject* child = world.createObject("Child", &root->transform());
    child->tag = "Player";
    child->addComponent<Journal>(log);
    EXPECT_EQ(world.find("Child"), child);
    // A slash separates the names along a path from parent to child.
    EXPECT_EQ(world.find("Root/Child"), child);
    EXPECT_EQ(world.findWithTag("Player"), child);
    EXPECT_NE(world.findObjectOfType<Journal>(), nullptr);
    // The child's own flag is still on; it drops out of the finds because its parent is off.
    root->setActive(false);
    EXPECT_EQ(world.find("Child"), nullptr) << "inactive objects are not found";
    EXPECT_EQ(world.findObjectOfType<Journal>(), nullptr);
    // Passing true includes inactive components.
    EXPECT_NE(world.findObjectOfType<Journal>(true), nullptr);
}

// Finds by type remember what they found; what is made or destroyed after one must still show.
TEST_F(ObjectTest, FindByTypeSeesComponentsMadeAndDestroyedSinceTheLastFind) {
    // A subclass, so that finds by the base type must return it and finds by its own type must
    // leave out plain Journals.
    struct Special : Journal {
        using Journal::Journal;
    };
    // Checks the find against a plain walk over all the world's components, then returns the
    // number so that callers can state it.
    auto ids = [&] {
        std::vector<Journal*> found = world.findObjectsOfType<Journal>();
        std::vector<Journal*> expected;
        for (Component* c : world.components())
            if (auto* j = dynamic_cast<Journal*>(c); j && c->isActiveAndEnabled())
                expected.push_back(j);
        EXPECT_EQ(found, expected) << "creation order, active ones only";
        return found.size();
    };
    auto* first = world.createObject("A")->addComponent<Journal>(log, "A");
    EXPECT_EQ(ids(), 1u);
    // A find with no result comes first on purpose: remembering that nothing was found must not
    // hide the one added next.
    EXPECT_EQ(world.findObjectOfType<Special>(), nullptr);
    auto* special = world.createObject("B")->addComponent<Special>(log, "B");
    world.createObject("C")->addComponent<Journal>(log, "C");
    EXPECT_EQ(ids(), 3u) << "made after the last find";
    EXPECT_EQ(world.findObjectOfType<Special>(), special);
    world.destroy(first);
    world.step(1 / 60.f);
    EXPECT_EQ(ids(), 2u) << "destroyed after the last find";
    // Destroys the whole object this time, where the step before destroyed just a component.
    world.destroy(&special->gameObject());
    world.step(1 / 60.f);
    EXPECT_EQ(world.findObjectOfType<Special>(), nullptr);
    world.createObject("D")->addComponent<Special>(log, "D");
    // C and D are left: A's and B's journals have been destroyed.
    EXPECT_EQ(ids(), 2u);
    EXPECT_NE(world.findObjectOfType<Special>(), nullptr);
}

TEST_F(ObjectTest, TransformHierarchyComposesPositionRotationAndScale) {
    GameObject* parent = world.createObject("P");
    parent->transform().setPosition({10, 0, 0});
    parent->transform().setEulerAngles({0, 90, 0});
    parent->transform().setLocalScale(Vec3(2.0f));
    GameObject* child = world.createObject("C", &parent->transform());
    child->transform().setLocalPosition({0, 0, 1});
    const Vec3 p = child->transform().position();
    // The local offset of 1 forward is doubled by the scale, turned to the right and added to 10,
    // giving 12.
    EXPECT_NEAR(p.x, 12.0f, 1e-4f) << "+90 about y turns forward into right";
    EXPECT_NEAR(p.z, 0.0f, 1e-4f);
    // Re-parenting keeps the world pose.
    child->transform().setParent(nullptr);
    EXPECT_NEAR(child->transform().position().x, 12.0f, 1e-4f);
    // The child's local scale was 1 under a parent of 2; on its own it has to carry the 2 itself
    // to look the same.
    EXPECT_NEAR(child->transform().localScale().x, 2.0f, 1e-4f);
    EXPECT_NEAR(child->transform().eulerAngles().y, 90.0f, 1e-3f);
}

TEST_F(ObjectTest, SendMessageReachesEveryComponentThatExposesIt) {
    struct Receiver : Component {
        int got = 0;
        void onCreate() override {
            expose("ApplyDamage", [this](const Value& v) { got += static_cast<int>(v.asInt()); });
        }
    };
    GameObject* o = world.createObject("A");
    auto* a = o->addComponent<Receiver>();
    // A second component of the same type on the same object, to show that the message does not
    // stop at the first receiver.
    auto* b = o->addComponent<Receiver>();
    o->addComponent<Journal>(log);
    // Returns how many components handled it. Journal exposes no such name and is not counted, so
    // 2 receivers take 5 each, 10 in all.
    EXPECT_EQ(o->sendMessage("ApplyDamage", 5), 2);
    EXPECT_EQ(a->got + b->got, 10);
    EXPECT_EQ(o->sendMessage("Nobody"), 0);
}

// A system is found by any type it is: the first added that is one, whether it was asked for
// before it came (and none was found) or after.
TEST(WorldSystems, EachTypeFindsTheFirstSystemThatIsOne) {
    // Music is also a Sound, so one object can answer for two types; Nav is unrelated to both.
    struct Sound : WorldSystem {};
    struct Music : Sound {};
    struct Nav : WorldSystem {};
    World world;
    // Asked before anything is added, so a remembered miss would make the later lookups fail.
    EXPECT_EQ(world.system<Sound>(), nullptr);
    EXPECT_EQ(world.system<Music>(), nullptr);
    // The world takes ownership and returns a plain pointer, used below to compare identities.
    Nav* nav = world.addSystem(std::make_unique<Nav>());
    EXPECT_EQ(world.system<Sound>(), nullptr);
    EXPECT_EQ(world.system<Nav>(), nav);
    // Added ahead of the plain Sound, so the order of adding and an exact type match point to
    // different systems.
    Music* music = world.addSystem(std::make_unique<Music>());
    Sound* sound = world.addSystem(std::make_unique<Sound>());
    EXPECT_EQ(world.system<Sound>(), music) << "the first that is a Sound";
    EXPECT_EQ(world.system<Music>(), music);
    // All of them are WorldSystems, so the base type gives the first one added.
    EXPECT_EQ(world.system<WorldSystem>(), nav);
    EXPECT_NE(world.system<Sound>(), sound);
    // Lookups remembered for one world must not leak into another.
    World other;
    EXPECT_EQ(other.system<Music>(), nullptr) << "each world its own";
}

} // namespace
