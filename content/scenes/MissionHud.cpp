#include "content/scenes/MissionHud.h"

#include "content/scenes/PromoWidgets.h"
#include <cstdio>

#include "ads/AdsCaller.h"
#include "content/scenes/UiBuilder.h"
#include "content/sounds/Sounds.h"
#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "fps/PlayerVitals.h"
#include "fps/TouchControls.h"
#include "mission/DestroyScorePoint.h"
#include "mission/GameController.h"
#include "mission/HitPointShowController.h"
#include "mission/IndicatorDamage.h"
#include "mission/MissionStatusHud.h"
#include "mission/MoneyCounterAdd.h"
#include "mission/ReconOverlay.h"
#include "mission/StartMissionObjective.h"
#include "mission/WarnigController.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"

namespace rl {
namespace {

constexpr Colour Clear{0, 0, 0, 0}; // a panel that only groups what it holds
constexpr Colour Shade{0.05f, 0.07f, 0.09f, 0.55f};
constexpr Colour Dim{0, 0, 0, 0.7f};
constexpr Colour Gold{1.0f, 0.84f, 0.3f, 1};
constexpr Colour Label{0.8f, 0.85f, 0.9f, 1};

// The component of that kind on the descendant of that name, if any.
template <class T> T* named(GameObject& root, std::string_view name) {
    for (Transform* child : root.transform().children()) {
        GameObject& object = child->gameObject();
        if (object.name == name)
            if (T* found = object.getComponent<T>()) return found;
        if (T* found = named<T>(object, name)) return found;
    }
    return nullptr;
}

// A key that presses the button as a click would.
Button* withKey(Button* button, Key key) {
    button->gameObject().addComponent<ButtonKey>()->key = key;
    return button;
}

// The same, with the key's name shown on the button.
Button* withKey(UiBuilder& ui, const std::string& keyName, Button* button, Key key) {
    ui.keyHint(*button, keyName);
    return withKey(button, key);
}

// Pressed by an action's bound key and pad button.
Button* withAction(Button* button, Action action) {
    button->gameObject().addComponent<ButtonKey>()->action = action;
    return button;
}

// The same, with the action's key, as bound when the screen is built, shown on the button.
Button* withAction(UiBuilder& ui, Button* button, Action action) {
    ui.keyHint(*button, action);
    return withAction(button, action);
}

// The slider's value beside its caption, kept up to date as it moves.
void showSliderValue(Slider& slider, Text& figureText) {
    auto write = [text = Ref<Text>(&figureText)](float value) {
        char figure[16];
        std::snprintf(figure, sizeof figure, "%.1f", value);
        if (text) text->text = figure;
    };
    write(slider.value());
    slider.onValueChanged.add(write);
}

// The stick's ring and knob: a player sees where the thumb goes.
void buildStickLook(UiBuilder& ui, GameObject& stick) {
    ui.image(stick, "playerJoystickRing", {Anchor::Stretch, {0, 0}, {-16, -16}}, {0, 0, 0, 0.25f})
        ->raycastTarget = false;
    ui.image(stick, "playerJoystickKnob", {Anchor::Center, {0, 0}, {76, 76}}, {1, 1, 1, 0.45f})
        ->raycastTarget = false;
    ui.label(stick, "playerJoystickHint", "hud.move", {Anchor::Top, {0, 26}, {200, 24}}, 15,
             {1, 1, 1, 0.6f});
}

// The mission screen's buttons all go to the GameController's dispatch, by name.
Button* routed(Button* button, const std::string& name) {
    button->onClick.add([name] {
        if (GameController* game = GameController::Instance()) game->BtnClick(name);
    });
    return button;
}

// A button bound to one of the GameController's own operations.
template <class F> Button* calling(Button* button, F operation) {
    button->onClick.add([operation] {
        if (GameController* game = GameController::Instance()) operation(*game);
    });
    return button;
}

Button* menuButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                   const std::string& key, float y) {
    return routed(ui.labelledButton(parent, name, key, {Anchor::Center, {0, y}, {320, 60}}), name);
}

void buildScoreboard(UiBuilder& ui, GameObject& hud) {
    GameObject* kills = ui.panel(hud, "killPanel", {Anchor::TopLeft, {20, -20}, {240, 64}}, Shade);
    ui.label(*kills, "totalKillTextLabel", "hud.kills", {Anchor::Left, {12, 0}, {90, 40}}, 20,
             Label, TextAlign::Left);
    ui.text(*kills, "totalKillText", "0", {Anchor::Right, {-80, 0}, {60, 48}}, 34, {1, 1, 1, 1},
            TextAlign::Right);
    // The controller writes bare numbers: the slash between count and target is its own text.
    ui.text(*kills, "killSeparator", "/", {Anchor::Right, {-62, 0}, {16, 48}}, 26, Label);
    ui.text(*kills, "targetKillText", "0", {Anchor::Right, {-8, 0}, {52, 48}}, 26, Label,
            TextAlign::Left);
    GameObject* bombs = ui.panel(hud, "bombPanel", {Anchor::TopLeft, {20, -92}, {240, 48}}, Shade);
    ui.label(*bombs, "bombLabel", "hud.bonusBombs", {Anchor::Left, {12, 0}, {130, 36}}, 16, Label,
             TextAlign::Left);
    ui.text(*bombs, "totalC4Text", "0", {Anchor::Right, {-80, 0}, {60, 40}}, 26, {1, 1, 1, 1},
            TextAlign::Right);
    ui.text(*bombs, "bombSeparator", "/", {Anchor::Right, {-62, 0}, {16, 40}}, 22, Label);
    ui.text(*bombs, "targetC4Text", "0", {Anchor::Right, {-8, 0}, {52, 40}}, 22, Label,
            TextAlign::Left);

    // The level's time runs down as a bar with the minutes and seconds beside it; the bomb's
    // countdown has its own panel, shown while a bomb is armed.
    GameObject* clock = ui.panel(hud, "levelTimePanel", {Anchor::Top, {0, -20}, {260, 40}}, Shade);
    ui.label(*clock, "levelTimeLabel", "hud.time", {Anchor::Left, {10, 0}, {50, 30}}, 16, Label,
             TextAlign::Left);
    Image* bar = ui.image(*clock, "timerImage", {Anchor::Left, {62, 0}, {120, 10}}, {1, 1, 1, 1});
    bar->fillMethod = FillMethod::Horizontal;
    ui.text(*clock, "levelTimeText", "0:00", {Anchor::Right, {-10, 0}, {64, 34}}, 22, {1, 1, 1, 1},
            TextAlign::Right);
    ui.text(hud, "levelObjectiveTextInGamePlay", "", {Anchor::Top, {0, -66}, {360, 48}}, 17,
            {1, 1, 1, 0.9f});

    GameObject* health =
        ui.panel(hud, "playerHealthPanel", {Anchor::TopLeft, {20, -148}, {240, 40}}, Shade);
    ui.label(*health, "playerHealthLabel", "hud.health", {Anchor::Left, {10, 0}, {70, 30}}, 16,
             Label, TextAlign::Left);
    ui.image(*health, "playerHealthBack", {Anchor::Left, {82, 0}, {100, 14}}, {0, 0, 0, 0.5f})
        ->raycastTarget = false;
    Image* life = ui.image(*health, "playerHealthBar", {Anchor::Left, {82, 0}, {100, 14}},
                           {0.35f, 0.85f, 0.35f, 1});
    life->fillMethod = FillMethod::Horizontal;
    life->raycastTarget = false;
    ui.text(*health, "playerHealthText", "200", {Anchor::Right, {-10, 0}, {50, 30}}, 20,
            {1, 1, 1, 1}, TextAlign::Right);

    GameObject* bomb = ui.panel(hud, "timerPanel", {Anchor::TopLeft, {20, -196}, {240, 56}},
                                {0.45f, 0.05f, 0.05f, 0.75f}, false);
    ui.label(*bomb, "bombTimerLabel", "hud.blastIn", {Anchor::Left, {12, 0}, {110, 40}}, 20,
             {1, 0.85f, 0.8f, 1}, TextAlign::Left);
    ui.text(*bomb, "timerText", "", {Anchor::Right, {-14, 0}, {110, 48}}, 36, {1, 1, 1, 1},
            TextAlign::Right);

    GameObject* right =
        ui.panel(hud, "walletPanel", {Anchor::TopRight, {-90, -20}, {200, 118}}, Shade);
    ui.label(*right, "coinsLabel", "hud.coins", {Anchor::TopLeft, {10, -6}, {100, 34}}, 16, Label,
             TextAlign::Left);
    ui.text(*right, "coinsText", "0", {Anchor::Top, {0, -6}, {180, 34}}, 28, Gold,
            TextAlign::Right);
    ui.label(*right, "healthkitLabel", "hud.medkits", {Anchor::Left, {10, -2}, {100, 30}}, 16,
             Label, TextAlign::Left);
    ui.text(*right, "healthkitCountText", "1", {Anchor::Center, {0, -2}, {180, 30}}, 22,
            {0.6f, 1, 0.6f, 1}, TextAlign::Right);
    ui.label(*right, "grenadeLabel", "hud.grenades", {Anchor::BottomLeft, {10, 6}, {100, 30}}, 16,
             Label, TextAlign::Left);
    ui.text(*right, "grenadeText", "3", {Anchor::Bottom, {0, 6}, {180, 30}}, 22, {1, 0.8f, 0.6f, 1},
            TextAlign::Right);
}

// The readouts that follow the player: health, time, grenades, the weapon's name, the
// friendly-fire warning and the reason of a failure.
void buildStatusReadouts(UiBuilder& ui, GameObject& hud, GameObject& gameOver) {
    auto* status = hud.addComponent<MissionStatusHud>();
    status->healthBar = named<Image>(hud, "playerHealthBar");
    status->healthText = named<Text>(hud, "playerHealthText");
    status->levelTimeText = named<Text>(hud, "levelTimeText");
    status->grenadeText = named<Text>(hud, "grenadeText");
    if (Transform* canvas = hud.transform().parent())
        if (Image* stick = named<Image>(canvas->gameObject(), "playerJoystick"))
            status->stick = &stick->gameObject();
    status->weaponNameText =
        ui.text(hud, "weaponNameText", "", {Anchor::BottomRight, {-400, 118}, {300, 30}}, 20,
                {1, 0.92f, 0.7f, 1}, TextAlign::Right);
    GameObject* friendly =
        ui.panel(hud, "friendlyFireWarning", {Anchor::Center, {0, 150}, {560, 56}},
                 {0.45f, 0.3f, 0, 0.8f}, false);
    ui.label(*friendly, "friendlyFireText", "hud.friendlyFire", FullScreen, 19,
             {1, 0.95f, 0.75f, 1});
    status->friendlyFireWarning = friendly;
    GameObject* banner = ui.panel(hud, "failReasonBanner", {Anchor::Center, {0, 200}, {700, 70}},
                                  {0.35f, 0, 0, 0.8f}, false);
    status->failReasonText =
        ui.text(*banner, "failReasonText", "", FullScreen, 32, {1, 0.8f, 0.75f, 1});
    status->failReasonBanner = banner;
    status->gameOverReasonText =
        ui.text(gameOver, "gameOverReasonText", "", {Anchor::Center, {0, 90}, {800, 44}}, 30,
                {1, 0.85f, 0.8f, 1});
}

void buildHudExtras(UiBuilder& ui, GameObject& hud) {
    GameObject* health =
        ui.panel(hud, "healthBarPanel", {Anchor::Top, {0, -124}, {320, 56}}, Shade, false);
    ui.text(*health, "enemyHealthNameText", "", {Anchor::Top, {0, -4}, {300, 26}}, 20);
    ui.text(*health, "enemyRewardText", "", {Anchor::Bottom, {0, 4}, {300, 24}}, 18, Gold);
    ui.text(hud, "rewardKillTextLabel", "", {Anchor::Center, {0, 120}, {400, 40}}, 30, Gold)
        ->gameObject()
        .setActive(false);
    ui.panel(hud, "hudNavigationCanvas", FullScreen, Clear, false);
    ui.panel(hud, "mapPointsNavigationHudPanel", {Anchor::TopRight, {-90, -150}, {160, 160}}, Shade,
             false);
    ui.image(hud, "thermalPointerImage", {Anchor::BottomRight, {-230, 230}, {64, 64}},
             {1, 0.6f, 0.2f, 0.9f}, false)
        ->raycastTarget = false;
    ui.panel(hud, "coinsAddedPopUp", {Anchor::TopRight, {-90, -144}, {180, 40}},
             {0.2f, 0.15f, 0, 0.7f}, false);
    ui.image(hud, "healthPickupPopUpImage", {Anchor::Center, {0, 60}, {80, 80}},
             {0.3f, 1, 0.3f, 0.8f}, false);
    withKey(ui, "U",
            calling(ui.labelledButton(hud, "weaponPickUpButton", "hud.pickUp",
                                      {Anchor::Bottom, {0, 140}, {180, 50}}, Shade, false),
                    [](GameController& game) { game.PickUpWeapon(); }),
            Key::U);
    ui.panel(hud, "lowHealthWarningPanel", FullScreen, {0.8f, 0, 0, 0.25f}, false);
    for (const char* warning :
         {"zombieWaveComingWarningPanel", "zombieWaveComingWarningPanelForStart"}) {
        GameObject* panel =
            ui.panel(hud, warning, {Anchor::Center, {0, 200}, {500, 60}}, Dim, false);
        ui.label(*panel, std::string(warning) + "Text", "hud.enemiesIncoming", FullScreen, 30,
                 {1, 0.55f, 0.4f, 1});
    }
}

// The low-health warning and the kill count's flash, for either mission controller.
void buildWarnings(UiBuilder& ui, GameObject& hud, SceneObjectsContainer& container) {
    GameObject* flash = ui.panel(hud, "killPannel", {Anchor::Center, {0, 210}, {240, 70}},
                                 {0.35f, 0.05f, 0.02f, 0.75f}, false);
    ui.label(*flash, "killPannelLabel", "hud.kills", {Anchor::Left, {14, 0}, {110, 50}}, 24, Gold,
             TextAlign::Left);
    // Kept on the canvas: it still counts while the final shot's camera hides the HUD.
    Transform* canvas = hud.transform().parent();
    auto* warnings = (canvas ? canvas->gameObject() : hud).addComponent<WarnigController>();
    warnings->killPannel = flash;
    warnings->killCountText =
        ui.text(*flash, "killCountText", "", {Anchor::Right, {-14, 0}, {90, 60}}, 44, {1, 1, 1, 1},
                TextAlign::Right);
    if (Image* warning = named<Image>(hud, "lowHealthWarningPanel"))
        warnings->wariningPannel = &warning->gameObject();
    if (container.player) warnings->fpsPlayer = container.player->getComponent<PlayerVitals>();
}

// A short-lived "HIT" over the crosshair for each frame the player's shots hurt
// someone.
Prefab hitMarker() {
    return [](World& world, const Spawn& spawn) {
        GameObject* marker = beginPrefab(world, spawn, "hitMarker");
        auto* rect = marker->addComponent<UiRect>();
        rect->sizeDelta = {80, 30};
        rect->anchoredPosition = {0, 40}; // kept when the marker moves under the HUD
        auto* text = &localize(*marker->addComponent<Text>(), "hud.hit");
        text->fontSize = 20;
        text->colour = {1, 0.35f, 0.3f, 1};
        marker->addComponent<DestroyScorePoint>();
        return finishPrefab(marker);
    };
}

// The arrow toward whoever hurts the player, and the hit markers.
void buildHitFeedback(UiBuilder& ui, GameObject& hud, SceneObjectsContainer& container) {
    GameObject* indication = ui.panel(hud, "indicationCanvas", FullScreen);
    GameObject* arrow = ui.panel(*indication, "damageIndicator", FullScreen, Clear, false);
    // Turned about the screen's centre, the head always points away from it.
    const Colour red{1, 0.15f, 0.1f, 0.85f};
    ui.image(*arrow, "damageArrow", {Anchor::Top, {0, -101}, {14, 40}}, red)->raycastTarget = false;
    ui.text(*arrow, "damageArrowHead", "\u25B2", {Anchor::Top, {0, -62}, {60, 44}}, 44, red);
    auto* indicator = indication->addComponent<IndicatorDamage>();
    indicator->indicator = arrow;
    indicator->player = container.player.get();

    GameObject* markerPoint = ui.panel(hud, "hitMarkerPoint", {Anchor::Center, {0, 0}, {80, 30}});
    auto* markers = markerPoint->addComponent<HitPointShowController>();
    markers->genPos = markerPoint;
    markers->parent = &hud;
    markers->hitPointPrefeb = {hitMarker()};
}

// The bomb point shows "BOMB" (by the fire button). Pressing it takes the bomb out; with the
// bomb in the hands "ARM" types the code and drops it, "GUN" puts it away. The bomb comes out
// once a mission: a later press just gives the controls back. Each has its own place, clear of
// the controls, and a key.
void buildBombButtons(UiBuilder& ui, GameObject& canvas, GameObject& controls) {
    Button* arm = ui.labelledButton(canvas, "c4ActivationBtn", "hud.arm",
                                    {Anchor::BottomRight, {-80, 285}, {130, 56}},
                                    {0.6f, 0.1f, 0.08f, 0.9f}, false);
    withKey(ui, "T", calling(arm, [](GameController& game) { game.startArming(); }), Key::T);
    withKey(ui, "Y",
            routed(ui.labelledButton(arm->gameObject(), "btnChangeToGunControll", "hud.gun",
                                     {Anchor::Top, {0, 70}, {130, 56}}),
                   "btnChangeToGunControll"),
            Key::Y);
    Ref<GameObject> armButton = &arm->gameObject();
    Button* plant = ui.labelledButton(controls, "c4ReadyBtn", "hud.bomb",
                                      {Anchor::BottomRight, {-80, 215}, {130, 56}}, Shade, false);
    withKey(ui, "T", plant, Key::T);
    calling(plant, [armButton](GameController& game) {
        game.BtnClick("btnC4Ready");
        SceneObjectsContainer* container = SceneObjectsContainer::Instance();
        const bool bombOut =
            container && container->playerWeapons && container->playerWeapons->isC4Activiting;
        if (bombOut && armButton)
            armButton->setActive(true);
        else if (container && container->ui.playerControlsPanel)
            container->ui.playerControlsPanel->setActive(true);
    });
}

// The on-screen controls, clear of each other from 4:3 to 21:9: the stick at the bottom left,
// the fire button and its neighbours at the bottom right, the zoom slider up the right edge.
void buildControls(UiBuilder& ui, GameObject& canvas) {
    ui.panel(canvas, "playerDefaultUiPanel", FullScreen);
    GameObject* controls = ui.panel(canvas, "playerControlsPanel", FullScreen);
    // Under every control: a drag on the view looks around on a touch screen.
    ui.panel(*controls, "lookZone", FullScreen)->addComponent<TouchLookZone>();
    Image* stick = ui.image(*controls, "playerJoystick", {Anchor::BottomLeft, {60, 60}, {200, 200}},
                            {1, 1, 1, 0.15f});
    buildStickLook(ui, stick->gameObject());
    routed(ui.button(*controls, "btnPasue", "II", {Anchor::TopRight, {-20, -20}, {56, 56}}),
           "btnPasue");
    withAction(ui,
               calling(ui.button(*controls, "healthRefillButton", "+",
                                 {Anchor::BottomRight, {-310, 70}, {70, 70}}),
                       [](GameController& game) { game.HealthRefillBtnClicked(); }),
               Action::HealthKit);
    calling(ui.button(*controls, "btnNextGun", ">", {Anchor::BottomRight, {-230, 150}, {70, 70}}),
            [](GameController& game) { game.SelectNextGun(); }); // Tab on the keyboard
    ui.slider(*controls, "zoomSlider", {Anchor::Right, {-20, 40}, {40, 260}}, 0, 60, 0)->direction =
        SliderDirection::BottomToTop;
    buildBombButtons(ui, canvas, *controls);
}

// The scope overlay: dark sides around a square sight with its thin reticle.
// Built under the HUD so the counters and the zoom slider stay readable and
// usable while zoomed.
void buildScopeOverlay(UiBuilder& ui, GameObject& canvas) {
    GameObject* scope = ui.panel(canvas, "zoomScopePanel", FullScreen, Clear, false);
    const Colour dark{0, 0, 0, 0.92f};
    const Colour ink{0, 0, 0, 0.9f};
    const float sight = 640; // the clear square, reference pixels
    const float band = (UiReferenceSize.y - sight) * 0.5f;
    // The sides fill whatever width the window gives beside the square.
    for (float side : {0.0f, 1.0f}) {
        Image* shade = ui.image(*scope, "scopeShade", FullScreen, dark);
        UiRect* rect = shade->gameObject().getComponent<UiRect>();
        rect->anchorMin = {side * 0.5f, 0};
        rect->anchorMax = {0.5f + side * 0.5f, 1};
        rect->pivot = {1 - side, 0.5f};
        rect->sizeDelta = {-sight * 0.5f, 0};
        rect->anchoredPosition = {side > 0 ? sight * 0.5f : -sight * 0.5f, 0};
        shade->raycastTarget = false;
    }
    for (const UiBox& box :
         {UiBox{Anchor::Top, {0, 0}, {sight, band}}, UiBox{Anchor::Bottom, {0, 0}, {sight, band}}})
        ui.image(*scope, "scopeShade", box, dark)->raycastTarget = false;
    for (const UiBox& line :
         {UiBox{Anchor::Center, {-180, 0}, {280, 2}}, UiBox{Anchor::Center, {180, 0}, {280, 2}},
          UiBox{Anchor::Center, {0, 160}, {2, 240}}, UiBox{Anchor::Center, {0, -160}, {2, 240}}})
        ui.image(*scope, "scopeReticle", line, ink)->raycastTarget = false;
}

// One line of the win panel's tally: a label and the figure counted up beside
// it.
Text* tallyLine(UiBuilder& ui, GameObject& panel, const std::string& name, const std::string& key,
                float y) {
    ui.label(panel, name + "Label", key, {Anchor::Center, {-120, y}, {260, 44}}, 28,
             {0.85f, 0.9f, 0.9f, 1}, TextAlign::Right);
    return ui.text(panel, name, "", {Anchor::Center, {130, y}, {220, 44}}, 34, Gold,
                   TextAlign::Left);
}

// The win panel counts the coins up in steps, then shows its buttons.
void buildWinPanel(UiBuilder& ui, GameObject& canvas) {
    GameObject* win = ui.panel(canvas, "gameWinPanel", FullScreen, {0, 0.12f, 0.05f, 0.7f}, false);
    win->addComponent<AdsCaller>(AdsCaller::AdLocation::GameEnd);
    ui.label(*win, "gameWinTitle", "win.title", {Anchor::Center, {0, 230}, {800, 80}}, 60, Gold);
    GameObject* stars =
        ui.panel(*win, "winStars", {Anchor::Center, {0, 160}, {240, 50}}, Clear, false);
    for (float x : {-70.0f, 0.0f, 70.0f})
        ui.text(*stars, "winStar", "\u2605", {Anchor::Center, {x, 0}, {60, 60}}, 52, Gold);
    auto* count = win->addComponent<MoneyCounterAdd>();
    count->totalKill = tallyLine(ui, *win, "winKillsText", "hud.kills", 90);
    count->rewradMoneyText = {tallyLine(ui, *win, "winEarnedText", "win.earned", 40),
                              tallyLine(ui, *win, "winBalanceText", "win.balance", -10)};
    count->startsObj = stars;
    GameObject* winButtons =
        ui.panel(*win, "winButtons", {Anchor::Center, {0, -150}, {400, 200}}, Clear, false);
    menuButton(ui, *winButtons, "btnNext", "end.next", 40);
    menuButton(ui, *winButtons, "btnMainMenu", "end.mainMenu", -40);
    count->AllButton = winButtons;
    addNativeAd(win->world(), *win);
    // The world behind the panel stays at a third of normal speed: these are game
    // seconds.
    count->numOfiteration = 12;
    count->rate = 0.025f;
    auto* coins = win->addComponent<AudioSource>();
    coins->clip = sounds::coinPickup();
    coins->loop = true;
    count->coinsSource = coins;
}

void buildEndPanels(UiBuilder& ui, GameObject& canvas, GameObject*& gameOver) {
    GameObject* pause = ui.panel(canvas, "pausePanel", FullScreen, Dim, false);
    pause->addComponent<AdsCaller>(AdsCaller::AdLocation::Pause);
    ui.label(*pause, "pauseTitle", "pause.title", {Anchor::Center, {0, 180}, {600, 70}}, 56);
    GameObject* pauseButtons =
        ui.panel(*pause, "pauseButtonsContainer", {Anchor::Center, {0, -20}, {400, 260}});
    withAction(menuButton(ui, *pauseButtons, "btnResume", "pause.resume", 80), Action::Pause);
    menuButton(ui, *pauseButtons, "btnRetry", "end.retry", 0);
    menuButton(ui, *pauseButtons, "btnMainMenu", "end.mainMenu", -80);
    ui.label(*pause, "senstivityLabel", "pause.sensitivity", {Anchor::Bottom, {0, 120}, {400, 30}},
             20);
    Text* sensitivity =
        ui.text(*pause, "senstivityValue", "", {Anchor::Bottom, {240, 120}, {60, 30}}, 20,
                {1, 1, 1, 1}, TextAlign::Left);
    Slider* slider =
        ui.slider(*pause, "senstivitySlider", {Anchor::Bottom, {0, 80}, {400, 30}}, 1, 10, 3);
    showSliderValue(*slider, *sensitivity);

    GameObject* over = ui.panel(canvas, "gameOverPanel", FullScreen, {0.25f, 0, 0, 0.7f}, false);
    gameOver = over;
    over->addComponent<AdsCaller>(AdsCaller::AdLocation::GameEnd);
    ui.label(*over, "gameOverTitle", "over.title", {Anchor::Center, {0, 160}, {800, 80}}, 60,
             {1, 0.5f, 0.45f, 1});
    GameObject* overButtons = ui.panel(*over, "gameOverButtonsContainer",
                                       {Anchor::Center, {0, -40}, {400, 200}}, Clear, false);
    menuButton(ui, *overButtons, "btnRetry", "end.retry", 40);
    menuButton(ui, *overButtons, "btnMainMenu", "end.mainMenu", -40);
    addNativeAd(over->world(), *over);

    buildWinPanel(ui, canvas);

    struct Offer {
        const char* panel;
        const char* titleKey;
        const char* watch;
        const char* notNow;
    };
    for (const Offer& offer :
         {Offer{"recoverHealthPannel", "offer.health", "btnWatchVideoHealth", "btnNotNow"},
          Offer{"recoverGarnadePannel", "offer.grenades", "btnWatchVideoGranade", "btnNotNow"},
          Offer{"watchVideoToGetRewardPanel", "offer.coins", "btnWatchVideoGetReward",
                "btnNotNowRewarded"}}) {
        GameObject* panel =
            ui.panel(canvas, offer.panel, {Anchor::Center, {0, 0}, {620, 300}}, Dim, false);
        ui.label(*panel, std::string(offer.panel) + "Title", offer.titleKey,
                 {Anchor::Top, {0, -30}, {580, 40}}, 24);
        menuButton(ui, *panel, offer.watch, "offer.watch", 0);
        menuButton(ui, *panel, offer.notNow, "offer.notNow", -80);
    }
    ui.panel(canvas, "InternetConnectivityErrorPanel", {Anchor::Center, {0, 0}, {520, 200}}, Dim,
             false);
    ui.text(canvas, "timeBombScreenText", "", {Anchor::Center, {0, 0}, {200, 40}}, 24,
            {0.3f, 1, 0.3f, 1})
        ->worldSpace = true;
}

} // namespace

