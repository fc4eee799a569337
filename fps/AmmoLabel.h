#pragma once
// An ammo counter on the screen: magazine over reserve, or over magazines left.
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class Text;

class AmmoLabel : public Component {
public:
    int BulletsLeft = 0;
    int Ammo = 0;
    // Show the reserve as whole magazines of bulletsPerClip.
    bool showMags = false;
    int bulletsPerClip = 0;
    // Whether the text shows at all (melee weapons and empty hands show none).
    bool showText = true;
    // The text written to; the one on this object when unset.
    Ref<Text> text;

    std::string label() const;
    void update() override;
};

} // namespace rl
