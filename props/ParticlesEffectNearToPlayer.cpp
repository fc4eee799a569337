/*
 * Plays a particle effect when a tagged object enters the trigger while the renderer is on screen,
 * then blocks it for a waiting time. timeDelay is the shared clock: onTriggerEnter sets it to 0,
 * and update() counts it up and reopens couldPlay.
 */
#include "props/ParticlesEffectNearToPlayer.h"

#include <array>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/physics/Collider.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"

namespace rl {
namespace {

std::array<Vec3, 8> worldCorners(const MeshRenderer& renderer) {
    const Vec3 lo = renderer.mesh->boundsMin(), hi = renderer.mesh->boundsMax();
    std::array<Vec3, 8> corners;
    // The bits of k choose the low or high side of x, y and z: k = 5 gives high x, low y, high z.
    for (int k = 0; k < 8; ++k)
        corners[static_cast<size_t>(k)] = renderer.transform().transformPoint(
            {(k & 1) ? hi.x : lo.x, (k & 2) ? hi.y : lo.y, (k & 4) ? hi.z : lo.z});
    return corners;
}

bool inView(const Camera& camera, const Vec3& point) {
    const Vec3 v = camera.worldToViewportPoint(point);
    return v.z >= camera.nearClip && v.z <= camera.farClip && v.x >= 0.0f && v.x <= 1.0f &&
           v.y >= 0.0f && v.y <= 1.0f;
}

} // namespace

// One corner of the mesh's box inside one camera that draws its layer is enough; objects in
// between are not considered.
bool visibleOnScreen(const MeshRenderer& renderer) {
    if (!renderer.isActiveAndEnabled() || !renderer.visible || !renderer.mesh) return false;
    const std::array<Vec3, 8> corners = worldCorners(renderer);
    for (const Camera* camera : camerasThisFrame(renderer.world())) {
        if (!camera->drawsLayer(renderer.gameObject().layer)) continue;
        for (const Vec3& corner : corners)
            if (inView(*camera, corner)) return true;
    }
    return false;
}

void ParticlesEffectNearToPlayer::update() {
    if (timeDelay == 0.0f) couldPlay = false;
    if (timeDelay == waitTimeToStopTrigger) couldPlay = true;
    if (timeDelay >= 0.0f && timeDelay <= waitTimeToStopTrigger) {
        timeDelay += world().clock.deltaTime;
        // Clamping makes the exact comparison above come true: with a wait of 1 and steps of 0.4
        // the clock goes 0.4, 0.8, 1, and the next update sets couldPlay.
        if (timeDelay > waitTimeToStopTrigger) timeDelay = waitTimeToStopTrigger;
    }
}

void ParticlesEffectNearToPlayer::onTriggerEnter(Collider& other) {
    if (!other.gameObject().compareTag(targetTag) || !couldPlay) return;
    const MeshRenderer* renderer = rendererComponent.get();
    if (!renderer || !visibleOnScreen(*renderer)) return;
    if (ParticleSystem* particles = particleSystemComponent.get()) particles->play();
    // Reached only after all the tests pass, so a rejected entry does not restart the wait.
    timeDelay = 0.0f;
}

} // namespace rl
