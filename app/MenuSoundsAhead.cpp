#include "app/MenuSoundsAhead.h"

#include "content/sounds/Sounds.h"

namespace rl {
namespace {

// In the order the menu scene asks for them: its buttons and music, then the store's weapons.
// One missing here is only made on the main thread, as before.
constexpr sounds::Clip (*const MenuSounds[])() = {
    &sounds::uiClick,     &sounds::goClick,    &sounds::battleMusic, &sounds::menuMusic,
    &sounds::pistolShot,  &sounds::emptyClick, &sounds::magazineOut, &sounds::magazineIn,
    &sounds::rifleShot,   &sounds::boltAction, &sounds::shotgunShot, &sounds::pumpAction,
    &sounds::shellInsert, &sounds::bowTwang,   &sounds::sniperShot};

} // namespace

MenuSoundsAhead::MenuSoundsAhead()
    : worker_([] {
          for (auto make : MenuSounds)
              make();
      }) {}

MenuSoundsAhead::~MenuSoundsAhead() {
    worker_.join();
}

} // namespace rl
