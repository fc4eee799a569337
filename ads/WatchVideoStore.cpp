/*
 * Runs the offers screen: it starts a video for the chosen offer, counts the finished ones and
 * pays coins at the target. A button press stores the offer's reward code and asks
 * RewardedAdsController for a video. When that video finishes, the reward dispatcher comes back
 * through VideoOffersOnScreen to WatchSuccess, which updates the saved count and the texts.
 * Opening the screen pauses the game, and cancel either undoes that or returns to the gun store.
 */
#include "ads/WatchVideoStore.h"

#include <algorithm>
#include <cstdint>

#include "ads/RewardedAdsController.h"
#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "state/Coins.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "state/SharedTypes.h"

namespace rl {
namespace {

// Indexed by offer minus 1, like the button names below and the scene's arrays, so the order of
// all of them must stay the same.
constexpr const SavedKey* OfferCounters[WatchVideoStore::Offers] = {
    &GameData::WatchVideo1, &GameData::WatchVideo2, &GameData::WatchVideo3, &GameData::WatchVideo4};
constexpr const char* WatchButtons[WatchVideoStore::Offers] = {"watc1", "watc2", "watc3", "watc4"};

void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

void write(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

// The count after one more video: a corrupt negative count starts from 0, and the largest one
// cannot wrap around.
int32_t nextCount(int32_t saved) {
    // The sum is made in 64 bits before it is capped: a saved -5 gives 1, a saved 2 gives 3, and
    // INT32_MAX stays INT32_MAX.
    return static_cast<int32_t>(std::min<int64_t>(int64_t{std::max(saved, 0)} + 1, INT32_MAX));
}

} // namespace

void WatchVideoStore::onCreate() {
    expose("BtnClick", [this](const Value& name) { BtnClick(name.asString()); });
    expose("Watch1Success", [this] { Watch1Success(); });
    expose("Watch2Success", [this] { Watch2Success(); });
    expose("Watch3Success", [this] { Watch3Success(); });
    expose("Watch4Success", [this] { Watch4Success(); });
    showOffers();
    GlobalConstant::isGunStor = false;
    soundmanager = world().findObjectOfType<SoundManager>();
}

void WatchVideoStore::BtnClick(const std::string& name) {
    if (name == "BtnWatchVideoPannel") {
        // Stops the game behind the screen; cancel lifts both the zero scale and the pause flag on
        // its way back to the main menu.
        world().clock.timeScale = 0.0f;
        GlobalConstant::isPause = true;
        setShown(videoStore, true);
        setShown(mainPannel, false);
        clickSound();
        showBalance();
        return;
    }
    for (int offer = 1; offer <= Offers; ++offer)
        if (name == WatchButtons[offer - 1]) return watch(offer);
    if (name == "btnCancel") return cancel();
    if (name == "btnErrorOk") {
        setShown(erroPanel, false);
        clickSound();
    }
}

void WatchVideoStore::watch(int offer) {
    // Offline, the stored reward code stays as it was and no video is requested.
    if (!AppInfo::networkReachable()) {
        setShown(erroPanel, true);
        return clickSound();
    }
    // Needs the four offer codes to be consecutive: offer 3 stores VideoOffer1 + 2. It must be set
    // before the show, since the reward is chosen from it when the video ends.
    GlobalConstant::watchVideo = RewardCode::VideoOffer1 + offer - 1;
    if (RewardedAdsController* ads = RewardedAdsController::Instance())
        ads->ShowRewarded();
    else
        Log::warning("WatchVideoStore: there is no RewardedAdsController");
    clickSound();
}

void WatchVideoStore::cancel() {
    // With the flag set, the player goes back to the gun store and the pause and time scale stay
    // untouched. onCreate clears the flag, so a fresh screen returns to the main menu.
    if (GlobalConstant::isGunStor) {
        setShown(videoStore, false);
        setShown(gunStore, true);
    } else {
        GlobalConstant::isPause = false;
        world().clock.timeScale = 1.0f;
        setShown(videoStore, false);
        setShown(mainPannel, true);
        setShown(mainMenuEnv, true);
    }
    clickSound();
}

void WatchVideoStore::WatchSuccess(int offer) {
    if (offer < 1 || offer > Offers)
        return Log::warning("WatchVideoStore: no offer " + std::to_string(offer));
    const int i = offer - 1;
    int32_t count = nextCount(GameData::readInt(*OfferCounters[i]));
    // With a target of 3 and a saved count of 2, this video makes 3, pays the reward and saves 0.
    // A target left at 0 is met by every video.
    if (count >= numberOfvideo[i]) {
        addSavedCoins(reward[i]);
        count = 0;
    }
    GameData::writeInt(*OfferCounters[i], count);
    write(watchvideoCount[i], std::to_string(count));
    // Comes after the payment, so the coins just added to the saved balance are the ones shown.
    showBalance();
}

void WatchVideoStore::showOffers() {
    for (int i = 0; i < Offers; ++i) {
        write(watchvideoCount[i], std::to_string(GameData::readInt(*OfferCounters[i])));
        write(TotalWatchVideoText[i], std::to_string(numberOfvideo[i]));
        write(rewardText[i], std::to_string(reward[i]));
    }
    showBalance();
}

void WatchVideoStore::showBalance() {
    write(money, std::to_string(GameData::readInt(GameData::Coins)));
}

void WatchVideoStore::clickSound() {
    if (soundmanager) soundmanager->btnClickSound();
}

void VideoOffersOnScreen::offerWatched(int offer) {
    // The screen is looked up for each video, so a count goes to the screen of the scene that is
    // live when the video ends.
    World* world = World::currentOrNull();
    if (WatchVideoStore* screen = world ? world->findObjectOfType<WatchVideoStore>() : nullptr)
        screen->WatchSuccess(offer);
}

void WatchVideoStore::registerValues() {
    using W = WatchVideoStore;
    // An unassigned text yields an empty value instead of being left out, so position n in the
    // list still belongs to offer n + 1.
    const auto texts = [](std::array<Ref<Text>, Offers> W::*member) {
        return [member](W& w) {
            std::vector<Value> out;
            for (const Ref<Text>& text : w.*member)
                out.push_back(text ? Value(text->text) : Value());
            return Value(out);
        };
    };
    const auto numbers = [](std::array<int, Offers> W::*member) {
        return [member](W& w) {
            return Value(std::vector<Value>((w.*member).begin(), (w.*member).end()));
        };
    };
    const auto shown = [](Ref<GameObject> W::*member) {
        // Asks for activity in the hierarchy, so a panel that is switched on under a hidden parent
        // reads as not shown.
        return [member](W& w) { return (w.*member) && (w.*member)->activeInHierarchy(); };
    };
    FieldTable<W>()
        .computed("numberOfvideo", numbers(&W::numberOfvideo))
        .computed("reward", numbers(&W::reward))
        .computed("watchvideoCount", texts(&W::watchvideoCount))
        .computed("TotalWatchVideoText", texts(&W::TotalWatchVideoText))
        .computed("rewardText", texts(&W::rewardText))
        .computed("money", [](W& w) { return w.money ? Value(w.money->text) : Value(); })
        .computed("videoStore", shown(&W::videoStore))
        .computed("mainPannel", shown(&W::mainPannel))
        .computed("erroPanel", shown(&W::erroPanel))
        .computed("gunStore", shown(&W::gunStore))
        .computed("soundmanager", [](W& w) { return bool(w.soundmanager); })
        .registerAs("WatchVideoStore");
}

} // namespace rl
