#pragma once
// Draws the World each frame with OpenGL: every enabled camera by depth (sky, shadowed and
// fogged meshes, particles, lines, trails, then the camera's image effects), and the UI
// canvases on top. Reads only the engine's render and UI components; game code never sees it.
#include <memory>

#include "engine/core/World.h"

namespace rl {

class GlRenderer : public WorldSystem {
public:
    struct FrameStats {
        int cameras = 0;
        int meshesDrawn = 0;
        int drawCalls = 0;    // of the meshes: every copy of a mesh goes in one
        long triangles = 0;   // of the meshes
        int coarseMeshes = 0; // drawn from a coarser copy for their distance
        int oneSided = 0;     // closed meshes drawn without the faces they turn away
        int shadowCasters = 0;
        int localLights = 0; // point and spot lights used, added up over the cameras
        int particles = 0;
        int uiQuads = 0;
    };

    // Needs a current OpenGL 3.3 core or ES 3.0 context (SdlWindow makes one). nullptr, with
    // the reason logged, when it cannot draw.
    static std::unique_ptr<GlRenderer> create(World& world);
    ~GlRenderer() override;

    void render() override;
    const FrameStats& lastFrame() const;

private:
    struct Impl;
    explicit GlRenderer(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

} // namespace rl
