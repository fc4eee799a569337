/*
 * Builds a bar from two quads under its own object and keeps it hidden until show() is called.
 * setValue() and show() both pass through layout(), which rescales the fill from value and
 * maxValue, so a direct write to either field shows only at the next layout. While the bar is
 * showing, lateUpdate() either hides it once its time is up or turns it to the camera.
 */
#include "fps/HealthBarWidget.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace rl {
namespace {

constexpr float BarHeight = 0.09f;
const Colour Backing{0.1f, 0.1f, 0.1f, 0.8f};
const Colour Health{0.85f, 0.12f, 0.1f, 1.0f};

// A unit quad in the xy plane, its left edge at x = 0, facing -z.
MeshPtr quadMesh() {
    static const MeshPtr quad = [] {
        auto mesh = std::make_shared<Mesh>();
        mesh->name = "HealthBarQuad";
        mesh->positions = {{0, -0.5f, 0}, {1, -0.5f, 0}, {1, 0.5f, 0}, {0, 0.5f, 0}};
        mesh->normals.assign(4, Vec3(0, 0, -1));
        mesh->colours.assign(4, Vec4(1.0f));
        mesh->indices = {0, 2, 1, 0, 3, 2};
        return mesh;
    }();
    return quad;
}

// The camera the bars turn to, the one drawn last.
Camera* viewingCamera(const World& world) {
    const std::vector<Camera*>& cameras = camerasThisFrame(world);
    return cameras.empty() ? nullptr : cameras.back();
}

} // namespace

void HealthBarWidget::onCreate() {
    GameObject* bar = world().createObject("HealthBar", &transform());
    bar_ = bar;
    makeQuad("Backing", false);
    fill_ = makeQuad("Fill", true);
    bar->setActive(false);
    layout();
}

GameObject* HealthBarWidget::makeQuad(const char* name, bool fill) {
    GameObject* quad = world().createObject(name, &bar_->transform());
    auto* renderer = quad->addComponent<MeshRenderer>();
    renderer->mesh = quadMesh();
    renderer->material.colour = fill ? Health : Backing;
    renderer->material.unlit = true;
    renderer->castShadows = false;
    // The quad's origin is its left edge, so half a width to the left centres it: a width of 0.8
    // spans -0.4 to 0.4.
    renderer->receiveShadows = false;
    // The fill sits a hair in front of its backing.
    quad->transform().setLocalPosition({-0.5f * width, 0.0f, fill ? -0.005f : 0.0f});
    quad->transform().setLocalScale({width, BarHeight, 1.0f});
    return quad;
}

void HealthBarWidget::setValue(int v) {
    value = v;
    layout();
}

float HealthBarWidget::fillFraction() const {
    // The cast keeps the division from truncating, so 25 of 100 gives 0.25; values outside the
    // range clamp, and a maximum of zero or less reads as empty.
    return maxValue > 0 ? std::clamp(static_cast<float>(value) / maxValue, 0.0f, 1.0f) : 0.0f;
}

void HealthBarWidget::show() {
    showing_ = true;
    hideAt_ = world().clock.time + showSeconds;
    if (bar_) bar_->setActive(true);
    layout();
}

void HealthBarWidget::hide() {
    showing_ = false;
    if (bar_) bar_->setActive(false);
}

bool HealthBarWidget::isShowing() const {
    return showing_;
}

void HealthBarWidget::layout() {
    if (!bar_ || !fill_) return;
    bar_->transform().setLocalPosition({0.0f, heightAboveOrigin, 0.0f});
    // Scaling from the left edge drains the bar toward the left; the small floor keeps the scale
    // from reaching zero.
    fill_->transform().setLocalScale({std::max(width * fillFraction(), 1e-4f), BarHeight, 1.0f});
}

void HealthBarWidget::lateUpdate() {
    if (!showing_) return;
    if (showSeconds > 0.0f && world().clock.time >= hideAt_) return hide();
    Camera* camera = viewingCamera(world());
    if (!camera || !bar_) return;
    // Turn the bar so that the camera looks at its front.
    const Vec3 toCamera = camera->transform().position() - bar_->transform().position();
    // Dropping the height difference keeps the bar upright. With the camera straight above or
    // below no direction remains, and the last rotation stands.
    const Vec3 flat{toCamera.x, 0.0f, toCamera.z};
    if (glm::length(flat) > 1e-4f) bar_->transform().setRotation(math::lookRotation(-flat));
}

} // namespace rl
