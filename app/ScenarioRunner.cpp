/*
 * Plays a list of JSON steps against a World and reports on a stream, one JSON object a line.
 * run() numbers the top-level steps and hands each to runStep(), which picks a handler by the
 * step's first key; "repeat" comes back to runStep() through runSteps(), so nested steps obey the
 * same rules and limits. Handlers give up by throwing StepError, which run() alone turns into an
 * error line and exit code 1. A failed "expect" does not throw: it sets failed_, the run goes on,
 * and the code is 1 at the end. Code 2 means the scenario could not be read as a list of steps.
 */
#include "app/ScenarioRunner.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <iostream>
#include <limits>
#include <sstream>
#include <thread>

#include "app/ValueJson.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppLifetime.h"
#include "engine/platform/JsonText.h"
#include "engine/render/Camera.h"
#include "engine/ui/Widgets.h"
#include "fps/LookControl.h"
#include "fps/PlayerInput.h"

namespace rl {

using json = nlohmann::ordered_json;
using nlohmann::ordered_json;

ScenarioRunner::ScenarioRunner(World& world, std::ostream& out,
                               std::function<std::string(const std::string&)> useDataDir,
                               std::function<std::optional<std::string>()> takeFatalError)
    : world_(world), out_(out), useDataDir_(std::move(useDataDir)),
      takeFatalError_(std::move(takeFatalError)) {
    // The name of the camera whose picture is the screen.
    values().add("camera.active", {[] {
                                       // Looks up the current world at each read and captures
                                       // nothing, so the entry does not depend on this runner
                                       // staying alive. Its setter is null, so a "set" step on it
                                       // is refused.
                                       const Camera* camera = screenCamera(World::current());
                                       return camera ? Value(camera->gameObject().name) : Value();
                                   },
                                   nullptr});
}

namespace {

// Simulated time a single step may run: an hour of frames. More is a mistake that would hang.
constexpr long long MaxFrames = 3600LL * 60;
// Times 60 this equals MaxFrames (3600 s is 216000 frames), so "wait" can ask for no more than
// "frames" can.
constexpr double MaxWaitSeconds = 3600;
constexpr long long MaxRepeatRounds = 100000;

// A null that outlives every call, since member() returns a reference to it. An absent member and
// one written as null therefore look the same to callers.
const json Missing;

// A value as an error quotes it: short, and safe to print.
std::string shown(const json& v) {
    return printableText(v.dump(), 80);
}

// The member `name` of an object, or null; by reference, so nested steps are never copied.
const json& member(const json& object, const char* name) {
    auto it = object.find(name);
    return it == object.end() ? Missing : *it;
}

} // namespace

int ScenarioRunner::runFile(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Step 0 marks an error from before the first step; real steps count from 1.
        emit({{"step", 0}, {"error", "cannot open scenario " + printableText(path)}});
        return 2;
    }
    std::ostringstream text;
    text << file.rdbuf();
    return runText(text.str(), path);
}

int ScenarioRunner::runText(const std::string& text, const std::string& name) {
    std::string error;
    const std::optional<json> scenario = parseJsonText<json>(text, name, error);
    if (!scenario) {
        emit({{"step", 0}, {"error", "scenario " + error}});
        return 2;
    }
    return run(*scenario);
}

int ScenarioRunner::run(const json& scenario) {
    // An object without "steps" yields the null Missing here, so it fails the list check below
    // instead of throwing.
    const json& steps = scenario.is_object() ? member(scenario, "steps") : scenario;
    if (!steps.is_array()) {
        emit({{"step", 0}, {"error", "a scenario is a list of steps or an object with \"steps\""}});
        return 2;
    }
    for (const json& step : steps) {
        // Counted before the step runs and only at the top level: an error inside a "repeat"
        // carries the number of the repeat itself.
        ++stepNumber_;
        try {
            runStep(step);
            // Asked once the whole top-level step is done, so an error raised by the game during a
            // step that itself succeeded still ends the run. For a "repeat" that is after its last
            // round.
            if (takeFatalError_)
                if (auto fatal = takeFatalError_()) throw StepError{*fatal};
        } catch (const QuitRequested&) {
            // Leaves the loop without an error line, but the return below still looks at failed_:
            // quitting after a failed "expect" gives 1.
            break;
        } catch (const StepError& e) {
            emit({{"step", stepNumber_}, {"error", e.message}});
            return 1;
        } catch (const json::exception& e) {
            // Reached when a required member is absent, such as a "repeat" without "until", where
            // at() throws.
            emit({{"step", stepNumber_}, {"error", "malformed step: " + printableText(e.what())}});
            return 1;
        }
    }
    return failed_ ? 1 : 0;
}

