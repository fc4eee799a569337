#pragma once
// A level played by the bot from the level selection's choice to the end of the mission: the
// weapon the level is meant for is chosen as the store chooses it, the level as the level list
// does, and the mission scene then runs frame by frame with the bot at the controls.
#include <iosfwd>
#include <string>

namespace rl {

class World;

struct BotResult {
    int level = 0;
    bool won = false;
    std::string reason; // why the mission ended ("won", "time ran out", ...)
    std::string weapon;
    int kills = 0, headShots = 0, heartShots = 0, bombs = 0;
    int shotsFired = 0;
    int partnersLost = 0;
    int reloads = 0, healthKitsUsed = 0, weaponSwitches = 0;
    float timeUsed = 0.0f; // seconds of the level's timer
    float timeLimit = 0.0f;
};

// `level` counts from 1 as the player does. A level that cannot be read or has no such
// number is lost with that reason.
// With `trace`, a line twice a second says what the bot is doing.
BotResult playLevel(World& world, int level, std::ostream* trace = nullptr);
// The result as one line of JSON.
std::string toJson(const BotResult& result);

} // namespace rl
