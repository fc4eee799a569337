// Where the log and the screenshots go: the desktop's folders from the environment, the
// pictures folder named in user-dirs.dirs, and the home fallbacks.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "engine/platform/DataFolder.h"
#include "testkit/TempFolder.h"

using namespace rl;
namespace fs = std::filesystem;

namespace {

// Gives each test an environment of its own: the four variables are saved and cleared, and HOME
// points to a temporary folder. They belong to the whole process, so the destructor has to put
// them back or later tests would see the changes.
struct DesktopFolders : ::testing::Test {
    static constexpr const char* Names[] = {"HOME", "XDG_STATE_HOME", "XDG_PICTURES_DIR",
                                            "XDG_CONFIG_HOME"};
    // nullopt means the variable was not set, which differs from being set to an empty text.
    std::vector<std::pair<const char*, std::optional<std::string>>> saved;
    test::TempFolder home;

    DesktopFolders() {
        for (const char* name : Names) {
            const char* value = std::getenv(name);
            // Copied before the variable is cleared, since the pointer from getenv may not outlast
            // that.
            saved.emplace_back(name, value ? std::optional<std::string>(value) : std::nullopt);
            ::unsetenv(name);
        }
        ::setenv("HOME", home.path().c_str(), 1);
    }
    ~DesktopFolders() override {
        for (const auto& [name, value] : saved)
            value ? ::setenv(name, value->c_str(), 1) : ::unsetenv(name);
    }
    void userDirs(const fs::path& config, const std::string& text) {
        fs::create_directories(config);
        // Replaces an earlier file; the unnamed stream closes at the end of the statement, so the
        // text is on disk before it is read.
        std::ofstream(config / "user-dirs.dirs") << text;
    }
};

TEST_F(DesktopFolders, TheLogGoesToTheStateHomeWhenItIsAbsolute) {
    EXPECT_EQ(DataFolder::logFolder(), home.path() / ".local/state/ridgeline");
    ::setenv("XDG_STATE_HOME", "relative/state", 1);
    // A relative path counts as not set, so the home fallback stays.
    EXPECT_EQ(DataFolder::logFolder(), home.path() / ".local/state/ridgeline");
    ::setenv("XDG_STATE_HOME", "/var/tmp/st", 1);
    EXPECT_EQ(DataFolder::logFolder(), fs::path("/var/tmp/st/ridgeline"));
}

TEST_F(DesktopFolders, PicturesComeFromTheEnvironmentThenUserDirsThenHome) {
    EXPECT_EQ(DataFolder::picturesFolder(), home.path() / "Pictures");

    userDirs(home.path() / ".config", "# written by xdg-user-dirs-update\n"
                                      "XDG_DESKTOP_DIR=\"$HOME/Desktop\"\n"
                                      "XDG_PICTURES_DIR=\"$HOME/Bilder\"\n");
    // $HOME is filled in, and the comment and the desktop entry are passed over.
    EXPECT_EQ(DataFolder::picturesFolder(), home.path() / "Bilder");

    // XDG_CONFIG_HOME moves user-dirs.dirs; an absolute entry is taken as it is.
    userDirs(home.path() / "conf", "XDG_PICTURES_DIR=\"/srv/shots\"\n");
    ::setenv("XDG_CONFIG_HOME", (home.path() / "conf").c_str(), 1);
    // The file under .config still names Bilder but is no longer consulted.
    EXPECT_EQ(DataFolder::picturesFolder(), fs::path("/srv/shots"));

    ::setenv("XDG_PICTURES_DIR", "/data/pictures", 1);
    EXPECT_EQ(DataFolder::picturesFolder(), fs::path("/data/pictures"));
    ::setenv("XDG_PICTURES_DIR", "pictures", 1); // relative: ignored
    // Falls back to user-dirs.dirs, not straight to the home's Pictures.
    EXPECT_EQ(DataFolder::picturesFolder(), fs::path("/srv/shots"));
}

} // namespace
