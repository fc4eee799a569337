#pragma once
// Where saved data lives. The app resolves it once at start and sets it as current; the
// rest of the game asks for the current folder.
#include <filesystem>
#include <string>

namespace rl {

class DataFolder {
public:
    // First of: `overrideDir` (from --data-dir), $RIDGELINE_DATA_DIR,
    // $XDG_DATA_HOME/ridgeline, ~/.local/share/ridgeline. Empty texts count as unset.
    static std::filesystem::path choose(const std::string& overrideDir = {});
    // choose() and create the folder; empty path (logged, and said in `error` when given) when
    // it cannot be made.
    static std::filesystem::path resolve(const std::string& overrideDir = {},
                                         std::string* error = nullptr);

    // An empty folder means there is none: nothing is kept on disk, and nothing goes to the
    // current directory instead.
    static void setCurrent(const std::filesystem::path& folder);
    // The folder set by the app; resolved with no override on first use if none was set.
    static const std::filesystem::path& current();
    // `name` inside the current folder; empty when there is no data folder.
    static std::filesystem::path inside(const std::string& name);

    // Where the log goes: $XDG_STATE_HOME/ridgeline, else ~/.local/state/ridgeline.
    static std::filesystem::path logFolder();
    // Where screenshots go: $XDG_PICTURES_DIR, else the pictures folder named in the desktop's
    // user-dirs.dirs, else ~/Pictures.
    static std::filesystem::path picturesFolder();
};

} // namespace rl
