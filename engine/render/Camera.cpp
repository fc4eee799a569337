/*
 * Builds the camera matrices, projects points into a viewport and looks up the world's enabled
 * cameras. camerasByDepth makes the sorted list; screenCamera searches a new one on each call,
 * while apparentDistance goes through camerasThisFrame, which keeps its list in the world's
 * services. A camera enabled, disabled or given another depth after that list was made is normally
 * noticed there only in the next frame.
 */
#include "engine/render/Camera.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <limits>

#include "engine/core/World.h"

namespace rl {

Mat4 Camera::viewMatrix() const {
    const Transform& t = transform();
    // The scale is fixed at 1, so a scaled camera object does not stretch the view.
    return glm::inverse(math::trs(t.position(), t.rotation(), Vec3(1.0f)));
}

Mat4 Camera::projectionMatrix() const {
    // Keeps the depth range from being empty or starting at zero, which would break the
    // projection's divisions: near 0 and far 0 become 0.001 and 0.011.
    const float nearPlane = std::max(nearClip, 0.001f);
    const float farPlane = std::max(farClip, nearPlane + 0.01f);
    return glm::perspectiveLH_NO(fieldOfView * math::Deg2Rad, std::max(aspect, 0.01f), nearPlane,
                                 farPlane);
}

Vec3 Camera::worldToViewportPoint(const Vec3& worldPoint) const {
    const Vec4 view = viewMatrix() * Vec4(worldPoint, 1.0f);
    const Vec4 clip = projectionMatrix() * view;
    // Here clip.w equals view.z, so a point level with the camera gives the viewport's centre
    // instead of a division by zero. Behind the camera w is negative and mirrors x and y, so
    // callers need to check the sign of z.
    if (std::abs(clip.w) < math::Epsilon) return {0.5f, 0.5f, view.z};
    const Vec2 ndc = Vec2(clip) / clip.w;
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, view.z};
}

bool Camera::fillsScreen() const {
    return clearMode == CameraClear::Skybox && viewport.x <= 0.0f && viewport.y <= 0.0f &&
           viewport.x + viewport.width >= 1.0f && viewport.y + viewport.height >= 1.0f;
}

Camera* screenCamera(const World& world) {
    const std::vector<Camera*> cameras = camerasByDepth(world);
    // Searches from the top down, so among equal depths the camera drawn later wins.
    const auto last = std::find_if(cameras.rbegin(), cameras.rend(),
                                   [](const Camera* c) { return c->fillsScreen(); });
    return last == cameras.rend() ? nullptr : *last;
}

std::vector<Camera*> camerasByDepth(const World& world) {
    std::vector<Camera*> cameras;
    for (Camera* c : world.findObjectsOfType<Camera>())
        if (c->enabled()) cameras.push_back(c);
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    return cameras;
}

const std::vector<Camera*>& camerasThisFrame(const World& world) {
    struct Lookup {
        uint64_t frame = 0;
        bool made = false;
        std::vector<Camera*> cameras;
        std::vector<Ref<Camera>> alive;
    };
    Lookup& last = world.services.local<Lookup>();
    // The made flag tells an unfilled lookup from one filled in frame 0. The Refs are checked
    // because the raw pointers cannot show that their camera is gone.
    const bool fresh = last.made && last.frame == world.clock.frameCount &&
                       std::all_of(last.alive.begin(), last.alive.end(),
                                   [](const Ref<Camera>& c) { return c.get() != nullptr; });
    if (!fresh) {
        last.made = true;
        last.frame = world.clock.frameCount;
        last.cameras = camerasByDepth(world);
        last.alive.assign(last.cameras.begin(), last.cameras.end());
    }
    return last.cameras;
}

float apparentDistance(const World& world, const Vec3& point) {
    constexpr float NominalHalfView = 30.0f * math::Deg2Rad;
    const std::vector<Camera*>& cameras = camerasThisFrame(world);
    if (cameras.empty()) return 0.0f;
    float nearest = std::numeric_limits<float>::infinity();
    for (const Camera* camera : cameras) {
        // The zoom is 1 at 60 degrees; at 30 it is tan 15 / tan 30, about 0.46, so 100 units count
        // as 46. The clamp keeps the tangent positive and finite.
        const float zoom =
            std::tan(std::clamp(camera->fieldOfView, 1.0f, 179.0f) * 0.5f * math::Deg2Rad) /
            std::tan(NominalHalfView);
        nearest = std::min(nearest, math::distance(camera->transform().position(), point) * zoom);
    }
    return nearest;
}

} // namespace rl
