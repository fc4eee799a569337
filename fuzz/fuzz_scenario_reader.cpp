// The scenario reader and runner on an empty world: any text runs its steps or stops with an
// error line, every line printed is JSON, and a run is bounded.
#include <sstream>

#include "app/ScenarioRunner.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "fuzz/FuzzCheck.h"

using namespace rl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    registerCoreValues();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    World world;
    std::ostringstream out;
    ScenarioRunner runner(world, out, [](const std::string&) { return std::string(); });
    runner.maxSteps = 2000;
    runner.maxFrames = 600;
    const int exitCode = runner.runText(fuzz::text(data, size), "fuzz.json");
    fuzz::require(exitCode >= 0 && exitCode <= 2, "the exit code is one the runner documents");
    std::istringstream lines(out.str());
    for (std::string line; std::getline(lines, line);)
        fuzz::require(!nlohmann::json::parse(line, nullptr, false).is_discarded(),
                      "every printed line is JSON");
    return 0;
}
