/*
 * Checks how an Animator moves through the states of an AnimatorController: a test sets
 * parameters, steps the World, then reads back the state name and normalised time. Transitions are
 * taken during a step, while play() switches at once. The fixture starts on a small controller
 * with round lengths, and use() swaps in another. CapturingSink collects the log lines that bad
 * names and broken controllers cause. The last tests put the soldier and animal controllers
 * through the same fixture.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/anim/CharacterControllers.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

constexpr float Frame = 0.05f;

// An empty `from` lets the transition leave any state. `exitTime` is a point in normalised time,
// 1.0 being the end of the first pass; without one the conditions alone decide.
AnimTransition makeTransition(std::string from, std::string to,
                              std::vector<AnimCondition> conditions,
                              std::optional<float> exitTime = std::nullopt) {
    AnimTransition t;
    t.from = std::move(from);
    t.to = std::move(to);
    t.conditions = std::move(conditions);
    t.exitTime = exitTime;
    t.fadeSeconds = 0.0f;
    return t;
}

// Idle loops; "Fire" from any state plays Shoot once, which returns to Idle when it ends.
// Loop (1 s) leaves for Next at the middle of a cycle, once "Go" is set.
AnimatorController testController() {
    AnimatorController c;
    c.name = "Test";
    c.parameters = {AnimParameter::trigger("Fire"), AnimParameter::boolean("Go"),
                    AnimParameter::integer("AnimState"), AnimParameter::real("Speed")};
    // Each entry begins with the name, the length in seconds and whether it loops. Idle stands
    // first, and tests that do not call play() rely on starting there.
    c.states = {{"Idle", 2.0f, true, 1.0f},
                {"Shoot", 0.5f, false, 1.0f},
                {"Loop", 1.0f, true, 1.0f},
                {"Next", 1.0f, true, 1.0f}};
    c.transitions = {
        makeTransition("", "Shoot", {AnimCondition::trigger("Fire")}),
        makeTransition("Shoot", "Idle", {}, 1.0f),
        makeTransition("Loop", "Next", {AnimCondition::boolIs("Go", true)}, 0.5f),
    };
    return c;
}

struct AnimatorTest : ::testing::Test {
    World world;
    Animator* animator = nullptr;

    void SetUp() override { use(testController()); }
    // Adds a fresh object to the same world. Earlier animators stay there and go on stepping, but
    // `animator` points at the newest.
    void use(AnimatorController controller) {
        animator = world.createObject("Npc")->addComponent<Animator>(std::move(controller));
    }
    void run(float seconds) {
        // The small tolerance absorbs rounding in the running sum. run(0.3f) makes six steps; if
        // the sum came out a hair below 0.3, a plain comparison would add a seventh.
        for (float t = 0.0f; t < seconds - 1e-4f; t += Frame)
            world.step(Frame);
    }
};

TEST_F(AnimatorTest, TriggerEntersItsStateOnceAndIsConsumed) {
    animator->setTrigger("Fire");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Shoot");
    EXPECT_FALSE(animator->isTriggerSet("Fire"));

    // The any-state transition does not restart Shoot while it plays.
    float last = animator->normalizedTime();
    // Six steps add 0.3 s, or 0.6 of Shoot's length, so it is still short of its end. A restart
    // would show as a time that fails to grow.
    for (int i = 0; i < 6; ++i) {
        world.step(Frame);
        ASSERT_TRUE(animator->isInState("Shoot"));
        EXPECT_GT(animator->normalizedTime(), last);
        last = animator->normalizedTime();
    }
    // The six steps above and these six make 0.6 s, past Shoot's length of 0.5 s and so past its
    // exit time of 1.0.
    run(0.3f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "Shoot ends and goes back";
    run(1.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "the trigger was used up";

    animator->setTrigger("Fire");
    animator->resetTrigger("Fire");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, LoopingExitTimeWaitsForTheNextCrossing) {
    animator->play("Loop");
    run(0.7f); // past the exit point of the first cycle, without the condition
    EXPECT_TRUE(animator->isInState("Loop"));
    animator->setBool("Go", true);
    run(0.7f); // normalised 1.4: the next crossing is at 1.5
    EXPECT_TRUE(animator->isInState("Loop"));
    // Three steps carry the time from 1.4 to 1.55, over the crossing. Were the exit time a plain
    // "at or past 0.5", Loop would have left as soon as Go was set.
    run(0.15f);
    EXPECT_TRUE(animator->isInState("Next"));
}

// A state that has sat still for a while leaves the moment a parameter really changes, and
// setting a parameter to the value it has changes nothing.
TEST_F(AnimatorTest, ASettledStateAnswersEveryKindOfParameterChange) {
    const struct {
        const char* kind;
        AnimCondition condition;
        std::function<void(Animator&)> setSame, setNew;
    } cases[] = {
        {"integer", AnimCondition::intEquals("AnimState", 1),
         [](Animator& a) { a.setInteger("AnimState", 0); },
         [](Animator& a) { a.setInteger("AnimState", 1); }},
        {"float", AnimCondition::floatGreater("Speed", 2.0f),
         [](Animator& a) { a.setFloat("Speed", 0.0f); },
         [](Animator& a) { a.setFloat("Speed", 3.0f); }},
        {"bool", AnimCondition::boolIs("Go", true), [](Animator& a) { a.setBool("Go", false); },
         [](Animator& a) { a.setBool("Go", true); }},
        {"trigger", AnimCondition::trigger("Fire"), [](Animator& a) { a.resetTrigger("Fire"); },
         [](Animator& a) { a.setTrigger("Fire"); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.kind);
        AnimatorController controller = testController();
        // The only transition left has no exit time, so nothing but the row's condition can move
        // the animator out of Idle.
        controller.transitions = {makeTransition("Idle", "Next", {c.condition})};
        use(controller);
        run(1.0f);
        c.setSame(*animator);
        run(0.5f);
        EXPECT_TRUE(animator->isInState("Idle"));
        c.setNew(*animator);
        world.step(Frame);
        EXPECT_TRUE(animator->isInState("Next"));
    }
}

TEST_F(AnimatorTest, NormalizedTimeFollowsScaledTimeAndSpeed) {
    animator->play("Shoot"); // 0.5 s, not looping
    world.clock.timeScale = 0.5f;
    for (int i = 0; i < 4; ++i)
        world.step(0.1f);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f); // 0.2 s of game time

    world.clock.timeScale = 0.0f;
    for (int i = 0; i < 10; ++i)
        world.step(0.1f);
    EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f) << "stands still at time scale 0";

    world.clock.timeScale = 1.0f;
    // Speed multiplies game time: 0.05 s at speed 2 is 0.1 s, a fifth of Shoot, which takes 0.4 to
    // 0.6.
    animator->speed = 2.0f;
    world.step(0.05f);
    EXPECT_NEAR(animator->normalizedTime(), 0.6f, 1e-4f);

    // Idle starts again from zero. The whole part of the time is the number of finished cycles, so
    // 5 s reads 2.5 and not 0.5.
    animator->play("Idle");
    animator->speed = 1.0f;
    run(5.0f); // looping 2 s state: counts cycles
    EXPECT_NEAR(animator->normalizedTime(), 2.5f, 1e-3f);
}

TEST_F(AnimatorTest, PlayAndCrossFadeSwitchStates) {
    // The second argument is a normalised start point, not a fade length: a quarter of the way in,
    // with no transition running.
    animator->play("Next", 0.25f);
    EXPECT_EQ(animator->currentStateName(), "Next");
    EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-5f);
    EXPECT_FALSE(animator->inTransition());

    // Here the second argument is the fade in seconds. Next becomes the previous state at once,
    // and the weight climbs to 1 over that time: 0.1 s of 0.2 s reads 0.5.
    animator->crossFade("Loop", 0.2f);
    EXPECT_TRUE(animator->inTransition());
    EXPECT_EQ(animator->previousStateName(), "Next");
    world.step(0.1f);
    EXPECT_NEAR(animator->fadeWeight(), 0.5f, 1e-4f);
    world.step(0.1f);
    EXPECT_FALSE(animator->inTransition());
    EXPECT_EQ(animator->fadeWeight(), 1.0f);

    CapturingSink log;
    animator->play("Nowhere");
    EXPECT_EQ(animator->currentStateName(), "Loop");
    EXPECT_TRUE(log.contains(LogLevel::Error, "Animator \"Test\": no state \"Nowhere\""));
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAreIgnoredAndLoggedOnce) {
    CapturingSink log;
    animator->setInteger("Nope", 3);
    animator->setInteger("Nope", 4);
    EXPECT_EQ(animator->getInteger("Nope"), 0);
    // Two wrong kinds for one parameter give one line, for the first of them: logging is limited
    // per parameter, not per kind of misuse. The value must stay 0 and not take on the true.
    animator->setBool("AnimState", true);
    animator->setTrigger("AnimState");
    EXPECT_EQ(animator->getInteger("AnimState"), 0);
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(log.count("Animator \"Test\": parameter \"Nope\" does not exist"), 1);
    EXPECT_EQ(log.count("Animator \"Test\": parameter \"AnimState\" is int, not bool"), 1);

    animator->setFloat("Speed", 2.5f);
    EXPECT_EQ(animator->getFloat("Speed"), 2.5f);
}

TEST_F(AnimatorTest, BrokenTransitionsAreReportedAndNeverTaken) {
    AnimatorController c = testController();
    c.transitions = {
        makeTransition("Idle", "Gone", {AnimCondition::trigger("Fire")}),
        makeTransition("Idle", "Loop", {AnimCondition::intEquals("Fire", 1)}),
        makeTransition("Idle", "Next", {}),
    };
    const std::vector<std::string> expected{
        "transition \"Idle\" -> \"Gone\": no state \"Gone\"",
        "transition \"Idle\" -> \"Loop\": parameter \"Fire\" is trigger, not int",
        "transition \"Idle\" -> \"Next\": needs a condition or an exit time",
    };
    EXPECT_EQ(c.problems(), expected);

    CapturingSink log;
    // Handing the controller to an Animator is enough to log its problems, before any step, so the
    // sink is set up first.
    use(c);
    EXPECT_TRUE(log.contains(LogLevel::Error, "Animator controller \"Test\": " + expected[0]));
    animator->setTrigger("Fire");
    run(0.5f);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

// The ready-made controllers -------------------------------------------------------------------

TEST_F(AnimatorTest, AnimStateIntegerPicksTheSoldiersState) {
    use(soldierAnimatorController());
    EXPECT_EQ(animator->currentStateName(), "Idle");
    EXPECT_TRUE(animator->controller().problems().empty());
    // Each row starts from the state the row before left, so the order matters: it covers Attack
    // back to Idle, a jump from Idle straight to Run, and slowing from Run to Walk.
    const struct {
        int animState;
        const char* state;
    } cases[] = {{1, "Walk"}, {2, "Run"}, {3, "Attack"}, {0, "Idle"}, {2, "Run"}, {1, "Walk"}};
    for (const auto& c : cases) {
        animator->setInteger("AnimState", c.animState);
        world.step(Frame);
        EXPECT_EQ(animator->currentStateName(), c.state) << "AnimState " << c.animState;
    }
}

TEST_F(AnimatorTest, ReloadPlaysOutThenFollowsAnimState) {
    use(soldierAnimatorController());
    animator->setInteger("AnimState", 1);
    world.step(Frame);
    animator->setTrigger("Reload");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Reload");
    // Changed while Reload plays, the integer does not cut it short. It counts once Reload ends,
    // so the soldier comes out in Run and not in the Walk he left.
    animator->setInteger("AnimState", 2);
    run(1.5f);
    EXPECT_EQ(animator->currentStateName(), "Reload");
    run(0.6f);
    EXPECT_EQ(animator->currentStateName(), "Run");
}

TEST_F(AnimatorTest, DeathIsReachedFromAnyStateAndNeverLeft) {
    // Both controllers are tried under both drives, four runs in all. Each goes to Run first, so
    // that Death is entered from a state other than the starting one.
    for (AnimDrive drive : {AnimDrive::StateInteger, AnimDrive::Triggers}) {
        for (const AnimatorController& c :
             {soldierAnimatorController(drive), animalAnimatorController(drive)}) {
            use(c);
            EXPECT_TRUE(c.problems().empty()) << c.name;
            if (drive == AnimDrive::Triggers)
                animator->setTrigger("Run");
            else
                animator->setInteger("AnimState", 2);
            world.step(Frame);
            ASSERT_EQ(animator->currentStateName(), "Run") << c.name;

            // What a killing shot does: AnimState 1 and the trigger, in the same frame.
            animator->setInteger("AnimState", 1);
            animator->setTrigger("Death");
            world.step(Frame);
            EXPECT_EQ(animator->currentStateName(), "Death") << c.name;
            for (const char* t : {"Idle", "Walk", "Attack", "Death"})
                animator->setTrigger(t);
            animator->setInteger("AnimState", 0);
            run(3.0f);
            EXPECT_EQ(animator->currentStateName(), "Death") << c.name;
            EXPECT_GT(animator->normalizedTime(), 1.0f) << "a finished state keeps counting";
        }
    }
}

TEST_F(AnimatorTest, TriggerDriveUsesUpTriggersThatNameTheCurrentState) {
    use(soldierAnimatorController(AnimDrive::Triggers));
    animator->setTrigger("Walk");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Walk");
    // A trigger left set would wait and pull the character back to Walk after it had moved on, so
    // it has to be used up though the state does not change.
    animator->setTrigger("Walk"); // already walking
    world.step(Frame);
    EXPECT_FALSE(animator->isTriggerSet("Walk"));
    animator->setTrigger("Attack1");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Attack");
    animator->setTrigger("Idle");
    world.step(Frame);
    EXPECT_EQ(animator->currentStateName(), "Idle");
}

} // namespace
