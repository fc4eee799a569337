// The campaign's shape: three chapters on their grounds, several layouts each, every mechanic
// at the centre of a level, four kinds of animal and two soldier looks per ground.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>

#include "content/ContentPaths.h"
#include "content/TerrainCache.h"
#include "content/characters/Characters.h"
#include "content/levels/LevelFiles.h"
#include "content/levels/LevelSite.h"
#include "content/meshes/AnimalMeshes.h"
#include "content/meshes/SoldierMeshes.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "fps/DamageReceiver.h"
#include "npc/AI.h"
#include "npc/NpcBehaviour.h"
#include "state/GlobalConstant.h"

using namespace rl;

namespace {

// A level that does not parse fails the test and is left out, which moves the later ones down by
// one index; the count of 24 checked below catches that. EXPECT is used because ASSERT returns
// without a value and so cannot stand in a function that returns the list.
std::vector<LevelData> campaign() {
    std::vector<LevelData> levels;
    for (const LevelParseResult& parsed : readLevelFiles(contentDir() / "levels")) {
        EXPECT_TRUE(parsed.level) << parsed.error;
        if (parsed.level) levels.push_back(*parsed.level);
    }
    return levels;
}

// Takes the level's number counted from 1, not its index: 8 is still chapter 1, 9 and 16 are
// chapter 2, and 17 begins chapter 3.
int chapterOf(int number) {
    return number <= 8 ? 1 : number <= 16 ? 2 : 3;
}

// Looks at the characters placed in both parts of a level. Templates in spawn groups, waves and
// helicopters are not searched, so a caller that must rule those out has to check their lists as
// well.
bool anyCharacter(const LevelData& level, const std::function<bool(const CharacterData&)>& is) {
    return std::any_of(level.characters.begin(), level.characters.end(), is) ||
           std::any_of(level.nextPart.begin(), level.nextPart.end(), is);
}

bool isSoldier(const CharacterData& c) {
    return c.kind == CharacterKind::Soldier;
}

TEST(Campaign, TwentyFourLevelsInThreeChaptersEachWithMoreThanOneLayoutOfItsGround) {
    const std::vector<LevelData> levels = campaign();
    // The rest of the test turns an index into a level number and a chapter, so it goes on only
    // when the whole campaign has been read.
    ASSERT_EQ(levels.size(), 24u);
    const Environment grounds[] = {Environment::DESERT, Environment::GREEN, Environment::SNOW};
    std::set<std::pair<int, int>> layoutsOfChapter[3];
    for (size_t i = 0; i < levels.size(); ++i) {
        const int number = static_cast<int>(i) + 1;
        const int chapter = chapterOf(number);
        SCOPED_TRACE("level " + std::to_string(number));
        // The first builds' levels 2 and 3 keep their ground and number (saved progress
        // counts levels by number); from level 4 on each chapter is on its own ground.
        if (number > 3) {
            EXPECT_EQ(levels[i].environmentType, grounds[chapter - 1]);
        }
        // Levels 2 and 3 belong to chapter 1 but stand on green and snow, not on its desert. The
        // filter keeps them out, so the two layouts asked for below have to come from the
        // chapter's own ground.
        if (levels[i].environmentType == grounds[chapter - 1])
            layoutsOfChapter[chapter - 1].insert(
                {static_cast<int>(levels[i].environmentType), levels[i].layout});
    }
    for (int chapter = 0; chapter < 3; ++chapter)
        EXPECT_GE(layoutsOfChapter[chapter].size(), 2u) << "chapter " << chapter + 1;
    // Layouts are different grounds, not one map reused: other land, other camps.
    for (Environment ground : grounds) {
        // Sets drop equal values, so their size is the number of different ones. Seeds have to
        // differ between all layouts of a ground.
        std::set<uint64_t> seeds;
        std::set<size_t> campCounts;
        for (int v = 0; v < layoutCount(ground); ++v) {
            seeds.insert(layoutPlan({ground, v}).seed);
            const TerrainDescription& t = terrainFor(TerrainLayout{ground, v});
            // Walls and buildings are counted together as a measure of the camps. Two layouts may
            // share a count; it is enough that a ground shows two different ones.
            campCounts.insert(static_cast<size_t>(
                std::count_if(t.props.begin(), t.props.end(), [](const Prop& p) {
                    return p.kind == PropKind::Wall || p.kind == PropKind::Building;
                })));
        }
        EXPECT_EQ(seeds.size(), static_cast<size_t>(layoutCount(ground)));
        EXPECT_GE(campCounts.size(), 2u);
    }
}

TEST(Campaign, TheFirstBuildsLevelsKeepTheirNumbers) {
    const std::vector<LevelData> levels = campaign();
    ASSERT_GE(levels.size(), 4u);
    EXPECT_EQ(levels[0].environmentType, Environment::DESERT);
    EXPECT_EQ(levels[1].environmentType, Environment::GREEN);
    EXPECT_GT(levels[1].animalsToKillWithHeartShoot, 0) << "level 2 is the heart-shot hunt";
    EXPECT_EQ(levels[2].environmentType, Environment::SNOW);
    EXPECT_FALSE(levels[2].nextPart.empty()) << "level 3 walks on to a second part";
    for (int n = 0; n < 3; ++n)
        EXPECT_EQ(levels[static_cast<size_t>(n)].layout, 0) << "on the ground they were laid on";
}

// Which level is about what: each mechanic is at the centre of at least one.
TEST(Campaign, EveryMechanicIsTheCentreOfALevel) {
    const std::vector<LevelData> levels = campaign();
    struct Mechanic {
        const char* name;
        std::function<bool(const LevelData&)> centre;
    };
    const Mechanic mechanics[] = {
        {"a pure hunt: animals only, heart shots",
         [](const LevelData& l) {
             // The placed characters say nothing about what arrives later, so waves, helicopters
             // and spawn groups must be empty too before the level counts as animals only.
             return !anyCharacter(l, isSoldier) && l.waves.empty() && l.helicopters.empty() &&
                    l.spawnGroups.empty() && l.animalsToKillWithHeartShoot > 0;
         }},
        {"sniping: head shots from far away with a scoped rifle",
         [](const LevelData& l) {
             const TerrainLayout layout{l.environmentType, l.layout};
             const Vec3 start = positionOn(layout, l.playerPosition);
             // Distance is measured from the player's start to each target, both put on the
             // level's own layout. Characters that are not targets pass at any distance, and one
             // target at 50 m or nearer is enough to make this false.
             const bool farOff =
                 std::all_of(l.characters.begin(), l.characters.end(), [&](const CharacterData& c) {
                     return !c.isThisAnimalToKill ||
                            glm::length(positionOn(layout, c.place) - start) > 50.0f;
                 });
             return (l.weapon == "Marksman rifle" || l.weapon == "Heavy sniper rifle") &&
                    l.animalsToKillWithHeadShoot >= 3 && farOff;
         }},
        {"a bomb: nothing to kill, a point to blow",
         [](const LevelData& l) { return l.animalsTokill == 0 && !l.timeBombs.empty(); }},
        {"wave defence: every kill comes in waves",
         [](const LevelData& l) {
             // Adds up what the waves can bring: 4 per wave over 3 waves is 12. That has to cover
             // the kills asked for, and no placed character may be a target, so the goal cannot be
             // met from those already standing there.
             int fromWaves = 0;
             for (const WaveData& w : l.waves)
                 fromWaves += w.perWave * w.waves;
             return !l.waves.empty() && fromWaves >= l.animalsTokill &&
                    !anyCharacter(l, [](const CharacterData& c) { return c.isThisAnimalToKill; });
         }},
        {"a partner to protect",
         [](const LevelData& l) {
             return anyCharacter(l, [](const CharacterData& c) { return c.partner; });
         }},
        {"a second part after a walk",
         [](const LevelData& l) { return !l.nextPart.empty() && l.enemiesToKillsFirstPart > 0; }},
        {"paratroopers from a helicopter",
         [](const LevelData& l) {
             return std::any_of(l.helicopters.begin(), l.helicopters.end(),
                                [](const HelicopterData& h) { return !h.drops.empty(); });
         }},
        {"spawn groups", [](const LevelData& l) { return !l.spawnGroups.empty(); }},
        {"battle explosions", [](const LevelData& l) { return l.randomExplosions.size() >= 2; }},
        {"a bear hunt",
         [](const LevelData& l) {
             return anyCharacter(
                 l, [](const CharacterData& c) { return c.kind == CharacterKind::Bear; });
         }},
        {"a lake or stream of its ground",
         [](const LevelData& l) {
             return !terrainFor(TerrainLayout{l.environmentType, l.layout}).water.empty();
         }},
    };
    for (const Mechanic& m : mechanics) {
        // One level that meets the predicate is enough; the mechanic's name in the message says
        // which one has lost its level.
        const bool some = std::any_of(levels.begin(), levels.end(), m.centre);
        EXPECT_TRUE(some) << m.name;
    }
    // Gathered over the whole campaign, so the three effects may be spread over different levels.
    // For water, green and snow are asked for and desert is not.
    std::set<ParticleEffectKind> effects;
    std::set<Environment> watered;
    for (const LevelData& l : levels) {
        for (const ParticleEffectData& e : l.particleEffects)
            effects.insert(e.kind);
        if (!terrainFor(TerrainLayout{l.environmentType, l.layout}).water.empty())
            watered.insert(l.environmentType);
    }
    EXPECT_EQ(effects.size(), 3u) << "birds, snow off the pines and dust";
    EXPECT_TRUE(watered.contains(Environment::GREEN) && watered.contains(Environment::SNOW));
}

// Each animal kind is its own: its mesh, its zones, its voice and its behaviour values.
struct CharacterKindsTest : ::testing::Test {
    World world;
    // GlobalConstant holds process-wide values, so they are reset for each test to keep one from
    // seeing what another left. The log's stderr output is switched off here and back on in the
    // destructor.
    CharacterKindsTest() {
        GlobalConstant::restoreStartValues();
        Log::setStderrEnabled(false);
    }
    ~CharacterKindsTest() override { Log::setStderrEnabled(true); }
    // Builds one character on green ground with the defaults of CharacterData for everything not
    // set here. The bear asks for aiType 1 and the others for 0; the end of the animals test reads
    // the bear's type back as SeeAndAttack.
    GameObject* make(CharacterKind kind, int look = 0) {
        CharacterData data;
        data.kind = kind;
        data.look = look;
        data.aiType = kind == CharacterKind::Bear ? 1 : 0;
        return spawnCharacter(world, {}, data, Environment::GREEN);
    }
};

TEST_F(CharacterKindsTest, FourAnimalsEachWithItsOwnMeshZonesVoiceAndBehaviour) {
    ASSERT_GE(AllAnimals.size(), 4u);
    const CharacterKind kinds[] = {CharacterKind::Deer, CharacterKind::Boar, CharacterKind::Wolf,
                                   CharacterKind::Bear};
    // Each set keeps one entry per different value, so a size of 4 after four animals means that
    // no two share it.
    std::set<float> hitPoints, speeds;
    std::set<std::string> voices;
    std::set<const Mesh*> bodies;
    for (CharacterKind kind : kinds) {
        GameObject* animal = make(kind);
        ASSERT_NE(animal, nullptr);
        SCOPED_TRACE(animal->name);
        const auto* brain = animal->getComponent<NpcBehaviour>();
        ASSERT_TRUE(brain && !brain->alertSnds.empty());
        hitPoints.insert(animal->getComponent<DamageReceiver>()->hitPoints);
        speeds.insert(brain->runSpeed);
        voices.insert(brain->alertSnds.front()->name);
        // The path is walked by child names from the animal's root, so renaming Body, Head or
        // Heart in the builder breaks this check.
        EXPECT_TRUE(animal->transform().find("Body/Head")) << "a head zone";
        EXPECT_TRUE(animal->transform().find("Body/Heart")) << "a heart zone";
    }
    for (Animal a : AllAnimals)
        bodies.insert(animalPartMesh(a, "Body").get());
    EXPECT_EQ(hitPoints.size(), 4u);
    // Two of the four animals may run equally fast, while hit points and alert sounds must differ
    // between all four.
    EXPECT_GE(speeds.size(), 3u);
    EXPECT_EQ(voices.size(), 4u);
    EXPECT_EQ(bodies.size(), AllAnimals.size());
    GameObject* bear = make(CharacterKind::Bear);
    EXPECT_EQ(bear->getComponent<AI>()->aiType, AIType::SeeAndAttack) << "a bear charges";
}

TEST_F(CharacterKindsTest, SoldiersWearTwoLooksOnEachGround) {
    for (Environment ground : AllEnvironments) {
        const Camo regular = camoFor(ground, 0), irregular = camoFor(ground, 1);
        EXPECT_NE(regular, irregular);
        // The chests are told apart by their colours and the heads by their shape, so a recoloured
        // copy of the same head would fail the second check.
        EXPECT_NE(soldierPartMesh("Chest", regular)->colours,
                  soldierPartMesh("Chest", irregular)->colours);
        EXPECT_NE(soldierPartMesh("Head", regular)->positions,
                  soldierPartMesh("Head", irregular)->positions)
            << "the irregulars wear something else on their heads";
    }
    // In a level, neighbours in the list alternate looks unless one is chosen.
    EXPECT_EQ(camoFor(Environment::SNOW, 2), camoFor(Environment::SNOW, 0));
}

} // namespace
