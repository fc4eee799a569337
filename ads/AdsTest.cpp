#include "ads/AdsTest.h"

#include "engine/core/World.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

void setShown(const Ref<GameObject>& object, bool shown) {
    if (object) object->setActive(shown);
}

} // namespace

void AdsTest::onCreate() {
    expose("BtnMainMenu", [this] { BtnMainMenu(); });
    expose("BtnSelection", [this] { BtnSelection(); });
    expose("BtnGamePlay", [this] { BtnGamePlay(); });
}

// Hidden first, so the panel shown is the one whose caller runs.
void AdsTest::BtnMainMenu() {
    setShown(selectionPanel, false);
    setShown(mainMenuPanel, true);
}

void AdsTest::BtnSelection() {
    setShown(mainMenuPanel, false);
    setShown(selectionPanel, true);
}

void AdsTest::BtnGamePlay() {
    world().loadScene(GlobalConstant::gameplaySceneName);
}

} // namespace rl
