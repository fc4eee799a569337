// Single instances and once-only warnings belong to one world: a world nested in another sees
// neither the outer one's objects nor its reported names.
#include <gtest/gtest.h>

#include "StateFixture.h"
#include "engine/core/Log.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/ReportMissing.h"
#include "state/SceneObjectsContainer.h"

using namespace rl;

namespace {

struct WorldInstanceTest : test::StateFixture {
    template <class T> static T* make(World& w, bool active = true) {
        return w.createObject("Instance", nullptr, active)->template addComponent<T>();
    }
    // The instance of T in the outer world, none in a nested one until it makes its own, and
    // the outer one's again once the nested world is gone.
    template <class T> void checkPerWorld() {
        T* outer = make<T>(world);
        ASSERT_EQ(T::Instance(), outer);
        {
            World nested;
            EXPECT_EQ(T::Instance(), nullptr) << "the outer world's is not the nested one's";
            T* own = make<T>(nested);
            EXPECT_EQ(T::Instance(), own);
        }
        EXPECT_EQ(T::Instance(), outer);
    }
};

TEST_F(WorldInstanceTest, EachWorldHasItsOwnSingleInstances) {
    {
        SCOPED_TRACE("GameStateHandler");
        checkPerWorld<GameStateHandler>();
    }
    {
        SCOPED_TRACE("SceneObjectsContainer");
        checkPerWorld<SceneObjectsContainer>();
    }
    {
        SCOPED_TRACE("GameData");
        checkPerWorld<GameData>();
    }
}

TEST_F(WorldInstanceTest, AContainerNotYetActiveIsFoundAndNothingIsMadeWithoutOne) {
    EXPECT_EQ(SceneObjectsContainer::Instance(), nullptr);
    EXPECT_EQ(GameData::Instance(), nullptr);
    EXPECT_EQ(world.objectCount(), 0u);
    SceneObjectsContainer* waiting = make<SceneObjectsContainer>(world, false);
    EXPECT_EQ(SceneObjectsContainer::Instance(), waiting);
}

TEST_F(WorldInstanceTest, AMissingReferenceIsReportedOncePerWorld) {
    CapturingSink log;
    reportMissing("Compass");
    reportMissing("Compass");
    reportMissing("Map");
    {
        World nested;
        reportMissing("Compass");
    }
    reportMissing("Compass");
    EXPECT_EQ(log.count("Compass is missing"), 2) << "once here, once in the nested world";
    EXPECT_EQ(log.count("Map is missing"), 1);
    EXPECT_TRUE(log.contains(LogLevel::Warning, "Map is missing"));
}

} // namespace
