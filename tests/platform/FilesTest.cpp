/*
 * Checks reading, writing and removing files by name inside one data folder, and how that folder
 * is chosen from an override, environment variables and the home directory. The fixture gives each
 * test its own temporary folder, a Files object rooted one level below it and a sink for log
 * lines, so a test can compare return values, the disk and the log. The folder tests change the
 * environment of the whole process through a guard object that puts the old values back when its
 * scope ends.
 */
#include "engine/platform/Files.h"
#include "engine/core/Log.h"
#include "engine/platform/DataFolder.h"
#include "testkit/TempFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>

namespace rl {
namespace {

namespace fs = std::filesystem;

// Lists everything below the folder, subfolders included, as paths relative to it. Directory
// iteration has no fixed order, so the sort is what lets callers compare whole lists.
std::vector<std::string> namesIn(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        names.push_back(fs::relative(entry.path(), folder).string());
    std::sort(names.begin(), names.end());
    return names;
}

class FilesInFolder : public ::testing::Test {
protected:
    // One level below the temporary folder, so a test can put a file beside the data folder and
    // see whether a parent step reaches it.
    fs::path dataDir() const { return temp.path() / "data"; }

    // Declared first because the initializer of files uses its path; it is also destroyed after
    // files.
    test::TempFolder temp;
    Files files{temp.path() / "data"};
    CapturingSink log;
};

TEST_F(FilesInFolder, WritesReadsAndDeletesTextAndBytes) {
    // Zero bytes, line ends and bytes above 0x7f would expose newline translation or handling as a
    // C string.
    const std::vector<std::uint8_t> bytes = {0x00, 0xff, 0x0a, 0x0d, 0x80, 0x00};
    ASSERT_TRUE(files.writeText("notes.txt", "first\nsecond"));
    ASSERT_TRUE(files.writeBytes("cache/deep/a..b.bin", bytes)); // ".." inside a name is fine
    // Leading dots are part of this name, not a parent step. The empty text later shows that an
    // empty file reads as an empty string, not as nullopt.
    ASSERT_TRUE(files.writeText("..hidden", ""));

    EXPECT_EQ(files.readText("notes.txt"), "first\nsecond");
    EXPECT_EQ(files.readBytes("cache/deep/a..b.bin"), bytes);
    EXPECT_EQ(files.readText("..hidden"), "");
    EXPECT_TRUE(files.exists("cache/deep/a..b.bin"));

    EXPECT_TRUE(files.remove("notes.txt"));
    EXPECT_FALSE(files.exists("notes.txt"));
    EXPECT_EQ(files.readText("notes.txt"), std::nullopt);
    // A missing file makes remove return false, but it is no error: the log must still be empty
    // afterwards.
    EXPECT_FALSE(files.remove("notes.txt"));
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(FilesInFolder, RefusesAbsoluteNamesAndParentSteps) {
    fs::create_directories(dataDir());
    std::ofstream(temp.path() / "outside.txt") << "keep";
    // This path lies inside the data folder and is refused all the same: the form of the name
    // decides, not where it leads.
    const std::string absolute = (dataDir() / "abs.txt").string();
    const std::string names[] = {
        "../outside.txt", "sub/../../outside.txt", "..", "a/..", absolute, "", "/outside.txt"};
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        log.clear();
        EXPECT_FALSE(files.writeText(name, "overwritten"));
        EXPECT_FALSE(files.exists(name));
        EXPECT_EQ(files.readText(name), std::nullopt);
        EXPECT_FALSE(files.remove(name));
        const std::string refusal = "Refused file name '" + name +
                                    "': it must be relative to the data folder and must not "
                                    "contain '..'";
        // Four lines, one each from writeText, exists, readText and remove; the clear at the top
        // of the loop keeps the counts of different names apart.
        EXPECT_EQ(log.count(refusal), 4);
    }
    EXPECT_EQ(files.readText("../outside.txt"), std::nullopt);
    std::ifstream kept(temp.path() / "outside.txt");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep");
    // A refused write must not leave so much as a subfolder behind, such as the sub in the second
    // name.
    EXPECT_TRUE(namesIn(dataDir()).empty());
}

TEST_F(FilesInFolder, WriteReplacesTheFileInsteadOfRewritingItInPlace) {
    ASSERT_TRUE(files.writeText("save.json", "old"));
    // A second name for the old file: an in-place rewrite would change it too.
    fs::create_hard_link(dataDir() / "save.json", dataDir() / "old-link");

    ASSERT_TRUE(files.writeText("save.json", "new and longer"));
    EXPECT_EQ(files.readText("save.json"), "new and longer");
    EXPECT_EQ(files.readText("old-link"), "old");
    // Exactly two names: whatever the write used on the way must be gone.
    EXPECT_EQ(namesIn(dataDir()), (std::vector<std::string>{"old-link", "save.json"}));
}

TEST_F(FilesInFolder, FailedWriteIsLoggedAndLeavesNoTemporary) {
    // A folder already has the target name, so no file can take its place.
    fs::create_directories(dataDir() / "taken");
    EXPECT_FALSE(files.writeText("taken", "x"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_TRUE(
        log.lines[0].second.starts_with("Could not write " + (dataDir() / "taken").string()));
    EXPECT_EQ(namesIn(dataDir()), std::vector<std::string>{"taken"});
}

// ---- Data folder -----------------------------------------------------------------------

class ScopedEnv {
public:
    // Sets the variable for the life of the object. An empty value unsets it instead, so a table
    // row can write "not set" as an empty string.
    ScopedEnv(const char* name, const std::string& value) : name_(name) {
        // Copied into a string, because the setenv or unsetenv below can invalidate the pointer
        // getenv returned.
        if (const char* old = std::getenv(name)) old_ = old;
        if (value.empty())
            ::unsetenv(name);
        else
            ::setenv(name, value.c_str(), 1);
    }
    ~ScopedEnv() {
        if (old_)
            ::setenv(name_, old_->c_str(), 1);
        else
            ::unsetenv(name_);
    }
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    // Without a value when the variable did not exist, which the destructor must tell apart from
    // one that was set to an empty text.
    std::optional<std::string> old_;
};

struct FolderCase {
    const char* overrideDir;
    const char* ridgelineEnv;
    const char* xdg;
    const char* expected;
};

TEST(DataFolder, PicksTheFirstSourceThatIsSet) {
    // The rows go down the order of precedence. A relative XDG_DATA_HOME counts as not set, so the
    // fourth row falls through to the folder below HOME just as the fifth does.
    const FolderCase cases[] = {
        {"/o", "/r", "/x", "/o"},
        {"", "/r", "/x", "/r"},
        {"", "", "/x", "/x/ridgeline"},
        {"", "", "relative/xdg", "/h/.local/share/ridgeline"},
        {"", "", "", "/h/.local/share/ridgeline"},
    };
    // Fixed, so the expected fallback does not depend on who runs the test.
    ScopedEnv home("HOME", "/h");
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.expected);
        ScopedEnv ridgeline("RIDGELINE_DATA_DIR", c.ridgelineEnv);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        EXPECT_EQ(DataFolder::choose(c.overrideDir), fs::path(c.expected));
    }
}

TEST(DataFolder, ResolveCreatesTheFolderAndCurrentKeepsWhatTheAppSet) {
    test::TempFolder temp;
    ScopedEnv xdg("XDG_DATA_HOME", temp.path().string());
    // Unset because it outranks XDG_DATA_HOME; a value from the caller's shell would decide the
    // result.
    ScopedEnv ridgeline("RIDGELINE_DATA_DIR", "");
    const fs::path folder = DataFolder::resolve();
    EXPECT_EQ(folder, temp.path() / "ridgeline");
    EXPECT_TRUE(fs::is_directory(folder));

    DataFolder::setCurrent(folder);
    EXPECT_EQ(DataFolder::current(), folder);
    ASSERT_TRUE(Files::inDataFolder().writeText("x.txt", "y"));
    EXPECT_TRUE(fs::exists(folder / "x.txt"));
}

} // namespace
} // namespace rl
