#pragma once
// Meshes: the sun's shadow map, then the lit, fogged, vertex-coloured surfaces of one view,
// lit by the sun and the point and spot lights nearest to the camera.
// Opaque surfaces draw first, see-through ones after, back to front.
#include <array>
#include <cstdint>
#include <vector>

#include "engine/gl/GlFrame.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTarget.h"

namespace rl::gl {

class ScenePass {
public:
    bool init();
    // Renders the shadow map around the view; afterwards the map is used by drawMeshes.
    void renderShadows(const FrameScene& frame, const View& view);
    // Draws into the currently bound framebuffer (depth test on).
    void drawMeshes(const FrameScene& frame, const View& view);
    // Draws only what is on `layers`, over whatever the bound framebuffer holds (no depth
    // test, no fog): what a see-through effect shows through the scene.
    void drawLayersOver(const FrameScene& frame, const View& view, std::uint32_t layers);
    void collectUnused() { meshes_.collectUnused(); }

    int lastDrawCount() const { return drawn_; }
    int lastShadowCasterCount() const { return casters_; }
    int lastLocalLightCount() const { return localLights_.count; }

private:
    struct Item {
        const MeshRenderer* renderer;
        const GpuMesh* mesh;
        Mat4 model;
        float distance;
    };
    using Frustum = std::array<Vec4, 6>;
    // The renderers of the frame that a sphere test keeps, with their GPU meshes.
    std::vector<Item> visible(const FrameScene& frame, const View& view, const Frustum& frustum,
                              std::uint32_t layers = 0xFFFFFFFFu);
    // Picks the lights for the view and the program that shades with them.
    void chooseLocalLights(const FrameScene& frame, const View& view, const Frustum& frustum);
    void setEnvironment(const Environment& env, const View& view);
    void setLocalLights();
    void drawItem(const Item& item);

    struct LocalLightUniforms {
        std::array<Vec4, MaxLocalLights> positions; // w: 1 / range squared
        std::array<Vec3, MaxLocalLights> colours, directions;
        std::array<Vec2, MaxLocalLights> cones;
        int count = 0;
    };

    Program lit_, litByLocalLights_, depth_;
    Program* shading_ = &lit_; // litByLocalLights_ while the view has point or spot lights
    LocalLightUniforms localLights_;
    MeshCache meshes_;
    ShadowMap shadowMap_;
    Mat4 lightViewProjection_{1.0f};
    bool shadowsReady_ = false;
    int shadowTaps_ = 0;
    float shadowTexelMetres_ = 0.0f;
    int drawn_ = 0, casters_ = 0;
};

} // namespace rl::gl