void ScenarioRunner::runSteps(const json& steps) {
    if (!steps.is_array()) throw StepError{"\"steps\" must be a list"};
    // Nothing is caught here, so an error or a quit unwinds through nested repeats straight to
    // run().
    for (const json& step : steps)
        runStep(step);
}

void ScenarioRunner::runStep(const json& step) {
    // The count rises before the step does anything: with a limit of 3 the fourth step throws
    // unrun. A "repeat" counts as one step, plus one for each inner step in each round.
    if (maxSteps && ++stepsRun_ > *maxSteps)
        throw StepError{"the scenario runs more than " + std::to_string(*maxSteps) + " steps"};
    if (!step.is_object() || step.empty())
        throw StepError{"a step is an object such as {\"frames\": 1}"};
    // The ordered JSON type keeps members as written, so the key that names the step must come
    // first. {"call": "A:B", "arg": 1} works, while the same members swapped give an unknown step
    // "arg".
    const std::string kind = step.begin().key();
    const json& arg = step.begin().value();

    if (kind == "seed")
        Random::seed(static_cast<uint64_t>(
            wholeNumber(arg, "seed", 0, std::numeric_limits<long long>::max())));
    else if (kind == "dataDir") {
        // Refused once a "scene" step has succeeded, so the settings store is not swapped under a
        // scene that is already running.
        if (sceneLoaded_) throw StepError{"dataDir must come before the first scene"};
        if (const std::string error = useDataDir_(text(arg, "dataDir")); !error.empty())
            throw StepError{printableText(error)};
    } else if (kind == "scene")
        loadScene(text(arg, "scene"));
    else if (kind == "frames")
        runFrames(wholeNumber(arg, "frames", 0, MaxFrames));
    else if (kind == "wait")
        runFrames(std::llround(seconds(arg, "wait") * 60.0));
    else if (kind == "realtime")
        runRealtime(seconds(arg, "realtime"));
    else if (kind == "click")
        click(text(arg, "click"));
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
        screenshot(text(arg, "screenshot"));
    else if (kind == "input")
        input(arg);
    else if (kind == "aimAt")
        aimAt(text(arg, "aimAt"));
    else
        throw StepError{"unknown step \"" + kind + "\""};
    // The game has quit: the steps after this one cannot run.
    if (AppLifetime::of(world_).quitRequested()) {
        // Tested after nested steps too, so a quit inside a "repeat" stops it in the middle of a
        // round.
        Log::info("The game quit at step " + std::to_string(stepNumber_) +
                  "; the steps after it do not run");
        throw QuitRequested{};
    }
}

void ScenarioRunner::runFrames(long long count) {
    // The frames are added before they run, so a step that would pass the limit runs none of its
    // own. With a limit of 100, two steps of 60 run 60 frames and then fail at 120.
    if (maxFrames && (framesRun_ += count) > *maxFrames)
        throw StepError{"the scenario runs more than " + std::to_string(*maxFrames) + " frames"};
    // The cast cannot overflow: callers pass at most 216000, from MaxFrames or from MaxWaitSeconds
    // times 60.
    world_.runFrames(static_cast<int>(count), FrameTime);
}

long long ScenarioRunner::wholeNumber(const json& v, const char* what, long long lo, long long hi) {
    if (auto n = wholeNumberIn(v, lo, hi)) return *n;
    throw StepError{std::string(what) + " takes a whole number " + describeRange(lo, hi) +
                    ", got " + shown(v)};
}

