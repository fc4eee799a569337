#include "app/MenuMadeAhead.h"

#include "content/scenes/MenuBackdrop.h"
#include "content/sounds/Sounds.h"

namespace rl {
namespace {

void makeButtonsAndMusic() {
    for (auto make : {&sounds::uiClick, &sounds::goClick, &sounds::battleMusic, &sounds::menuMusic})
        make();
}

// The store's weapons.
void makeWeaponSounds() {
    for (auto make :
         {&sounds::pistolShot, &sounds::emptyClick, &sounds::magazineOut, &sounds::magazineIn,
          &sounds::rifleShot, &sounds::boltAction, &sounds::shotgunShot, &sounds::pumpAction,
          &sounds::shellInsert, &sounds::bowTwang, &sounds::sniperShot})
        make();
}

} // namespace

// In the order the menu scene asks for them. One missing here is only made on the main thread,
// as before.
MenuMadeAhead::MenuMadeAhead()
    : worker_([] {
          makeButtonsAndMusic();
          menuBackdropTerrain();
          makeWeaponSounds();
      }) {}

MenuMadeAhead::~MenuMadeAhead() {
    worker_.join();
}

} // namespace rl
