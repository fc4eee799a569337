#pragma once
// Camera-facing geometry rebuilt each frame: particles as soft round billboards, lines and
// trails as ribbons, never thinner on the screen than about a pixel and a half so that thin
// lines far away (tracers, lasers) do not break up. Unlit, fogged, blended over the scene
// without writing depth.
#include <vector>

#include "engine/gl/GlFrame.h"
#include "engine/gl/GlProgram.h"
#include "engine/gl/GlStream.h"
#include "engine/ui/Widgets.h"

namespace rl::gl {

class SpritePass {
public:
    SpritePass();
    bool init();
    void draw(const FrameScene& frame, const View& view);
    int lastParticleCount() const { return particles_; }

private:
    void addParticles(const FrameScene& frame, const View& view);
    void addRibbons(const FrameScene& frame, const View& view);
    // A ribbon through points with a width and colour per point.
    void addRibbon(const std::vector<Vec3>& points, const std::vector<float>& widths,
                   const std::vector<Colour>& colours, const View& view);
    void addVertex(std::vector<float>& out, Vec3 p, const Colour& c, Vec2 uv);

    Program program_;
    StreamBuffer stream_;
    std::vector<float> billboards_, ribbons_;
    int particles_ = 0;
};

} // namespace rl::gl
