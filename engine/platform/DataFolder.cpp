#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace rl {
namespace fs = std::filesystem;

namespace {

std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

fs::path homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

std::optional<fs::path>& currentFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

} // namespace

fs::path DataFolder::choose(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (std::string dir = environment("RIDGELINE_DATA_DIR"); !dir.empty()) return dir;
    // Relative XDG paths are invalid and must be ignored.
    if (fs::path xdg = environment("XDG_DATA_HOME"); xdg.is_absolute()) return xdg / "ridgeline";
    return homeFolder() / ".local" / "share" / "ridgeline";
}

fs::path DataFolder::resolve(const std::string& overrideDir, std::string* error) {
    const fs::path folder = choose(overrideDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec || !fs::is_directory(folder, ec)) {
        const std::string problem =
            "Could not make the data folder " + folder.string() + (ec ? ": " + ec.message() : "");
        Log::error(problem);
        if (error) *error = problem;
        return {};
    }
    return folder;
}

void DataFolder::setCurrent(const fs::path& folder) {
    currentFolder() = folder;
}

const fs::path& DataFolder::current() {
    if (!currentFolder()) currentFolder() = resolve();
    return *currentFolder();
}

fs::path DataFolder::inside(const std::string& name) {
    const fs::path& folder = current();
    return folder.empty() ? fs::path() : folder / name;
}

} // namespace rl
