/*
 * Keeps a loaded video ready for each placement on top of AdStandIn. initialize starts the first
 * loads; from then on each placement reloads itself after an unfilled load and after a show. show
 * spends the ready video and translates the overlay's outcome into the caller's ShowResult. The
 * StandIn functions override fill rate and readiness directly.
 */
#include "ads/standins/PlacementAdService.h"

#include <map>
#include <memory>

#include "ads/standins/AdStandIn.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl::PlacementAdService {
namespace {

struct Placement {
    bool ready = false;
    AdStandIn::LoadId load = 0;
};

struct ServiceState {
    bool initialized = false;
    std::string gameId;
    bool testMode = false;
    float fillRate = 1.0f;
    std::map<std::string, Placement, std::less<>> placements;
    // The service's loads and shows are dropped once it is gone with its world.
    std::shared_ptr<int> life = std::make_shared<int>(0);
};

ServiceState& service() {
    return World::current().services.local<ServiceState>();
}

void loadPlacement(const std::string& id) {
    service().placements[id].load = AdStandIn::scheduleLoad(
        service().life, service().fillRate, [id](const AdStandIn::LoadResult& result) {
            // Looked up again by name, since this runs later. The load number is cleared before
            // the retry below stores a new one; the other way round, the retry would be forgotten.
            Placement& placement = service().placements[id];
            placement.load = 0;
            placement.ready = result.filled;
            // The retry waits a full load delay, so a fill rate of 0 means one attempt per delay
            // and not an endless loop.
            if (!result.filled) loadPlacement(id); // the service keeps trying on its own
        });
}

Placement* find(const std::string& id) {
    auto it = service().placements.find(id);
    return it == service().placements.end() ? nullptr : &it->second;
}

void report(const ShowOptions& options, ShowResult result) {
    if (options.resultCallback) options.resultCallback(result);
}

} // namespace

void initialize(const std::string& id, bool testModeOn) {
    ServiceState& s = service();
    // Repeated calls keep the first identifier and mode. An empty identifier leaves the service
    // uninitialized, so a later call can still succeed.
    if (s.initialized) return;
    if (id.empty()) {
        Log::error("PlacementAdService: no game identifier; videos will not load");
        return;
    }
    s.initialized = true;
    s.gameId = id;
    s.testMode = testModeOn;
    for (const char* placement : {DefaultPlacement, RewardedPlacement})
        loadPlacement(placement);
}

bool isInitialized() {
    return service().initialized;
}
const std::string& gameId() {
    return service().gameId;
}
bool testMode() {
    return service().testMode;
}

bool isReady() {
    return isReady(DefaultPlacement);
}

bool isReady(const std::string& placementId) {
    const Placement* placement = find(placementId);
    return placement && placement->ready;
}

void show() {
    show(DefaultPlacement);
}

void show(const std::string& placementId, ShowOptions options) {
    Placement* placement = find(placementId);
    // Before initialize there are no placements, so a show then also reports Failed.
    if (!placement || !placement->ready) return report(options, ShowResult::Failed);
    // Spent even when present refuses the show, because the refusal comes back through the same
    // callback and starts a reload.
    placement->ready = false;
    const std::string id = placementId;
    // The false leaves the game's clock running under the video; callers that need a pause set it
    // themselves.
    AdStandIn::present(service().life, {id == RewardedPlacement ? "Rewarded video" : "Video", false,
                                        nullptr, [id, options](AdStandIn::Outcome outcome) {
                                            // Queued before the caller hears the result, so the
                                            // next video is on its way whatever the callback does.
                                            loadPlacement(id);
                                            switch (outcome) {
                                            case AdStandIn::Outcome::Finished:
                                                return report(options, ShowResult::Finished);
                                            case AdStandIn::Outcome::Skipped:
                                                return report(options, ShowResult::Skipped);
                                            case AdStandIn::Outcome::Failed:
                                                return report(options, ShowResult::Failed);
                                            }
                                        }});
}

namespace StandIn {

void setFillRate(float rate) {
    service().fillRate = rate;
}
float fillRate() {
    return service().fillRate;
}

void setReady(bool ready) {
    // The rate stays changed afterwards: after setReady(false), each retry finds no fill until the
    // rate is raised.
    service().fillRate = ready ? 1.0f : 0.0f;
    for (auto& [id, placement] : service().placements) {
        // A load left pending would overwrite the forced flag when it finishes. A number of 0
        // matches no load.
        AdStandIn::cancelLoad(placement.load);
        placement.load = 0;
        placement.ready = ready;
        if (!ready) loadPlacement(id);
    }
}

bool allReady() {
    // An empty map would otherwise pass the loop and count as ready before initialize.
    if (service().placements.empty()) return false;
    for (const auto& [id, placement] : service().placements)
        if (!placement.ready) return false;
    return true;
}

} // namespace StandIn

} // namespace rl::PlacementAdService
