#pragma once
// Runs the ridgeline executable and collects its standard output and exit code.
#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace rl::test {

struct GameRun {
    int exitCode = -1;
    std::vector<nlohmann::json> lines; // stdout, one JSON object per line
    std::string output;
};

inline GameRun runGame(const std::string& arguments) {
    GameRun run;
    const std::string command = std::string(RIDGELINE_EXE) + " " + arguments + " 2>/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe)) run.output += buffer.data();
    const int status = pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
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
