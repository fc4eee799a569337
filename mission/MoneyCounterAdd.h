#pragma once
// The win panel's coin count-up: shows the stars, then counts each queued figure up in steps
// on its own text, shows the panel's buttons and saves the mission's payment.
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class MoneyCounterAdd : public Component {
public:
    int numOfiteration = 0; // steps of each count-up
    float rate = 0.0f;      // seconds between two steps
    Ref<AudioSource> coinsSource;
    std::vector<Ref<Text>> rewradMoneyText; // one per figure
    std::vector<int> addCointList;          // the figures to count up, in order
    int tempMoney = 0;
    Ref<Text> totalKill;
    std::vector<Ref<GameObject>> button; // not used
    Ref<GameObject> startsObj;
    Ref<GameObject> AllButton;

    static constexpr float StarsDelay = 0.5f;
    static constexpr float CountUpDelay = 1.5f;

    void onCreate() override;
    void onEnable() override;

    void StartOn();
    void ScoreCounter();

    // The step and the rest of one count-up of `value` in `steps` steps.
    struct Steps {
        int step, rest;
    };
    static Steps split(int value, int steps);

    static void registerValues();

private:
    Sequence countUp();
    Sequence countUpOne(size_t index, int value);
    void showTempMoney(size_t index);
};

} // namespace rl
