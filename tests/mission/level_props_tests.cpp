/*
 * Plays the shipped levels from the briefing to the effect of a prop, and checks how level files
 * with pickups and a next part are read. The constructor replaces the settings store, resets
 * static state and registers a GamePlay scene that adds the props to the built mission. A level
 * test calls play first, since the container and the player exist only once that scene is loaded;
 * stand and press then act for the player. The parsing test needs no world and works on JSON text
 * alone.
 */
#include <gtest/gtest.h>

#include <memory>

#include "content/Game.h"
#include "content/levels/LevelData.h"
#include "content/levels/LevelTemplate.h"
#include "content/scenes/MissionScene.h"
#include "engine/core/World.h"
#include "engine/nav/NavAgent.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Widgets.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "mission/C4controller.h"
#include "mission/GameController.h"
#include "mission/Items.h"
#include "mission/PlayerVitalsHooks.h"
#include "mission/TargetPlace.h"
#include "state/GameData.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

// The shipped mission scene and levels, with the mission's props added as the scene adds them.
struct LevelPropsTest : ::testing::Test {
    World world;

    LevelPropsTest() {
        // Settings are kept in memory and put in place before the game is assembled, so a run
        // neither reads nor changes stored progress.
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        assembleGame(world);
        // buildMissionScene has to come first: the container, its templates and the player used by
        // the lines after it are made there.
        world.registerScene("GamePlay", [](World& w, Scene& scene) {
            buildMissionScene(w, scene);
            SceneObjectsContainer& container = *SceneObjectsContainer::Instance();
            addMissionTemplates(*container.templatesContainer);
            addMissionEffects(w, container);
            container.player->addComponent<PlayerVitalsHooks>();
        });
    }
    // Input overrides and the settings store are static and would otherwise carry over into the
    // next test.
    ~LevelPropsTest() override {
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
    }

    void step(int frames = 1) { world.runFrames(frames, Frame); }
    void seconds(float s) { step(static_cast<int>(s / Frame + 0.5f)); }
    // Asks before each step, so a condition that already holds costs no frames, and asks once more
    // at the end so that the last step counts. Reaching maxFrames gives false instead of an
    // endless loop.
    template <class F> bool stepUntil(F done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i)
            step();
        return done();
    }
    SceneObjectsContainer& container() { return *SceneObjectsContainer::Instance(); }
    GameObject& player() { return *container().player; }

    // Plays level `index` past its briefing with a player nothing can kill.
    void play(int index) {
        // Set before the load, because the scene builds the level that this index names.
        GlobalConstant::selectedlevel = index;
        world.loadScene("GamePlay");
        step(5);
        PlayerVitals& vitals = *player().getComponent<PlayerVitals>();
        // The maximum is raised along with the current value so that the hit points do not exceed
        // it.
        vitals.maximumHitPoints = vitals.hitPoints = 1e7f;
        Button* start = findPressableButton(world, "btnStartMission");
        // A failed ASSERT in a helper leaves only the helper; the calling test runs on.
        ASSERT_NE(start, nullptr);
        start->press();
        seconds(1.5f);
    }
    void stand(const Vec3& at) {
        // Places the player slightly above the point, then runs three frames so that the trigger
        // there can report the entry.
        player().transform().setPosition(at + Vec3(0, 0.1f, 0));
        step(3);
    }
    // False means either that no such button can be pressed now or that the press was refused, so
    // a hidden button counts as a failed press.
    bool press(const char* button) {
        Button* b = findPressableButton(world, button);
        return b && b->press();
    }
};

TEST_F(LevelPropsTest, LevelOnesBombPointTakesAPlantedBombThatBlowsTheCacheAway) {
    play(0);
    TargetPlace* point = world.findObjectOfType<TargetPlace>();
    ASSERT_NE(point, nullptr);
    EXPECT_EQ(point->id, 0);
    EXPECT_FALSE(press("c4ReadyBtn")) << "away from the point";
    stand(point->transform().position());
    ASSERT_TRUE(press("c4ReadyBtn"));
    ASSERT_TRUE(press("c4ActivationBtn")) << "the bomb is in the hands";
    // The bomb object appears only once the planting has finished; 400 frames allow it about 6.7
    // s.
    ASSERT_TRUE(stepUntil([&] { return world.findObjectOfType<C4controller>() != nullptr; }, 400));
    // Held as a reference through the explosion, which works because the bomb is switched off
    // rather than destroyed.
    GameObject& planted = world.findObjectOfType<C4controller>()->gameObject();
    EXPECT_LT(glm::distance(planted.transform().position(), player().transform().position()), 0.5f);
    EXPECT_FLOAT_EQ(GlobalConstant::C4DestroyTime, 15.0f);
    stand(point->transform().position() + Vec3(0, 0, -30)); // out of the blast
    // A fuse of 15 s is 900 frames; the limit of 960 leaves one second to spare.
    ASSERT_TRUE(stepUntil([] { return GlobalConstant::totalTimeBombsToExplode == 1; }, 16 * 60));
    // The count rises first, and two more frames let the bomb and its point finish switching off.
    step(2);
    EXPECT_TRUE(planted.getComponent<ExplosiveReceiver>()->exploded());
    EXPECT_FALSE(planted.activeSelf());
    EXPECT_FALSE(point->gameObject().activeSelf()) << "the level blew its bomb point";
}

