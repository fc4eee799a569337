#pragma once
// A mine. It goes off when it is shot or caught in a blast, or when the player or a character
// steps into its trigger; its blast hurts the player too.
#include "engine/core/Component.h"
#include "fps/ExplosiveReceiver.h"

namespace rl {

class MineReceiver : public Component {
public:
    Blast blast;

    MineReceiver() {
        blast.byPlayer = false;
        blast.hurtsPlayer = true;
    }

    bool exploded() const { return exploded_; }

    void ApplyDamage(float damage);
    void onTriggerEnter(Collider& other) override;

private:
    void trip();
    // Blasts are not set off from inside the physics step that reported the contact.
    Sequence goOff();

    bool exploded_ = false;
};

} // namespace rl
