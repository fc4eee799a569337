// Start-up as a player meets it: the executable is started and runs until it has drawn its
// first frame of the main menu, the first frame that takes input, then quits. The caches it
// reads (nav meshes in the data folder, the system's file and shader caches) are warm: one
// launch before timing fills them. The time includes the quitting, a few milliseconds.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

std::filesystem::path scratchData() {
    return std::filesystem::temp_directory_path() /
           ("ridgeline-bench-startup-" + std::to_string(::getpid()));
}

// Runs the executable with `arguments`; its exit code, or -1 when it could not run.
int launch(const std::vector<std::string>& arguments) {
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(RIDGELINE_EXECUTABLE));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet; // the game's log would swamp the report
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int failed =
        posix_spawn(&child, RIDGELINE_EXECUTABLE, &quiet, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&quiet);
    if (failed) return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

void timeLaunches(benchmark::State& state, const std::vector<std::string>& arguments) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (launch(arguments) != 0) { // warms the caches
        state.SkipWithError("the game did not start");
        return;
    }
    for (auto _ : state)
        if (launch(arguments) != 0) state.SkipWithError("the game failed to start");
}

// Straight into the main menu: the window, the renderer, the game's data and the menu scene.
void BM_LaunchToMenu(benchmark::State& state) {
    const std::string data = scratchData().string();
    timeLaunches(state, {"--data-dir", data, "--scene", "FPS_Menu", "--frames", "1"});
    std::filesystem::remove_all(scratchData());
}

// Headless, for comparison: everything but the window and the renderer.
void BM_HeadlessLaunchToMenu(benchmark::State& state) {
    const std::string data = scratchData().string();
    timeLaunches(state, {"--headless", "--data-dir", data, "--scene", "FPS_Menu"});
    std::filesystem::remove_all(scratchData());
}

} // namespace

BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
BENCHMARK(BM_HeadlessLaunchToMenu)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

BENCHMARK_MAIN();