TEST_F(LevelPropsTest, LevelOnesBriefcasePaysAndItsVideoItemOffersAVideo) {
    play(0);
    // Compared with the balance found at the start, so the test does not depend on how many coins
    // a new game gives.
    const int before = GameData::readInt(GameData::Coins);
    GameObject* briefcase = world.find("MoneyBriefcase");
    GameObject* video = world.find("VideoBriefcase");
    ASSERT_NE(briefcase, nullptr);
    ASSERT_NE(video, nullptr);
    stand(briefcase->transform().position());
    EXPECT_EQ(GameData::readInt(GameData::Coins), before + 5000);
    stand(video->transform().position());
    EXPECT_TRUE(container().ui.watchVideoToGetRewardPanel->activeSelf());
    EXPECT_FLOAT_EQ(world.clock.timeScale, 0.0f);
    ASSERT_TRUE(press("btnNotNowRewarded"));
    EXPECT_FLOAT_EQ(world.clock.timeScale, 1.0f);
}

TEST_F(LevelPropsTest, LevelThreeWalksThePlayerOnAfterThreeKillsAndBringsTheNextPartOut) {
    play(2);
    // The second argument makes the search include inactive objects, which the next part still is.
    GameObject* nextPart = world.find("NextPart", true);
    ASSERT_NE(nextPart, nullptr);
    EXPECT_FALSE(nextPart->activeSelf());
    // Writing the counter stands in for three kills, since the level looks only at the number.
    GlobalConstant::animalsKilled = 3;
    step(2);
    // The player has a NavAgent only for the length of the walk, so its presence marks walking and
    // its absence below marks arrival.
    ASSERT_NE(player().getComponent<NavAgent>(), nullptr) << "walking";
    EXPECT_FALSE(container().ui.playerControlsPanel->activeSelf());
    ASSERT_TRUE(stepUntil([&] { return nextPart->activeSelf(); }, 40 * 60)) << "arrived";
    EXPECT_EQ(player().getComponent<NavAgent>(), nullptr);
    EXPECT_TRUE(container().ui.playerControlsPanel->activeSelf());
    EXPECT_TRUE(container().ui.zombieWaveComingWarningPanel->activeSelf());
}

TEST(LevelPropsFileTest, PickupsAndTheNextPartReadOrSayWhatIsWrong) {
    // Left without the closing brace, so that each case can append its own fields before the brace
    // is added.
    const std::string base = R"({"environmentType": "SNOW", "remainingTimeForLevel": 60,
        "playerPosition": {"position": [0, 0]}, "animalsTokill": 1,
        "objectiveCameraPositionToStart": {"position": [0, 0]},
        "objectiveCamerasTargetTransform": {"position": [0, 0]},
        "targetPositionToMove": {"position": [4, 4]})";
    const std::string soldier = R"({"kind": "soldier", "place": {"position": [1, 1]}})";
    struct Case {
        const char* name;
        std::string extra;
        std::string error; // empty: reads
    };
    // The order matters: entries 0 and 2 are parsed again after the loop.
    const Case cases[] = {
        {"pickups",
         R"(, "pickups": [{"kind": "showRewardedVideo", "place": {"position": [3, 4]}}])", ""},
        {"an unknown pickup", R"(, "pickups": [{"kind": "gold", "place": {"position": [3, 4]}}])",
         "l.json: at /pickups/0/kind: expected one of health, moneyBriefcase, moneyPack, "
         "showRewardedVideo"},
        {"a next part", R"(, "enemiesToKillsFirstPart": 2, "nextPart": [)" + soldier + "]", ""},
        {"a next part that never comes", R"(, "nextPart": [)" + soldier + "]",
         "l.json: at /enemiesToKillsFirstPart: expected the kills after which the next part comes"},
    };
    for (const Case& c : cases) {
        const LevelParseResult parsed = parseLevel(base + c.extra + "}", "l.json");
        // The whole text is compared, because the path to the wrong field is what leads an author
        // to it. An empty error must go together with a level, and a message with none.
        EXPECT_EQ(parsed.error, c.error) << c.name;
        EXPECT_EQ(parsed.level.has_value(), c.error.empty()) << c.name;
    }
    const LevelData level = *parseLevel(base + cases[0].extra + "}", "l.json").level;
    ASSERT_EQ(level.pickups.size(), 1u);
    EXPECT_EQ(level.pickups[0].kind, PickupKind::ShowRewardedVideo);
    // A position in the file holds x and z without a height, so [3, 4] puts 4 into z.
    EXPECT_FLOAT_EQ(level.pickups[0].place.z, 4);
    EXPECT_EQ(parseLevel(base + cases[2].extra + "}", "l.json").level->nextPart.size(), 1u);
}

} // namespace
