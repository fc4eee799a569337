#pragma once
// A level as its file describes it. Positions are on the level's terrain: [x, z] stands on the
// ground (lifted by "aboveGround"), [x, y, z] is absolute.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

struct Place {
    float x = 0, z = 0;
    std::optional<float> y; // absolute height; ground height when unset
    float aboveGround = 0;
    float heading = 0; // degrees about the vertical axis
};

enum class CharacterKind { Soldier, Deer, Boar, Wolf };

struct CharacterData {
    CharacterKind kind = CharacterKind::Soldier;
    Place place;
    int aiType = 3; // ShooterAi
    bool isThisAnimalToKill = false;
    bool walkOnPatrol = false;
    std::vector<Place> route;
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

struct LevelData {
    std::string file; // where it was read from, for messages
    int environmentType = 0; // DESERT 0, GREEN 1, SNOW 2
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
    int enemiesToKillsFirstPart = 0;
    std::string objectiveText;
    std::string objectiveDescription;
    std::vector<CharacterData> characters;
};

struct LevelParseResult {
    std::optional<LevelData> level;
    std::string error; // "<file>: <position>: <what was expected>" when level is empty
};

LevelParseResult parseLevel(const std::string& text, const std::string& fileName);
LevelParseResult readLevelFile(const std::string& path);

} // namespace rl
