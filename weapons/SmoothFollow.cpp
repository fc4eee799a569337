/*
 * Moves the action camera after the bullet once per frame, in lateUpdate(). Flags shared through
 * GlobalConstant and the world's FinalShotFlags choose the phase: waiting, gliding to the start
 * point, riding the fast point, or standing off after the strike. onEnable() clears the strike and
 * release flags, so it has to run before each new ride.
 */
#include "weapons/SmoothFollow.h"

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "fps/PlayerInput.h"
#include "state/GlobalConstant.h"
#include "weapons/FinalShotFlags.h"

namespace rl {

void SmoothFollow::onCreate() {
    // lateUpdate() counts the delay down and overwrites the smoothing, so the configured values
    // are kept here for onEnable() to restore.
    sceneDelay_ = dealyToFollow;
    sceneSmoothing_ = smothTime;
}

void SmoothFollow::onEnable() {
    GlobalConstant::actionCameStop = false;
    world().services.local<FinalShotFlags>().isFastPoint = false;
    if (PlayerInput* input = inputControl.get()) input->fireHold = false;
    dealyToFollow = sceneDelay_;
    smothTime = sceneSmoothing_;
    riding_ = false;
    if (MotionBlur* blur = motionBlur.get()) blur->setEnabled(true);
}

void SmoothFollow::lateUpdate() {
    const Clock& clock = world().clock;
    if (GlobalConstant::timeReset) restoreTime();
    const Transform* followed = target.get();
    if (!followed) return;
    // Counted in real time, so slow motion does not lengthen the wait.
    dealyToFollow -= clock.unscaledDeltaTime;
    if (dealyToFollow >= 0.0f) {
        transform().lookAt(*followed);
        return;
    }
    const bool struck = GlobalConstant::actionCameStop;
    if (struck) {
        offset.y = StruckHeight;
        offset.z = StruckDistance;
        diserPosition = followed->position() + offset;
        // Real time again: the camera reaches its place at the same pace however slow the game
        // still runs.
        glideTo(diserPosition, smothTime * clock.unscaledDeltaTime);
    } else if (const Transform* start = getActionBulletPos.get()) {
        diserPosition = start->position();
        glideTo(diserPosition, smothTime * clock.deltaTime);
    }
    transform().lookAt(*followed);
    if (!world().services.local<FinalShotFlags>().isFastPoint || struck) return;
    // This stays in force after the strike too, so the glide to the struck position then uses the
    // fast rate.
    smothTime = FastSmoothing;
    if (const Transform* fast = getActionBulletPos1.get()) rideTo(fast->position());
    transform().lookAt(*followed);
    if (MotionBlur* blur = motionBlur.get()) blur->setEnabled(false);
}

// Once the bullet has asked for normal time, the slow motion left over from its strike runs
// out quickly.
void SmoothFollow::restoreTime() {
    Clock& clock = world().clock;
    clock.timeScale = math::moveTowards(clock.timeScale, 1.0f, clock.deltaTime * TimeRestoreSpeed);
}

// Carried along with the fast point as it moves, and closing the gap to it meanwhile: a camera
// that only glided toward a bullet crossing the level in seconds would trail it by metres.
void SmoothFollow::rideTo(const Vec3& point) {
    // The first call has no earlier point to measure from, so it only glides. If the point later
    // moves 3 units, the camera moves 3 as well, then closes a fifth of the remaining gap in a
    // 0.02 s frame (10 * 0.02).
    if (riding_) transform().setPosition(transform().position() + (point - ridden_));
    riding_ = true;
    ridden_ = point;
    glideTo(point, FastSmoothing * world().clock.deltaTime);
}

void SmoothFollow::glideTo(const Vec3& point, float amount) {
    transform().setPosition(math::lerp(transform().position(), point, amount));
}

void SmoothFollow::registerValues() {
    FieldTable<SmoothFollow>()
        .field("offset", &SmoothFollow::offset)
        .field("diserPosition", &SmoothFollow::diserPosition)
        .field("smothTime", &SmoothFollow::smothTime)
        .field("dealyToFollow", &SmoothFollow::dealyToFollow)
        .computed("position", [](SmoothFollow& f) { return f.transform().position(); })
        .registerAs("SmoothFollow");
}

} // namespace rl
