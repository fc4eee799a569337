/*
 * Drives a NavCrowd over the wall scene in fixed time steps and checks how its agents find paths,
 * walk, stop, warp and make way for each other. Each fixture test starts with an empty crowd of
 * its own, while the baked mesh under it is shared by the whole test program. A test adds agents,
 * gives them destinations and steps the crowd, then reads back position, velocity and remaining
 * distance. The capacity test builds its own crowd instead, as it has to begin with room for only
 * two.
 */
#include "engine/nav/NavCrowd.h"
#include "engine/core/Log.h"
#include "tests/nav/NavScene.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace rl {
namespace {

// Simulated seconds per update: twenty steps make one second.
constexpr float Step = 0.05f;
using test::horizontalDistance;

class NavCrowdTest : public ::testing::Test {
protected:
    // A fatal failure here makes GoogleTest skip the test body, so no test reaches through an
    // empty optional.
    void SetUp() override {
        ASSERT_NE(test::wallMesh(), nullptr);
        crowd.emplace(*test::wallMesh());
    }

    void run(float seconds) {
        // Rounded because the division can land just under a whole number: 0.2 s has to give 4
        // steps, and a plain cast of 3.99 would give 3.
        for (int i = 0; i < static_cast<int>(std::round(seconds / Step)); ++i)
            crowd->update(Step);
    }

    // Optional because a crowd takes its mesh at construction, which SetUp does only after the
    // null check. A test can also emplace a new one halfway.
    std::optional<NavCrowd> crowd;
};

TEST_F(NavCrowdTest, AgentWalksRoundTheWallToItsDestination) {
    // The wall spans z from -6 to 6 between the two points. Measured by its bare corners the way
    // is about 10.3 + 2 + 11.4 = 23.7 m past either end, so a limit of 22 m tells it from the
    // straight line even after one step.
    const Vec3 goal(10.0f, 0.0f, -1.0f);
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 1.0f));
    ASSERT_NE(agent, InvalidNavAgent);
    ASSERT_TRUE(crowd->setDestination(agent, goal));
    EXPECT_TRUE(crowd->hasPath(agent));

    crowd->update(Step);
    float remaining = crowd->remainingDistance(agent);
    EXPECT_GT(remaining, 22.0f); // the way round is longer than the 20 m straight line
    bool arrived = false;
    // Progress is checked once per simulated second. The loop ends on arrival, so an agent that
    // has settled is not asked to get any closer.
    for (int second = 0; second < 30 && !arrived; ++second) {
        run(1.0f);
        const float now = crowd->remainingDistance(agent);
        EXPECT_LT(now, remaining + 0.05f) << "after " << second << " s";
        remaining = now;
        EXPECT_FALSE(test::Wall.containsXZ(crowd->position(agent)));
        arrived = horizontalDistance(crowd->position(agent), goal) < 0.3f;
    }
    EXPECT_TRUE(arrived);
    EXPECT_LT(remaining, 0.3f);
    // Arriving leaves the path in place, so hasPath does not tell whether an agent is still
    // walking.
    EXPECT_TRUE(crowd->hasPath(agent));
}

TEST_F(NavCrowdTest, UnreachableDestinationLeadsToTheNearestReachablePoint) {
    const NavAgentId agent = crowd->addAgent(Vec3(10.0f, 0.0f, 3.0f));
    // Accepted although no path leads there: the island lies on the mesh, but across a 10 m gap.
    // The agent goes to the ground's east edge, near (20, 0, 0).
    ASSERT_TRUE(crowd->setDestination(agent, test::IslandCentre));
    run(15.0f);
    const Vec3 at = crowd->position(agent);
    EXPECT_NEAR(at.x, test::GroundHalfSize, 1.0f);
    EXPECT_NEAR(at.z, 0.0f, 1.0f);
    // Measured to the end of the partial path; the island centre itself is still about 14 m away.
    EXPECT_LT(crowd->remainingDistance(agent), 0.3f);
}

TEST_F(NavCrowdTest, DestinationMustBeNearTheMesh) {
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 0.0f));
    // 7 m past the ground's edge and 3 m short of the island's.
    EXPECT_FALSE(crowd->setDestination(agent, Vec3(27.0f, 0.0f, 0.0f))); // the gap
    EXPECT_FALSE(crowd->setDestination(agent, Vec3(-10.0f, 40.0f, 0.0f)));
    EXPECT_FALSE(crowd->hasPath(agent));
    EXPECT_FALSE(crowd->destination(agent).has_value());
    // Zero here means that there is no path, not that the agent has arrived; hasPath tells the two
    // apart.
    EXPECT_EQ(crowd->remainingDistance(agent), 0.0f);
}

