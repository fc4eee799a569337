#pragma once
// Per-biome colours and light: ground bands for the mesh, and the sky, fog, sun and ambient
// values the scene hands to the renderer. Colours are linear RGBA in [0, 1].
#include "engine/core/Math.h"
#include "state/Terrain.h"

namespace rl {

struct TerrainPalette {
    Vec4 groundLow;
    Vec4 groundHigh;
    Vec4 groundSteep;
    float lowHeight = 0.0f;  // at or below: groundLow
    float highHeight = 1.0f; // at or above: groundHigh
    float steepStartDegrees = 30.0f;
    float steepFullDegrees = 45.0f;

    Vec4 skyTop;
    Vec4 skyHorizon;
    Vec4 fogColour;
    float fogStart = 0.0f; // metres
    float fogEnd = 1.0f;
    Vec4 sunColour;
    Vec3 sunDirection{0.0f, -1.0f, 0.0f}; // unit, the way the light travels
    float sunIntensity = 1.0f;
    Vec4 ambientSky;
    Vec4 ambientGround;
    Vec4 water; // lakes and streams, alpha their opacity

    // noise in [-1, 1] shifts bands and brightness a little, so flat faces read as facets.
    Vec4 groundColour(float height, float slopeDegrees, float noise) const;
};

TerrainPalette paletteFor(Environment biome);

} // namespace rl
