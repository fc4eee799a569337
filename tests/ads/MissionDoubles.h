#pragma once
// The mission pieces the reward dispatcher reaches, as small doubles: the coin and offer takers
// it finds installed on the world, the player it heals by operation name, and a mission scene
// holding them.
#include <vector>

#include "ads/VideoRewardTakers.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "state/GameData.h"
#include "state/SceneObjectsContainer.h"

namespace rl::test {

// The mission's coin update: records each amount and saves it.
class CoinUpdates final : public CoinsTaker {
public:
    std::vector<int> coinUpdates;
    bool takeCoins(int coins) override {
        coinUpdates.push_back(coins);
        GameData::writeInt(GameData::Coins, GameData::readInt(GameData::Coins) + coins);
        return true;
    }
};

// The video-offer screen's counters.
class OfferCounts final : public VideoOfferCounter {
public:
    std::vector<int> offersCounted;
    void offerWatched(int offer) override { offersCounted.push_back(offer); }
};

class PlayerVitals : public Component {
public:
    std::vector<double> heals;
    void onCreate() override {
        expose("HealPlayer", [this](const Value& amount) { heals.push_back(amount.asNumber()); });
    }
};

// The registry with the panels the rewards touch, the player and a video-reward item.
struct MissionDoubles {
    SceneObjectsContainer* container = nullptr;
    PlayerVitals* vitals = nullptr;
    Ref<GameObject> item;

    static GameObject* panel(World& world, const char* name, bool shown) {
        GameObject* object = world.createObject(name);
        object->setActive(shown);
        return object;
    }

    explicit MissionDoubles(World& world) {
        container = world.createObject("Registry")->addComponent<SceneObjectsContainer>();
        UI& ui = container->ui;
        ui.recoverHealthPannel = panel(world, "recoverHealthPannel", true);
        ui.recoverGarnadePannel = panel(world, "recoverGarnadePannel", true);
        ui.watchVideoToGetRewardPanel = panel(world, "watchVideoToGetRewardPanel", true);
        ui.playerControlsPanel = panel(world, "playerControlsPanel", false);
        GameObject* player = world.createObject("Player");
        vitals = player->addComponent<PlayerVitals>();
        container->player = player;
        item = world.createObject("RewardedVideoItem");
        container->lastMoneyBriefCaseCollided = item;
    }
};

} // namespace rl::test
