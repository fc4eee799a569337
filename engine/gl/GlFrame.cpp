#include "engine/gl/GlFrame.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/TrailRenderer.h"

namespace rl::gl {

namespace {

Vec3 rgb(const Colour& c) {
    return {c.r, c.g, c.b};
}

Environment environmentFrom(const RenderSettings& settings, const Light* sun) {
    Environment env;
    env.skyTop = rgb(settings.skyTop);
    env.skyHorizon = rgb(settings.skyHorizon);
    env.ambientSky = rgb(settings.ambientSky);
    env.ambientGround = rgb(settings.ambientGround);
    env.fogColour = rgb(settings.fogColour);
    if (settings.fog) env.fogRange = {settings.fogStart, settings.fogEnd};
    if (sun) {
        env.sunDirection = math::normalizeSafe(sun->direction());
        env.sunColour = rgb(sun->colour) * sun->intensity;
        env.sunShadows = sun->castShadows;
    }
    return env;
}

// The share of a spot's half-angle over which its edge fades out.
constexpr float SpotEdgeSoftness = 0.35f;

LocalLight localLightFrom(const Light& light) {
    LocalLight l;
    l.position = light.position();
    l.range = light.range;
    l.colour = rgb(light.colour) * light.intensity;
    if (light.type == LightType::Spot) {
        const float half = std::clamp(light.spotAngle, 1.0f, 179.0f) * 0.5f * math::Deg2Rad;
        l.direction = math::normalizeSafe(light.direction());
        l.cone = {std::cos(half), std::cos(half * (1.0f - SpotEdgeSoftness))};
    }
    return l;
}

bool lightsAnything(const Light& light) {
    return light.range > 0.0f && light.intensity > 0.0f &&
           light.colour.r + light.colour.g + light.colour.b > 0.0f;
}

// The first directional light is the sun; point and spot lights that can light anything are
// kept for the views to choose from.
void takeLight(const Light& light, const Light*& sun, std::vector<LocalLight>& local) {
    if (!light.isLocal()) {
        if (!sun) sun = &light;
    } else if (lightsAnything(light)) {
        local.push_back(localLightFrom(light));
    }
}

// The world's components of one type that are active and enabled, in creation order. The
// world keeps a list per type, so this costs no type test per component; inactive ones are
// asked for too, so that only the enabled ones have their hierarchy walked.
template <class T> void take(const World& world, std::vector<T*>& into) {
    for (T* t : world.findObjectsOfType<T>(true))
        if (t->isActiveAndEnabled()) into.push_back(t);
}

} // namespace

void FrameScene::gather(const World& world) {
    *this = FrameScene{};
    quality = QualitySettings::current();
    take(world, renderers);
    take(world, particles);
    take(world, lines);
    take(world, trails);
    take(world, cameras);
    std::vector<Light*> lights;
    take(world, lights);
    const Light* sun = nullptr;
    for (const Light* light : lights)
        takeLight(*light, sun, localLights);
    std::vector<RenderSettings*> settingsFound;
    take(world, settingsFound);
    const RenderSettings* settings = settingsFound.empty() ? nullptr : settingsFound.front();
    std::stable_sort(cameras.begin(), cameras.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    // What a camera covering the whole screen hides is not drawn at all.
    const auto covering = std::find_if(cameras.rbegin(), cameras.rend(),
                                       [](const Camera* c) { return c->fillsScreen(); });
    if (covering != cameras.rend()) cameras.erase(cameras.begin(), std::prev(covering.base()));
    static const RenderSettings defaults;
    environment = environmentFrom(settings ? *settings : defaults, sun);
    // A short view ends in haze rather than at a hard edge where things pop in.
    Vec2& fog = environment.fogRange;
    const float end = quality.drawDistance * 0.95f;
    if (fog.y > fog.x && fog.y > end) fog = {std::min(fog.x, end * 0.45f), end};
}

View makeView(Camera& camera, int framebufferWidth, int framebufferHeight,
              const QualityPreset& quality) {
    const ViewportRect& r = camera.viewport;
    auto px = [](float f, int size) {
        return static_cast<int>(std::lround(std::clamp(f, 0.0f, 1.0f) * size));
    };
    View v;
    v.camera = &camera;
    v.viewport.x = px(r.x, framebufferWidth);
    v.viewport.y = px(r.y, framebufferHeight);
    v.viewport.width = std::max(1, px(r.x + r.width, framebufferWidth) - v.viewport.x);
    v.viewport.height = std::max(1, px(r.y + r.height, framebufferHeight) - v.viewport.y);
    camera.aspect = static_cast<float>(v.viewport.width) / static_cast<float>(v.viewport.height);
    const Transform& t = camera.transform();
    v.position = t.position();
    v.forward = t.forward();
    v.right = t.right();
    v.up = t.up();
    v.view = camera.viewMatrix();
    v.projection = camera.projectionMatrix();
    v.viewProjection = v.projection * v.view;
    v.drawDistance = std::min(camera.farClip, quality.drawDistance);
    v.pixelMetres = 2.0f / (v.projection[1][1] * static_cast<float>(v.viewport.height));
    return v;
}

} // namespace rl::gl
