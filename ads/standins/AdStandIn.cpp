/*
 * Simulates ad loading and showing for the ad networks, with all state kept per world.
 * scheduleLoad queues a load, the driver's update calls advance each frame, and a due load is
 * decided and reported once. present opens the overlay and records the show; endShow removes both,
 * restores the clock and reports the outcome. Callbacks run after the state has been updated, so
 * they may start the next load or show.
 */
#include "ads/standins/AdStandIn.h"

#include <random>
#include <utility>
#include <vector>

#include "ads/standins/AdOverlay.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

namespace rl::AdStandIn {
namespace {

struct PendingLoad {
    LoadId id;
    Owner owner;
    float fillRate;
    float secondsLeft;
    std::function<void(const LoadResult&)> done;
};

struct CurrentShow {
    Owner owner;
    std::function<void(Outcome)> onEnd;
    std::optional<float> pausedTimeScale; // the scale to put back
    Ref<GameObject> overlay;
};

// Advances the loads each frame; lives on a hidden object that survives scene changes.
class AdStandInDriver : public Component {
public:
    // Unscaled time keeps loads moving while the game is paused at time scale 0.
    void update() override { advance(world().clock.unscaledDeltaTime); }
};

struct State {
    Tuning tuning;
    std::vector<PendingLoad> loads;
    LoadId lastLoadId = 0;
    std::optional<CurrentShow> show;
    std::optional<Outcome> nextOutcome;
    // The fixed starting seed makes each new world draw the same sequence until seed() is called.
    std::minstd_rand generator{20240611u};
    Ref<AdStandInDriver> driver;
};

State& state() {
    return World::current().services.local<State>();
}

void ensureDriver() {
    if (state().driver) return;
    World& world = World::current();
    GameObject* object = world.createObject("AdStandIns");
    world.dontDestroyOnLoad(object);
    state().driver = object->addComponent<AdStandInDriver>();
}

LoadResult decideLoad(float fillRate) {
    // Checked before the draw, so an offline load takes nothing from the generator.
    if (!AppInfo::networkReachable()) return {false, "No network connection"};
    if (!drawFill(fillRate)) return {false, "No fill"};
    return {true, {}};
}

void finish(PendingLoad& load) {
    // An expired owner ends the load silently: no draw and no callback.
    if (load.owner.expired()) return;
    load.done(decideLoad(load.fillRate));
}

// Loads started by a finishing load wait for the next round.
void finishWhere(const std::function<bool(PendingLoad&)>& due) {
    // Due loads are moved out first and run afterwards, because a callback may schedule another
    // load and so change the list being walked. Once moved out, they no longer count as pending
    // and cancelLoad does not reach them. The test runs once per load and round, which matters
    // because the one in advance subtracts time.
    std::vector<PendingLoad> finishing;
    auto& loads = state().loads;
    for (auto it = loads.begin(); it != loads.end();) {
        if (due(*it)) {
            finishing.push_back(std::move(*it));
            it = loads.erase(it);
        } else {
            ++it;
        }
    }
    for (PendingLoad& load : finishing)
        finish(load);
}

void failAtOnce(const Owner& owner, const std::function<void(Outcome)>& onEnd) {
    if (!owner.expired() && onEnd) onEnd(Outcome::Failed);
}

} // namespace

std::optional<Outcome> parseOutcome(std::string_view name) {
    for (Outcome o : {Outcome::Finished, Outcome::Skipped, Outcome::Failed})
        if (name == outcomeName(o)) return o;
    return std::nullopt;
}

const char* outcomeName(Outcome outcome) {
    switch (outcome) {
    case Outcome::Finished:
        return "Finished";
    case Outcome::Skipped:
        return "Skipped";
    case Outcome::Failed:
        return "Failed";
    }
    return "";
}

Tuning& tuning() {
    return state().tuning;
}

LoadId scheduleLoad(Owner owner, float fillRate, std::function<void(const LoadResult&)> done) {
    ensureDriver();
    // Numbers start at 1, which leaves 0 free to mean "no load" for callers.
    const LoadId id = ++state().lastLoadId;
    // The delay and fill rate are copied now, so later changes to the tuning affect new loads
    // only.
    state().loads.push_back(
        {id, std::move(owner), fillRate, state().tuning.loadDelaySeconds, std::move(done)});
    return id;
}

void cancelLoad(LoadId id) {
    std::erase_if(state().loads, [id](const PendingLoad& load) { return load.id == id; });
}

bool isLoadPending(LoadId id) {
    for (const PendingLoad& load : state().loads)
        if (load.id == id) return true;
    return false;
}

void completePendingLoads() {
    finishWhere([](PendingLoad&) { return true; });
}

void advance(float realSeconds) {
    finishWhere([realSeconds](PendingLoad& load) {
        load.secondsLeft -= realSeconds;
        return load.secondsLeft <= 0.0f;
    });
}

void present(Owner owner, ShowRequest request) {
    // Taken before the checks below, so a show that is refused uses up the scripted outcome too.
    const std::optional<Outcome> scripted = std::exchange(state().nextOutcome, std::nullopt);
    // A request made during another ad fails on its own; the ad on the screen continues
    // undisturbed.
    if (!AppInfo::networkReachable() || isShowing() || scripted == Outcome::Failed)
        return failAtOnce(owner, request.onEnd);

    World& world = World::current();
    CurrentShow show{std::move(owner), std::move(request.onEnd), std::nullopt, nullptr};
    if (request.pausesGame) {
        show.pausedTimeScale = world.clock.timeScale;
        world.clock.timeScale = 0.0f;
    }
    AdOverlay& overlay =
        AdOverlay::open(world, request.kind, state().tuning.countdownSeconds, scripted);
    show.overlay = &overlay.gameObject();
    // A copy, because the show is moved into the state on the next line. The state is set before
    // onOpen runs, so isShowing is already true inside that callback.
    const Owner opened = show.owner;
    state().show = std::move(show);
    if (!opened.expired() && request.onOpen) request.onOpen();
}

bool isShowing() {
    return state().show.has_value();
}

void endShow(Outcome outcome) {
    // Makes a second end harmless: the owner hears one outcome per show.
    if (!state().show) return;
    CurrentShow show = std::move(*state().show);
    state().show.reset(); // the callback may show the next ad
    if (show.overlay) destroy(show.overlay.get());
    // Puts back the scale found at the start, so a game that was already at 0 stays at 0. A scale
    // set by the callback afterwards is kept.
    if (show.pausedTimeScale) World::current().clock.timeScale = *show.pausedTimeScale;
    if (!show.owner.expired() && show.onEnd) show.onEnd(outcome);
}

void setNextOutcome(std::optional<Outcome> outcome) {
    state().nextOutcome = outcome;
}
std::optional<Outcome> nextOutcome() {
    return state().nextOutcome;
}

void seed(std::uint32_t value) {
    state().generator.seed(value);
}

bool drawFill(float fillRate) {
    // Rates of 1 and above or 0 and below are settled without a draw and leave the sequence where
    // it was.
    if (fillRate >= 1.0f) return true;
    if (fillRate <= 0.0f) return false;
    // At a rate of 0.25, a draw of 0.2 fills and a draw of 0.25 does not.
    return std::uniform_real_distribution<float>(0.0f, 1.0f)(state().generator) < fillRate;
}

} // namespace rl::AdStandIn
