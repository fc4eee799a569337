#pragma once
// A world with a fresh in-memory settings store and the shared state at its start values.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "state/GlobalConstant.h"

namespace rl::test {

struct StateFixture : ::testing::Test {
    StateFixture() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
    }
    ~StateFixture() override { Settings::use(nullptr); }
    World world;
};

} // namespace rl::test
