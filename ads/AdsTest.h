#pragma once
// The ad-test screen, outside the game's flow: it flips between a main-menu panel and a
// selection panel, each carrying an AdsCaller of that location, so the interstitial rules can
// be tried by hand; a third button starts the mission scene.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class AdsTest : public Component {
public:
    Ref<GameObject> mainMenuPanel;
    Ref<GameObject> selectionPanel;

    void onCreate() override;

    void BtnMainMenu();
    void BtnSelection();
    void BtnGamePlay();
};

} // namespace rl
