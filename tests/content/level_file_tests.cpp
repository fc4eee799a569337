#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/levels/LevelFiles.h"

using namespace rl;

namespace {

const char* const ValidLevel = R"({
  "environmentType": "GREEN", "remainingTimeForLevel": 90,
  "playerPosition": {"position": [1, 2], "heading": 45},
  "animalsTokill": 2, "animalsToKillWithHeartShoot": 1,
  "timeBombs": [{"place": {"position": [3, 4]}, "objectsToDestroy": [{"kind": "wall", "place": {"position": [5, 6, 7]}}]}],
  "objectiveCameraPositionToStart": {"position": [0, 0], "aboveGround": 5},
  "objectiveCamerasTargetTransform": {"position": [9, 9]},
  "targetPositionToMove": {"position": [2, 2]},
  "characters": [{"kind": "deer", "place": {"position": [9, 9]}, "isThisAnimalToKill": true}]
})";

TEST(LevelFileTest, AValidLevelReadsEveryField) {
    const LevelParseResult parsed = parseLevel(ValidLevel, "level9.json");
    ASSERT_TRUE(parsed.level) << parsed.error;
    const LevelData& level = *parsed.level;
    EXPECT_EQ(level.environmentType, 1);
    EXPECT_FLOAT_EQ(level.remainingTimeForLevel, 90);
    EXPECT_FLOAT_EQ(level.playerPosition.heading, 45);
    EXPECT_FALSE(level.playerPosition.y) << "[x, z] stands on the ground";
    EXPECT_EQ(level.animalsTokill, 2);
    EXPECT_EQ(level.animalsToKillWithHeartShoot, 1);
    ASSERT_EQ(level.timeBombs.size(), 1u);
    ASSERT_EQ(level.timeBombs[0].objectsToDestroy.size(), 1u);
    EXPECT_EQ(level.timeBombs[0].objectsToDestroy[0].kind, BlownKind::Wall);
    EXPECT_FLOAT_EQ(*level.timeBombs[0].objectsToDestroy[0].place.y, 6);
    ASSERT_EQ(level.characters.size(), 1u);
    EXPECT_EQ(level.characters[0].kind, CharacterKind::Deer);
}

TEST(LevelFileTest, BrokenFilesNameTheFileThePositionAndTheField) {
    struct Case {
        std::string text;
        std::string error;
    };
    const Case cases[] = {
        {"{\"environmentType\": \"GREEN\",\n  \"animalsTokill\": }",
         "bad.json: parse error at line 2, column 20: syntax error while parsing value - unexpected '}'; "
         "expected '[', '{', or a literal"},
        {R"({"environmentType": "MOON"})", "bad.json: at /environmentType: expected one of DESERT, GREEN, SNOW"},
        {R"({"environmentType": "SNOW"})", "bad.json: at /remainingTimeForLevel: missing field \"remainingTimeForLevel\""},
        {R"({"environmentType": "SNOW", "remainingTimeForLevel": "soon"})",
         "bad.json: at /remainingTimeForLevel: expected a number"},
        {R"({"environmentType": "SNOW", "remainingTimeForLevel": 60, "playerPosition": {"position": [1]}})",
         "bad.json: at /playerPosition/position: expected [x, z] or [x, y, z] in metres"},
        {R"({"environmentType": "SNOW", "remainingTimeForLevel": 60, "playerPosition": {"position": [1, 2]},
             "animalsTokill": -2})",
         "bad.json: at /animalsTokill: expected a whole number from 0 to 1000000"},
        {"[]", "bad.json: at /: expected a level object"},
    };
    for (const Case& c : cases) {
        const LevelParseResult parsed = parseLevel(c.text, "bad.json");
        EXPECT_FALSE(parsed.level);
        EXPECT_EQ(parsed.error, c.error);
    }
}

TEST(LevelFileTest, CharacterErrorsPointIntoTheList) {
    std::string text = ValidLevel;
    text.replace(text.find("\"deer\""), 6, "\"dragon\"");
    EXPECT_EQ(parseLevel(text, "l.json").error, "l.json: at /characters/0/kind: expected one of soldier, deer, boar, wolf");
}

TEST(LevelFileTest, TheShippedLevelsAllReadAndDiffer) {
    const auto levels = readLevelFiles(contentDir() / "levels");
    ASSERT_EQ(levels.size(), 3u);
    std::set<int> terrains, bombCounts, killTotals;
    for (const LevelParseResult& level : levels) {
        ASSERT_TRUE(level.level) << level.error;
        terrains.insert(level.level->environmentType);
        bombCounts.insert(static_cast<int>(level.level->timeBombs.size()));
        killTotals.insert(level.level->animalsTokill);
        int counted = 0;
        for (const CharacterData& c : level.level->characters) counted += c.isThisAnimalToKill ? 1 : 0;
        EXPECT_GE(counted, level.level->animalsTokill) << level.level->file << " must be winnable";
    }
    EXPECT_EQ(terrains.size(), 3u);
    EXPECT_EQ(bombCounts.size(), 3u);
    EXPECT_EQ(killTotals.size(), 3u);
}

TEST(LevelFileTest, AGapInTheNumbersIsAMissingLevel) {
    const auto folder = std::filesystem::temp_directory_path() / ("ridgeline-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    std::ofstream(folder / "level1.json") << ValidLevel;
    std::ofstream(folder / "level3.json") << ValidLevel;
    std::ofstream(folder / "notes.json") << "ignored";
    const auto levels = readLevelFiles(folder);
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0].level);
    EXPECT_FALSE(levels[1].level);
    EXPECT_EQ(levels[1].error, (folder / "level2.json").string() + ": missing");
    EXPECT_TRUE(levels[2].level);
    std::filesystem::remove_all(folder);
}

} // namespace
