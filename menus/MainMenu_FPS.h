#pragma once
// The menu scene's main menu: one of the main buttons, the weapon store, the settings, the
// rewarded-video screen and the quit confirmation is shown at a time, over the 3-D backdrop.
// The buttons come to BtnClick by name. Each frame the volume slider sets the master volume;
// leaving the settings saves it.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"
#include "menus/ImageLook.h"
#include "state/SoundManager.h"

namespace rl {

class Store;

class MainMenu_FPS : public Component {
public:
    Ref<GameObject> firstMenu;
    Ref<GameObject> weaponPannel;
    Ref<GameObject> settingPannel;
    Ref<GameObject> watchVideoPannel;
    Ref<GameObject> quitPannel;
    Ref<GameObject> mainMenuEnv;
    Ref<Store> store;
    Ref<Slider> soundSlider;
    Ref<SoundManager> soundManager;
    Ref<Image> bg;
    ImageLook menusprite; // what bg shows while the store is open
    // The store's pages (settings): this app's page is appPagePrefix followed by the app's
    // identifier; publisherPage lists the publisher's apps.
    std::string appPagePrefix;
    std::string publisherPage;

    void onCreate() override;
    void update() override;

    void BtnClick(const std::string& name);
    // Erases every saved value; the settings on screen then show the defaults.
    void ClearAllSettings();

private:
    void openStore();
    // The store, or a warning naming what wanted it.
    Store* storeFor(const char* operation);
    void showSavedVolume();
    void clickSound();
};

} // namespace rl
