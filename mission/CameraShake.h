#pragma once
// Shakes the camera it sits on about its rest position, then puts it back and removes itself.
// It lives on the camera so a shake outlasts the object that started it (a bomb that blows
// itself away).
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class CameraShake : public Component {
public:
    float duration = 0.0f; // left, seconds; shrinks by the frame time x decreaseFactor
    float amount = 0.7f;   // radius of the random offset
    float decreaseFactor = 1.0f;
    Vec3 restPosition{0.0f}; // the camera's local position when the shake began

    // Starts a shake on `camera`, or lengthens the one it has (keeping its rest position).
    static CameraShake& start(GameObject& camera, float duration, float amount,
                              float decreaseFactor);

    void update() override;
    void onDisable() override;
};

} // namespace rl