GameObject* buildMissionHud(World& world, SceneObjectsContainer& container) {
    UiBuilder ui(world);
    GameObject* canvas = ui.canvas("MissionCanvas", 0);
    buildScopeOverlay(ui, *canvas);
    GameObject* hud = ui.panel(*canvas, "gamePlayHud", FullScreen);
    buildScoreboard(ui, *hud);
    buildHudExtras(ui, *hud);
    buildHitFeedback(ui, *hud, container);
    buildWarnings(ui, *hud, container);
    buildControls(ui, *canvas);
    buildBriefingPanel(world, *canvas);
    GameObject* gameOver = nullptr;
    buildEndPanels(ui, *canvas, gameOver); // over the crosshair and the briefing
    buildStatusReadouts(ui, *hud, *gameOver);
    GameObject* fadeRef = ui.panel(*canvas, "levelLoadFadeRef", FullScreen);
    Image* fade = ui.image(*fadeRef, "levelLoadFadeScript", FullScreen, {0, 0, 0, 0});
    fade->raycastTarget = false;
    container.bindWidgetsByName(*canvas);
    return canvas;
}

// The crosshair and the play-time overlay, both shown when the mission starts.
void buildCrosshair(UiBuilder& ui, GameObject& canvas, StartMissionObjective& objective) {
    GameObject* crosshair =
        ui.panel(canvas, "Crosshair", {Anchor::Center, {0, 0}, {36, 36}}, Clear, false);
    const Colour ink{1, 1, 1, 0.85f};
    for (const UiBox& bar :
         {UiBox{Anchor::Center, {0, 11}, {2, 12}}, UiBox{Anchor::Center, {0, -11}, {2, 12}},
          UiBox{Anchor::Center, {11, 0}, {12, 2}}, UiBox{Anchor::Center, {-11, 0}, {12, 2}}})
        ui.image(*crosshair, "CrosshairBar", bar, ink)->raycastTarget = false;
    objective.crosshair = crosshair;
    objective.gameOn = ui.panel(canvas, "GameOn", {Anchor::Stretch, {0, 0}, {0, 0}}, Clear, false);
}