// An agent sent to the same places again, off the mesh among them, gets the answers and
// destinations a fresh agent gets for each (a refused one leaves the last destination).
TEST_F(NavCrowdTest, DestinationsAskedAgainAnswerAsTheFirstTime) {
    const Vec3 near(10.0f, 0.0f, -1.0f), other(-5.0f, 0.0f, 4.0f), gap(27.0f, 0.0f, 0.0f);
    const Vec3 asked[] = {near, near, gap, gap, other, near, gap, near, other, other};
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 1.0f));
    int refused = 0;
    for (std::size_t i = 0; i < std::size(asked); ++i) {
        SCOPED_TRACE(i);
        const auto before = crowd->destination(agent);
        // The fresh agent starts at the same point each round and has been asked nothing before,
        // so its answer serves as the reference.
        const NavAgentId fresh = crowd->addAgent(Vec3(-10.0f, 0.0f, 1.0f));
        const bool taken = crowd->setDestination(fresh, asked[i]);
        ASSERT_EQ(crowd->setDestination(agent, asked[i]), taken);
        EXPECT_EQ(crowd->destination(agent), taken ? crowd->destination(fresh) : before);
        refused += !taken;
        // Taken out before the run, so it never gets in the way of the agent under test.
        crowd->removeAgent(fresh);
        // Four steps between requests, so the repeats come from an agent that is already under
        // way.
        run(0.2f);
    }
    // The gap stands in the list three times. The count shows that refusals really occurred, where
    // the comparisons alone would also pass if both agents accepted everything.
    EXPECT_EQ(refused, 3);
}

TEST_F(NavCrowdTest, AgentOffTheMeshStandsUntilWarpedOnto) {
    const Vec3 offMesh(27.0f, 0.0f, 0.0f);
    // Adding an agent off the mesh still gives a valid id; the agent is kept where it was put.
    const NavAgentId agent = crowd->addAgent(offMesh);
    ASSERT_NE(agent, InvalidNavAgent);
    EXPECT_FALSE(crowd->isOnMesh(agent));
    EXPECT_FALSE(crowd->setDestination(agent, Vec3(0.0f, 0.0f, 10.0f)));

    // Also in the gap, 2 m short of the island. A refused warp has to leave the position exactly
    // as it was.
    EXPECT_FALSE(crowd->warp(agent, Vec3(28.0f, 0.0f, 0.0f)));
    EXPECT_EQ(crowd->position(agent), offMesh);

    const Vec3 ground(-5.0f, 0.0f, 10.0f);
    ASSERT_TRUE(crowd->warp(agent, ground));
    EXPECT_TRUE(crowd->isOnMesh(agent));
    EXPECT_LT(horizontalDistance(crowd->position(agent), ground), 0.05f);
    EXPECT_NEAR(crowd->position(agent).y, ground.y, test::MeshHeightSlack);
    EXPECT_TRUE(crowd->setDestination(agent, Vec3(5.0f, 0.0f, 10.0f)));
    run(1.0f);
    EXPECT_GT(crowd->position(agent).x, ground.x + 1.0f);
}

TEST_F(NavCrowdTest, WarpDropsThePath) {
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 10.0f));
    ASSERT_TRUE(crowd->setDestination(agent, Vec3(10.0f, 0.0f, 10.0f)));
    run(1.0f);
    const Vec3 there(-10.0f, 0.0f, -10.0f);
    ASSERT_TRUE(crowd->warp(agent, there));
    EXPECT_FALSE(crowd->hasPath(agent));
    // Another second of steps shows that nothing of the old route pulls the agent away.
    run(1.0f);
    EXPECT_LT(horizontalDistance(crowd->position(agent), there), 0.05f);
}

TEST_F(NavCrowdTest, StoppedAgentSlowsDownKeepsItsPathAndResumes) {
    const Vec3 goal(10.0f, 0.0f, 12.0f);
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 12.0f));
    ASSERT_TRUE(crowd->setDestination(agent, goal));
    run(2.0f);
    const float before = crowd->remainingDistance(agent);
    crowd->stop(agent);
    EXPECT_TRUE(crowd->isStopped(agent));
    // Two seconds to brake, then one more to show that it stays put.
    run(2.0f);
    EXPECT_LT(glm::length(crowd->velocity(agent)), 0.01f);
    const Vec3 halted = crowd->position(agent);
    run(1.0f);
    EXPECT_LT(glm::distance(crowd->position(agent), halted), 0.01f);
    EXPECT_TRUE(crowd->hasPath(agent));
    const float whileStopped = crowd->remainingDistance(agent);
    // Braking still covers some ground, so the distance shrinks. More than 1 m left shows that the
    // halt came from stop and not from arrival.
    EXPECT_LT(whileStopped, before);
    EXPECT_GT(whileStopped, 1.0f);

    crowd->resume(agent);
    EXPECT_FALSE(crowd->isStopped(agent));
    run(10.0f);
    EXPECT_LT(horizontalDistance(crowd->position(agent), goal), 0.3f);
}

