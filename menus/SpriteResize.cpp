/*
 * Scales a flat mesh so that it fills a camera's view at the mesh's distance.
 */
#include "menus/SpriteResize.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"

namespace rl {

void SpriteResize::onCreate() {
    resize();
}

void SpriteResize::resize() {
    const MeshRenderer* picture = gameObject().getComponent<MeshRenderer>();
    if (!picture || !picture->mesh) return;
    const Camera* camera = view ? view.get() : screenCamera(world());
    if (!camera) return Log::warning("SpriteResize: no camera for " + gameObject().name);
    const Transform& eye = camera->transform();
    // Depth along the view axis, not the straight-line distance, because the view's height grows
    // with depth.
    const float distance = glm::dot(transform().position() - eye.position(), eye.forward());
    if (distance <= 0.0f)
        return Log::warning("SpriteResize: " + gameObject().name + " is behind its camera");

    transform().setLocalScale(Vec3(1.0f));
    const Vec3 size = picture->mesh->boundsMax() - picture->mesh->boundsMin();
    // A mesh with no width or height would divide by zero below; it stays at scale 1.
    if (size.x <= 0.0f || size.y <= 0.0f) return;
    // At distance 10 with a 60 degree field of view this is 10 x tan 30, about 5.77, so the view
    // is about 11.55 high.
    const float halfHeight = distance * std::tan(camera->fieldOfView * 0.5f * math::Deg2Rad);
    const Vec2 screen = uiCanvasSize(world());
    transform().setLocalScale(Vec3((2.0f * halfHeight / screen.y * screen.x) / size.x + ExtraWidth,
                                   2.0f * halfHeight / size.y, 1.0f));
}

} // namespace rl
