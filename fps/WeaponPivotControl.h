#pragma once
// The pivot the weapon holder hangs from. Its animation offsets (degrees) are added to the
// gun's angles and roll by the weapon code.
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class WeaponPivotControl : public Component {
public:
    Vec3 animOffset{0.0f};
    Vec3 positionOffset{0.0f};
};

} // namespace rl
