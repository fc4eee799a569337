#pragma once
// The mission screen's warnings: the low-health panel while the player's hit points are 100 or
// less, and a flash of the kill count at each new kill.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class GamePlay;
class PlayerVitals;
class Text;

class WarnigController : public Component {
public:
    Ref<GameObject> wariningPannel;
    Ref<GameObject> killPannel;
    Ref<Text> killCountText;
    Ref<PlayerVitals> fpsPlayer;
    Ref<GamePlay> gamePlay; // not used
    int tempCount = 0;

    static constexpr float LowHitPoints = 100.0f;
    // The kill panel hides itself this long after it is shown.
    static constexpr float KillFlashSeconds = 1.5f;

    void update() override;

    static void registerValues();

private:
    void flashKills(int kills);
    Sequence hideKillPanel();
};

} // namespace rl