TEST_F(NavCrowdTest, SpeedAndAccelerationLimitTheMotion) {
    const struct {
        float speed;
        float acceleration;
    } cases[] = {{1.5f, 2.0f}, {5.0f, 20.0f}};
    for (const auto& c : cases) {
        const NavAgentId agent = crowd->addAgent(Vec3(-18.0f, 0.0f, -15.0f));
        crowd->setSpeed(agent, c.speed);
        crowd->setAcceleration(agent, c.acceleration);
        // This line passes clear of the wall, which ends at z = -6. It is 36 m long, of which the
        // faster agent covers at most about 15 m before its speed is read, so neither is near
        // enough to slow down for the goal.
        ASSERT_TRUE(crowd->setDestination(agent, Vec3(18.0f, 0.0f, -15.0f)));
        crowd->update(Step);
        // One step may add acceleration times Step: 0.1 m/s in the first case, 1 m/s in the
        // second.
        EXPECT_LE(glm::length(crowd->velocity(agent)), c.acceleration * Step + 1e-3f) << c.speed;
        // Top speed takes 0.75 s and 0.25 s to reach, so both should be cruising by now.
        run(3.0f);
        const float speed = glm::length(crowd->velocity(agent));
        EXPECT_LE(speed, c.speed + 1e-3f);
        EXPECT_GE(speed, 0.9f * c.speed);
        crowd->removeAgent(agent);
    }
}

// Agents on their way steer round the others; one standing still only gives way. Neither walks
// through the other.
TEST_F(NavCrowdTest, AgentsPassEachOtherWithoutWalkingThrough) {
    const struct {
        const char* meeting;
        bool otherWalks;
    } meetings[] = {{"one stands in the way", false}, {"both walk head on", true}};
    for (const auto& m : meetings) {
        SCOPED_TRACE(m.meeting);
        // Replaces the crowd from SetUp or from the previous round, so no earlier agent is left
        // standing on the line.
        crowd.emplace(*test::wallMesh());
        const Vec3 from(-8.0f, 0.0f, 12.0f), to(8.0f, 0.0f, 12.0f);
        const NavAgentId walker = crowd->addAgent(from);
        const NavAgentId other = crowd->addAgent(m.otherWalks ? to : Vec3(0.0f, 0.0f, 12.0f));
        ASSERT_TRUE(crowd->setDestination(walker, to));
        if (m.otherWalks) {
            ASSERT_TRUE(crowd->setDestination(other, from));
        }
        float closest = 1e9f;
        // Ten seconds for a 16 m walk. The distance is taken at every step, since the moment of
        // passing could fall between wider samples.
        for (int i = 0; i < 200; ++i) {
            crowd->update(Step);
            closest = std::min(closest,
                               horizontalDistance(crowd->position(walker), crowd->position(other)));
        }
        EXPECT_GT(closest, 0.6f) << "two 0.4 m agents overlapped";
        EXPECT_LT(horizontalDistance(crowd->position(walker), to), 0.5f);
        const Vec3 otherGoal = m.otherWalks ? from : Vec3(0.0f, 0.0f, 12.0f);
        const float otherTolerance = m.otherWalks ? 0.5f : 1.5f; // given way, not pushed off
        EXPECT_LT(horizontalDistance(crowd->position(other), otherGoal), otherTolerance);
    }
}

TEST_F(NavCrowdTest, RemovedAgentIsUnknown) {
    const NavAgentId first = crowd->addAgent(Vec3(-10.0f, 0.0f, 0.0f));
    crowd->removeAgent(first);
    const NavAgentId second = crowd->addAgent(Vec3(-10.0f, 0.0f, 5.0f));
    EXPECT_NE(second, first); // ids are not reused even when Detour reuses the slot
    EXPECT_FALSE(crowd->contains(first));
    EXPECT_EQ(crowd->agentCount(), 1);

    CapturingSink log;
    EXPECT_FALSE(crowd->setDestination(first, Vec3(0.0f, 0.0f, 10.0f)));
    EXPECT_TRUE(log.contains(LogLevel::Error, "NavCrowd: no agent " + std::to_string(first)));
    EXPECT_LT(horizontalDistance(crowd->position(second), Vec3(-10.0f, 0.0f, 5.0f)), 0.05f);
}

