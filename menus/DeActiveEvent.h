#pragma once
// Hides `Obj` when a button or an animation event calls Deactive.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class DeActiveEvent : public Component {
public:
    Ref<GameObject> Obj;

    void onCreate() override;
    void Deactive();
};

} // namespace rl
