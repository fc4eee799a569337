/*
 * Polls two globals each frame: C4DestroyTime drives the countdown sounds and C4Exlosion asks for
 * the detonation. The bomb goes off by damaging its own explosive, and the shaking is handed to a
 * CameraShake on the main camera.
 */
#include "mission/C4controller.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "fps/ExplosiveReceiver.h"
#include "fps/PlayerVitals.h"
#include "mission/CameraShake.h"
#include "state/GlobalConstant.h"

namespace rl {

GameObject* C4controller::mainCamera(World& world) {
    if (GameObject* tagged = world.findWithTag("MainCamera")) return tagged;
    const std::vector<Camera*> cameras = camerasByDepth(world);
    return cameras.empty() ? nullptr : &cameras.front()->gameObject();
}

void C4controller::start() {
    if (PlayerVitals* vitals = world().findObjectOfType<PlayerVitals>())
        player = &vitals->gameObject();
    ExplosiveObjectComponent = gameObject().getComponent<ExplosiveReceiver>();
}

void C4controller::update() {
    updateCountdownSound();
    if (GlobalConstant::C4Exlosion) {
        // Cleared before acting, so one request gives one detonation.
        GlobalConstant::C4Exlosion = false;
        detonate();
        shakeCamera();
    }
}

void C4controller::updateCountdownSound() {
    const float left = GlobalConstant::C4DestroyTime;
    // audioChange lets this run only once; without it the clip would restart every frame of the
    // last seconds.
    if (!audioChange && left <= FinalBeepSeconds) {
        audioChange = true;
        if (source) {
            source->clip = clip2;
            source->play();
        }
    }
    if (left <= SilentSeconds && source) source->volume = 0.0f;
}

void C4controller::detonate() {
    ExplosiveReceiver* explosive = ExplosiveObjectComponent.get();
    if (!explosive) {
        Log::error("C4controller: no explosive on " + gameObject().path());
        return;
    }
    // One point more than the hit points left, so the damage exceeds them: 50 left means 51 dealt.
    explosive->ApplyDamage(explosive->hitPoints + 1.0f);
}

void C4controller::shakeCamera() {
    GameObject* camera = mainCamera(world());
    camTransform = camera;
    if (!camera || shakeDuration <= 0.0f) return;
    originalPos =
        CameraShake::start(*camera, shakeDuration, shakeAmount, decreaseFactor).restPosition;
    // With the duration at zero, a later call returns early instead of prolonging the shake.
    shakeDuration = 0.0f;
}

} // namespace rl
