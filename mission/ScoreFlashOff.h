#pragma once
// Ends the coin flash of the training ground: the flash's animation calls EventAnimation at its
// end. Our flash has no animation, so the component stands in for it: it calls EventAnimation
// `flashSeconds` after its object is shown.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class GamePlay;

class ScoreFlashOff : public Component {
public:
    Ref<GamePlay> gameplay;
    float flashSeconds = 1.5f;

    void onCreate() override;
    void onEnable() override;
    void EventAnimation();

private:
    Sequence endOfFlash();
};

} // namespace rl
