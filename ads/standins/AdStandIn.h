#pragma once
// What the stand-in ad networks share: ads that "load" after a short real-time delay with a
// fill rate, and one full-screen ad at a time shown as an overlay with a countdown and a close
// button. Closing before the countdown ends skips the ad, closing after it finishes it, and
// losing the network while it shows fails it. Tests and scenarios drive all of it directly.
// All of it is the current world's: a fresh world has no loads, no show and default tuning.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace rl::AdStandIn {

enum class Outcome { Finished, Skipped, Failed };
std::optional<Outcome> parseOutcome(std::string_view name); // "Finished", "Skipped", "Failed"
const char* outcomeName(Outcome outcome);

struct Tuning {
    float loadDelaySeconds = 1.0f; // real time
    float countdownSeconds = 5.0f; // real time
};
Tuning& tuning();

// Callbacks go to objects that may be gone by then; each call names its owner's life token
// and is dropped once the owner has expired.
using Owner = std::weak_ptr<void>;

// ---- loads ----
struct LoadResult {
    bool filled = false;
    std::string error; // why nothing was filled
};
using LoadId = std::uint64_t;
// Finishes after the load delay: offline gives "No network connection", a draw above the fill
// rate "No fill".
LoadId scheduleLoad(Owner owner, float fillRate, std::function<void(const LoadResult&)> done);
void cancelLoad(LoadId id);
bool isLoadPending(LoadId id);
// Every pending load finishes now (loads they start in turn stay pending).
void completePendingLoads();
// Advances the pending loads by real time; the driver object calls it each frame.
void advance(float realSeconds);

// ---- full-screen shows ----
struct ShowRequest {
    std::string kind;             // shown on the overlay: "Interstitial", "Rewarded video", ...
    bool pausesGame = false;      // time scale 0 while shown, restored before the callback
    std::function<void()> onOpen; // the overlay is up
    std::function<void(Outcome)> onEnd;
};
// Shows the overlay, or fails at once (without one) when offline, when another ad is on the
// screen or when the next outcome was set to Failed.
void present(Owner owner, ShowRequest request);
bool isShowing();
// Ends the ad on the screen with this outcome (the overlay's close button, tests).
void endShow(Outcome outcome);

// The outcome the next shown ad ends with when its countdown is over, without anyone pressing
// close; consumed by that show. Empty: the player decides.
void setNextOutcome(std::optional<Outcome> outcome);
std::optional<Outcome> nextOutcome();

// The stand-ins draw their fills from their own generator so ads never shift the game's
// random sequence.
void seed(std::uint32_t seed);
bool drawFill(float fillRate);

} // namespace rl::AdStandIn
