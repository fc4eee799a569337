/*
 * Chooses the data folder and installs the matching settings store: SQLite when the folder
 * resolves, memory otherwise.
 */
#include "engine/platform/SavedProgress.h"

#include <memory>

#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"

namespace rl {

std::string openDataFolder(const std::string& overrideDir) {
    std::string error;
    const auto folder = DataFolder::resolve(overrideDir, &error);
    DataFolder::setCurrent(folder);
    if (folder.empty()) {
        Log::error("Without a data folder progress cannot be saved; it is kept until the game "
                   "quits");
        // The false makes canSave() report false, so a screen can say so; settings still work
        // until the game quits.
        Settings::use(std::make_unique<MemorySettingsStore>(false));
        return error;
    }
    Settings::use(std::make_unique<SqliteSettingsStore>(folder));
    return {};
}

} // namespace rl