// A line across the whole width, `y` below the top; it takes no presses.
UiRect* acrossTheTop(Image& line, float y, float thickness) {
    line.raycastTarget = false;
    UiRect* rect = line.gameObject().getComponent<UiRect>();
    rect->anchorMin = {0, 1};
    rect->anchorMax = {1, 1};
    rect->pivot = {0.5f, 1};
    rect->sizeDelta = {0, thickness};
    rect->anchoredPosition = {0, -y};
    return rect;
}

// Four L-shaped corners around a box, in the overlay's colour.
void corners(UiBuilder& ui, GameObject& parent, UiBox box, float arm, float thickness,
             Colour colour) {
    GameObject* holder = ui.panel(parent, "reconCorners", box);
    for (Anchor corner :
         {Anchor::TopLeft, Anchor::TopRight, Anchor::BottomLeft, Anchor::BottomRight}) {
        ui.image(*holder, "reconCorner", {corner, {0, 0}, {arm, thickness}}, colour)
            ->raycastTarget = false;
        ui.image(*holder, "reconCorner", {corner, {0, 0}, {thickness, arm}}, colour)
            ->raycastTarget = false;
    }
}

// The recon camera's look over the briefing's inverted view: frame, label, scan lines, the
// target's brackets at the centre (where the camera looks), and a sweeping line.
void buildReconOverlay(UiBuilder& ui, GameObject& canvas) {
    GameObject* holder = ui.panel(canvas, "reconOverlay", FullScreen);
    GameObject* frame = ui.panel(*holder, "reconFrame", FullScreen, Clear, false);
    const Colour ink{0.85f, 1.0f, 0.9f, 0.85f};
    for (float y = 0; y < UiReferenceSize.y; y += 6)
        acrossTheTop(*ui.image(*frame, "reconScanLine", FullScreen, {0, 0, 0, 0.12f}), y, 2);
    Image* sweep = ui.image(*frame, "reconSweep", FullScreen, {0.8f, 1, 0.85f, 0.18f});
    UiRect* sweepRect = acrossTheTop(*sweep, 0, 8);
    corners(ui, *frame, {Anchor::Stretch, {0, 0}, {-60, -60}}, 70, 4, ink);
    corners(ui, *frame, {Anchor::Center, {0, 0}, {150, 150}}, 28, 3, ink);
    ui.label(*frame, "reconTargetLabel", "recon.target", {Anchor::Center, {0, 92}, {200, 26}}, 18,
             ink);
    ui.text(*frame, "reconRecDot", "\u25CF", {Anchor::TopLeft, {52, -40}, {30, 34}}, 26,
            {1, 0.2f, 0.15f, 0.95f});
    ui.label(*frame, "reconLabel", "recon.feed", {Anchor::TopLeft, {84, -40}, {520, 34}}, 22, ink,
             TextAlign::Left);
    ui.label(*frame, "reconMode", "recon.mode", {Anchor::TopRight, {-52, -40}, {240, 34}}, 22, ink,
             TextAlign::Right);
    auto* overlay = holder->addComponent<ReconOverlay>();
    overlay->frame = frame;
    overlay->sweep = sweepRect;
}

