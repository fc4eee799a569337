#pragma once
// Graphics quality, 0 (lowest) .. 2 (highest). A player setting that outlives scenes, so it is
// global rather than a component. The renderer reads the current preset every frame.

namespace rl {

struct QualityPreset {
    int shadowMapSize = 1024; // 0: no shadows
    // Percentage-closer filter samples: 1 (the nearest texel alone, hard edges), 4 or 9 (each
    // also blending its four nearest texels).
    int shadowFilterTaps = 4;
    float shadowDistance = 60.0f;
    float drawDistance = 500.0f; // metres; further renderers are skipped
    float particleShare = 1.0f;  // share of each system's particles drawn
    bool motionBlur = true;
    // How far away renderers marked as detail (trees, cacti, bushes) are still drawn: the
    // landscape thins out beyond it.
    float detailDistance = 900.0f;
    // The 3-D picture is drawn this many times the window's size and filtered down: above 1 it
    // smooths the edges (anti-aliasing by supersampling).
    float renderScale = 1.0f;
    // Far meshes are drawn from coarser copies that leave out at most this many pixels of
    // detail (see MeshDetail.h); their colliders stay as they are.
    float coarseDetailPixels = 1.5f;
};

class QualitySettings {
public:
    static constexpr int Lowest = 0;
    static constexpr int Highest = 2;

    static int level();
    static void setLevel(int level); // clamped to Lowest..Highest
    static QualityPreset preset(int level);
    static QualityPreset current() { return preset(level()); }
};

} // namespace rl
