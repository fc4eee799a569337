/*
 * Estimates how long a level takes the bot, working from its data and nav mesh without playing it.
 * One position runs through the whole estimate: it starts at the player's place, each tour leaves
 * it at the last target reached, and the move to the next part sets it anew, so the legs must be
 * added in order of play. Kills that the placed characters cannot supply count as spawned ones,
 * each costing a fixed walk and a wait. Metres on foot are summed first and become seconds at the
 * end.
 */
#include "bot/TimeNeeded.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "bot/BotPath.h"
#include "content/levels/LevelSite.h"
#include "engine/nav/NavMesh.h"

namespace rl {
namespace {

constexpr float WalkToSpawnedMetres = 20.0f; // the bot meets spawned soldiers about this far off

float walkLength(const NavMesh& mesh, const Vec3& from, const Vec3& to) {
    const auto path = mesh.findPath(from, to, NavPathMode::Complete);
    // Without a complete path the straight distance plus half stands in: a target 10 m off counts
    // as 15 m, so a gap in the mesh still costs time.
    return path.empty() ? 1.5f * glm::length(to - from) : pathLength(path);
}

// Metres walked from `at` to `count` of the targets, the nearest next each time; `at` ends at
// the last one.
float tour(const NavMesh& mesh, Vec3& at, std::vector<Vec3> targets, int count) {
    float metres = 0.0f;
    for (int k = 0; k < count && !targets.empty(); ++k) {
        // Nearest is judged in a straight line, which spares a path search per candidate; only the
        // chosen leg is measured along the mesh.
        auto nearest = std::min_element(targets.begin(), targets.end(), [&](auto& a, auto& b) {
            return glm::length(a - at) < glm::length(b - at);
        });
        metres += walkLength(mesh, at, *nearest);
        at = *nearest;
        targets.erase(nearest);
    }
    return metres;
}

// A wolf counts even when the level does not mark it as a target.
bool countsAsKill(const CharacterData& c) {
    return c.isThisAnimalToKill || c.kind == CharacterKind::Wolf;
}

std::vector<Vec3> countedPlaces(TerrainLayout layout, const std::vector<CharacterData>& list) {
    std::vector<Vec3> places;
    for (const CharacterData& c : list)
        if (countsAsKill(c) && !c.partner) places.push_back(positionOn(layout, c.place));
    return places;
}

// Seconds between one spawned target and the next, from the quickest source.
float spawnWait(const LevelData& level) {
    float wait = std::numeric_limits<float>::infinity();
    // An interval of 30 s with a maxCount of 3 gives one target every 10 s; a maxCount below 1 is
    // read as 1, which avoids dividing by zero.
    for (const SpawnGroupData& g : level.spawnGroups)
        wait = std::min(wait, g.interval / static_cast<float>(std::max(1, g.maxCount)));
    for (const WaveData& w : level.waves)
        wait = std::min(wait, w.interval / static_cast<float>(w.perWave));
    for (const HelicopterData& h : level.helicopters) {
        float loop = 0.0f;
        // The modulo joins the last point back to the first, so the whole circuit is measured.
        // Four points 120 m round at speed 10 give 12 + 4 * 3.5 = 26 s.
        for (size_t k = 0; k < h.route.size(); ++k)
            loop += glm::length(Vec2(h.route[k].x - h.route[(k + 1) % h.route.size()].x,
                                     h.route[k].z - h.route[(k + 1) % h.route.size()].z));
        wait = std::min(wait, loop / h.speed + 3.5f * static_cast<float>(h.route.size()));
    }
    // With no source at all the wait is still infinite and would swamp the total, so it becomes 0.
    return std::isfinite(wait) ? wait : 0.0f;
}

} // namespace

TimeNeeded timeTheBotNeeds(const LevelData& level, const NavMesh& mesh) {
    const TerrainLayout layout{level.environmentType, level.layout};
    TimeNeeded t;
    t.waiting = StartSeconds;
    Vec3 at = positionOn(layout, level.playerPosition);
    const int kills = level.animalsTokill;
    const int firstPartKills =
        level.nextPart.empty() ? kills : std::min(kills, level.enemiesToKillsFirstPart);
    const std::vector<Vec3> first = countedPlaces(layout, level.characters);
    // With 10 kills, 6 of them in the first part, and 4 targets placed there, 2 are left to spawn.
    // If the next part places 3, shot ends at 7 and spawned at 3, which together make the 10
    // again.
    const int placedFirst = std::min(firstPartKills, static_cast<int>(first.size()));
    float metres = tour(mesh, at, first, placedFirst);
    int spawned = firstPartKills - placedFirst;
    int shot = placedFirst;
    if (!level.nextPart.empty() && kills > firstPartKills) {
        const Vec3 next = positionOn(layout, level.targetPositionToMove);
        // This leg is covered at the level's own agent speed, so it goes straight into seconds and
        // stays out of metres; the floor of 0.5 keeps a zero speed from dividing.
        t.walking += walkLength(mesh, at, next) / std::max(0.5f, level.navmeshAgentSpeed);
        at = next;
        const std::vector<Vec3> second = countedPlaces(layout, level.nextPart);
        const int placedSecond = std::min(kills - firstPartKills, static_cast<int>(second.size()));
        metres += tour(mesh, at, second, placedSecond);
        shot += placedSecond;
        spawned += kills - firstPartKills - placedSecond;
    }
    metres += static_cast<float>(spawned) * WalkToSpawnedMetres;
    t.waiting += static_cast<float>(spawned) * spawnWait(level);
    t.shooting = static_cast<float>(shot + spawned) * SecondsPerTarget;
    // Bomb points add time only in a level without kills.
    if (kills == 0 && !level.timeBombs.empty()) {
        std::vector<Vec3> points;
        for (const TimeBombData& b : level.timeBombs)
            points.push_back(positionOn(layout, b.place));
        metres += tour(mesh, at, points, 1); // the nearest bomb point
        t.waiting += BombSeconds;
    }
    t.walking += metres / BotWalkSpeed;
    return t;
}

} // namespace rl
