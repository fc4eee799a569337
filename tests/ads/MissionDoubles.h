#pragma once
// The mission pieces the reward dispatcher reaches by operation name, as small doubles named
// like the real classes, and a mission scene holding them.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "state/GameData.h"
#include "state/SceneObjectsContainer.h"

namespace rl::test {

class GameController : public Component {
public:
    std::vector<int> coinUpdates;
    void onCreate() override {
        expose("UpdateCoins", [this](const Value& coins) {
            coinUpdates.push_back(static_cast<int>(coins.asInt()));
            GameData::writeInt(GameData::Coins, GameData::readInt(GameData::Coins) +
                                                    static_cast<int>(coins.asInt()));
        });
    }
};

class WatchVideoStore : public Component {
public:
    std::vector<int> offersCounted;
    void onCreate() override {
        expose("Watch1Success", [this] { offersCounted.push_back(1); });
        expose("Watch2Success", [this] { offersCounted.push_back(2); });
        expose("Watch3Success", [this] { offersCounted.push_back(3); });
        expose("Watch4Success", [this] { offersCounted.push_back(4); });
    }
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