// Fractions are allowed and the caller rounds to whole frames: a "wait" of 0.01 is 0.6 frames and
// runs one, 0.008 is 0.48 and runs none.
double ScenarioRunner::seconds(const json& v, const char* what) {
    if (auto n = numberIn(v, 0.0, MaxWaitSeconds)) return *n;
    throw StepError{std::string(what) + " takes seconds " + describeRange(0.0, MaxWaitSeconds) +
                    ", got " + shown(v)};
}

std::string ScenarioRunner::text(const json& v, const char* what) {
    if (!v.is_string()) throw StepError{std::string(what) + " takes a text, got " + shown(v)};
    return v.get<std::string>();
}

void ScenarioRunner::loadScene(const std::string& name) {
    // Checked first so that a misspelt name becomes a step error with its number.
    if (!world_.hasSceneBuilder(name)) throw StepError{"no scene named " + name};
    world_.loadScene(name);
    world_.step(FrameTime);
    // Set only after the scene has loaded and run one frame; from here on "dataDir" is refused.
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
    const std::string target = text(step.at("call"), "call");
    // Splits at the last colon, so the owner may itself hold colons: "A:B:Op" gives owner "A:B"
    // and operation "Op".
    const size_t colon = target.rfind(':');
    if (colon == std::string::npos)
        throw StepError{"call needs \"Class:Operation\", got " + target};
    const std::string owner = target.substr(0, colon), operation = target.substr(colon + 1);
    // An absent "arg" and an "arg" of null both pass an empty Value.
    const Value argument = step.contains("arg") ? fromJson(step["arg"]) : Value();

    Component* receiver = nullptr;
    // Class names are tried first. Both the type name and the operation must match, so a component
    // of the right class without the operation is passed over.
    for (Component* c : world_.findObjectsOfType<Component>())
        if (c->hasOperation(operation) && c->typeName() == owner) {
            receiver = c;
            break;
        }
    // Only when no class matched is the owner taken as an object's name or path; there the first
    // component that has the operation answers, whatever its class.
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
    // An operation that returns nothing leaves the result empty, and then no line is printed.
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
    // Assignments are applied one by one in written order. When one fails, those before it stay
    // applied.
    for (const auto& [name, value] : assignments.items()) {
        auto access = values().find(name);
        if (!access) throw StepError{"unknown value " + name};
        if (!access->set) throw StepError{"cannot set " + name};
        if (!access->set(fromJson(value)))
            throw StepError{"cannot set " + name + " to " + shown(value) +
                            " (a value of another kind or out of its range)"};
    }
}

void ScenarioRunner::print(const json& names) {
    // Ordered, so values print in the order asked. All are gathered before the one emit() below,
    // so an unknown name gives an error line and no partial print.
    ordered_json printed = ordered_json::object();
    const auto printOne = [&](const json& name) {
        printed[text(name, "print")] = read(name.get<std::string>());
    };
    if (names.is_array())
        std::for_each(names.begin(), names.end(), printOne);
    else
        printOne(names);
    emit({{"step", stepNumber_}, {"print", printed}});
}

void ScenarioRunner::expect(const json& wanted) {
    if (!wanted.is_object()) throw StepError{"expect takes an object of names and values"};
    ordered_json report = ordered_json::object();
    bool ok = true;
    for (const auto& [name, want] : wanted.items()) {
        const json got = read(name);
        // Once one pair differs, ok stays false and later pairs are no longer compared, yet each
        // is still read and reported, so the line shows every wanted and actual value.
        ok = ok && sameValue(want, got);
        report[name] = {{"want", want}, {"got", got}};
    }
    // Only ever set, so a later "expect" that passes cannot undo an earlier failure.
    if (!ok) failed_ = true;
    emit({{"step", stepNumber_}, {"expect", report}, {"ok", ok}});
}

