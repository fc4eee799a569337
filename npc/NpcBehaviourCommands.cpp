// NpcBehaviour: the player's use command (follow or stay, and the joke) and ordered positions.
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "npc/NpcBehaviour.h"

namespace rl {
namespace {

constexpr float CommandRepeatSeconds = 0.5f;
constexpr float JokePressSeconds = 0.5f;
constexpr float CommandTurnSpeed = 10.0f;
constexpr float CommandTurnSeconds = 2.0f;

} // namespace

// The order is only stored here: StandWatch takes startPosition as its goal and runs there if
// orderedMove is set. Setting cancelRotate ends a turn in progress at its next frame.
void NpcBehaviour::GoToPosition(const Vec3& position, bool run) {
    startPosition = position;
    orderedMove = run;
    cancelRotate = true;
}

void NpcBehaviour::CommandNPC() {
    // Only a faction 1 character with followOnUse set obeys. Presses within half a second of the
    // last accepted one don't toggle again, yet they still reach countJokePress, so quick tapping
    // can build up the joke.
    if (factionNum != 1 || !followOnUse) return;
    if (now() - commandedTime > CommandRepeatSeconds) {
        orderedMove = false;
        cancelRotate = false;
        commandedTime = now();
        if (attackFinished && !turning)
            startSequence("RotateTowards", RotateTowards(playerPosition(), CommandTurnSpeed,
                                                         CommandTurnSeconds, false));
        toggleFollowing();
    }
    if (jokeFx) countJokePress();
}

bool NpcBehaviour::jokePlays() const {
    return jokeFx && now() - jokePlaying < jokeFx->length();
}

void NpcBehaviour::toggleFollowing() {
    const bool stay = followPlayer;
    const auto& first = stay ? stayFx1 : followFx1;
    const auto& second = stay ? stayFx2 : followFx2;
    if ((first || second) && !jokePlays())
        playVoice(Random::value() > 0.5f ? first : second, vocalVol);
    // The spot where it is told to stay becomes the place StandWatch keeps returning to.
    if (stay) startPosition = transform().position();
    followPlayer = !stay;
}

// A slow press ends the series and starts the next one.
void NpcBehaviour::countJokePress() {
    if (now() - talkedTime >= JokePressSeconds) jokeCount = 0;
    talkedTime = now();
    // With jokeActivate at 33, the first 33 quick presses return here and the 34th plays the joke.
    if (++jokeCount <= jokeActivate) return;
    const bool second = jokeFx2 && Random::value() > 0.5f;
    playVoice(second ? jokeFx2 : jokeFx, vocalVol);
    jokePlaying = now();
    jokeCount = 0;
}

} // namespace rl
