/*
 * Turns particles, lines and trails into world-space triangles on the CPU and draws them blended
 * over the scene. draw clears two vertex lists, lets addParticles fill one and addRibbons the
 * other, then streams each with its own u_round setting. Both lists share one vertex layout of
 * nine floats, which must stay the same in the stream's constructor, addVertex and the sprite
 * vertex shader.
 */
#include "engine/gl/GlSpritePass.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/gl/GlShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TrailRenderer.h"

namespace rl::gl {

namespace {
constexpr float FadeStart = 0.6f; // share of its life after which a particle fades out
constexpr float MinRibbonPixels = 1.5f;

Colour withAlpha(Colour c, float alphaScale) {
    c.a *= alphaScale;
    return c;
}
} // namespace

// Position, colour and uv sizes, in the order addVertex writes them. StreamBuffer makes its GL
// objects right here, so a context must be current when a SpritePass is constructed, not just at
// init.
SpritePass::SpritePass() : stream_({3, 4, 2}) {}

bool SpritePass::init() {
    return program_.build("sprite", shaders::SpriteVertex, shaders::SpriteFragment);
}

void SpritePass::addVertex(std::vector<float>& out, Vec3 p, const Colour& c, Vec2 uv) {
    const float v[] = {p.x, p.y, p.z, c.r, c.g, c.b, c.a, uv.x, uv.y};
    out.insert(out.end(), std::begin(v), std::end(v));
}

void SpritePass::addParticles(const FrameScene& frame, const View& view) {
    for (const ParticleSystem* system : frame.particles) {
        if (!view.camera->drawsLayer(system->gameObject().layer)) continue;
        const auto& all = system->particles();
        // Rounded up so that a low quality share still shows something of a small system: 10
        // particles at 0.25 give 3.
        const size_t shown =
            static_cast<size_t>(std::ceil(all.size() * frame.quality.particleShare));
        // Local particles follow their object, so their centres go through its matrix. The size
        // does not, so scaling the object spreads the particles without enlarging them.
        const bool local = system->simulationSpace == SimulationSpace::Local;
        const Mat4 toWorld = local ? system->transform().localToWorld() : Mat4(1.0f);
        for (size_t i = 0; i < shown; ++i) {
            const Particle& p = all[i];
            const Vec3 centre = local ? Vec3(toWorld * Vec4(p.position, 1.0f)) : p.position;
            const float life = p.age / p.lifetime;
            // Stays 1 until FadeStart, then falls evenly to 0: at life 0.8 it is 1 - 0.2 / 0.4 =
            // 0.5.
            const float fade =
                1.0f - std::clamp((life - FadeStart) / (1.0f - FadeStart), 0.0f, 1.0f);
            const Colour c = withAlpha(system->startColour, fade);
            const float half = p.size * 0.5f;
            const Vec3 r = view.right * half, u = view.up * half;
            const Vec3 corners[4] = {centre - r - u, centre + r - u, centre + r + u,
                                     centre - r + u};
            const Vec2 uvs[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int k : {0, 1, 2, 0, 2, 3})
                addVertex(billboards_, corners[k], c, uvs[k]);
            ++particles_;
        }
    }
}

void SpritePass::addRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                           const std::vector<Colour>& colours, const View& view) {
    if (points.size() < 2) return;
    std::vector<Vec3> sides(points.size());
    for (size_t i = 0; i < points.size(); ++i) {
        // The direction at a point spans both its neighbours, so adjoining segments share one edge
        // and bends leave no gap. At the ends it falls back to the single segment there.
        const Vec3 along = points[std::min(i + 1, points.size() - 1)] - points[i > 0 ? i - 1 : 0];
        const Vec3 toCamera = view.position - points[i];
        Vec3 side = glm::cross(along, toCamera);
        const float length = glm::length(side);
        // A ribbon seen end-on, or one with coinciding points, has no usable cross product, and
        // dividing by its length would give NaN.
        side = length > 1e-6f ? side / length : view.right;
        const float depth = std::max(glm::dot(-toCamera, view.forward), 0.0f);
        // A pixel covers more of the world the deeper it lies: at pixelMetres 0.001 and depth 50
        // the least width is 1.5 * 0.001 * 50 = 0.075. Depth is held at 0 for points behind the
        // camera, where it would turn negative.
        const float thinnest = MinRibbonPixels * view.pixelMetres * depth;
        sides[i] = side * (std::max(widths[i], thinnest) * 0.5f);
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
        const Vec3 a0 = points[i] - sides[i], a1 = points[i] + sides[i];
        const Vec3 b0 = points[i + 1] - sides[i + 1], b1 = points[i + 1] + sides[i + 1];
        const Colour &ca = colours[i], &cb = colours[i + 1];
        addVertex(ribbons_, a0, ca, {0, 0});
        addVertex(ribbons_, a1, ca, {0, 1});
        addVertex(ribbons_, b1, cb, {1, 1});
        addVertex(ribbons_, a0, ca, {0, 0});
        addVertex(ribbons_, b1, cb, {1, 1});
        addVertex(ribbons_, b0, cb, {1, 0});
    }
}

void SpritePass::addRibbons(const FrameScene& frame, const View& view) {
    for (const LineRenderer* line : frame.lines) {
        if (!view.camera->drawsLayer(line->gameObject().layer)) continue;
        const std::vector<Vec3> points = line->worldPoints();
        addRibbon(points, std::vector<float>(points.size(), line->width),
                  std::vector<Colour>(points.size(), line->colour), view);
    }
    for (const TrailRenderer* trail : frame.trails) {
        if (!view.camera->drawsLayer(trail->gameObject().layer) || trail->points().size() < 2)
            continue;
        // Ages count from the newest point, not from the clock, so the head of the trail has full
        // width and colour.
        const double now = trail->points().back().time;
        std::vector<Vec3> points;
        std::vector<float> widths;
        std::vector<Colour> colours;
        for (const TrailPoint& p : trail->points()) {
            // The subtraction is done in double before narrowing, which keeps small differences
            // exact late in a long run. A trail time of zero or less makes every point fully aged
            // and so transparent.
            const float age =
                trail->time > 0.0f ? static_cast<float>(now - p.time) / trail->time : 1.0f;
            const float left = std::clamp(1.0f - age, 0.0f, 1.0f);
            points.push_back(p.position);
            widths.push_back(trail->width * left);
            colours.push_back(withAlpha(trail->colour, left));
        }
        addRibbon(points, widths, colours, view);
    }
}

void SpritePass::draw(const FrameScene& frame, const View& view) {
    billboards_.clear();
    ribbons_.clear();
    // Reset before the early return, so lastParticleCount gives 0 for a view that shows none.
    particles_ = 0;
    addParticles(frame, view);
    addRibbons(frame, view);
    if (billboards_.empty() && ribbons_.empty()) return;
    const Environment& env = frame.environment;
    program_.use();
    program_.set("u_viewProjection", view.viewProjection);
    program_.set("u_cameraPosition", view.position);
    program_.set("u_fogColour", env.fogColour);
    program_.set("u_fogRange", env.fogRange);
    Enable(GL_DEPTH_TEST);
    // Meshes still hide sprites, but sprites must not hide each other, or their transparent parts
    // would cut holes in what is drawn later.
    DepthMask(GL_FALSE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    program_.set("u_round", 0);
    stream_.drawTriangles(ribbons_);
    program_.set("u_round", 1);
    stream_.drawTriangles(billboards_);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
}

} // namespace rl::gl
