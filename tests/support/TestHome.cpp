// Linked into every test program: the game's saved progress, log and screenshots go to the
// desktop's folders, and a test run keeps them in the build folder, never in the real home. Set
// before main, so every fixture and every game a test starts sees them.
#include <cstdlib>
#include <string>

namespace {

const bool testHomeSet = [] {
    const std::string home = RIDGELINE_TEST_HOME;
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (home + "/state").c_str(), 1);
    ::setenv("XDG_PICTURES_DIR", (home + "/pictures").c_str(), 1);
    return true;
}();

} // namespace
