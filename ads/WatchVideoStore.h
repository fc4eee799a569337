#pragma once
// The rewarded-video offers screen of the menu scene: four offers, each counting finished
// videos toward its target and paying its coins when the count gets there. The counts are saved
// ("GetWatchVideo1" ... "GetWatchVideo4"), so they survive restarts. It sits on the menu's main
// object; its buttons come to BtnClick by name, and the reward dispatcher counts a finished
// video of offer n through WatchSuccess(n) (VideoOffersOnScreen below).
#include <array>
#include <string>

#include "ads/VideoRewardTakers.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "state/SoundManager.h"

namespace rl {

class WatchVideoStore : public Component {
public:
    static constexpr int Offers = 4;

    // Scene data.
    std::array<int, Offers> numberOfvideo{};
    std::array<int, Offers> reward{};
    std::array<Ref<Text>, Offers> watchvideoCount;
    std::array<Ref<Text>, Offers> TotalWatchVideoText;
    std::array<Ref<Text>, Offers> rewardText; // the coins, right after the screen's "Gold"
    Ref<Text> money;
    Ref<GameObject> videoStore;
    Ref<GameObject> mainPannel;
    Ref<GameObject> mainMenuEnv; // the main menu's 3-D backdrop, back with the main menu
    Ref<GameObject> erroPanel;
    Ref<GameObject> gunStore;
    Ref<SoundManager> soundmanager; // found at creation

    void onCreate() override;

    void BtnClick(const std::string& name);
    void Watch1Success() { WatchSuccess(1); }
    void Watch2Success() { WatchSuccess(2); }
    void Watch3Success() { WatchSuccess(3); }
    void Watch4Success() { WatchSuccess(4); }
    // One more finished video of offer 1..4. An offer pays when its saved count reaches or has
    // passed its target (a count saved above a target lowered since still pays), then restarts.
    void WatchSuccess(int offer);

    // "WatchVideoStore.<field>" of the scene's screen.
    static void registerValues();

private:
    void watch(int offer);
    void cancel();
    void showOffers();
    void showBalance();
    void clickSound();
};

// What the reward dispatcher counts offer videos with: the current scene's offers screen, or
// nowhere when the scene has none.
class VideoOffersOnScreen final : public VideoOfferCounter {
public:
    void offerWatched(int offer) override;
};

} // namespace rl