// The silent counterpart of expect(): it prints nothing, leaves failed_ alone and stops at the
// first mismatch. An empty object holds at once.
bool ScenarioRunner::holds(const json& wanted) {
    if (!wanted.is_object()) throw StepError{"until takes an object of names and values"};
    for (const auto& [name, want] : wanted.items())
        if (!sameValue(want, read(name))) return false;
    return true;
}

void ScenarioRunner::repeat(const json& step) {
    // The default body is a single frame, so a "repeat" with only "until" waits up to 100 frames,
    // about 1.7 s of game time.
    static const json OneFrame = json::array({{{"frames", 1}}});
    if (!step.is_object()) throw StepError{"repeat takes {\"until\": {...}, \"max\": N, ...}"};
    const json& until = step.at("until");
    const json& maxRounds = member(step, "max");
    const long long max =
        maxRounds.is_null() ? 100 : wholeNumber(maxRounds, "repeat max", 0, MaxRepeatRounds);
    const json& steps = step.contains("steps") ? member(step, "steps") : OneFrame;
    // The condition is tested before each round and once more after the last, so a "max" of 3
    // allows three rounds and four tests. If it holds already no step runs, and a "max" of 0
    // merely tests it.
    for (long long round = 0; round < max; ++round) {
        if (holds(until)) return;
        runSteps(steps);
    }
    if (!holds(until))
        throw StepError{"repeat: " + shown(until) + " did not hold after " + std::to_string(max) +
                        " rounds"};
}

// Holds (true) or releases (false) player inputs until changed; "move": [x, y]
// (or null) stands for the movement stick.
void ScenarioRunner::input(const json& signals) {
    if (!signals.is_object()) throw StepError{"input takes an object such as {\"fire\": true}"};
    // Entries take effect in order, so those before a bad one stay applied when it throws.
    for (const auto& [name, value] : signals.items()) {
        if (name == "move") {
            if (value.is_null())
                PlayerInput::setMoveOverride(std::nullopt);
            else if (value.is_array() && value.size() == 2 && numberIn(value[0], -1.0, 1.0) &&
                     numberIn(value[1], -1.0, 1.0))
                PlayerInput::setMoveOverride(Vec2(value[0].get<float>(), value[1].get<float>()));
            else
                throw StepError{"input move takes [x, y] (each from -1 to 1) or null, got " +
                                shown(value)};
        } else if (!PlayerInput::signalByName(name)) {
            throw StepError{"unknown input " + name};
        } else if (!value.is_boolean()) {
            throw StepError{"input " + name + " takes true or false, got " + shown(value)};
        } else {
            PlayerInput::setSignal(name, value.get<bool>());
        }
    }
}

// Turns the player's view onto an object (by name or path) or a point the game
// names, such as "nextTarget/head", then runs a frame.
void ScenarioRunner::aimAt(const std::string& target) {
    // Names the game defines win over objects with the same name; the hook may be unset, and then
    // only objects are looked up.
    std::optional<Vec3> point = aimPoint ? aimPoint(target) : std::nullopt;
    if (!point)
        if (GameObject* object = world_.find(target)) point = object->transform().position();
    if (!point) throw StepError{"nothing to aim at named " + target};
    LookControl* look = nullptr;
    // The loop does not stop at a match, so with several enabled controls the last one found is
    // turned.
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
    // Each deadline is measured from this one start and not from the previous frame, so sleep
    // errors do not add up: frame 60 is due one second after it. A frame that is already late does
    // not sleep, which lets the run catch up.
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
    // The hook is empty outside window mode, and calling an empty std::function would throw an
    // exception that run() does not catch.
    if (!takeScreenshot) throw StepError{"screenshots need the window (run with --window)"};
    if (!takeScreenshot(path)) throw StepError{"cannot save the screenshot " + path};
}

void ScenarioRunner::emit(ordered_json line) {
    // A path or name from outside may hold bytes that are not UTF-8; they print as U+FFFD.
    out_ << line.dump(-1, ' ', false, json::error_handler_t::replace) << std::endl;
}

} // namespace rl
