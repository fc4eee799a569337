#pragma once
// A level as its file describes it. Positions are on the level's terrain: [x, z] stands on the
// ground (lifted by "aboveGround"), [x, y, z] is absolute.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "state/Terrain.h"

namespace rl {

struct Place {
    float x = 0, z = 0;
    std::optional<float> y; // absolute height; ground height when unset
    float aboveGround = 0;
    float heading = 0; // degrees about the vertical axis
};

// A text the level gives in one or more of the game's languages, by English language name. A
// plain text in the file is the English one.
struct LevelText {
    std::map<std::string, std::string, std::less<>> byLanguage;

    LevelText() = default;
    LevelText(std::string english) { // NOLINT: a plain text is English, as in the files
        if (!english.empty()) byLanguage.emplace("English", std::move(english));
    }
    // The English text, empty when there is none.
    const std::string& english() const;
};

enum class CharacterKind { Soldier, Deer, Boar, Wolf, Bear };

struct CharacterData {
    CharacterKind kind = CharacterKind::Soldier;
    Place place;
    int aiType = 3; // ShooterAi
    bool isThisAnimalToKill = false;
    bool walkOnPatrol = false;
    std::vector<Place> route;
    std::optional<int> factionNum; // by kind when unset: soldiers and wolves 2, deer and boar 0
    std::optional<Place> fleeTo;   // where the soldier runs when the player fires
    bool standWatch = false;
    bool patrolOnce = false;
    bool huntPlayer = false;
    bool partner = false; // the player's partner: faction 1, tag "NPC", follows on use
    std::optional<float> hitPoints;
    // A gentler or harder soldier than its kind: damage per bullet, and the seconds between
    // taking aim and the first shot of a burst.
    std::optional<float> damage;
    std::optional<float> reactionTime;
    // Which of the two looks a soldier of this ground wears; by its place in the list when unset.
    std::optional<int> look;
};

// A spawn point that keeps a few soldiers alive while the mission runs.
struct SpawnGroupData {
    Place place;
    float radius = 10;
    int maxCount = 3;
    float interval = 30;
    int maxObjects = 20;
    bool spawnWhileWatched = false;
    std::vector<CharacterData> templates; // their places are not read
    std::vector<Place> route;
};

// Soldiers made a wave at a time at the wave points; the next wave comes once one is gone.
struct WaveData {
    std::vector<Place> points;
    std::vector<CharacterData> templates; // their places are not read
    int perWave = 3;
    float interval = 20; // seconds after a wave before the next may come
    int waves = 1;
    bool huntPlayer = true;
};

// A helicopter flying a loop; over each drop point it lets down one paratrooper a pass.
struct DropData {
    Place place; // where the trooper leaves the helicopter; it lands straight below
    std::vector<CharacterData> templates; // one per drop, in turn
    int count = 1;
};

struct HelicopterData {
    std::vector<Place> route;
    float speed = 12;
    std::vector<DropData> drops;
};

// A particle effect set off by the player nearby: birds from a bush, snow off a pine, dust.
enum class ParticleEffectKind { Birds, SnowFall, Dust };

struct ParticleEffectData {
    ParticleEffectKind kind = ParticleEffectKind::Birds;
    Place place;
    float radius = 4;
};

enum class BlownKind { Crate, Wall, Barrel };

struct BlownObjectData {
    BlownKind kind = BlownKind::Crate;
    Place place;
};

struct TimeBombData {
    Place place;
    std::vector<BlownObjectData> objectsToDestroy;
};

// A pickup lying in the level; the kinds number as the game's item types do.
enum class PickupKind { Health = 0, MoneyBriefcase = 1, MoneyPack = 2, ShowRewardedVideo = 3 };

struct PickupData {
    PickupKind kind = PickupKind::MoneyBriefcase;
    Place place;
};

struct LevelData {
    std::string file; // where it was read from, for messages
    int number = 0;   // N of level<N>.json when read from the level folder
    Environment environmentType = Environment::DESERT;
    int layout = 0;     // which layout of its ground
    std::string weapon; // the weapon the level is meant for, by name

    float remainingTimeForLevel = 180;
    Place playerPosition;
    int animalsTokill = 0;
    int animalsToKillWithHeadShoot = 0;
    int animalsToKillWithHeartShoot = 0;
    std::vector<TimeBombData> timeBombs;
    float timeToComplete = 0;
    Place objectiveCamerasTargetTransform;
    Place objectiveCameraPositionToStart;
    Place targetPositionToMove;
    float navmeshAgentSpeed = 3.5f;
    // Above 0: after this many kills the player is walked to targetPositionToMove, where the
    // next part's characters come out.
    int enemiesToKillsFirstPart = 0;
    LevelText objectiveText;
    LevelText objectiveDescription;
    std::vector<CharacterData> characters;
    std::vector<SpawnGroupData> spawnGroups;
    std::vector<PickupData> pickups;
    std::vector<CharacterData> nextPart; // held back until the walk to the next point ends
    std::vector<WaveData> waves;
    std::vector<HelicopterData> helicopters;
    // Battle explosions go off at these points; the last only closes the list.
    std::vector<Place> randomExplosions;
    std::vector<ParticleEffectData> particleEffects;
};

struct LevelParseResult {
    std::optional<LevelData> level;
    std::string error; // "<file>: <position>: <what was expected>" when level is empty
};

LevelParseResult parseLevel(const std::string& text, const std::string& fileName);
LevelParseResult readLevelFile(const std::string& path);

} // namespace rl
