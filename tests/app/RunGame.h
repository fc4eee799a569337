#pragma once
// Runs the ridgeline executable and collects its standard output, standard error and exit
// code. A game that overruns its time limit is killed, so a hung game fails its test with
// what it printed instead of holding the whole run until CTest's own limit.
#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <poll.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rl::test {

struct GameRun {
    int exitCode = -1;
    bool timedOut = false;
    std::vector<nlohmann::json> lines; // stdout, one JSON object per line
    std::string output;                // stdout
    std::string errors;                // stderr: the game's log

    // For a failure message: how the game ended, what it printed, and the end of its log.
    std::string report() const {
        constexpr size_t LogTail = 6000;
        std::string out = timedOut ? "the game overran its time limit and was killed\n"
                                   : "exit code " + std::to_string(exitCode) + "\n";
        out += "--- standard output ---\n" + output + "--- standard error ---\n";
        out += errors.size() > LogTail ? "..." + errors.substr(errors.size() - LogTail) : errors;
        return out;
    }
};

namespace detail {

// Reads both pipes until the game closes them or the deadline passes.
inline bool drain(int outFd, int errFd, GameRun& run,
                  std::chrono::steady_clock::time_point deadline) {
    std::array<pollfd, 2> fds{pollfd{outFd, POLLIN, 0}, pollfd{errFd, POLLIN, 0}};
    std::array<std::string*, 2> sinks{&run.output, &run.errors};
    std::array<char, 4096> buffer{};
    int open = 2;
    while (open > 0) {
        const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        if (left.count() <= 0) return false;
        if (poll(fds.data(), fds.size(), static_cast<int>(left.count())) < 0) return false;
        for (size_t i = 0; i < fds.size(); ++i) {
            if (fds[i].fd < 0 || !(fds[i].revents & (POLLIN | POLLHUP | POLLERR))) continue;
            const ssize_t n = read(fds[i].fd, buffer.data(), buffer.size());
            if (n > 0) {
                sinks[i]->append(buffer.data(), static_cast<size_t>(n));
            } else {
                close(fds[i].fd);
                fds[i].fd = -1;
                --open;
            }
        }
    }
    return true;
}

} // namespace detail

// `arguments` are split as a shell splits them. The default limit sits under CTest's.
inline GameRun runGame(const std::string& arguments,
                       std::chrono::seconds limit = std::chrono::seconds(240)) {
    GameRun run;
    int out[2], err[2];
    if (pipe(out) != 0 || pipe(err) != 0) return run;
    const std::string command = "exec " + std::string(RIDGELINE_EXE) + " " + arguments;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(out[1], STDOUT_FILENO);
        dup2(err[1], STDERR_FILENO);
        for (int fd : {out[0], out[1], err[0], err[1]})
            close(fd);
        execl("/bin/sh", "sh", "-c", command.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(out[1]);
    close(err[1]);
    if (pid < 0) {
        close(out[0]);
        close(err[0]);
        return run;
    }
    const bool finished =
        detail::drain(out[0], err[0], run, std::chrono::steady_clock::now() + limit);
    if (!finished) {
        run.timedOut = true;
        kill(pid, SIGKILL);
        close(out[0]);
        close(err[0]);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = !run.timedOut && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::istringstream in(run.output);
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) run.lines.push_back(nlohmann::json::parse(line, nullptr, false));
    return run;
}

// A scratch folder for one test: saved progress and scenario files.
struct ScratchFolder {
    std::filesystem::path path;
    explicit ScratchFolder(const std::string& name)
        : path(std::filesystem::temp_directory_path() /
               ("ridgeline-" + name + "-" + std::to_string(::getpid()))) {
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path);
    }
    ~ScratchFolder() { std::filesystem::remove_all(path); }
    std::string write(const std::string& file, const std::string& text) const {
        std::ofstream(path / file) << text;
        return (path / file).string();
    }
    std::string dataDir() const { return (path / "data").string(); }
};

} // namespace rl::test
