// Start-up as a player meets it: the executable is started and runs until it has drawn its
// first frame of the main menu, the first frame that takes input, then quits. The caches it
// reads (nav meshes in the data folder, the system's file and shader caches) are warm: one
// launch before timing fills them. BM_LaunchToMenu times the whole run, quitting included;
// BM_LaunchToMenuShown times what a player waits for: from the launch until the game says, on
// a pipe, that the menu's first frame is on screen (the benchmark's clock, not the game's).
// RIDGELINE_EXECUTABLE in the environment runs another build (to compare two builds).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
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

const char* executable() {
    const char* chosen = std::getenv("RIDGELINE_EXECUTABLE");
    return chosen && *chosen ? chosen : RIDGELINE_EXECUTABLE;
}

using Clock = std::chrono::steady_clock;

// What the game is asked to print when the menu's first frame is on screen.
constexpr const char* MenuShownLine = "main menu shown";

struct Launch {
    int exitCode = -1;       // -1 when it could not run
    Clock::duration shown{}; // until the menu's first frame was announced (zero: never)
    Clock::duration whole{}; // until the process had exited
};

// Reads the child's standard output to its end; when the marker line arrives, notes the time.
void watchForMarker(int fd, Clock::time_point started, Launch& launch) {
    const std::string marker = std::string(MenuShownLine) + "\n";
    std::string seen;
    char buffer[4096];
    for (ssize_t got; (got = ::read(fd, buffer, sizeof buffer)) > 0;) {
        seen.append(buffer, static_cast<size_t>(got));
        if (launch.shown == Clock::duration{} && seen.find(marker) != std::string::npos)
            launch.shown = Clock::now() - started;
    }
}

// Runs the executable with `arguments`, its standard output read for the marker.
Launch launch(const std::vector<std::string>& arguments) {
    Launch result;
    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(executable()));
    for (const std::string& a : arguments)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    int out[2];
    if (::pipe(out) != 0) return result;
    posix_spawn_file_actions_t actions; // the game's log would swamp the report
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, out[0]);
    posix_spawn_file_actions_addclose(&actions, out[1]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    const Clock::time_point started = Clock::now();
    pid_t child = 0;
    const int failed = posix_spawn(&child, executable(), &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    ::close(out[1]);
    if (!failed) watchForMarker(out[0], started, result);
    ::close(out[0]);
    if (failed) return result;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status)) return result;
    result.whole = Clock::now() - started;
    result.exitCode = WEXITSTATUS(status);
    return result;
}

double seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Times launches by hand: each iteration counts the time `measured` picks from the launch; the
// other figure is reported beside it as a counter.
void timeLaunches(benchmark::State& state, const std::vector<std::string>& arguments,
                  Clock::duration Launch::*measured) {
    if (!std::getenv("DISPLAY")) {
        state.SkipWithError("no display: run under xvfb-run");
        return;
    }
    if (launch(arguments).exitCode != 0) { // warms the caches
        state.SkipWithError("the game did not start");
        return;
    }
    double shown = 0, whole = 0;
    for (auto _ : state) {
        const Launch run = launch(arguments);
        if (run.exitCode != 0 || (measured == &Launch::shown && run.shown == Clock::duration{})) {
            state.SkipWithError("the game failed to start or never showed the menu");
            break;
        }
        state.SetIterationTime(seconds(run.*measured));
        shown += seconds(run.shown);
        whole += seconds(run.whole);
    }
    const double runs = static_cast<double>(state.iterations());
    if (runs > 0 && measured == &Launch::shown) state.counters["whole_run_ms"] = whole / runs * 1e3;
    if (runs > 0 && measured == &Launch::whole && shown > 0)
        state.counters["menu_shown_ms"] = shown / runs * 1e3;
}

std::vector<std::string> menuLaunch(const std::string& data) {
    return {"--data-dir", data, "--scene", "FPS_Menu", "--frames", "1"};
}

// Straight into the main menu: the window, the renderer, the game's data and the menu scene.
void BM_LaunchToMenu(benchmark::State& state) {
    timeLaunches(state, menuLaunch(scratchData().string()), &Launch::whole);
    std::filesystem::remove_all(scratchData());
}

// The same launch, timed until the menu's first frame is on screen.
void BM_LaunchToMenuShown(benchmark::State& state) {
    std::vector<std::string> arguments = menuLaunch(scratchData().string());
    arguments.insert(arguments.end(), {"--announce-menu-shown", MenuShownLine});
    timeLaunches(state, arguments, &Launch::shown);
    std::filesystem::remove_all(scratchData());
}

// Headless, for comparison: everything but the window and the renderer.
void BM_HeadlessLaunchToMenu(benchmark::State& state) {
    const std::string data = scratchData().string();
    timeLaunches(state, {"--headless", "--data-dir", data, "--scene", "FPS_Menu"}, &Launch::whole);
    std::filesystem::remove_all(scratchData());
}

} // namespace

BENCHMARK(BM_LaunchToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_LaunchToMenuShown)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);
BENCHMARK(BM_HeadlessLaunchToMenu)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(2.0);

BENCHMARK_MAIN();
