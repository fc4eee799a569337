/*
 * Moves the player between the menu's panels by switching scene objects on and off. onCreate picks
 * the opening panel from the saved first-launch mark, then lets a return from a mission bring up
 * the store; after that BtnClick makes the changes. The volume goes from the saved value to the
 * slider, from the slider to the audio listener in every update(), and back to the saved value on
 * "btnBackMenu".
 */
#include "menus/MainMenu_FPS.h"

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/AppLifetime.h"
#include "engine/platform/Settings.h"
#include "engine/platform/UrlOpener.h"
#include "menus/Languages.h"
#include "menus/Setting.h"
#include "menus/Store.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// An unset reference is skipped without a log line, so a scene may leave a panel out.
void show(const Ref<GameObject>& object, bool visible) {
    if (object) object->setActive(visible);
}

} // namespace

void MainMenu_FPS::onCreate() {
    expose("BtnClick", [this](const Value& name) { BtnClick(name.asString()); });
    expose("ClearAllSettings", [this] { ClearAllSettings(); });

    // The very first launch opens on the settings, as "btnSetting" would.
    if (GameData::readInt(GameData::PlayFirstTime) <= 0) {
        // Saved at once, so the next launch reads 1 and opens on the main buttons.
        GameData::writeInt(GameData::PlayFirstTime, 1);
        show(firstMenu, false);
        show(settingPannel, true);
        show(mainMenuEnv, false);
    } else {
        show(firstMenu, true);
        show(settingPannel, false);
    }
    // A mission's next button lands the player in the store.
    if (GlobalConstant::comeFromGamePlay) {
        // Cleared before the store opens; left set, it would send each later creation of this menu
        // to the store as well.
        GlobalConstant::comeFromGamePlay = false;
        openStore();
    }
    // The slider has to hold the saved volume before the first update(), which copies whatever it
    // shows to the master volume.
    showSavedVolume();
    AppLifetime::of(world()).keepScreenAwake(true);
}

void MainMenu_FPS::update() {
    if (soundSlider) AudioListener::masterVolume = soundSlider->value();
}

void MainMenu_FPS::BtnClick(const std::string& name) {
    if (name == "btnPlay") {
        openStore();
        clickSound();
        // openStore leaves the backdrop alone, so this press hides it itself.
        show(mainMenuEnv, false);
    } else if (name == "btnFreeCoins") {
        GlobalConstant::isGunStor = false;
        if (Store* s = storeFor("HideSelectGun")) s->HideSelectGun();
        show(firstMenu, false);
        show(watchVideoPannel, true);
        clickSound();
        show(mainMenuEnv, false);
    } else if (name == "btnSetting") {
        show(firstMenu, false);
        show(settingPannel, true);
        showSavedVolume();
        clickSound();
        show(mainMenuEnv, false);
    } else if (name == "btnBackMenu") {
        // One back button serves both the settings and the store: both panels are hidden whichever
        // was open, and the slider's value is saved either way.
        show(settingPannel, false);
        show(weaponPannel, false);
        show(firstMenu, true);
        if (soundSlider) GameData::writeFloat(GameData::SoundVolume, soundSlider->value());
        clickSound();
        show(mainMenuEnv, true);
    } else if (name == "btnRateUs") {
        UrlOpener::open(appPagePrefix + UrlOpener::percentEncode(AppInfo::kIdentifier));
        clickSound();
    } else if (name == "btnMore") {
        UrlOpener::open(publisherPage);
        clickSound();
    } else if (name == "btnQuit") {
        show(firstMenu, false);
        show(quitPannel, true);
        clickSound();
    } else if (name == "btnNo") {
        show(firstMenu, true);
        show(quitPannel, false);
        clickSound();
    } else if (name == "btnYes") {
        clickSound();
        AppLifetime::of(world()).quit();
    }
}

void MainMenu_FPS::ClearAllSettings() {
    Settings::store().deleteAll();
    // With the saved volume erased, the slider takes what readFloat now returns, and the next
    // update() makes that audible.
    showSavedVolume();
    applySavedLanguage(world());
    if (Setting* setting = world().findObjectOfType<Setting>(true)) {
        setting->showSavedQuality();
        setting->showSavedLanguage();
    }
}

// Everything but the backdrop, which stays as the scene set it when the menu opens this way.
void MainMenu_FPS::openStore() {
    GlobalConstant::isGunStor = true;
    show(firstMenu, false);
    show(weaponPannel, true);
    if (Store* s = storeFor("ResetItem")) s->ResetItem();
    if (bg) menusprite.applyTo(*bg);
    if (Store* s = storeFor("ShowSelectGun")) s->ShowSelectGun();
}

// The result may be null, so callers test it before use; `operation` serves only the warning.
Store* MainMenu_FPS::storeFor(const char* operation) {
    if (!store) Log::warning(std::string("MainMenu_FPS: no store for ") + operation);
    return store.get();
}

void MainMenu_FPS::showSavedVolume() {
    if (soundSlider) soundSlider->setValue(GameData::readFloat(GameData::SoundVolume));
}

void MainMenu_FPS::clickSound() {
    if (soundManager) soundManager->btnClickSound();
}

} // namespace rl