StartMissionObjective* buildBriefingPanel(World& world, GameObject& canvas) {
    UiBuilder ui(world);
    buildReconOverlay(ui, canvas);
    // Above the banner's strip and below the recon view's target, wide enough for the
    // description in four lines.
    GameObject* panel = ui.panel(canvas, "ObjectivePanel", {Anchor::Bottom, {0, 56}, {900, 228}},
                                 {0.04f, 0.06f, 0.08f, 0.82f});
    ui.label(*panel, "briefingTitle", "briefing.title", {Anchor::Top, {0, -6}, {860, 34}}, 26,
             Gold);
    ui.text(*panel, "objectiveText", "", {Anchor::Top, {0, -40}, {860, 30}}, 22);
    ui.text(*panel, "objectiveDescription", "", {Anchor::Center, {0, -4}, {860, 84}}, 16,
            {0.85f, 0.88f, 0.9f, 1});
    Button* start =
        ui.labelledButton(*panel, "btnStartMission", "briefing.start",
                          {Anchor::Bottom, {0, 8}, {280, 48}}, {0.85f, 0.55f, 0.1f, 0.95f});
    auto* objective = panel->addComponent<StartMissionObjective>();
    buildCrosshair(ui, canvas, *objective);
    start->onClick.add([ref = Ref<StartMissionObjective>(objective)] {
        if (ref) ref->StartMission();
    });
    return objective;
}

} // namespace rl
