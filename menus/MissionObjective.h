#pragma once
// The level-detail panel of the menus: the kill and bomb targets of the level in the shared
// selectedlevel, and its go and back operations.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"

namespace rl {

class SoundManager;

class MissionObjective : public Component {
public:
    struct missionObjectiveDetail {
        int32_t TotalKill = 0;
        int32_t plantBomb = 0;
    };

    Ref<Text> missionText;
    Ref<Text> PlantBombText;
    Ref<GameObject> levelMenu;
    Ref<SoundManager> soundmanager;
    Ref<GameObject> loadingScreen;
    std::vector<missionObjectiveDetail> objective; // one per level

    void onCreate() override;
    void onEnable() override;
    void update() override;
    void BtnGO();
    void BtnBack();

    std::shared_ptr<SceneLoad> loading; // the mission scene's background load
};

} // namespace rl
