#pragma once
// The in-mission controller: makes the level when enabled and runs the mission's end
// sequences.
#include "engine/core/Component.h"

namespace rl {

class LevelController;

class GameController : public Component {
public:
    // The level to make: this number when 0 or more, otherwise the shared selected level.
    int LevelNumber = -1;

    static GameController* Instance();

    void onCreate() override;
    void onEnable() override;
    void onDestroy() override;

    // The end sequences; callers start them through these.
    Sequence GameSuccessPannel();
    Sequence GameOverPannel();
    void startSuccessSequence();
    void startFailureSequence();

    static constexpr float EndSlowMotionScale = 0.3f;
    static constexpr float EndSlowMotionSeconds = 3.0f;

    static void registerValues();

private:
    void makeLevel();
    Sequence showGameOverButtons();
};

} // namespace rl
