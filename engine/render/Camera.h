#pragma once
// A view into the world. Enabled cameras draw in order of depth (higher on top); a Skybox
// camera starts its viewport with the sky, a DepthOnly camera draws over what is there
// (a weapon camera over the world camera, say).
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "engine/core/ViewDistance.h"

namespace rl {

class World;

enum class CameraClear { Skybox, DepthOnly };

// Part of the screen, 0..1 from the bottom-left.
struct ViewportRect {
    float x = 0.0f, y = 0.0f, width = 1.0f, height = 1.0f;
};

class Camera : public Component {
public:
    float fieldOfView = 60.0f; // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    float depth = 0.0f;
    CameraClear clearMode = CameraClear::Skybox;
    ViewportRect viewport;
    uint32_t cullingMask = 0xffffffffu; // layers this camera draws
    // Width over height of the viewport; the renderer keeps it up to date.
    float aspect = 16.0f / 9.0f;

    bool drawsLayer(int layer) const { return (cullingMask >> (layer & 31)) & 1u; }
    // Starts with the sky over the whole screen: what cameras below it drew does not show.
    bool fillsScreen() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }
    // x, y in 0..1 of the viewport (bottom-left origin); z is the distance in front of the
    // camera (negative behind it).
    Vec3 worldToViewportPoint(const Vec3& worldPoint) const;
};

// The enabled cameras, lowest depth first (creation order among equals).
std::vector<Camera*> camerasByDepth(const World& world);

// The camera whose picture is the screen's: the last by depth that fills it, or null.
Camera* screenCamera(const World& world);

// The same list looked up once a frame (again should one of them be destroyed meanwhile), for
// the many components that ask every frame.
const std::vector<Camera*>& camerasThisFrame(const World& world);

// How far `point` looks from the nearest enabled camera: its distance, shortened by that
// camera's zoom against a 60-degree view, so what fills a scope counts as near. 0 without a
// camera (headless worlds keep full detail).
float apparentDistance(const World& world, const Vec3& point);

// The cameras' answer to how far things look, for the world's services.
class CameraViewDistance final : public ViewDistance {
public:
    float apparentDistance(const World& world, const Vec3& point) const override {
        return rl::apparentDistance(world, point);
    }
};

} // namespace rl
