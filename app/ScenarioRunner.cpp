#include "app/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <thread>

#include "app/ValueJson.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifetime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"

namespace rl {

using json = nlohmann::ordered_json;
using nlohmann::ordered_json;

ScenarioRunner::ScenarioRunner(World& world, std::ostream& out,
                               std::function<void(const std::string&)> useDataDir,
                               std::function<std::optional<std::string>()> takeFatalError)
    : world_(world), out_(out), useDataDir_(std::move(useDataDir)),
      takeFatalError_(std::move(takeFatalError)) {
    // The name of the camera whose picture is the screen.
    values().add("camera.active", {[] {
                                       const Camera* camera = screenCamera(World::current());
                                       return camera ? Value(camera->gameObject().name) : Value();
                                   },
                                   nullptr});
}

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream file(path);
    if (!file) {
        emit({{"step", 0}, {"error", "cannot open scenario " + path}});
        return 2;
    }
    try {
        return run(json::parse(file));
    } catch (const json::parse_error& e) {
        emit({{"step", 0}, {"error", "scenario " + path + " is not valid JSON: " + e.what()}});
        return 2;
    }
}

int ScenarioRunner::run(const json& scenario) {
    const json& steps = scenario.is_object() ? scenario.value("steps", json()) : scenario;
    if (!steps.is_array()) {
        emit({{"step", 0}, {"error", "a scenario is a list of steps or an object with \"steps\""}});
        return 2;
    }
    for (const json& step : steps) {
        ++stepNumber_;
        try {
            runStep(step);
            if (takeFatalError_)
                if (auto fatal = takeFatalError_()) throw StepError{*fatal};
        } catch (const QuitRequested&) {
            break;
        } catch (const StepError& e) {
            emit({{"step", stepNumber_}, {"error", e.message}});
            return 1;
        } catch (const json::exception& e) {
            emit({{"step", stepNumber_}, {"error", std::string("malformed step: ") + e.what()}});
            return 1;
        }
    }
    return failed_ ? 1 : 0;
}

void ScenarioRunner::runSteps(const json& steps) {
    if (!steps.is_array()) throw StepError{"\"steps\" must be a list"};
    for (const json& step : steps)
        runStep(step);
}

void ScenarioRunner::runStep(const json& step) {
    if (!step.is_object() || step.empty())
        throw StepError{"a step is an object such as {\"frames\": 1}"};
    const std::string kind = step.begin().key();
    const json& arg = step.begin().value();

    if (kind == "seed")
        Random::seed(arg.get<uint64_t>());
    else if (kind == "dataDir") {
        if (sceneLoaded_) throw StepError{"dataDir must come before the first scene"};
        useDataDir_(arg.get<std::string>());
    } else if (kind == "scene")
        loadScene(arg.get<std::string>());
    else if (kind == "frames")
        world_.runFrames(arg.get<int>(), FrameTime);
    else if (kind == "wait")
        world_.runFrames(static_cast<int>(std::lround(arg.get<double>() * 60.0)), FrameTime);
    else if (kind == "realtime")
        runRealtime(arg.get<double>());
    else if (kind == "click")
        click(arg.get<std::string>());
    else if (kind == "call")
        call(step);
    else if (kind == "set")
        set(arg);
    else if (kind == "print")
        print(arg);
    else if (kind == "expect")
        expect(arg);
    else if (kind == "repeat")
        repeat(arg);
    else if (kind == "screenshot")
        screenshot(arg.get<std::string>());
    else if (kind == "input")
        input(arg);
    else if (kind == "aimAt")
        aimAt(arg.get<std::string>());
    else
        throw StepError{"unknown step \"" + kind + "\""};
    // The game has quit: the steps after this one cannot run.
    if (AppLifetime::of(world_).quitRequested()) {
        Log::info("The game quit at step " + std::to_string(stepNumber_) +
                  "; the steps after it do not run");
        throw QuitRequested{};
    }
}

void ScenarioRunner::loadScene(const std::string& name) {
    if (!world_.hasSceneBuilder(name)) throw StepError{"no scene named " + name};
    world_.loadScene(name);
    world_.step(FrameTime);
    sceneLoaded_ = true;
}

void ScenarioRunner::click(const std::string& name) {
    Button* button = findPressableButton(world_, name);
    if (!button) throw StepError{"no button named " + name};
    button->press();
    world_.step(FrameTime);
}

// "Class:Operation" on the first active component of that class, or
// "Path/To/Object:Operation".
void ScenarioRunner::call(const json& step) {
    const std::string target = step.at("call").get<std::string>();
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos)
        throw StepError{"call needs \"Class:Operation\", got " + target};
    const std::string owner = target.substr(0, colon), operation = target.substr(colon + 1);
    const Value argument = step.contains("arg") ? fromJson(step["arg"]) : Value();

    Component* receiver = nullptr;
    for (Component* c : world_.findObjectsOfType<Component>())
        if (c->hasOperation(operation) && c->typeName() == owner) {
            receiver = c;
            break;
        }
    if (!receiver)
        if (GameObject* object = world_.find(owner))
            for (const auto& c : object->components())
                if (c->hasOperation(operation)) {
                    receiver = c.get();
                    break;
                }
    if (!receiver) throw StepError{"no active " + owner + " with an operation " + operation};

    Value result;
    receiver->call(operation, argument, &result);
    if (!result.isNone())
        emit({{"step", stepNumber_}, {"call", target}, {"value", toJson(result)}});
}

