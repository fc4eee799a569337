#pragma once
// The stand-in's full-screen ad: a dark screen over everything with the kind of ad, a countdown
// and a close button ("btnCloseAd"). It counts real time, so it runs while the game is paused.
#include <optional>
#include <string>

#include "ads/standins/AdStandIn.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class World;

class AdOverlay : public Component {
public:
    static constexpr int SortOrder = 1000; // above every game canvas
    static constexpr const char* CloseButtonName = "btnCloseAd";

    // Makes the overlay object (surviving scene changes); `scripted` ends it by itself when the
    // countdown is over.
    static AdOverlay& open(World& world, const std::string& kind, float seconds,
                           std::optional<AdStandIn::Outcome> scripted);

    float secondsLeft() const { return secondsLeft_; }
    bool countdownOver() const { return secondsLeft_ <= 0.0f; }
    // What pressing close now would give.
    AdStandIn::Outcome closeOutcome() const;

    void update() override;

private:
    void showCountdown();

    float secondsLeft_ = 0.0f;
    std::optional<AdStandIn::Outcome> scripted_;
    Ref<Text> countdownText_;
    Ref<Text> closeLabel_;
};

} // namespace rl
