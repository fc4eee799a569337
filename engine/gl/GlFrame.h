#pragma once
// What one frame draws, gathered in a single pass over the world's components, and the
// per-camera view the passes share.
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/QualitySettings.h"

namespace rl {
class World;
class Camera;
class MeshRenderer;
class ParticleSystem;
class LineRenderer;
class TrailRenderer;
class Light;
class RenderSettings;
} // namespace rl

namespace rl::gl {

struct Environment {
    Vec3 sunDirection{0.0f, -1.0f, 0.0f}; // the way the light travels
    Vec3 sunColour{0.0f};                 // colour times intensity; zero without a sun
    bool sunShadows = false;
    Vec3 skyTop{0.0f}, skyHorizon{0.0f};
    Vec3 ambientSky{0.0f}, ambientGround{0.0f};
    Vec3 fogColour{0.0f};
    Vec2 fogRange{1.0f, 0.0f}; // start, end; end <= start means no fog
};

// A point or spot light as the scene shader takes it.
struct LocalLight {
    Vec3 position{0.0f};
    float range = 0.0f;
    Vec3 colour{0.0f};       // colour times intensity
    Vec3 direction{0, 0, 1}; // the way a spot shines
    Vec2 cone{-2.0f, -1.0f}; // cosines of the cone's outer and inner half-angles; a point
                             // light's pair takes in every direction
};

// The most point and spot lights one view lights its surfaces with.
inline constexpr int MaxLocalLights = 8;

struct FrameScene {
    std::vector<Camera*> cameras; // by depth
    std::vector<MeshRenderer*> renderers;
    std::vector<ParticleSystem*> particles;
    std::vector<LineRenderer*> lines;
    std::vector<TrailRenderer*> trails;
    std::vector<LocalLight> localLights; // every active one; each view picks its nearest
    Environment environment;
    QualityPreset quality;

    void gather(const World& world);
};

struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
};

struct View {
    const Camera* camera = nullptr;
    Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
    Vec3 position{0.0f}, forward{0, 0, 1}, right{1, 0, 0}, up{0, 1, 0};
    float drawDistance = 0.0f;
    float pixelMetres = 0.0f; // the height one pixel covers 1 m in front of the camera
    PixelRect viewport;
};

// The camera's view on a framebuffer of this size; also keeps the camera's aspect current.
View makeView(Camera& camera, int framebufferWidth, int framebufferHeight,
              const QualityPreset& quality);

} // namespace rl::gl
