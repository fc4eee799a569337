#pragma once
// The menu's level-detail panel: the chosen level's kill and bomb targets, and its go and back
// buttons.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Widgets.h"
#include "state/SoundManager.h"

namespace rl {

class MissionObjective : public Component {
public:
    struct missionObjectiveDetail {
        int TotalKill = 0;
        int plantBomb = 0;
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
