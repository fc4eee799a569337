/*
 * Exercises a table that gives a component's members names, first directly on an instance and then
 * through the global value registry. One Gauge component has a member of each kind under test, and
 * a single shared table describes it. Registered names hold no instance: they look one up at each
 * read or write, so they can be found before a world exists and go on answering after it is gone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"

using namespace rl;

namespace {

// An enum member travels through Value as well, and a string with the enumerator's name is not
// accepted for it.
enum class Mode { Off = 0, Low = 1, High = 2 };

class Gauge : public Component {
public:
    int count = 0;
    float level = 0.5f;
    bool armed = false;
    std::string label = "gauge";
    Vec3 spot{0, 0, 0};
    Mode mode = Mode::Off;
};

// Built on first use and shared by the tests. The computed entry has a getter and no way to write,
// which makes it read-only.
const FieldTable<Gauge>& gaugeFields() {
    static const FieldTable<Gauge> fields =
        FieldTable<Gauge>()
            .field("count", &Gauge::count)
            .field("level", &Gauge::level)
            .field("armed", &Gauge::armed)
            .field("label", &Gauge::label)
            .field("spot", &Gauge::spot)
            .field("mode", &Gauge::mode)
            .computed("doubled", [](Gauge& g) { return g.count * 2; });
    return fields;
}

TEST(FieldTable, FieldsAreReadAndWrittenByNameAndWrongKindsAreRefused) {
    // One row per writable field: a value that must be stored and one that must be turned away.
    struct Case {
        const char* name;
        Value written;
        Value refused; // a value of another kind
    };
    // The level is written as a double into a float; 0.25 is exact in both, so it compares equal
    // when read back. The refused column includes near misses such as a bool for a float, which
    // must not be converted.
    const Case cases[] = {
        {"count", Value(7), Value("seven")},        {"level", Value(0.25), Value(true)},
        {"armed", Value(true), Value("yes")},       {"label", Value("dial"), Value(3)},
        {"spot", Value(Vec3(1, 2, 3)), Value(1.0)}, {"mode", Value(Mode::High), Value("High")},
    };
    World world;
    Gauge& gauge = *world.createObject("Gauge")->addComponent<Gauge>();
    const FieldTable<Gauge>& fields = gaugeFields();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_TRUE(fields.has(c.name));
        ASSERT_TRUE(fields.set(gauge, c.name, c.written));
        EXPECT_EQ(fields.get(gauge, c.name), c.written);
        // Tried after the good value is in place, so a partial write or a reset to the default
        // would show in the read that follows.
        EXPECT_FALSE(fields.set(gauge, c.name, c.refused));
        EXPECT_EQ(fields.get(gauge, c.name), c.written) << "a refused value changes nothing";
    }
    EXPECT_EQ(gauge.count, 7);
    EXPECT_EQ(gauge.mode, Mode::High);
    // Computed from the 7 that the loop left in count.
    EXPECT_EQ(fields.get(gauge, "doubled"), Value(14));
    EXPECT_FALSE(fields.set(gauge, "doubled", Value(3))) << "computed values are read-only";

    // Names are case-sensitive, and an unknown one gives an empty optional or false.
    EXPECT_FALSE(fields.has("Count"));
    EXPECT_EQ(fields.get(gauge, "Count"), std::nullopt);
    EXPECT_FALSE(fields.set(gauge, "Count", Value(1)));
    // The list comes back in alphabetical order, not in the order of the chained calls, and
    // includes the computed name.
    EXPECT_EQ(fields.names(), (std::vector<std::string>{"armed", "count", "doubled", "label",
                                                        "level", "mode", "spot"}));
}

TEST(FieldTable, RegisteredNamesReachTheFirstActiveComponentOfTheCurrentWorld) {
    gaugeFields().registerAs("Gauge");
    EXPECT_FALSE(values().find("Gauge.nothing")) << "only the table's fields have names";
    // Looked up once, before any world exists, and used through two worlds below to show that it
    // resolves its target on each call.
    const auto count = values().find("Gauge.count");
    ASSERT_TRUE(count);
    {
        World world;
        EXPECT_TRUE(count->get().isNone()) << "no gauge yet";
        EXPECT_FALSE(count->set(Value(1)));

        // Made first and given a different count, so reading 5 would reveal that the inactive
        // state was ignored.
        GameObject* hidden = world.createObject("Hidden");
        hidden->addComponent<Gauge>()->count = 5;
        hidden->setActive(false);
        Gauge* shown = world.createObject("Shown")->addComponent<Gauge>();
        shown->count = 2;
        EXPECT_EQ(count->get(), Value(2));
        ASSERT_TRUE(count->set(Value(9)));
        EXPECT_EQ(shown->count, 9);
        EXPECT_FALSE(values().find("Gauge.doubled")->set) << "read-only names have no setter";
    }
    // The first world ended with the block above, so the handle must not reach the gauge that died
    // with it.
    World next;
    EXPECT_TRUE(count->get().isNone()) << "the next world has no gauge";
}

TEST(FieldTable, RegisteredNamesCanFollowAChosenInstance) {
    World world;
    Gauge* first = world.createObject("First")->addComponent<Gauge>();
    Gauge* chosen = world.createObject("Chosen")->addComponent<Gauge>();
    // The lambda holds its own share of this pointer, so it stays valid after the test returns,
    // while the test can still redirect it.
    auto current = std::make_shared<Gauge*>(chosen); // the registry outlives this test
    gaugeFields().registerAs("ChosenGauge", [current] { return *current; });
    ASSERT_TRUE(values().find("ChosenGauge.label")->set(Value("picked")));
    EXPECT_EQ(chosen->label, "picked");
    EXPECT_EQ(first->label, "gauge");
    *current = nullptr;
    // With no instance chosen, reads give none and writes report failure.
    EXPECT_TRUE(values().find("ChosenGauge.label")->get().isNone());
    EXPECT_FALSE(values().find("ChosenGauge.label")->set(Value("again")));
}

} // namespace
