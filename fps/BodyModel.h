#pragma once
// The player's third-person body: its animation controller and the offset it is drawn at.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl {

class Animator;

class BodyModel : public Component {
public:
    Ref<Animator> animator;
    Vec3 modelOffset{0.0f};

    // Fires a body animation trigger ("Fire", "ReloadSingle", "ReloadLast", "Throw", ...).
    void setTrigger(std::string_view trigger);
};

} // namespace rl
