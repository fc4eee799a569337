#pragma once
// Asks for an interstitial where the game shows one: each place (main menu, level selection,
// pause panel, end-of-mission panels) carries one of these, and showing its panel makes the
// attempt its location allows. The priority sequence (AdSequence ...) is a second way to choose
// the network, for buttons and animation events of a scene. These ads pause nothing: the panel
// under one goes on as it was, and closing the ad returns to it.
#include <string>

#include "engine/core/Component.h"

namespace rl {

class AdsCaller : public Component {
public:
    enum class AdLocation { MainMenu = 0, Selection, Pause, GameEnd };
    static constexpr const char* LocationNames[] = {"MainMenu", "Selection", "Pause", "GameEnd"};

    AdsCaller() = default;
    explicit AdsCaller(AdLocation location) : adLocation(location) {}

    AdLocation adLocation = AdLocation::MainMenu;
    // Position in the priority sequence, 0 to 4.
    int count = 0;

    void onCreate() override;
    void onEnable() override;

    // Priority values 0, 1 and 3 choose the unit network, 2 the placement service, any other
    // stops the pass.
    void AdSequence();
    void AdCallMnager(int adnum);
    void TryUnitInterstitial();
    void TryPlacementInterstitial();

    void ShowMainMenuAd();
    void ShowSelectionAd();
    void ShowPauseAd();
    void ShowGameEndAd();

    // How many interstitials each network was asked to show in the current world.
    struct Shown {
        int unitInterstitial = 0;
        int placement = 0;
    };
    static Shown& shown();

    // "AdsCaller.<field>" (the first active one) and "AdsCaller.<location>.<field>" (the one of
    // that location, shown or not).
    static void registerValues();

private:
    void locationRule();
    void tryNetwork(bool (*ready)(), void (*show)());
};

} // namespace rl
