/*
 * Plays one level with the bot and gathers the result. The level and its weapon go into the saved
 * and global state before the gameplay scene is loaded. After that each frame lets the bot think,
 * steps the world and asks whether the mission has ended. The counts are read from GlobalConstant
 * and the scene's LevelController once the loop is over, so they must be taken before another
 * level is loaded.
 */
#include "bot/BotRun.h"

#include <cmath>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <ostream>

#include "bot/Bot.h"
#include "bot/BotSenses.h"
#include "content/ContentPaths.h"
#include "content/levels/LevelFiles.h"
#include "content/weapons/WeaponCatalog.h"
#include "engine/core/World.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "mission/LevelController.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

namespace rl {
namespace {

constexpr float FrameTime = 1.0f / 60.0f;
// Frames past the time limit before giving up on a mission that neither ends nor runs its
// timer (the final shot's slow motion stretches the last seconds).
constexpr int SpareFrames = 120 * 60;

// The reason the mission is over, or empty while it runs.
std::string ending(World& world) {
    const GameStateHandler* state = GameStateHandler::Instance();
    // The order of these tests decides the reason: a win outranks a death seen in the same frame,
    // and a death outranks the failed flag.
    if (state && state->levelWinCalledFlag) return "won";
    const GameObject* player = world.findWithTag("Player");
    const auto* vitals = player ? player->getComponent<PlayerVitals>() : nullptr;
    if (vitals && vitals->isDead()) return "the player died";
    if (!state || !state->levelFailedCalledFlag) return {};
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const LevelController* level = container ? container->levelController.get() : nullptr;
    if (level && level->remainingTimeForLevel <= 0.0f) return "time ran out";
    return "the kills were reached without the head or heart shots";
}

// What the level selection and the store would have saved for this level.
bool chooseLevelAndWeapon(int level, BotResult& result) {
    const auto levels = readLevelFiles(contentDir() / "levels");
    // Callers count levels from 1 and the list from 0, so level 1 is levels[0] and the last valid
    // number equals the list's size.
    if (level < 1 || level > static_cast<int>(levels.size())) {
        result.reason = "there is no level " + std::to_string(level);
        return false;
    }
    const LevelParseResult& parsed = levels[static_cast<size_t>(level - 1)];
    if (!parsed.level) {
        result.reason = parsed.error;
        return false;
    }
    // Filled in before the store lookup, so a result that fails on the weapon still names it and
    // carries the time limit.
    result.weapon = parsed.level->weapon;
    result.timeLimit = parsed.level->remainingTimeForLevel;
    const WeaponCatalogResult catalog = readWeaponCatalog(contentDir() / "weapons.json");
    const int weapon = catalog.catalog ? catalog.catalog->indexOf(result.weapon) : -1;
    if (weapon < 0) {
        result.reason = "the level's weapon \"" + result.weapon + "\" is not in the store";
        return false;
    }
    // The saved value is the weapon's index in the catalog. Both level globals count from 0, so
    // level 1 is stored as 0.
    GameData::writeInt(GameData::CurrentGun, weapon);
    GlobalConstant::selectedlevel = GlobalConstant::currentLevel = level - 1;
    return true;
}

// timeUsed is what has gone from the level's own timer, not the frames played, and stays 0 when
// there is no level controller.
void tally(BotResult& result) {
    result.kills = GlobalConstant::animalsKilled;
    result.headShots = GlobalConstant::animalsKilledWithHeadShoot;
    result.heartShots = GlobalConstant::animalsKilledWithHeartShoot;
    result.bombs = GlobalConstant::totalTimeBombsToExplode;
    result.partnersLost = GlobalConstant::deathCountPartner;
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (const LevelController* level = container ? container->levelController.get() : nullptr)
        result.timeUsed = level->maxTimeForLevel - level->remainingTimeForLevel;
}

void traceLine(std::ostream& out, const Bot& bot, int frame) {
    const Tally t = readTally();
    const GameObject* player = World::current().findWithTag("Player");
    const auto* vitals = player ? player->getComponent<PlayerVitals>() : nullptr;
    // snprintf cuts the text at 95 characters rather than running past the buffer; what the bot is
    // doing is streamed separately, so its length does not matter.
    char line[96];
    std::snprintf(line, sizeof line, "%6.1f s  kills %d/%d  heads %d/%d  hearts %d/%d  hp %.0f  ",
                  static_cast<double>(frame) * FrameTime, t.kills, t.killsNeeded, t.headShots,
                  t.headShotsNeeded, t.heartShots, t.heartShotsNeeded,
                  vitals ? static_cast<double>(vitals->hitPoints) : 0.0);
    out << line << bot.doing() << "\n";
}

} // namespace

BotResult playLevel(World& world, int level, std::ostream* trace) {
    BotResult result;
    result.level = level;
    if (!chooseLevelAndWeapon(level, result)) return result;
    world.loadScene(GlobalConstant::gameplaySceneName);
    // Cleared before the bot starts and again after the last frame, so no held input carries over
    // from an earlier run or into the next.
    PlayerInput::clearOverrides();
    Bot bot(world);
    // The 60 here must match FrameTime: a limit of 90 s gives 5400 frames, and with the 7200 spare
    // ones the run stops after 12600.
    const int maxFrames = static_cast<int>(result.timeLimit * 60.0f) + SpareFrames;
    for (int frame = 0; frame < maxFrames; ++frame) {
        bot.think();
        world.step(FrameTime);
        if (trace && frame % 30 == 0) traceLine(*trace, bot, frame);
        result.reason = ending(world);
        if (!result.reason.empty()) break;
    }
    // Only a run that used up all its frames gets here without a reason.
    if (result.reason.empty()) result.reason = "the mission did not end";
    result.won = result.reason == "won";
    result.shotsFired = bot.shotsFired();
    result.reloads = bot.reloads();
    result.healthKitsUsed = bot.kitsUsed();
    result.weaponSwitches = bot.weaponSwitches();
    tally(result);
    PlayerInput::clearOverrides();
    return result;
}

std::string toJson(const BotResult& r) {
    // ordered_json keeps the keys in the order written here. The time used is rounded to tenths:
    // 41.26 becomes 412.6, then 413, then 41.3.
    nlohmann::ordered_json line = {
        {"level", r.level},
        {"result", r.won ? "won" : "lost"},
        {"reason", r.reason},
        {"weapon", r.weapon},
        {"kills", r.kills},
        {"headShots", r.headShots},
        {"heartShots", r.heartShots},
        {"bombs", r.bombs},
        {"timeUsed", std::round(static_cast<double>(r.timeUsed) * 10.0) / 10.0},
        {"timeLimit", r.timeLimit},
        {"shotsFired", r.shotsFired},
        {"partnersLost", r.partnersLost},
        {"reloads", r.reloads},
        {"healthKitsUsed", r.healthKitsUsed},
        {"weaponSwitches", r.weaponSwitches}};
    return line.dump();
}

} // namespace rl
