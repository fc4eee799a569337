/*
 * Follows a level from its JSON text to a mission being played. Parsing gives either a LevelData
 * or one error that names the file and the place, and most parser tests make their input by
 * replacing a piece of one valid text, so a case differs from a good level in a single spot. The
 * shipped files are then checked for texts, winnable goals and complete characters, built by
 * levelTemplate in a bare world. The last fixture assembles the whole game and plays the first
 * level, where each step relies on the state the one before left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "content/ContentPaths.h"
#include "content/Game.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelFiles.h"
#include "content/levels/LevelTemplate.h"
#include "content/levels/LevelTexts.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Localization.h"
#include "fps/BodyPartReceiver.h"
#include "fps/DamageReceiver.h"
#include "fps/HealthBarWidget.h"
#include "fps/NpcWeapon.h"
#include "fps/PlayerKit.h"
#include "fps/PlayerVitals.h"
#include "fps/TargetRegistry.h"
#include "mission/LevelController.h"
#include "mission/StartMissionObjective.h"
#include "npc/AI.h"
#include "npc/AIAnimal.h"
#include "npc/AIGroup.h"
#include "npc/NpcValues.h"
#include "state/GlobalConstant.h"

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
    EXPECT_EQ(level.environmentType, Environment::GREEN);
    EXPECT_FLOAT_EQ(level.remainingTimeForLevel, 90);
    EXPECT_FLOAT_EQ(level.playerPosition.heading, 45);
    // The height is optional: two numbers are x and z and leave it empty, while three fill it in,
    // as the wall at [5, 6, 7] shows below with a height of 6.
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
    // Parsing stops at the first problem, and the order of the fields decides which that is: the
    // MOON text also lacks remainingTimeForLevel, yet only its ground is reported. In the first
    // case the brace is at column 20, after two spaces, the 15 characters of the quoted key, a
    // colon and a space.
    const Case cases[] = {
        {"{\"environmentType\": \"GREEN\",\n  \"animalsTokill\": }",
         "bad.json: parse error at line 2, column 20: syntax error while parsing value - "
         "unexpected '}'; "
         "expected '[', '{', or a literal"},
        {R"({"environmentType": "MOON"})",
         "bad.json: at /environmentType: expected one of DESERT, GREEN, SNOW"},
        {R"({"environmentType": "SNOW"})",
         "bad.json: at /remainingTimeForLevel: missing field \"remainingTimeForLevel\""},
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

// Values a level file may hold but no level can use: each error names the file and the field
// (or the line and column when the text is not JSON the reader can hold), and nothing throws.
TEST(LevelFileTest, OutOfRangeValuesNameTheFileAndTheField) {
    struct Case {
        std::string from, to; // replaced in the valid level
        std::string error;
    };
    // A 1 with 399 zeros is far above the largest double, about 1.8e308, so the JSON reader itself
    // gives up. The same goes for 1e400, whereas 1e300 still fits and gets as far as the field's
    // own range check.
    const std::string manyDigits = "1" + std::string(399, '0');
    const Case cases[] = {
        {"\"remainingTimeForLevel\": 90", "\"remainingTimeForLevel\": 1e400",
         "l.json: parse error at line 2, column 56: number overflow parsing '1e400'"},
        {"\"animalsTokill\": 2", "\"animalsTokill\": " + manyDigits,
         "l.json: parse error at line 4, column 20: number overflow parsing '" +
             manyDigits.substr(0, 200)},
        {"\"remainingTimeForLevel\": 90", "\"remainingTimeForLevel\": 1e300",
         "l.json: at /remainingTimeForLevel: expected a number from 0 to 86400"},
        {"\"position\": [1, 2]", "\"position\": [1e30, 2]",
         "l.json: at /playerPosition/position/0: expected a number from -10000 to 10000"},
        {"\"heading\": 45", "\"heading\": 7200",
         "l.json: at /playerPosition/heading: expected a number from -360 to 360"},
        {"\"aboveGround\": 5", "\"aboveGround\": -1e9",
         "l.json: at /objectiveCameraPositionToStart/aboveGround: expected a number from -1000 "
         "to 1000"},
        {"\"animalsTokill\": 2", "\"navmeshAgentSpeed\": -3.5, \"animalsTokill\": 2",
         "l.json: at /navmeshAgentSpeed: expected a number from 0.1 to 50"},
        {"\"animalsToKillWithHeartShoot\": 1", "\"animalsToKillWithHeadShoot\": 3",
         "l.json: at /animalsToKillWithHeadShoot: expected at most the 2 kills of animalsTokill"},
        {"\"animalsTokill\": 2", "\"animalsTokill\": 2.5",
         "l.json: at /animalsTokill: expected a whole number from 0 to 1000000"},
        {"\"GREEN\"", "\"green\"",
         "l.json: at /environmentType: expected one of DESERT, GREEN, SNOW"},
        {"\"deer\"", "\"de\xff\"",
         "l.json: parse error at line 9, column 30: syntax error while parsing value - invalid "
         "string: ill-formed UTF-8 byte; last read: '\"de\\xFF'"},
        {"\"isThisAnimalToKill\": true",
         "\"isThisAnimalToKill\": " + std::string(70, '[') + std::string(70, ']'),
         "l.json: parse error at line 9, column 149: expected lists and objects nested at most 64 "
         "deep"},
    };
    for (const Case& c : cases) {
        // Cut to 60 characters so that the 400-digit number does not fill the output.
        SCOPED_TRACE(c.to.substr(0, 60));
        std::string text = ValidLevel;
        // Should the valid text change so that a piece is no longer in it, the case stops here;
        // replacing at npos would throw instead.
        const size_t at = text.find(c.from);
        ASSERT_NE(at, std::string::npos);
        text.replace(at, c.from.size(), c.to);
        LevelParseResult parsed;
        ASSERT_NO_THROW(parsed = parseLevel(text, "l.json"));
        EXPECT_FALSE(parsed.level);
        // Compared only over the length of the expected text, so a case may leave off the tail of
        // a message, as the one with the long number does after 200 digits. An error shorter than
        // expected still differs.
        EXPECT_EQ(parsed.error.substr(0, c.error.size()), c.error);
    }
}

TEST(LevelFileTest, CharacterErrorsPointIntoTheList) {
    std::string text = ValidLevel;
    // The 6 is the length of "deer" with its quotes. In the error, the 0 is the character's place
    // in the list, counted from 0.
    text.replace(text.find("\"deer\""), 6, "\"dragon\"");
    EXPECT_EQ(parseLevel(text, "l.json").error,
              "l.json: at /characters/0/kind: expected one of soldier, deer, boar, wolf, bear");
}

// The most kills a level can ever count: its placed targets and beasts, and what its spawn
// groups, waves and helicopters may still bring.
int killableIn(const LevelData& level) {
    // A partner is not counted even when marked as a target. A wolf counts without the mark; other
    // kinds need it.
    auto counts = [](const CharacterData& c) {
        return !c.partner && (c.isThisAnimalToKill || c.kind == CharacterKind::Wolf);
    };
    // One counting template is enough for a whole group to count, because any of its arrivals
    // might be made from it. That makes the sum an upper limit: a wave entry of 4 characters, 3
    // waves and a single counting template among several adds all 12.
    auto anyCounts = [&](const std::vector<CharacterData>& templates) {
        return std::any_of(templates.begin(), templates.end(), counts);
    };
    int n = 0;
    for (const auto* list : {&level.characters, &level.nextPart})
        n += static_cast<int>(std::count_if(list->begin(), list->end(), counts));
    // Spawn groups add maxObjects, not maxCount, so the group's larger allowance enters the sum
    // and not its smaller one.
    for (const SpawnGroupData& g : level.spawnGroups)
        n += anyCounts(g.templates) ? g.maxObjects : 0;
    for (const WaveData& w : level.waves)
        n += anyCounts(w.templates) ? w.perWave * w.waves : 0;
    for (const HelicopterData& h : level.helicopters)
        for (const DropData& d : h.drops)
            n += anyCounts(d.templates) ? d.count : 0;
    return n;
}

// An objective is a plain text, which is English (older files and the level check), or its
// texts by language, English among them.
TEST(LevelFileTest, ObjectivesAreEnglishTextsOrTextsByLanguage) {
    struct Case {
        std::string objective;
        std::map<std::string, std::string, std::less<>> read;
        std::string error;
    };
    const Case cases[] = {
        {R"("Take two")", {{"English", "Take two"}}, ""},
        {R"({"English": "Take two", "French": "Prenez-en deux"})",
         {{"English", "Take two"}, {"French", "Prenez-en deux"}},
         ""},
        {R"({"French": "Prenez-en deux"})",
         {},
         "l.json: at /objectiveText: expected an English text"},
        {R"({"English": "Take two", "Klingon": "cha'"})",
         {},
         "l.json: at /objectiveText/Klingon: expected one of the languages English, Chinese, "
         "Japanese, Korean, Spanish, French"},
        {R"({"English": 2})", {}, "l.json: at /objectiveText/English: expected a text"},
        {"5", {}, "l.json: at /objectiveText: expected a text, or an object of texts by language"},
    };
    for (const Case& c : cases) {
        std::string text = ValidLevel;
        // Goes in directly after the opening brace with a comma behind it, so the text stays valid
        // JSON whatever follows. The valid level has no objectiveText of its own that could clash
        // with it.
        text.insert(text.find('{') + 1, "\"objectiveText\": " + c.objective + ",");
        const LevelParseResult parsed = parseLevel(text, "l.json");
        // For the good cases this also holds the parser to leaving the error empty on success.
        EXPECT_EQ(parsed.error, c.error) << c.objective;
        if (c.error.empty()) {
            ASSERT_TRUE(parsed.level) << c.objective;
            EXPECT_EQ(parsed.level->objectiveText.byLanguage, c.read) << c.objective;
        }
    }
}

// The level's texts join the string tables: each language shows its own, and one the file
// leaves out shows the English text, logged once.
TEST(LevelTexts, EachLanguageShowsItsOwnAndAMissingOneShowsEnglishLoggedOnce) {
    // Set up before any text is looked up, so the fallback message is caught the first time it is
    // logged.
    CapturingSink log;
    World world;
    Localization& localization = Localization::of(world);
    localization.setFolder(contentDir() / "lang");
    // A LevelText made from a plain string holds it as English; French is added to it, while the
    // objective passed below has English alone. That gives one text with a translation and one
    // without.
    LevelText french("Dig in");
    french.byLanguage.emplace("French", "Retranchez-vous");
    const LevelTextKeys keys = addLevelTexts(world, 7, LevelText("Hold the fort"), french);
    EXPECT_EQ(keys.objective, "level7.objective");
    EXPECT_EQ(keys.description, "level7.description");
    localization.setCurrentLanguage("French");
    EXPECT_EQ(localization.text(keys.description), "Retranchez-vous");
    EXPECT_EQ(localization.text(keys.objective), "Hold the fort");
    localization.setCurrentLanguage("Korean");
    EXPECT_EQ(localization.text(keys.description), "Dig in");
    // The same text is asked for twice on purpose: the count of 1 below holds only if the second
    // lookup stays silent. The objective's fallback in French has another key and language and
    // does not enter that count.
    EXPECT_EQ(localization.text(keys.description), "Dig in");
    EXPECT_EQ(log.count("Localization: no \"level7.description\" in Korean; showing the English "
                        "text"),
              1);
    localization.setFolder(contentDir() / "lang"); // the tables are read again
    localization.setCurrentLanguage("French");
    EXPECT_EQ(localization.text(keys.description), "Retranchez-vous") << "kept through a reread";
}

// Every shipped level gives its objective in every language.
TEST(LevelFileTest, TheShippedObjectivesComeInEveryLanguage) {
    for (const LevelParseResult& level : readLevelFiles(contentDir() / "levels")) {
        ASSERT_TRUE(level.level) << level.error;
        for (const LevelText* text :
             {&level.level->objectiveText, &level.level->objectiveDescription})
            for (const char* language :
                 {"English", "Chinese", "Japanese", "Korean", "Spanish", "French"}) {
                auto it = text->byLanguage.find(language);
                // Stops the test when a language is missing, since the iterator is read on the
                // next line.
                ASSERT_NE(it, text->byLanguage.end()) << level.level->file << " " << language;
                EXPECT_FALSE(it->second.empty()) << level.level->file << " " << language;
                // A translation equal to the English text counts as not translated. The view
                // compares characters; comparing the two pointers would say nothing about the
                // words.
                if (std::string_view(language) != "English") {
                    EXPECT_NE(it->second, text->english()) << level.level->file << " " << language;
                }
            }
    }
}

TEST(LevelFileTest, TheShippedLevelsAllReadAndDiffer) {
    const auto levels = readLevelFiles(contentDir() / "levels");
    ASSERT_EQ(levels.size(), 24u);
    std::set<Environment> terrains;
    std::set<int> bombCounts, killTotals;
    for (size_t i = 0; i < levels.size(); ++i) {
        const LevelParseResult& level = levels[i];
        ASSERT_TRUE(level.level) << level.error;
        // Only the first three levels have to differ from one another in ground, number of bombs
        // and kills to make. The check that a level can be won covers all 24.
        if (i < 3) {
            terrains.insert(level.level->environmentType);
            bombCounts.insert(static_cast<int>(level.level->timeBombs.size()));
            killTotals.insert(level.level->animalsTokill);
        }
        EXPECT_GE(killableIn(*level.level), level.level->animalsTokill)
            << level.level->file << " must be winnable";
    }
    EXPECT_EQ(terrains.size(), 3u) << "the first three levels";
    EXPECT_EQ(bombCounts.size(), 3u);
    EXPECT_EQ(killTotals.size(), 3u);
}

TEST(LevelFileTest, AGapInTheNumbersIsAMissingLevel) {
    const auto folder =
        std::filesystem::temp_directory_path() / ("ridgeline-levels-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    // The unnamed stream is destroyed at the end of its statement, so each file is complete and
    // closed before the folder is read.
    std::ofstream(folder / "level1.json") << ValidLevel;
    std::ofstream(folder / "level3.json") << ValidLevel;
    std::ofstream(folder / "notes.json") << "ignored";
    const auto levels = readLevelFiles(folder);
    // Levels 1 and 3 exist and the gap takes an entry of its own, so an index is still the number
    // minus 1. notes.json adds nothing, as its name is not that of a numbered level.
    ASSERT_EQ(levels.size(), 3u);
    EXPECT_TRUE(levels[0].level);
    EXPECT_FALSE(levels[1].level);
    EXPECT_EQ(levels[1].error, (folder / "level2.json").string() + ": missing");
    EXPECT_TRUE(levels[2].level);
    std::filesystem::remove_all(folder);
}

} // namespace

// ---- characters, factions, flight points, routes and spawn groups ----

namespace {

TEST(LevelFileTest, CharactersReadTheirFactionFlightPointModesAndSpawnGroups) {
    std::string text = ValidLevel;
    // Replaces everything from the characters to the end of the text, so the new piece has to
    // bring the closing brace of the level itself.
    text.replace(text.find(R"("characters")"), std::string::npos, R"("characters": [
        {"kind": "soldier", "place": {"position": [1, 1]}, "aiType": 0, "factionNum": 3,
         "fleeTo": {"position": [20, 30]}, "standWatch": true, "patrolOnce": true, "partner": true,
         "hitPoints": 150}],
      "spawnGroups": [{"place": {"position": [5, 5]}, "maxCount": 2, "interval": 12,
         "templates": [{"kind": "soldier", "aiType": 1}], "route": [{"position": [5, 5]}, {"position": [9, 9]}]}]
    })");
    const LevelParseResult parsed = parseLevel(text, "l.json");
    ASSERT_TRUE(parsed.level) << parsed.error;
    const CharacterData& c = parsed.level->characters.at(0);
    EXPECT_EQ(c.factionNum, 3);
    // An optional place, checked before it is read. Its two numbers are x and z, so the 30 lands
    // in z.
    ASSERT_TRUE(c.fleeTo);
    EXPECT_FLOAT_EQ(c.fleeTo->z, 30);
    EXPECT_TRUE(c.standWatch && c.patrolOnce && c.partner);
    EXPECT_EQ(c.hitPoints, 150.0f);
    ASSERT_EQ(parsed.level->spawnGroups.size(), 1u);
    const SpawnGroupData& g = parsed.level->spawnGroups[0];
    EXPECT_EQ(g.maxCount, 2);
    EXPECT_FLOAT_EQ(g.interval, 12);
    // The text above does not set maxObjects, so 20 is its default value.
    EXPECT_EQ(g.maxObjects, 20);
    EXPECT_EQ(g.templates.at(0).aiType, 1);
    EXPECT_EQ(g.route.size(), 2u);

    const std::pair<const char*, const char*> broken[] = {
        {R"("factionNum": 3)", R"("factionNum": 7)"},
        {R"("templates": [{"kind": "soldier", "aiType": 1}])", R"("templates": [])"},
    };
    const char* errors[] = {
        "l.json: at /characters/0/factionNum: expected a faction from 0 to 3",
        "l.json: at /spawnGroups/0/templates: expected at least one character template"};
    // Each round starts from a fresh copy of the good text, so the two faults never meet, and pair
    // i belongs to error i.
    for (size_t i = 0; i < 2; ++i) {
        std::string bad = text;
        bad.replace(bad.find(broken[i].first), std::string(broken[i].first).size(),
                    broken[i].second);
        EXPECT_EQ(parseLevel(bad, "l.json").error, errors[i]);
    }
}

// The shipped levels' characters, built as the mission builds them.
struct ShippedCharactersTest : ::testing::Test {
    // A bare world without the assembled game or a loaded scene: the test below calls the level
    // builders directly.
    World world;
    ShippedCharactersTest() {
        GlobalConstant::restoreStartValues();
        Log::setStderrEnabled(false);
    }
    ~ShippedCharactersTest() override { Log::setStderrEnabled(true); }
};

TEST_F(ShippedCharactersTest, CountedTargetsAndTheirPartsAreTaggedAndEveryCharacterIsComplete) {
    const auto levels = readLevelFiles(contentDir() / "levels");
    std::set<int> factions, types;
    int wolves = 0, groups = 0, declaredGroups = 0;
    for (const LevelParseResult& data : levels) {
        // Counted from the files, while groups counts what was built, so a spawn group that the
        // builder loses shows as a difference at the end.
        declaredGroups += static_cast<int>(data.level->spawnGroups.size());
        SCOPED_TRACE(data.level->file);
        GameObject* root = levelTemplate(data)(world, {});
        ASSERT_NE(root, nullptr);
        auto* level = root->getComponent<LevelController>();
        groups += static_cast<int>(root->getComponentsInChildren<AIGroup>().size());
        // Visits soldiers and beasts alike through their common base. The cast below then tells
        // them apart.
        for (NpcBehaviour* npc : root->getComponentsInChildren<NpcBehaviour>()) {
            GameObject& o = npc->gameObject();
            EXPECT_EQ(o.layer, GameLayer::Characters);
            EXPECT_TRUE(o.getComponent<DamageReceiver>() && o.getComponent<HealthBarWidget>() &&
                        o.getComponent<NpcWeapon>() && o.getComponent<NavAgent>());
            factions.insert(npc->factionNum);
            auto* soldier = dynamic_cast<AI*>(npc);
            // Whatever is not an AI is counted here and skips the rest, because the checks that
            // follow read members of AI.
            if (!soldier) {
                ++wolves;
                continue;
            }
            types.insert(static_cast<int>(soldier->aiType));
            // Compares both ways: each target has to carry the tag, and a soldier who is no target
            // must not.
            EXPECT_EQ(o.tag == "AnimalHit", soldier->isThisAnimalToKill);
            // Soldiers of the other types need a place to run to, while one who attacks on sight
            // may go without.
            if (soldier->aiType != AIType::SeeAndAttack) {
                EXPECT_TRUE(soldier->targetPositionWhereToRun);
            }
            // A set, so several colliders of the same zone count once. The comparison after the
            // loop is exact: a missing zone fails and so does a fourth kind.
            std::set<BodyPart> parts;
            for (BodyPartReceiver* part : o.getComponentsInChildren<BodyPartReceiver>()) {
                parts.insert(part->bodyPart);
                if (part->gameObject().name == "Head") {
                    EXPECT_EQ(part->bodyPart, BodyPart::HeadShot);
                }
                // Each zone repeats the tag and layer of its soldier and points back to him, so a
                // ray that meets only the zone's collider still leads to the right character.
                EXPECT_EQ(part->gameObject().tag, o.tag);
                EXPECT_EQ(part->gameObject().layer, GameLayer::Characters);
                EXPECT_EQ(part->AIComponent.get(), soldier);
            }
            EXPECT_EQ(parts, (std::set<BodyPart>{BodyPart::HeadShot, BodyPart::BodyShoot,
                                                 BodyPart::HeartShot}));
        }
        for (const Ref<AI>& listed : level->animalsInThisLevel)
            EXPECT_TRUE(listed);
        // One world serves all levels in turn, so each is destroyed and a frame is run before the
        // next is built.
        world.destroy(root);
        world.step(1 / 60.f);
    }
    // Exact equality, so a soldier of a fifth type in the files would fail here as well as a
    // missing one.
    EXPECT_EQ(types, (std::set<int>{0, 1, 2, 3})) << "every kind of soldier appears";
    EXPECT_TRUE(factions.contains(1) && factions.contains(2) && factions.contains(3));
    EXPECT_GE(wolves, 2);
    EXPECT_GE(declaredGroups, 1);
    EXPECT_EQ(groups, declaredGroups) << "one AIGroup per spawn group of the files";
}

// Level 1 on its terrain, with the player kit and the "NPC Manager", played through.
struct LevelOnePlayTest : ::testing::Test {
    std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                    ("ridgeline-npc-level-" + std::to_string(::getpid()));
    World world;
    CapturingSink log;
    // Kept so that the destructor can take the listener off again.
    Event<Scene&, LoadMode>::Id listener = 0;

    // The order matters: folder, settings and start values come first, then index 0 selects the
    // first level file, and only then is the game assembled. The listener is added after that and
    // before any scene is loaded, so it sees GamePlay arrive.
    LevelOnePlayTest() {
        std::filesystem::remove_all(dataDir);
        DataFolder::setCurrent(DataFolder::resolve(dataDir.string()));
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        GlobalConstant::selectedlevel = 0;
        Log::setStderrEnabled(false);
        assembleGame(world);
        // What the mission scene gives the characters, where it does not have it yet.
        listener = world.sceneLoaded.add([](Scene& scene, LoadMode) {
            // The lambda captures nothing, so it asks for the current world instead of using the
            // fixture's member.
            World& w = World::current();
            // The listener hears of each scene that loads, and the terrain comes in as a scene of
            // its own, so all but the mission scene are passed over.
            if (scene.name() != "GamePlay") return;
            // The manager and the player kit are built only where the scene has none, so there are
            // no second copies when it already brings them.
            if (!TargetRegistry::find(w)) buildNpcManager(w);
            GameObject* player = w.findWithTag("Player");
            Transform* eye = player ? player->transform().find("MainCamera") : nullptr;
            if (eye && !player->getComponent<PlayerVitals>())
                buildPlayerKit(w, *player, eye->gameObject());
        });
    }
    ~LevelOnePlayTest() override {
        world.sceneLoaded.remove(listener);
        Log::setStderrEnabled(true);
        Settings::use(nullptr);
        std::filesystem::remove_all(dataDir);
    }
    void run(float seconds) { world.runFrames(static_cast<int>(seconds * 60), 1 / 60.f); }
    GameObject& player() { return *world.findWithTag("Player"); }
    Transform& eye() { return *player().transform().find("MainCamera"); }
    PlayerVitals& vitals() { return *player().getComponent<PlayerVitals>(); }
    // Finds a soldier by where he started, not by where he is now, so it also works for one who
    // has walked off. Height is ignored, the first within 1 m wins, and the result is null when
    // there is none.
    AI* soldierAt(float x, float z) {
        for (AI* s : world.findObjectsOfType<AI>())
            if (std::hypot(s->startPosition.x - x, s->startPosition.z - z) < 1.0f) return s;
        return nullptr;
    }
    // The player's shot at a point from close by, resolved as the weapons resolve theirs.
    void shootFromCloseAt(const Vec3& point, float damage) {
        // Stands 6 m away along z, with the body 1.6 m below the point so that the camera comes
        // out near its height. For a point at (10, 2, 20) the player is put at (10, 0.4, 14). The
        // exact eye height does not matter, since the direction is taken from the camera's real
        // position.
        Vec3 stand = point + Vec3(0, 0, -6);
        player().transform().setPosition({stand.x, stand.y - 1.6f, stand.z});
        // No frame runs between the move and the ray, so the physics side has to be brought up to
        // date by hand; the ray would otherwise be cast against the colliders' former places.
        PhysicsWorld::of(world).syncTransforms();
        const Vec3 from = eye().position();
        const Vec3 direction = glm::normalize(point - from);
        AI::alertToPlayerShot(world);
        // Points into the list of hits below, which therefore has to live until the damage has
        // been applied.
        const RaycastHit* nearest = nullptr;
        const auto hits = Physics::raycastAll(from, direction, 30.0f, NpcBehaviour::SightMask);
        // Picks the nearest hit itself and so does not depend on the order of the list. The
        // player's own colliders are skipped, because the ray starts inside the player and might
        // meet them first.
        for (const RaycastHit& h : hits)
            if (!h.transform->isChildOf(player().transform()) &&
                (!nearest || h.distance < nearest->distance))
                nearest = &h;
        ASSERT_NE(nearest, nullptr);
        DamageReceiver::applyToHit(*nearest, damage, direction, from, &eye(), true);
    }
};

TEST_F(LevelOnePlayTest, SoldiersPatrolGuardFleeHuntShootBackAndAHeadShotKillCounts) {
    // Counts soldiers who have a waypoint and are more than 0.5 m from their start, measured
    // level. A guard without a route does not count even if he has been pushed aside.
    const auto routeSoldiersWalking = [&] {
        int walking = 0;
        for (AI* s : world.findObjectsOfType<AI>())
            if (s->curWayPoint &&
                std::hypot(s->transform().position().x - s->startPosition.x,
                           s->transform().position().z - s->startPosition.z) > 0.5f)
                ++walking;
        return walking;
    };
    const char* const missingNavMesh =
        "<color=red>NPC can't find Navmesh:</color> Please bake "
        "Navmesh for this scene or reposition NPC closer to navmesh.";
    // Drops what was logged while the game was assembled, so the checks below concern only the
    // loaded level.
    log.clear();
    world.loadScene("GamePlay");
    run(3.0f);
    // The active scene is by now the terrain's, not GamePlay, although GamePlay is what was
    // loaded.
    ASSERT_EQ(world.activeScene()->name(), "DESERT");
    EXPECT_FALSE(log.contains(missingNavMesh)) << "the terrain's mesh comes a frame later";
    EXPECT_GE(routeSoldiersWalking(), 1) << "already during the briefing";
    world.findObjectOfType<StartMissionObjective>()->StartMission();
    run(4.0f);
    EXPECT_FALSE(log.contains(missingNavMesh));

    AI* guard = soldierAt(18, 52);
    AI* hunter = nullptr;
    // Keeps the last match. The check on fleeing further down expects all others to run, so it
    // relies on the level having a single soldier of this type.
    for (AI* s : world.findObjectsOfType<AI>())
        if (s->aiType == AIType::SeeAndAttack) hunter = s;
    ASSERT_TRUE(guard && hunter);
    EXPECT_LT(
        std::hypot(guard->transform().position().x - 18, guard->transform().position().z - 52),
        2.6f);
    EXPECT_GE(routeSoldiersWalking(), 1) << "the route soldiers walk";

    AI::alertToPlayerShot(world); // the player's first shot
    run(2.0f);
    // Set by hand, since the alert above stands in for the shot and no weapon is fired.
    GlobalConstant::isFirstShootFire = true; // registered 2 s after it
    EXPECT_TRUE(hunter->huntPlayer);
    // All soldiers but the hunter have to be running away, the guard among them.
    for (AI* s : world.findObjectsOfType<AI>()) {
        if (s != hunter) {
            EXPECT_TRUE(s->runAwayFromPlayerFlag) << s->gameObject().path();
        }
    }

    const float healthy = vitals().hitPoints;
    // Runs for at most 40 simulated seconds, 2400 steps, and ends with the first damage, so the
    // time the hunter needs to arrive is not fixed here.
    for (int i = 0; i < 40 * 60 && vitals().hitPoints >= healthy; ++i)
        world.step(1 / 60.f);
    EXPECT_LT(vitals().hitPoints, healthy) << "the hunter came and shot back";

    const auto head = aimPoint(world, "nextTarget/head");
    ASSERT_TRUE(head);
    // The target is fetched before the shot, so the checks afterwards look at the soldier who was
    // hit and not at whoever is next once he is dead. No frame runs after the head's position is
    // read, so it has not moved when the shot is resolved.
    AI* target = nextCountedTarget(world);
    shootFromCloseAt(*head, 40);
    EXPECT_TRUE(target->gameObject().getComponent<DamageReceiver>()->isDead());
    // One kill raises both counters, the total and the one for head shots. A total of exactly 1
    // also shows that nothing was counted earlier in the test.
    EXPECT_EQ(GlobalConstant::animalsKilled, 1);
    EXPECT_EQ(GlobalConstant::animalsKilledWithHeadShoot, 1);
}

} // namespace
