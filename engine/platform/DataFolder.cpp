/*
 * Picks the folders for saved data, logs and screenshots from the environment, with places under
 * the home folder as fallbacks. choose() only names the data folder, and resolve() also creates
 * it. current() holds one folder for the whole process, either the one given to setCurrent() or
 * the one resolved on first use, and inside() builds its paths on that.
 */
#include "engine/platform/DataFolder.h"

#include "engine/core/Log.h"

#include <cstdlib>
#include <fstream>
#include <optional>
#include <pwd.h>
#include <system_error>
#include <unistd.h>

namespace rl {
namespace fs = std::filesystem;

namespace {

// Gives an unset variable the same empty text as one set to nothing, so callers test once.
std::string environment(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// $HOME wins over the user database; the working directory is the last resort.
fs::path homeFolder() {
    if (std::string home = environment("HOME"); !home.empty()) return home;
    if (const passwd* entry = getpwuid(getuid()); entry && entry->pw_dir) return entry->pw_dir;
    return ".";
}

// An absolute path from the environment, or nothing: relative XDG paths must be ignored.
std::optional<fs::path> absoluteFromEnvironment(const char* name) {
    fs::path value = environment(name);
    if (value.is_absolute()) return value;
    return std::nullopt;
}

// XDG_PICTURES_DIR="$HOME/Pictures" in user-dirs.dirs, with $HOME filled in.
std::optional<fs::path> picturesFromUserDirs() {
    const fs::path config =
        absoluteFromEnvironment("XDG_CONFIG_HOME").value_or(homeFolder() / ".config");
    std::ifstream in(config / "user-dirs.dirs");
    const std::string key = "XDG_PICTURES_DIR=\"";
    for (std::string line; std::getline(in, line);) {
        // The prefix test comes first, so back() is not called on an empty line.
        if (line.rfind(key, 0) != 0 || line.back() != '"') continue;
        std::string value = line.substr(key.size(), line.size() - key.size() - 1);
        // Only the five characters of $HOME are dropped: with the home /home/me, "$HOME/Pictures"
        // becomes "/home/me/Pictures".
        if (value.rfind("$HOME", 0) == 0) value = homeFolder().string() + value.substr(5);
        if (fs::path(value).is_absolute()) return value;
    }
    return std::nullopt;
}

// No value means that no folder has been settled yet; an empty path means it is settled that there
// is none.
std::optional<fs::path>& currentFolder() {
    static std::optional<fs::path> folder;
    return folder;
}

} // namespace

fs::path DataFolder::choose(const std::string& overrideDir) {
    if (!overrideDir.empty()) return overrideDir;
    if (std::string dir = environment("RIDGELINE_DATA_DIR"); !dir.empty()) return dir;
    if (auto xdg = absoluteFromEnvironment("XDG_DATA_HOME")) return *xdg / "ridgeline";
    return homeFolder() / ".local" / "share" / "ridgeline";
}

fs::path DataFolder::resolve(const std::string& overrideDir, std::string* error) {
    const fs::path folder = choose(overrideDir);
    std::error_code ec;
    fs::create_directories(folder, ec);
    // When creating failed, the || stops before is_directory can reset ec, so the message still
    // has the reason.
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
    // A failed resolve() is stored too, as an empty path, so later calls do not try and log again.
    if (!currentFolder()) currentFolder() = resolve();
    return *currentFolder();
}

fs::path DataFolder::inside(const std::string& name) {
    const fs::path& folder = current();
    // Joining a name to an empty folder would give a relative path, which lands in the working
    // directory.
    return folder.empty() ? fs::path() : folder / name;
}

fs::path DataFolder::logFolder() {
    if (auto xdg = absoluteFromEnvironment("XDG_STATE_HOME")) return *xdg / "ridgeline";
    return homeFolder() / ".local" / "state" / "ridgeline";
}

fs::path DataFolder::picturesFolder() {
    if (auto xdg = absoluteFromEnvironment("XDG_PICTURES_DIR")) return *xdg;
    if (auto named = picturesFromUserDirs()) return *named;
    return homeFolder() / "Pictures";
}

} // namespace rl