// Ids never handed out are unknown like removed ones, on either side of those in use.
TEST_F(NavCrowdTest, IdsNeverHandedOutAreUnknown) {
    const NavAgentId agent = crowd->addAgent(Vec3(-10.0f, 0.0f, 0.0f));
    ASSERT_NE(agent, InvalidNavAgent);
    // Just past the newest id and far past it are both tried, as well as the invalid id and
    // another negative one.
    for (const NavAgentId id : {InvalidNavAgent, -7, agent + 1, agent + 1000}) {
        CapturingSink log;
        EXPECT_FALSE(crowd->contains(id)) << id;
        EXPECT_EQ(crowd->position(id), Vec3(0.0f)) << id;
        EXPECT_FALSE(crowd->setDestination(id, Vec3(0.0f, 0.0f, 10.0f))) << id;
        EXPECT_TRUE(log.contains(LogLevel::Error, "NavCrowd: no agent " + std::to_string(id)));
    }
    EXPECT_TRUE(crowd->contains(agent));
    EXPECT_EQ(crowd->agentCount(), 1);
}

TEST_F(NavCrowdTest, BadAgentParametersAreRefused) {
    CapturingSink log;
    NavAgentParams flat;
    // The other parameters keep their defaults, so the height alone causes the refusal.
    flat.height = 0.0f;
    EXPECT_EQ(crowd->addAgent(Vec3(-10.0f, 0.0f, 0.0f), flat), InvalidNavAgent);
    EXPECT_EQ(crowd->agentCount(), 0);
    EXPECT_TRUE(log.contains(LogLevel::Error,
                             "NavCrowd: agent sizes, speed and acceleration must be finite and not "
                             "negative, height above zero"));
}

// A full crowd grows; the agents already in it go on as they were.
TEST(NavCrowdCapacity, FullCrowdGrowsAndItsAgentsWalkOn) {
    ASSERT_NE(test::wallMesh(), nullptr);
    // The next two agents fill it, so the first of the later five already forces it to grow.
    NavCrowd crowd(*test::wallMesh(), 2);
    const Vec3 goal(10.0f, 0.0f, 12.0f);
    const NavAgentId walker = crowd.addAgent(Vec3(-10.0f, 0.0f, 12.0f));
    const NavAgentId halted = crowd.addAgent(Vec3(-10.0f, 0.0f, -12.0f));
    ASSERT_TRUE(crowd.setDestination(walker, goal));
    ASSERT_TRUE(crowd.setDestination(halted, Vec3(10.0f, 0.0f, -12.0f)));
    // One second of walking, so that there is real speed and a partly walked path to carry over.
    for (int i = 0; i < 20; ++i)
        crowd.update(Step);
    crowd.stop(halted);
    const Vec3 at = crowd.position(walker);
    const Vec3 moving = crowd.velocity(walker);
    const float remaining = crowd.remainingDistance(walker);
    ASSERT_GT(glm::length(moving), 0.5f);

    std::vector<NavAgentId> joined;
    for (int i = 0; i < 5; ++i) // past 4, so it grows twice
        joined.push_back(crowd.addAgent(Vec3(-15.0f + 3.0f * float(i), 0.0f, 0.0f)));
    EXPECT_EQ(crowd.agentCount(), 7);
    EXPECT_GE(crowd.capacity(), 7);
    // Compared exactly because no update runs between the two readings: growing by itself may not
    // disturb position or velocity.
    EXPECT_EQ(crowd.position(walker), at);
    EXPECT_EQ(crowd.velocity(walker), moving);
    EXPECT_TRUE(crowd.hasPath(walker));
    EXPECT_NEAR(crowd.remainingDistance(walker), remaining, 1e-3f);
    EXPECT_TRUE(crowd.isStopped(halted));

    for (NavAgentId id : joined) {
        ASSERT_NE(id, InvalidNavAgent);
        EXPECT_TRUE(crowd.isOnMesh(id));
        EXPECT_TRUE(crowd.setDestination(id, crowd.position(id) + Vec3(0.0f, 0.0f, 5.0f)));
    }
    for (int i = 0; i < 300; ++i)
        crowd.update(Step);
    EXPECT_LT(horizontalDistance(crowd.position(walker), goal), 0.3f);
    for (NavAgentId id : joined)
        EXPECT_LT(crowd.remainingDistance(id), 0.3f) << id;
    // It was given a destination, so standing still after 15 s shows that the stop outlived the
    // growth.
    EXPECT_LT(glm::length(crowd.velocity(halted)), 0.01f);
}

} // namespace
} // namespace rl
