/*
 * Starts a timed sequence on enable that ends the flash through EventAnimation, the same method
 * that is exposed by name for outside callers.
 */
#include "mission/ScoreFlashOff.h"

#include "mission/GamePlay.h"
#include "state/ReportMissing.h"

namespace rl {

void ScoreFlashOff::onCreate() {
    expose("EventAnimation", [this] { EventAnimation(); });
}

void ScoreFlashOff::onEnable() {
    startSequence("EndOfFlash", endOfFlash());
}

Sequence ScoreFlashOff::endOfFlash() {
    co_await wait(flashSeconds);
    EventAnimation();
}

void ScoreFlashOff::EventAnimation() {
    if (gameplay)
        gameplay->AnimEventCoinsSplash();
    else
        reportMissing("ScoreFlashOff.gameplay");
}

} // namespace rl
