/*
 * Holds process-wide state as static members generated from one table of type, name and start
 * value. The table is a macro that applies whatever macro it is given to each row; the struct uses
 * it to declare the members, and the source file uses it again to register, reset and dump them.
 * Components read and write the members directly, with no accessor, lock or change notice in
 * between. As the members belong to no world or scene, a value stays until some code assigns it
 * again.
 */
#pragma once
// The mission state every component shares. Set to its start values once per process and
// never saved; the mission start resets only the counters and flags it names.
#include <string>

namespace rl {

// type, name, start value; in declaration order.
#define RL_GLOBAL_CONSTANT_FIELDS(X)                                                               \
    X(bool, isGameOver, false)                                                                     \
    X(int, ammoCount, 0)                                                                           \
    X(bool, isPause, false)                                                                        \
    X(bool, isGunStor, false)                                                                      \
    X(int, watchVideo, 1)                                                                          \
    X(int, currentLevel, 0)                                                                        \
    X(int, numOfGarnad, 3)                                                                         \
    X(int, numOfGarnadUsed, 0)                                                                     \
    X(float, C4DestroyTime, 0.0f)                                                                  \
    X(bool, C4Exlosion, false)                                                                     \
    X(bool, isSuccess, false)                                                                      \
    X(int, selectedlevel, 0)                                                                       \
    X(int, totalAnimalsToKill, 0)                                                                  \
    X(int, totalAnimalsToKillWithHeadShoot, 0)                                                     \
    X(int, totalAnimalsToKillWithHeartShoot, 0)                                                    \
    X(int, animalsKilled, 0)                                                                       \
    X(int, animalsKilledWithHeadShoot, 0)                                                          \
    X(int, animalsKilledWithHeartShoot, 0)                                                         \
    X(int, totalc4exploded, 0)                                                                     \
    X(int, targetc4exploded, 0)                                                                    \
    X(int, c4pointId, -1)                                                                          \
    X(bool, isInC4State, false)                                                                    \
    X(bool, isC4buttonPress, false)                                                                \
    X(bool, coinsBoxTrigger, false)                                                                \
    X(bool, isNearToDie, false)                                                                    \
    X(bool, isGarnadeFinished, false)                                                              \
    X(bool, isPartnerDie, false)                                                                   \
    X(int, deathCountPartner, 0)                                                                   \
    X(float, senstivity, 3.0f)                                                                     \
    X(bool, isHited, false)                                                                        \
    X(int, rewardCount, 0)                                                                         \
    X(bool, actionCameStop, false)                                                                 \
    X(bool, isFirstShootFire, false)                                                               \
    X(bool, isThermalEffect, false)                                                                \
    X(bool, isLastBullet, false)                                                                   \
    X(bool, timeReset, false)                                                                      \
    X(bool, comeFromGamePlay, false)                                                               \
    X(bool, isObjectivePannel, true)                                                               \
    X(int, totalTimeBombsToExplode, 0)                                                             \
    X(int, timeBombsToExplode, 0)                                                                  \
    X(std::string, screenText, "1234567890")                                                       \
    X(std::string, mainMenuSceneName, "FPS_Menu")                                                  \
    X(std::string, gameplaySceneName, "GamePlay")

// Needs no instance, as every member is static. A new world does not bring fresh values: a flag
// left true by one mission is still true in the next unless something clears it, which is why
// MissionVitalsObserver::vitalsStarted sets isLastBullet back to false. A field that must start
// afresh with each mission therefore needs its own reset. GameStateHandler differs here, since its
// flags are ordinary members and start afresh with each new handler.
struct GlobalConstant {
// Turns one row into one member: X(int, numOfGarnad, 3) becomes "static inline int numOfGarnad =
// 3;". The inline keyword lets the definition sit in a header included by many sources while they
// all share a single variable. The preprocessor splits a row at its commas, so a type with a bare
// comma, such as a map's two arguments, would need an alias first.
#define RL_DECLARE_FIELD(type, name, start) static inline type name = start;
    // The row's name also becomes the registered name and the JSON key, so renaming a row changes
    // both, and moving it changes the JSON order. A row's type must be one that variableAccess and
    // the JSON library accept.
    RL_GLOBAL_CONSTANT_FIELDS(RL_DECLARE_FIELD)
#undef RL_DECLARE_FIELD

    // Registers "GlobalConstant.<field>" for every field.
    static void registerValues();
    // Back to the process-start values. The game never does this; tests that share a process do.
    static void restoreStartValues();
    // The shared state as one JSON object, in declaration order.
    static std::string toJson();
};

} // namespace rl
