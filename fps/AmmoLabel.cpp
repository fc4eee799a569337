#include "fps/AmmoLabel.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Widgets.h"

namespace rl {

std::string AmmoLabel::label() const {
    // Magazines rounded up, in 64 bits so a huge magazine cannot overflow the sum.
    const long long reserve =
        showMags && bulletsPerClip > 0
            ? (Ammo + static_cast<long long>(bulletsPerClip) - 1) / bulletsPerClip
            : Ammo;
    return std::to_string(BulletsLeft) + " / " + std::to_string(reserve);
}

void AmmoLabel::update() {
    if (!text) text = gameObject().getComponent<Text>();
    if (Text* t = text.get()) t->text = showText ? label() : std::string();
}

} // namespace rl
