/*
 * Exercises the services a world holds and the notion of a current world. A service is installed
 * under an interface and found through it, and a later install takes the place of the earlier one;
 * a local is a plain type made on first request. The world owns both kinds, so they end with it.
 * The last test follows which world is current while worlds are nested and destroyed out of order.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/core/ViewDistance.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

// An interface a lower layer would own, and two implementations a game might install.
class Greeter {
public:
    // Deleting an implementation through this interface is only defined with a virtual destructor,
    // and the ownership test depends on ~Watched running.
    virtual ~Greeter() = default;
    virtual std::string greet() const = 0;
};
struct Polite final : Greeter {
    std::string greet() const override { return "good day"; }
};
struct Named final : Greeter {
    explicit Named(std::string n) : name(std::move(n)) {}
    std::string greet() const override { return "hello " + name; }
    std::string name;
};

struct Counter {
    int value = 0;
};

// Tells a flag when it dies, to see who owns it.
struct Watched final : Greeter {
    explicit Watched(bool& dead) : dead_(dead) {}
    ~Watched() override { dead_ = true; }
    std::string greet() const override { return "watched"; }
    bool& dead_;
};

TEST(Services, AnInstalledServiceIsFoundByItsInterfaceAndCanBeReplaced) {
    World world;
    EXPECT_EQ(world.services.find<Greeter>(), nullptr)
        << "nothing installed: the layer does without";
    world.services.install<Greeter, Polite>();
    ASSERT_NE(world.services.find<Greeter>(), nullptr);
    EXPECT_EQ(world.services.find<Greeter>()->greet(), "good day");
    // Replaces Polite without an uninstall first. The argument goes to Named's constructor, and
    // the returned reference is the installed object itself, as the address check shows.
    Named& named = world.services.install<Greeter, Named>("ranger");
    EXPECT_EQ(&named, world.services.find<Greeter>());
    EXPECT_EQ(world.services.find<Greeter>()->greet(), "hello ranger");
    world.services.uninstall<Greeter>();
    EXPECT_EQ(world.services.find<Greeter>(), nullptr);
}

TEST(Services, TheWorldOwnsWhatIsInstalledAndItsLocalState) {
    // Outside the block, because ~Watched writes to it while the world is being destroyed.
    bool dead = false;
    {
        World world;
        world.services.install<Greeter>(std::make_unique<Watched>(dead));
        world.services.local<Counter>().value = 3;
        EXPECT_FALSE(dead);
    }
    EXPECT_TRUE(dead);
}

TEST(Services, LocalStateIsMadeOnFirstUseAndNeverSharedBetweenWorlds) {
    auto first = std::make_unique<World>();
    // Asking this way does not make the local, so it can still be null here.
    EXPECT_EQ(first->services.localIfMade<Counter>(), nullptr);
    first->services.local<Counter>().value = 7;
    EXPECT_EQ(first->services.local<Counter>().value, 7) << "the same one each time";
    ASSERT_NE(first->services.localIfMade<Counter>(), nullptr);
    // The first world is gone before the second exists, so state kept outside the world would show
    // up as a 7 below.
    first.reset();
    World second;
    EXPECT_EQ(second.services.local<Counter>().value, 0) << "a new world starts clean";
}

// A local whose making makes a few dozen others, so the slots move while it is being made.
template <int N> struct Filler { int value = N; };
template <int... N> void makeFillers(World& world, std::integer_sequence<int, N...>) {
    (world.services.local<Filler<N>>(), ...);
}
struct MakesOthers {
    // Runs while the world is still busy making this very local, and reaches that world through
    // World::current().
    MakesOthers() { makeFillers(World::current(), std::make_integer_sequence<int, 40>{}); }
    int value = 11;
};

TEST(Services, ALocalMadeWhileMakingAnotherKeepsItsOwnSlot) {
    World world;
    world.services.local<Counter>().value = 5;
    // A slot address remembered from before the constructor ran would be stale after forty more
    // locals; reading 11 shows the value landed where it is looked up.
    EXPECT_EQ(world.services.local<MakesOthers>().value, 11);
    EXPECT_EQ(world.services.local<Counter>().value, 5);
    EXPECT_EQ(world.services.local<Filler<0>>().value, 0);
    EXPECT_EQ(world.services.local<Filler<39>>().value, 39);
    ASSERT_NE(world.services.localIfMade<MakesOthers>(), nullptr);
    EXPECT_EQ(&world.services.local<MakesOthers>(), world.services.localIfMade<MakesOthers>());
    // A type used both ways keeps a service and a local apart.
    world.services.install<Greeter, Polite>();
    EXPECT_EQ(world.services.localIfMade<Greeter>(), nullptr);
    EXPECT_EQ(world.services.find<Counter>(), nullptr);
}

TEST(Services, WithoutAViewDistanceServiceEverythingLooksNear) {
    World world;
    EXPECT_EQ(viewDistanceOf(world, Vec3(0, 0, 500)), 0.0f);
    struct Fixed final : ViewDistance {
        // Returns a value taken from the point, so the same position gives 0 without the service
        // and 500 with it.
        float apparentDistance(const World&, const Vec3& p) const override { return p.z; }
    };
    world.services.install<ViewDistance, Fixed>();
    EXPECT_EQ(viewDistanceOf(world, Vec3(0, 0, 500)), 500.0f);
}

TEST(WorldCurrent, DestroyingANestedWorldMakesTheOuterOneCurrentAgain) {
    // Holds only if no world from an earlier test is still alive.
    EXPECT_EQ(World::currentOrNull(), nullptr);
    World outer;
    EXPECT_EQ(&World::current(), &outer);
    {
        World inner;
        EXPECT_EQ(&World::current(), &inner);
        // Using the outer world directly must not make it current, nor need it to be.
        outer.createObject("made in the outer world, through it");
    }
    EXPECT_EQ(&World::current(), &outer);
    // Out of order: the older world dies first, the newer stays current.
    auto older = std::make_unique<World>();
    auto newer = std::make_unique<World>();
    older.reset();
    EXPECT_EQ(&World::current(), newer.get());
    newer.reset();
    // The fallback has to skip the older world, which is already gone, and reach the one still
    // alive.
    EXPECT_EQ(&World::current(), &outer);
}

} // namespace
