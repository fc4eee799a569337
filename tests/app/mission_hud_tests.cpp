// The mission screen as the shipped game builds it, run in-process without a window: the
// HUD's layout at the window shapes players have, and what the HUD tells the player.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/Game.h"
#include "engine/core/World.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Widgets.h"
#include "fps/DamageReceiver.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "fps/TouchControls.h"
#include "mission/LevelController.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"

using namespace rl;

namespace {

// Simulated time moves in steps of this fixed length, so a wait in seconds is the same number of
// frames on any machine: 1.5 s is 90 frames.
constexpr float Frame = 1.0f / 60.0f;

// gtest builds a new fixture, and so a new World, for each test. Settings, GlobalConstant and the
// PlayerInput overrides are reached through static calls and outlive that World, which is why they
// are reset here and not left to the scene.
struct MissionHudTest : ::testing::Test {
    World world;

    // The order matters: the memory store and the start values are in place before the game is
    // assembled and the scene loaded, so neither of those steps meets what an earlier test left
    // behind. Five frames then run before the test looks at anything.
    MissionHudTest() {
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        PlayerInput::clearOverrides();
        assembleGame(world);
        world.loadScene("GamePlay");
        step(5);
    }
    // A destructor's body runs before the members are destroyed, so the World is still alive here
    // and is torn down after both calls.
    ~MissionHudTest() override {
        PlayerInput::clearOverrides();
        Settings::use(nullptr);
    }
    void step(int frames = 1) { world.runFrames(frames, Frame); }
    // The added half rounds to the nearest whole frame. Without it a quotient such as 35.9999 for
    // 0.6 s would be cut to 35 frames instead of 36.
    void seconds(float s) { step(static_cast<int>(s / Frame + 0.5f)); }
    // Looked up on each call and not kept, because the fail panel test loads the scene again
    // halfway through.
    UI& ui() { return SceneObjectsContainer::Instance()->ui; }
    // Searches hidden texts too, so a test can hold a warning that is not shown yet. The first
    // match wins, and callers use the result at once, so the name has to exist in the scene.
    Text* text(const std::string& name) {
        for (Text* t : world.findObjectsOfType<Text>(true))
            if (t->gameObject().name == name) return t;
        return nullptr;
    }
    // ASSERT_NE leaves this helper, not the test that called it: a missing button is recorded as a
    // failure and the caller goes on. The 1.5 s after the press give the briefing time to make way
    // for play.
    void startMission() {
        Button* start = findPressableButton(world, "btnStartMission");
        ASSERT_NE(start, nullptr);
        start->press();
        seconds(1.5f);
    }
};

// Where the play screen's widgets live: the HUD, the controls and the bomb's own buttons.
std::vector<GameObject*> playRoots(UI& ui) {
    return {ui.gamePlayHud.get(), ui.playerControlsPanel.get(), &ui.c4ActivationBtn->gameObject()};
}

// Everything a player can press or drag while playing: the HUD's and the controls' buttons
// and sliders, the stick, and the bomb buttons, shown or not (any of them may show together).
std::vector<const UiRect*> playWidgets(World& world, UI& ui) {
    std::vector<const UiRect*> rects;
    for (Selectable* s : world.findObjectsOfType<Selectable>(true))
        for (GameObject* root : playRoots(ui))
            if (root && (&s->gameObject() == root || s->transform().isChildOf(root->transform()))) {
                rects.push_back(s->gameObject().getComponent<UiRect>());
                // A widget is listed once even if two roots contain it. Listed twice, it would be
                // compared with itself and reported as an overlap.
                break;
            }
    // Sticks are gathered by their own type and without the root test, so a TouchStick anywhere in
    // the world joins the list.
    for (TouchStick* stick : world.findObjectsOfType<TouchStick>(true))
        rects.push_back(stick->gameObject().getComponent<UiRect>());
    return rects;
}

// The comparisons are strict, so boxes that merely touch do not overlap: one from x 0 to 100 and
// its neighbour from 100 to 200 pass.
bool overlap(const UiRect::Box& a, const UiRect::Box& b) {
    return a.min.x < b.max.x && b.min.x < a.max.x && a.min.y < b.max.y && b.min.y < a.max.y;
}

TEST_F(MissionHudTest, NoTwoControlsOverlapAndAllStayOnScreenFromFourThreeToTwentyOneNine) {
    const struct {
        const char* shape;
        int width, height;
    } windows[] = {
        {"4:3", 800, 600}, {"4:3", 1024, 768}, {"16:9", 1280, 720}, {"21:9", 2560, 1080}};
    for (const auto& window : windows) {
        // Widget boxes are measured in canvas units, not window pixels, so the screen edges below
        // come from this size and not from the window's width and height. The new size has to be
        // set before any box is read.
        const Vec2 canvas = uiCanvasSizeFor(window.width, window.height);
        setUiCanvasSize(world, canvas);
        const std::vector<const UiRect*> rects = playWidgets(world, ui());
        // Guards against an empty pass: with no widgets found, the loops below would check nothing
        // and succeed.
        ASSERT_GE(rects.size(), 8u) << "fire, reload, next gun, medkit, pause, zoom, stick, bombs";
        for (size_t i = 0; i < rects.size(); ++i) {
            const UiRect::Box a = rects[i]->canvasBox();
            const std::string name = rects[i]->gameObject().name;
            EXPECT_TRUE(a.min.x >= 0 && a.min.y >= 0 && a.max.x <= canvas.x && a.max.y <= canvas.y)
                << name << " leaves the " << window.shape << " screen";
            // Starting after i compares each pair once and no widget with itself; eight widgets
            // make 28 pairs.
            for (size_t j = i + 1; j < rects.size(); ++j)
                EXPECT_FALSE(overlap(a, rects[j]->canvasBox()))
                    << name << " overlaps " << rects[j]->gameObject().name << " at "
                    << window.shape;
        }
    }
}

TEST_F(MissionHudTest, EveryButtonOfThePlayScreenHasAKeyOrIsTheMouseButton) {
    for (GameObject* root : playRoots(ui()))
        for (Button* button : world.findObjectsOfType<Button>(true)) {
            GameObject& object = button->gameObject();
            // The root is accepted by its address as well as by descent, since the bomb button is
            // itself one of the roots.
            if (&object != root && !object.transform().isChildOf(root->transform())) continue;
            const bool keyed =
                object.getComponent<ButtonKey>() || object.getComponent<TouchButton>();
            // These two carry neither component and are let through by name, so the spelling here
            // must match the object's name exactly.
            const bool keyedElsewhere = object.name == "btnPasue" || object.name == "btnNextGun";
            EXPECT_TRUE(keyed || keyedElsewhere) << object.name << " has no key";
        }
}

TEST_F(MissionHudTest, TheHudShowsHealthTimeAndGrenadesAsTheyChange) {
    startMission();
    PlayerVitals& vitals = *SceneObjectsContainer::Instance()->player->getComponent<PlayerVitals>();
    vitals.ApplyDamage(50);
    step(2);
    // The number and the bar must agree: 50 damage leaves 150, and a bar at 0.75 makes that three
    // quarters of a full 200.
    EXPECT_EQ(text("playerHealthText")->text, "150");
    EXPECT_NEAR(ui().gamePlayHud->transform()
                    .find("playerHealthPanel/playerHealthBar")
                    ->gameObject()
                    .getComponent<Image>()
                    ->fillAmount,
                0.75f, 1e-3f);
    // The clock rounds up to whole seconds. One frame later about 125.18 s remain, shown as 126 s
    // or 2:06, where cutting off the fraction would give 2:05.
    SceneObjectsContainer::Instance()->levelController->remainingTimeForLevel = 125.2f;
    step();
    EXPECT_EQ(text("levelTimeText")->text, "2:06");

    // A copy, because the widget's own text changes with the throw.
    const std::string before = ui().grenadeText->text;
    PlayerInput::setSignal(InputSignal::Grenade, true);
    seconds(0.6f);
    PlayerInput::setSignal(InputSignal::Grenade, false);
    seconds(1.5f);
    EXPECT_EQ(before, "3");
    EXPECT_EQ(ui().grenadeText->text, "2") << "a throw takes one off the count";
}

// X puts the weapon away and X again takes it back up; the HUD names what is in the hands.
TEST_F(MissionHudTest, TheHolsterKeyTogglesAndEachSwitchNamesTheWeapon) {
    startMission();
    PlayerWeapons& weapons = *SceneObjectsContainer::Instance()->playerWeapons;
    ASSERT_EQ(weapons.currentWeapon, 1);
    seconds(2.0f); // the pistol's first draw is done
    // Weapon 0 is empty hands. The third press puts away a pistol that the key itself brought
    // back, not the one drawn at the start.
    const struct {
        int weapon;
        const char* name;
    } presses[] = {{0, "HOLSTERED"}, {1, "P9 pistol"}, {0, "HOLSTERED"}};
    for (const auto& press : presses) {
        // The key is released after two frames, so the next round is a fresh press and not one
        // long hold.
        PlayerInput::setSignal(InputSignal::Holster, true);
        step(2);
        PlayerInput::setSignal(InputSignal::Holster, false);
        // The weapon changes some frames after the press. The loop ends as soon as it does, or
        // after 180 frames (3 s), so a switch that never comes fails the check below instead of
        // hanging the test.
        for (int frame = 0; frame < 180 && weapons.currentWeapon != press.weapon; ++frame)
            step();
        step(2);
        EXPECT_EQ(weapons.currentWeapon, press.weapon);
        EXPECT_EQ(text("weaponNameText")->text, press.name);
        EXPECT_TRUE(text("weaponNameText")->gameObject().activeSelf()) << "shown on the switch";
        seconds(1.0f); // the switch's own animation ends before the next press
    }
    seconds(2.0f);
    EXPECT_FALSE(text("weaponNameText")->gameObject().activeSelf()) << "and gone a moment later";
}

// The partner wears the friend's marker, and the player's hit on him warns; an enemy's does not.
TEST_F(MissionHudTest, ThePlayersShotOnThePartnerWarnsOfFriendlyFire) {
    startMission();
    GameObject* partner = world.findWithTag("NPC");
    ASSERT_NE(partner, nullptr);
    EXPECT_NE(partner->transform().find("FriendMarker"), nullptr);
    GameObject* warning = &text("friendlyFireText")->gameObject();
    Transform& player = SceneObjectsContainer::Instance()->player->transform();
    auto* receiver = partner->getComponent<DamageReceiver>();
    ASSERT_NE(receiver, nullptr);
    // Both hits name the player as their source. The calls differ in the fifth argument alone,
    // false and then true, so that flag decides whether the warning appears.
    receiver->ApplyDamage(5, {0, 0, 1}, player.position(), &player, false, false);
    step(2);
    EXPECT_FALSE(warning->activeInHierarchy()) << "a soldier's bullet is not friendly fire";
    receiver->ApplyDamage(5, {0, 0, 1}, player.position(), &player, true, false);
    step(2);
    EXPECT_TRUE(warning->activeInHierarchy());
    seconds(3.0f);
    EXPECT_FALSE(warning->activeInHierarchy()) << "the warning passes";
}

// The failure tells why at once on the HUD, and again on the game-over panel.
TEST_F(MissionHudTest, TheFailPanelSaysWhetherThePlayerWasKilledOrRanOutOfTime) {
    const struct {
        const char* how;
        bool killed;
        const char* reason;
    } cases[] = {{"killed", true, "YOU WERE KILLED"}, {"out of time", false, "OUT OF TIME"}};
    for (const auto& c : cases) {
        // Each case starts from restored values and a fresh scene, so the first failure cannot
        // supply the banner or the reason that the second case looks for.
        GlobalConstant::restoreStartValues();
        world.loadScene("GamePlay");
        step(5);
        startMission();
        // Both causes act at once: 10,000 damage is far above the full health of 200, and 0.01 s
        // is less than one frame of about 0.017 s.
        if (c.killed)
            SceneObjectsContainer::Instance()->player->getComponent<PlayerVitals>()->ApplyDamage(
                1e4f);
        else
            SceneObjectsContainer::Instance()->levelController->remainingTimeForLevel = 0.01f;
        step(3);
        EXPECT_TRUE(
            ui().gamePlayHud->transform().find("failReasonBanner")->gameObject().activeSelf())
            << c.how;
        EXPECT_EQ(text("failReasonText")->text, c.reason) << c.how;
        // The panel comes later than the banner, so the reason is read a second time, from the
        // panel's own text, after 720 more frames.
        seconds(12.0f);
        EXPECT_TRUE(ui().gameOverPanel->activeInHierarchy()) << c.how;
        EXPECT_EQ(text("gameOverReasonText")->text, c.reason) << c.how;
    }
}

} // namespace
