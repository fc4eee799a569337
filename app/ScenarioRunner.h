#pragma once
// Runs a scenario: a JSON list of steps (or an object with a "steps" list) that loads scenes,
// advances frames, presses buttons, calls operations and reads, writes and checks registered
// values. Prints one JSON line per print, per call that returns a value, and per expect. When
// the game quits (the menu's quit button) the run ends there, successful if nothing failed.
#include <functional>
#include <iosfwd>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "engine/core/Math.h"

namespace rl {

class World;

class ScenarioRunner {
public:
    // `useDataDir` switches the settings store to a folder (the "dataDir" step) and says why it
    // could not (empty when it did); `takeFatalError` hands over an error the game could not go
    // on from (a broken level file).
    ScenarioRunner(World& world, std::ostream& out,
                   std::function<std::string(const std::string&)> useDataDir,
                   std::function<std::optional<std::string>()> takeFatalError = {});

    // Where "aimAt" names that are not object paths point ("nextTarget/head", ...), if anywhere.
    std::function<std::optional<Vec3>(const std::string& name)> aimPoint;

    // The "screenshot" step saves the window's next frame to a PNG (window mode only).
    std::function<bool(const std::string& path)> takeScreenshot;

    // Limits on the whole run (steps inside repeats count each time), for scenarios nobody
    // checked, such as a fuzzer's; a run past either fails at that step. Unlimited when unset.
    std::optional<long long> maxSteps, maxFrames;

    // 0 when every step ran and every expectation held.
    int run(const nlohmann::ordered_json& scenario);
    int runFile(const std::string& path);
    // The text of a scenario file; `name` names it in errors.
    int runText(const std::string& text, const std::string& name);

    static constexpr float FrameTime = 1.0f / 60.0f;

private:
    struct StepError {
        std::string message;
    };
    struct QuitRequested {};

    void runStep(const nlohmann::ordered_json& step);
    void runSteps(const nlohmann::ordered_json& steps);
    void loadScene(const std::string& name);
    void click(const std::string& name);
    void call(const nlohmann::ordered_json& step);
    void set(const nlohmann::ordered_json& assignments);
    void print(const nlohmann::ordered_json& names);
    void expect(const nlohmann::ordered_json& wanted);
    bool holds(const nlohmann::ordered_json& wanted);
    void repeat(const nlohmann::ordered_json& step);
    void screenshot(const std::string& path);
    void input(const nlohmann::ordered_json& signals);
    void aimAt(const std::string& target);
    void runRealtime(double seconds);
    nlohmann::ordered_json read(const std::string& name);
    // The step's argument as a number in range or a text; anything else is a step error.
    static long long wholeNumber(const nlohmann::ordered_json& v, const char* what, long long lo,
                                 long long hi);
    static double seconds(const nlohmann::ordered_json& v, const char* what);
    static std::string text(const nlohmann::ordered_json& v, const char* what);
    void emit(nlohmann::ordered_json line);

    World& world_;
    std::ostream& out_;
    std::function<std::string(const std::string&)> useDataDir_;
    std::function<std::optional<std::string>()> takeFatalError_;
    void runFrames(long long count);

    int stepNumber_ = 0;
    long long stepsRun_ = 0, framesRun_ = 0;
    bool failed_ = false;
    bool sceneLoaded_ = false;
};

} // namespace rl
