#pragma once
// The planted bomb: its countdown sounds, and the detonation when the controller's countdown
// ends: the bomb's own explosive goes off (its blast is the explosive's) and the camera shakes.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace rl {

class ExplosiveReceiver;

class C4controller : public Component {
public:
    Ref<GameObject> player; // found at start
    float Range = 10.0f;
    Ref<ExplosiveReceiver> ExplosiveObjectComponent; // found at start
    Ref<GameObject> camTransform;                    // the main camera, taken at the detonation
    float shakeDuration = 0.0f;
    float shakeAmount = 0.7f;
    float decreaseFactor = 1.0f;
    std::shared_ptr<AudioClip> clip2; // the last seconds' beeping
    Ref<AudioSource> source;
    Vec3 originalPos{0.0f}; // the camera's rest position, taken when it starts shaking
    bool audioChange = false;

    static constexpr float FinalBeepSeconds = 6.0f;
    static constexpr float SilentSeconds = 1.0f;

    void start() override;
    void update() override;

    // The main camera: the one tagged "MainCamera", else the enabled camera drawn first.
    static GameObject* mainCamera(World& world);

private:
    void updateCountdownSound();
    void detonate();
    void shakeCamera();
};

} // namespace rl