json ScenarioRunner::read(const std::string& name) {
    auto access = values().find(name);
    if (!access) throw StepError{"unknown value " + name};
    return toJson(access->get());
}

void ScenarioRunner::set(const json& assignments) {
    if (!assignments.is_object()) throw StepError{"set takes an object of names and values"};
    for (const auto& [name, value] : assignments.items()) {
        auto access = values().find(name);
        if (!access) throw StepError{"unknown value " + name};
        if (!access->set || !access->set(fromJson(value))) throw StepError{"cannot set " + name};
    }
}

void ScenarioRunner::print(const json& names) {
    ordered_json printed = ordered_json::object();
    const json list = names.is_array() ? names : json::array({names});
    for (const json& name : list)
        printed[name.get<std::string>()] = read(name.get<std::string>());
    emit({{"step", stepNumber_}, {"print", printed}});
}

void ScenarioRunner::expect(const json& wanted) {
    if (!wanted.is_object()) throw StepError{"expect takes an object of names and values"};
    ordered_json report = ordered_json::object();
    bool ok = true;
    for (const auto& [name, want] : wanted.items()) {
        const json got = read(name);
        ok = ok && sameValue(want, got);
        report[name] = {{"want", want}, {"got", got}};
    }
    if (!ok) failed_ = true;
    emit({{"step", stepNumber_}, {"expect", report}, {"ok", ok}});
}

bool ScenarioRunner::holds(const json& wanted) {
    if (!wanted.is_object()) throw StepError{"until takes an object of names and values"};
    for (const auto& [name, want] : wanted.items())
        if (!sameValue(want, read(name))) return false;
    return true;
}

void ScenarioRunner::repeat(const json& step) {
    const json& until = step.at("until");
    const int max = step.value("max", 100);
    const json& steps = step.value("steps", json::array({{{"frames", 1}}}));
    for (int round = 0; round < max; ++round) {
        if (holds(until)) return;
        runSteps(steps);
    }
    if (!holds(until))
        throw StepError{"repeat: " + until.dump() + " did not hold after " + std::to_string(max) +
                        " rounds"};
}

// Holds (true) or releases (false) player inputs until changed; "move": [x, y]
// (or null) stands for the movement stick.
void ScenarioRunner::input(const json& signals) {
    if (!signals.is_object()) throw StepError{"input takes an object such as {\"fire\": true}"};
    for (const auto& [name, value] : signals.items()) {
        if (name == "move") {
            if (value.is_null())
                PlayerInput::setMoveOverride(std::nullopt);
            else if (value.is_array() && value.size() == 2)
                PlayerInput::setMoveOverride(Vec2(value[0].get<float>(), value[1].get<float>()));
            else
                throw StepError{"input move takes [x, y] or null"};
        } else if (!value.is_boolean() || !PlayerInput::setSignal(name, value.get<bool>())) {
            throw StepError{"unknown input " + name};
        }
    }
}

// Turns the player's view onto an object (by name or path) or a point the game
// names, such as "nextTarget/head", then runs a frame.
void ScenarioRunner::aimAt(const std::string& target) {
    std::optional<Vec3> point = aimPoint ? aimPoint(target) : std::nullopt;
    if (!point)
        if (GameObject* object = world_.find(target)) point = object->transform().position();
    if (!point) throw StepError{"nothing to aim at named " + target};
    LookControl* look = nullptr;
    for (LookControl* candidate : world_.findObjectsOfType<LookControl>())
        if (candidate->isActiveAndEnabled()) look = candidate;
    if (!look) throw StepError{"no player view to aim"};
    look->lookAt(*point);
    world_.step(FrameTime);
}

// Frames of 1/60 s, each one started no earlier than the wall clock reaches it: what arrives in
// real time (network answers) arrives within the same game time as for a player.
void ScenarioRunner::runRealtime(double seconds) {
    using Clock = std::chrono::steady_clock;
    const Clock::time_point start = Clock::now();
    const int frames = static_cast<int>(std::lround(seconds * 60.0));
    for (int frame = 1; frame <= frames; ++frame) {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration_cast<Clock::duration>(
                                          std::chrono::duration<double>(frame * FrameTime)));
        world_.step(FrameTime);
    }
}

void ScenarioRunner::screenshot(const std::string& path) {
    if (!takeScreenshot) throw StepError{"screenshots need the window (run with --window)"};
    if (!takeScreenshot(path)) throw StepError{"cannot save the screenshot " + path};
}

void ScenarioRunner::emit(ordered_json line) {
    out_ << line.dump() << std::endl;
}

} // namespace rl
