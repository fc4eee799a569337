#pragma once
// The process's settings store: the SQLite file in the data folder when the game runs, an
// in-memory store in tests (and until the app chooses one).
#include <memory>

#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/SettingsStore.h"

namespace rl {

class Settings {
public:
    static SettingsStore& store() {
        auto& s = slot();
        if (!s) s = std::make_unique<MemorySettingsStore>();
        return *s;
    }
    static void use(std::unique_ptr<SettingsStore> store) { slot() = std::move(store); }

private:
    static std::unique_ptr<SettingsStore>& slot() {
        static std::unique_ptr<SettingsStore> s;
        return s;
    }
};

} // namespace rl
