#pragma once
// Meshes: the sun's shadow map, then the lit, fogged, vertex-coloured surfaces of one view,
// lit by the sun and the point and spot lights nearest to the camera.
// Opaque surfaces draw first, nearest first so hidden pixels are not shaded, with every copy
// of a mesh in one instanced draw; see-through ones after, back to front.
#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/gl/GlBoxBatch.h"
#include "engine/gl/GlFrame.h"
#include "engine/gl/GlInstances.h"
#include "engine/gl/GlMeshCache.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlTarget.h"

namespace rl::gl {

class ScenePass {
public:
    bool init();
    // Finds where each visible renderer's mesh is this frame, once for every pass and view.
    void place(const FrameScene& frame);
    // Renders the shadow map around the view; afterwards the map is used by the draws.
    void renderShadows(const FrameScene& frame, const View& view);
    // The opaque surfaces into the currently bound framebuffer (depth test on).
    void drawOpaque(const FrameScene& frame, const View& view);
    // The see-through surfaces of the same view over them, farthest first.
    void drawTransparent(const FrameScene& frame, const View& view);
    // Draws only what is on `layers`, over whatever the bound framebuffer holds (no depth
    // test, no fog): what a see-through effect shows through the scene.
    void drawLayersOver(const FrameScene& frame, const View& view, std::uint32_t layers);
    void collectUnused() { meshes_.collectUnused(); }

    // Renderers drawn, opaque and see-through; each tile of a tiled mesh counts.
    int lastDrawCount() const { return drawn_; }
    int lastDrawCallCount() const { return draws_; }
    int lastCoarseCount() const { return coarse_; }     // renderers drawn from a coarser copy
    int lastOneSidedCount() const { return oneSided_; } // drawn without their far faces
    long lastTriangleCount() const { return triangles_; }
    int lastShadowCasterCount() const { return casters_; }
    int lastLocalLightCount() const { return localLights_.count; }

private:
    // A piece of a renderer's mesh where the frame has it.
    struct Placed {
        const MeshRenderer* renderer;
        const GpuPiece* piece;
        Mat4 model;
        Vec3 centre; // the piece's bounding sphere in the world
        float radius;
        float scale;   // the model's largest scale
        bool mirrored; // turns faces inside out: its winding cannot tell front from back
    };
    struct Item {
        const Placed* placed;
        const GpuShape* shape; // the mesh's copy for its distance
        float distance;
        bool inFrontOfEye; // wholly past the near plane, so the eye is outside it
        const MeshRenderer& renderer() const { return *placed->renderer; }
    };
    using Frustum = std::array<Vec4, 6>;
    // The renderers of the frame that a sphere test keeps, with their GPU meshes.
    std::vector<Item> visible(const FrameScene& frame, const View& view, const Frustum& frustum,
                              std::uint32_t layers = 0xFFFFFFFFu);
    // Picks the lights for the view and the program that shades with them.
    void chooseLocalLights(const FrameScene& frame, const View& view, const Frustum& frustum);
    // The program for the preset's shadow filter, with or without local lights; built on first
    // use. nullptr when it does not build.
    Program* shadingFor(bool withLocalLights);
    bool useShading(const FrameScene& frame, const View& view);
    // The copy of the mesh that leaves out no more than `pixels` of detail at that distance.
    static const GpuShape& shapeAt(const Placed& placed, float distance, const View& view,
                                   float pixels);
    void setEnvironment(const Environment& env, const View& view);
    void setLocalLights();
    // Draws the items, each run of one mesh at once: gathered from the whole list when
    // `anyOrder`, else only where they follow each other. With `cull`, faces that closed
    // meshes turn away are left out (what is drawn over depth-tested opaque surfaces). With
    // `batchSeenFrom`, far boxes go into one batch of the sides turned to that point, drawn last.
    void drawItems(const std::vector<Item>& items, bool anyOrder, bool cull,
                   InstanceBuffer& instances, const Vec3* batchSeenFrom = nullptr);
    static bool goesInBoxBatch(const Item& item, bool oneSided);
    // Sends the batch and, unless it is empty, adds a run drawing it with `identity`.
    void addBoxRun(BoxBatch& boxes, const Instance& identity);

    struct LocalLightUniforms {
        std::array<Vec4, MaxLocalLights> positions; // w: 1 / range squared
        std::array<Vec3, MaxLocalLights> colours, directions;
        std::array<Vec2, MaxLocalLights> cones;
        int count = 0;
    };

    // By shadow filter (none, 1, 4 or 9 taps), then without and with local lights.
    std::array<std::unique_ptr<Program>, 8> shading_;
    Program* current_ = nullptr;
    Program depth_;
    LocalLightUniforms localLights_;
    MeshCache meshes_;
    std::vector<Placed> placed_; // of the frame place() last saw
    // One buffer a pass: writing into a buffer that draws still waiting to be rasterised read
    // makes a software driver finish them first, so each pass would wait for the one before.
    InstanceBuffer shadowInstances_, opaqueInstances_, overInstances_;
    BoxBatch shadowBoxes_, viewBoxes_;
    std::vector<Instance> instanceData_;
    std::vector<InstanceRun> runs_;
    std::vector<Item> transparent_; // of the view drawOpaque last drew
    ShadowMap shadowMap_;
    Mat4 lightViewProjection_{1.0f};
    bool shadowsReady_ = false;
    int shadowTaps_ = 0;
    float shadowTexelMetres_ = 0.0f;
    int drawn_ = 0, draws_ = 0, casters_ = 0, coarse_ = 0, oneSided_ = 0;
    long triangles_ = 0;
};

} // namespace rl::gl
