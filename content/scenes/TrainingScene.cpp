/*
 * Builds the training mission on top of the ordinary mission stage, with GamePlay as its
 * controller. The stage supplies a container of shared objects; the level read from a file adds
 * its LevelController to it, and GamePlay then takes its bomb points from that controller and its
 * texts and panels from the container's UI. Button clicks are finally routed to GamePlay by object
 * name or through the UI's own pointers. The order matters: the level must exist before GamePlay
 * is filled, and GamePlay before the buttons are routed.
 */
#include "content/scenes/TrainingScene.h"

#include <array>
#include <string_view>

#include "content/ContentPaths.h"
#include "content/levels/LevelData.h"
#include "content/levels/LevelSite.h"
#include "content/levels/LevelTemplate.h"
#include "content/meshes/ItemMeshes.h"
#include "content/scenes/BombScreen.h"
#include "content/scenes/Instructions.h"
#include "content/scenes/MissionScene.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/Prefab.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Widgets.h"
#include "fps/ExplosiveReceiver.h"
#include "mission/CoinsHandlers.h"
#include "mission/GamePlay.h"
#include "mission/LevelController.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/ScoreFlashOff.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "state/TemplatesContainer.h"

namespace rl {
namespace {

constexpr const char* TrainingLevelFile = "training.json";
// The arming clicks step through this; nothing of it is shown.
constexpr const char* ArmingStory = "ARMING C4";
constexpr int TrainingHealthKits = 2; // one to learn with, one to spare
const Place CoinBoxPlace{5.5f, 25.0f, std::nullopt, 0.0f, 30.0f};
// The controls the arming takes away while the player's hands are on the bomb.
constexpr std::array<std::string_view, 6> TouchZones{
    "btnFire", "btnReload", "btnNextGun", "healthRefillButton", "zoomSlider", "lookZone"};

// Stores the level's controller in the container, where addGamePlay looks for it. When no level
// can be instantiated the container is left alone and null is returned, which ends the scene's
// construction early.
GameObject* makeLevel(SceneObjectsContainer& container) {
    const LevelParseResult parsed =
        readLevelFile((contentDir() / "training" / TrainingLevelFile).string());
    GameObject* root = instantiate(levelTemplate(parsed));
    if (root) container.levelController = root->getComponent<LevelController>();
    return root;
}

// The training charge throws the crate and barrel but spares the player who armed it.
void useTrainingCharge(SceneObjectsContainer& container) {
    auto& templates = *container.templatesContainer;
    // Wraps the current bomb factory. The old one is copied into the lambda before the assignment,
    // so the new factory calls the old and not itself. Bombs made through the template from now on
    // get the change; if there was no factory, the result is null.
    templates.timeBomb = [bomb = templates.timeBomb](World& world, const Spawn& spawn) {
        GameObject* made = bomb ? bomb(world, spawn) : nullptr;
        if (auto* charge = made ? made->getComponent<ExplosiveReceiver>() : nullptr)
            charge->blast.hurtsPlayer = false;
        return made;
    };
}

// A box of coins by the start: walking into it flashes the coins.
void addCoinBox(World& world, GameObject& level) {
    GameObject* box = world.createObject("CoinBox", &level.transform());
    box->transform().setPosition(positionOn({Environment::DESERT, 0}, CoinBoxPlace));
    box->transform().setEulerAngles({0, CoinBoxPlace.heading, 0});
    addMeshRenderer(*box, briefcaseMesh(), {1.0f, 0.85f, 0.3f, 1});
    auto* trigger = box->addComponent<BoxCollider>();
    trigger->setSize({1.2f, 1.5f, 1.2f});
    // Raised by half its height of 1.5, so the trigger reaches from the box's foot up to 1.5.
    trigger->setCenter({0, 0.75f, 0});
    // A trigger reports the player walking in without blocking the way.
    trigger->setTrigger(true);
    box->addComponent<CoinsHandlers>()->Chest = box;
}

// The blast throws what the bomb point's walls holder holds.
GameObject* wallsOf(World& world, const TimeBomb& bomb, GameObject& level) {
    // The holder is made even when the bomb has nothing to destroy, so that each bomb has an entry
    // in GamePlay's Walls. References that are already empty are skipped.
    GameObject* walls = world.createObject("Walls0", &level.transform());
    for (const Ref<GameObject>& object : bomb.objectsToDestroy)
        if (object) object->transform().setParent(&walls->transform());
    return walls;
}

GameObject* named(World& world, std::string_view name) {
    return world.find(name, true);
}

// The screen keeps its stick shown in play; the arming hides a clear holder around it instead,
// laid over the same area so the stick stays where it was.
GameObject* stickHolder(SceneObjectsContainer& container) {
    GameObject* stick = container.ui.playerJoystick.get();
    Transform* panel = stick ? stick->transform().parent() : nullptr;
    // Without a stick this returns null; a stick without a parent is returned itself, so the
    // arming then hides the stick directly.
    if (!panel) return stick;
    UiBuilder ui(container.world());
    GameObject* holder =
        ui.panel(panel->gameObject(), "playerJoystickHolder", {Anchor::Stretch, {0, 0}, {0, 0}});
    // With false the stick keeps its local layout. The holder fills the same panel, so the same
    // offsets put it in the same spot.
    stick->transform().setParent(&holder->transform(), false);
    return holder;
}

// Copies the screen's widgets into GamePlay's fields. Those looked up by name depend on the object
// names the screen was built with, so renaming a button there breaks the link here without a
// compile error.
void bindScreen(GamePlay& game, SceneObjectsContainer& container) {
    UI& ui = container.ui;
    game.timerText = ui.timerText;
    game.TimerObj = ui.timerPanel;
    game.totalKillText = ui.totalKillText;
    game.targetKillText = ui.targetKillText;
    game.totalC4Text = ui.totalC4Text;
    game.targetC4Text = ui.targetC4Text;
    game.senstivity = ui.senstivitySlider;
    game.HealthkitCountText = ui.healthkitCountText;
    game.coinsAddedSplash = ui.coinsAddedPopUp;
    game.btnChangeToGunControll = named(container.world(), "btnChangeToGunControll");
    game.touchController.stick = stickHolder(container);
    // Names that are not found are left out, so the list can be shorter than TouchZones and its
    // positions do not match that array.
    for (std::string_view zone : TouchZones)
        if (GameObject* found = named(container.world(), zone))
            game.touchController.zones.emplace_back(found);
    if (ui.gameWinPanel)
        game.moneyCounterAdd = ui.gameWinPanel->getComponentInChildren<MoneyCounterAdd>(true);
    // The splash gets a component that points back to the game, so it is added here, where both
    // are known.
    if (ui.coinsAddedPopUp) ui.coinsAddedPopUp->addComponent<ScoreFlashOff>()->gameplay = &game;
}

GamePlay* addGamePlay(World& world, SceneObjectsContainer& container, GameObject& level) {
    auto* game = world.createObject("GamePlay")->addComponent<GamePlay>();
    game->story = ArmingStory;
    game->HealthKit = TrainingHealthKits;
    game->soundmanager = container.soundManager;
    game->audioSourceType = container.timeBombAudioSource;
    game->anim = container.timeBombAnimator;
    // Each bomb adds one point and one walls holder, which keeps the two lists in step:
    // C4PointList[1] and Walls[1] belong to the second bomb. Skipping an entry in just one of them
    // would pair a bomb with another's walls.
    if (const LevelController* controller = container.levelController.get())
        for (const TimeBomb& bomb : controller->timeBombs) {
            game->C4PointList.push_back(bomb.timeBombObject);
            game->Walls.emplace_back(wallsOf(world, bomb, level));
        }
    bindScreen(*game, container);
    return game;
}

// The mission screen's buttons were made for the other controller; here they go to GamePlay.
void routeButtons(World& world, GamePlay& game) {
    // Compared letter for letter with the object names, so the spelling must stay the same as on
    // the screen, as in "btnPasue".
    static constexpr std::array<std::string_view, 9> Dispatched{"btnPasue",
                                                                "btnResume",
                                                                "btnRetry",
                                                                "btnMainMenu",
                                                                "btnNext",
                                                                "btnNotNow",
                                                                "btnChangeToGunControll",
                                                                "btnWatchVideoHealth",
                                                                "btnWatchVideoGranade"};
    // The handlers hold this checked reference and do nothing once GamePlay is gone.
    const Ref<GamePlay> target(&game);
    for (Button* button : world.findObjectsOfType<Button>(true)) {
        // A copy, because the handler keeps the name and passes it to BtnClick at the time of the
        // click.
        const std::string name = button->gameObject().name;
        // The names in the list are all different, so a button gets at most one handler from this
        // loop.
        for (std::string_view dispatched : Dispatched)
            if (name == dispatched)
                button->onClick.add([target, name] {
                    if (target) target->BtnClick(name);
                });
    }
    // The buttons below are reached through the UI's pointers and call more specific actions, so
    // they are not in the name list. Without a container only the named buttons are routed.
    SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    if (!container) return;
    UI& ui = container->ui;
    // The bomb button takes the hands to the bomb and offers the arm button.
    if (ui.c4ReadyBtn)
        ui.c4ReadyBtn->onClick.add([target, arm = Ref<Button>(ui.c4ActivationBtn)] {
            // Leaves before the arm button is shown, so it is not offered when there is no game to
            // receive its click.
            if (!target) return;
            target->BtnClick("btnC4Ready");
            if (arm) arm->gameObject().setActive(true);
        });
    if (ui.c4ActivationBtn)
        ui.c4ActivationBtn->onClick.add([target] {
            if (target) target->C4buttonDown();
        });
    if (ui.healthRefillButton)
        ui.healthRefillButton->onClick.add([target] {
            if (target) target->HealthRecover();
        });
}

} // namespace

// Runs once per scene build. The stage comes first because every later step works on its
// container.
void buildTrainingScene(World& world, Scene&) {
    SceneObjectsContainer& container = buildMissionStage(world);
    GlobalConstant::targetc4exploded = 1; // the training bomb
    // Done before the level is instantiated, so that bombs made from the template while it is set
    // up already have the milder blast.
    useTrainingCharge(container);
    GameObject* level = makeLevel(container);
    // Without a level the stage remains, but there is no coin box, GamePlay, button routing, bomb
    // screens or instructions.
    if (!level) return;
    addCoinBox(world, *level);
    GamePlay* game = addGamePlay(world, container, *level);
    routeButtons(world, *game);
    addBombScreens(world, container);
    addInstructions(world, instructionKeys("Training"));
}

} // namespace rl
