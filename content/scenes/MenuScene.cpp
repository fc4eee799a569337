#include "content/scenes/MenuScene.h"

#include <fstream>
#include <sstream>

#include "ads/AdsCaller.h"
#include "ads/WatchVideoStore.h"
#include "content/ContentPaths.h"
#include "content/JsonDocument.h"
#include "content/scenes/ControlsScreen.h"
#include "content/scenes/DisplayScreen.h"
#include "content/scenes/LevelSelectScreen.h"
#include "content/scenes/MenuBackdrop.h"
#include "content/scenes/MenuLook.h"
#include "content/scenes/PromoWidgets.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/StoreScreen.h"
#include "content/scenes/UiBuilder.h"
#include "content/scenes/VideoOffersScreen.h"
#include "content/sounds/Sounds.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Localization.h"
#include "menus/ApplicationManager.h"
#include "menus/ChangeColorText.h"
#include "menus/LanguageDDController.h"
#include "menus/Languages.h"
#include "menus/MainMenu_FPS.h"
#include "menus/Setting.h"
#include "menus/Store.h"
#include "state/GlobalConstant.h"
#include "state/SoundManager.h"

namespace rl {
namespace {

using namespace menu_look;

constexpr Colour Shade{0.02f, 0.04f, 0.05f, 0.45f};
constexpr Colour MenuButton{0.93f, 0.93f, 0.90f, 0.92f};
constexpr Colour PlayButton{1.0f, 0.78f, 0.28f, 0.96f};
// Clear: the store's own camera draws its backdrop and the weapon on show under the UI.
const ImageLook StoreBackdrop{"storeBackdrop", {0, 0, 0, 0}};
const ImageLook MenuBackground{"", {0, 0, 0, 0}}; // clear: the 3-D backdrop shows

struct StorePages {
    std::string appPagePrefix;
    std::string publisherPage;
};

// The store's pages, from content/config/store.json; left empty (and logged)
// when unreadable, so the rate and more buttons open nothing.
StorePages readStorePages() {
    const auto path = contentDir() / "config" / "store.json";
    std::ifstream in(path);
    if (!in) {
        Log::error(path.string() + ": cannot be read");
        return {};
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string error;
    const auto document = parseJsonDocument(text.str(), path.string(), error);
    if (!document) {
        Log::error(error);
        return {};
    }
    try {
        const JsonFieldReader read(path.string());
        return {read.text(read.field(*document, "", "appPagePrefix", true), "/appPagePrefix"),
                read.text(read.field(*document, "", "publisherPage", true), "/publisherPage")};
    } catch (const JsonFieldReader::Error& e) {
        Log::error(e.message);
        return {};
    }
}

// The menu's buttons go to MainMenu_FPS.BtnClick, by name.
Button* routed(Button* button, MainMenu_FPS& menu) {
    button->onClick.add([name = button->gameObject().name, menu = Ref<MainMenu_FPS>(&menu)] {
        if (menu) menu->BtnClick(name);
    });
    return button;
}

// A button bound to one operation of a component.
template <class C, class F> Button* calling(Button* button, C& target, F operation) {
    button->onClick.add([target = Ref<C>(&target), operation] {
        if (target) operation(*target);
    });
    return button;
}

// A button that shows or hides a panel, with the click.
Button* toggling(Button* button, GameObject& panel, bool show, SoundManager& sounds) {
    button->onClick.add(
        [panel = Ref<GameObject>(&panel), show, sounds = Ref<SoundManager>(&sounds)] {
            if (panel) panel->setActive(show);
            if (sounds) sounds->btnClickSound();
        });
    return button;
}

// A light main-menu button whose caption darkens under the pointer.
Button* menuButton(UiBuilder& ui, GameObject& parent, const std::string& name,
                   const std::string& key, float y, Colour colour = MenuButton, float height = 56) {
    Button* button =
        ui.labelledButton(parent, name, key, {Anchor::Top, {0, y}, {340, height}}, colour);
    Text* caption = button->gameObject().getComponentInChildren<Text>(true);
    caption->colour = ChangeColorText::Away;
    button->gameObject().addComponent<ChangeColorText>()->t = caption;
    return button;
}

// Our addition to the main menu: the training ground, with the "go" click.
void goesToTraining(Button* button, MainMenu_FPS& menu) {
    button->onClick.add([menu = Ref<MainMenu_FPS>(&menu)] {
        if (!menu) return;
        if (menu->soundManager) menu->soundManager->btnGOSound();
        menu->world().loadScene("Training");
    });
}

GameObject* buildFirstMenu(UiBuilder& ui, GameObject& canvas, MainMenu_FPS& menu) {
    GameObject* first = ui.panel(canvas, "firstMenu", FullScreen);
    // Shade under the title and the buttons, so they read over a bright sky.
    ui.image(*first, "firstMenuShade", {Anchor::Left, {0, 0}, {480, UiReferenceSize.y}}, Shade)
        ->raycastTarget = false;
    ui.label(*first, "menuTitle", "menu.title", {Anchor::TopLeft, {70, -50}, {700, 80}}, 64, Ink,
             TextAlign::Left);
    ui.label(*first, "menuSubtitle", "menu.subtitle", {Anchor::TopLeft, {74, -124}, {700, 32}}, 22,
             Gold, TextAlign::Left);
    GameObject* column =
        ui.panel(*first, "firstMenuButtons", {Anchor::TopLeft, {70, -190}, {340, 500}});
    struct Entry {
        const char* name;
        const char* key;
    };
    // PLAY stands out; the others are slimmer so the column ends above the more-games button.
    float y = 0;
    for (const Entry& entry :
         {Entry{"btnPlay", "menu.play"}, Entry{"btnTraining", "menu.training"},
          Entry{"btnFreeCoins", "menu.freeCoins"}, Entry{"btnSetting", "menu.settings"},
          Entry{"btnRateUs", "menu.rateUs"}, Entry{"btnMore", "menu.publisher"},
          Entry{"btnQuit", "menu.quit"}}) {
        const std::string_view name = entry.name;
        const bool play = name == "btnPlay";
        Button* button = menuButton(ui, *column, entry.name, entry.key, y,
                                    play ? PlayButton : MenuButton, play ? 56 : 50);
        if (name == "btnTraining")
            goesToTraining(button, menu);
        else
            routed(button, menu);
        y -= play ? 76 : 60;
    }

    // The quick language choice: the first five languages.
    GameObject* corner =
        ui.panel(*first, "languageCorner", {Anchor::TopRight, {-24, -24}, {400, 60}}, Shade);
    ui.label(*corner, "languageDropDownLabel", "menu.language", {Anchor::Left, {0, 0}, {160, 48}},
             20, Ink, TextAlign::Right);
    // Made inactive so the controller finds its drop-down when it is created.
    GameObject* dropdownObject = ui.panel(*corner, "languageDropDown",
                                          {Anchor::Right, {0, 0}, {220, 48}}, MenuButton, false);
    auto* dropdown = dropdownObject->addComponent<Dropdown>();
    localize(*dropdown, {"language.english", "language.chinese", "language.japanese",
                         "language.korean", "language.spanish"});
    dropdownObject->addComponent<LanguageDDController>()->dropDown = dropdown;
    dropdownObject->setActive(true);
    return first;
}

void buildQualityRow(UiBuilder& ui, GameObject& card, Setting& setting, float y) {
    rowCaption(ui, card, "graphicsLabel", "settings.graphics", y);
    struct Choice {
        const char* name;
        const char* key;
        void (Setting::*choose)();
    };
    float x = 280;
    for (const Choice& choice : {Choice{"btnLow", "settings.low", &Setting::LowQuailty},
                                 Choice{"btnMedium", "settings.medium", &Setting::MediumQuailty},
                                 Choice{"btnHigh", "settings.high", &Setting::HighQuailty}}) {
        Button* button =
            cardButton(ui, card, choice.name, choice.key, {Anchor::TopLeft, {x, y}, {140, 46}});
        calling(button, setting, [choose = choice.choose](Setting& s) { (s.*choose)(); });
        setting.grahicBtnImage.push_back(button->gameObject().getComponent<Image>());
        x += 150;
    }
}

void buildLanguageRows(UiBuilder& ui, GameObject& card, Setting& setting, float y) {
    rowCaption(ui, card, "languageLabel", "settings.language", y);
    constexpr const char* Keys[] = {"language.english", "language.chinese", "language.japanese",
                                    "language.korean",  "language.spanish", "language.french"};
    for (int lang = 0; lang < static_cast<int>(LanguageNames.size()); ++lang) {
        const UiBox box{
            Anchor::TopLeft,
            {280 + 150.0f * static_cast<float>(lang % 3), y - 56.0f * static_cast<float>(lang / 3)},
            {140, 46}};
        Button* button =
            cardButton(ui, card, "btnLanguage" + std::to_string(lang), Keys[lang], box);
        calling(button, setting, [lang](Setting& s) { s.setlangauge(lang); });
        setting.languageButtons.push_back(button->gameObject().getComponent<Image>());
    }
}

void buildClearSettings(UiBuilder& ui, GameObject& settings, GameObject& card, MainMenu_FPS& menu,
                        SoundManager& sounds) {
    const Dialog confirm = dialog(ui, settings, "clearSettingsPannel", {600, 260});
    ui.label(*confirm.card, "clearSettingsQuestion", "settings.clearQuestion",
             {Anchor::Top, {0, -40}, {540, 100}}, 24, Ink);
    Button* yes = cardButton(ui, *confirm.card, "btnClearYes", "settings.clearYes",
                             {Anchor::Bottom, {-130, 36}, {220, 54}}, DangerButton);
    calling(yes, menu, [panel = Ref<GameObject>(confirm.panel)](MainMenu_FPS& m) {
        m.ClearAllSettings();
        if (panel) panel->setActive(false);
    });
    toggling(backKey(cardButton(ui, *confirm.card, "btnClearNo", "settings.clearNo",
                                {Anchor::Bottom, {130, 36}, {220, 54}})),
             *confirm.panel, false, sounds);
    toggling(cardButton(ui, card, "btnClearSettings", "settings.clear",
                        {Anchor::BottomLeft, {40, 32}, {260, 54}}, DangerButton),
             *confirm.panel, true, sounds);
}

// The controls screen, over the settings, behind "btnControls".
void addControlsButton(UiBuilder& ui, GameObject& settings, GameObject& card,
                       SoundManager& sounds) {
    GameObject* controls = addControlsScreen(settings, sounds);
    toggling(cardButton(ui, card, "btnControls", "controls.open",
                        {Anchor::TopLeft, {505, -392}, {215, 46}}),
             *controls, true, sounds);
}

GameObject* buildSettings(UiBuilder& ui, GameObject& canvas, MainMenu_FPS& menu,
                          SoundManager& sounds) {
    const Dialog settings = dialog(ui, canvas, "settingPannel", {800, 540});
    GameObject& card = *settings.card;
    ui.label(card, "settingsTitle", "settings.title", {Anchor::Top, {0, -24}, {700, 60}}, 42, Gold);
    rowCaption(ui, card, "soundLabel", "settings.sound", -120);
    menu.soundSlider =
        ui.slider(card, "soundSlider", {Anchor::TopLeft, {280, -126}, {440, 32}}, 0, 1, 1);

    auto* setting = settings.panel->addComponent<Setting>();
    setting->normalImage = NotChosen;
    setting->pressImage = Chosen;
    buildQualityRow(ui, card, *setting, -196);
    buildLanguageRows(ui, card, *setting, -272);

    routed(backKey(cardButton(ui, card, "btnBackMenu", "settings.back",
                              {Anchor::BottomRight, {-40, 32}, {220, 54}}, BackButton)),
           menu);
    buildClearSettings(ui, *settings.panel, card, menu, sounds);
    addDisplayScreen(canvas, *settings.panel, card);
    addControlsButton(ui, *settings.panel, card, sounds);
    return settings.panel;
}

GameObject* buildQuitPanel(UiBuilder& ui, GameObject& canvas, MainMenu_FPS& menu) {
    const Dialog quit = dialog(ui, canvas, "quitPannel", {560, 250});
    ui.label(*quit.card, "quitQuestion", "quit.question", {Anchor::Top, {0, -40}, {500, 80}}, 28,
             Ink);
    routed(cardButton(ui, *quit.card, "btnYes", "quit.yes", {Anchor::Bottom, {-120, 36}, {200, 54}},
                      DangerButton),
           menu);
    routed(backKey(cardButton(ui, *quit.card, "btnNo", "quit.no",
                              {Anchor::Bottom, {120, 36}, {200, 54}})),
           menu);
    return quit.panel;
}

// The weapon store and the level selection (their own screens), linked to the main menu.
void addStoreAndLevelScreens(GameObject& canvas, MainMenu_FPS& menu) {
    World& world = canvas.world();
    const StoreScreen store = addStoreScreen(world, canvas.transform(), shippedStoreItems());
    addLevelSelectScreen(world, canvas.transform(), shippedLevelSummaries(), store);
    menu.weaponPannel = store.weaponMenu;
    menu.store = store.store;
    store.store->MainControl = menu.firstMenu;
    store.store->mainBg = menu.bg;
    store.store->gunSlectionBg = MenuBackground.sprite;
    store.store->soundmanager = menu.soundManager;
}

// The rewarded-video offers screen, reached from "btnFreeCoins" and the store; over the store,
// so built after it.
void addVideoOffersPanel(GameObject& canvas, MainMenu_FPS& menu) {
    addVideoOffersScreen(canvas, menu, shippedVideoOffers());
}

// Shown over every screen while the settings file can be read but not written (read-only or
// locked by another program): the player sees the progress, and that it will not be kept.
void addUnsavedProgressNotice(UiBuilder& ui, GameObject& canvas) {
    GameObject* notice = ui.panel(canvas, "saveNotice", {Anchor::Top, {0, -8}, {560, 40}},
                                  {0.45f, 0.08f, 0.06f, 0.9f}, !Settings::store().canSave());
    ui.label(*notice, "saveNoticeText", "menu.cannotSave", {Anchor::Stretch, {0, 0}, {0, 0}}, 20);
}

// The menu's screens, on a canvas over the backdrop; the main object holds
// MainMenu_FPS.
void buildMenuScreens(World& world, MainMenu_FPS& menu, SoundManager& sounds) {
    UiBuilder ui(world);
    GameObject* back = ui.canvas("MenuBackgroundCanvas", -1);
    menu.bg = ui.image(*back, "bg", FullScreen, MenuBackground.colour);
    menu.bg->raycastTarget = false;
    menu.menusprite = StoreBackdrop;

    GameObject* canvas = ui.canvas("MenuCanvas", 0);
    menu.firstMenu = buildFirstMenu(ui, *canvas, menu);
    addStoreAndLevelScreens(*canvas, menu);
    addVideoOffersPanel(*canvas, menu);
    menu.settingPannel = buildSettings(ui, *canvas, menu, sounds);
    menu.quitPannel = buildQuitPanel(ui, *canvas, menu);
    // On the main menu's own screen, so they go with it, and after its buttons, so the open
    // list draws on top.
    addSelfPromotion(world, *menu.firstMenu);
    addMoreAppsList(world, *menu.firstMenu);
    addUnsavedProgressNotice(ui, *canvas);
}

} // namespace

void buildMenuScene(World& world, Scene&) {
    addGameData(world);
    addAdServices(world);
    SoundManager* sounds = addSoundManager(world);
    sounds->bgSoundSource->clip = sounds::menuMusic();
    sounds->bgSoundSource->play();

    // Made inactive so MainMenu_FPS is created with every reference in place.
    GameObject* main = world.createObject("MainMenu", nullptr, false);
    // Made first: its clearing of isGunStor must not undo the main menu's return to the store.
    main->addComponent<WatchVideoStore>();
    auto* menu = main->addComponent<MainMenu_FPS>();
    main->addComponent<ApplicationManager>();
    menu->soundManager = sounds;
    const StorePages pages = readStorePages();
    menu->appPagePrefix = pages.appPagePrefix;
    menu->publisherPage = pages.publisherPage;
    menu->mainMenuEnv = buildMenuBackdrop(world);
    buildMenuScreens(world, *menu, *sounds);
    main->setActive(true);
    // After the menu chose its first screen: a menu opening on the store asks for nothing.
    if (menu->firstMenu) menu->firstMenu->addComponent<AdsCaller>(AdsCaller::AdLocation::MainMenu);
}

} // namespace rl
