/*
 * Defines the colours and light of each biome and works out the colour of a ground face. Height
 * first blends low ground into high, then slope blends that result toward the steep colour, so a
 * fully steep face ignores its height. A single noise value shifts both blends and the brightness
 * together, which makes neighbouring faces differ.
 */
#include "content/terrain/TerrainPalette.h"

#include "content/terrain/Noise.h"

namespace rl {

namespace {

// The shift grows with the band: the desert's 20 wide band moves by up to 3, the snow's 45 wide
// band by up to 6.75.
constexpr float HeightJitterFraction = 0.15f; // of the low-to-high band
constexpr float SlopeJitterDegrees = 3.0f;
constexpr float BrightnessJitter = 0.06f;

// Makes an opaque colour; water colours are built directly because they need their own alpha.
Vec4 rgb(float r, float g, float b) {
    return Vec4(r, g, b, 1.0f);
}

TerrainPalette desertPalette() {
    TerrainPalette p;
    p.groundLow = rgb(0.87f, 0.74f, 0.52f);   // sand
    p.groundHigh = rgb(0.80f, 0.55f, 0.30f);  // ochre
    p.groundSteep = rgb(0.64f, 0.31f, 0.20f); // red rock
    p.lowHeight = 2.0f;
    p.highHeight = 22.0f;
    p.steepStartDegrees = 28.0f;
    p.steepFullDegrees = 42.0f;
    p.skyTop = rgb(0.29f, 0.51f, 0.82f);
    p.skyHorizon = rgb(0.94f, 0.83f, 0.66f);
    p.fogColour = rgb(0.92f, 0.80f, 0.62f);
    p.fogStart = 70.0f;
    p.fogEnd = 340.0f;
    p.sunColour = rgb(1.0f, 0.93f, 0.80f);
    // Normalised because the components are chosen by eye and the field must hold a unit vector;
    // negative y sends the light downward.
    p.sunDirection = glm::normalize(Vec3(-0.45f, -0.80f, 0.40f));
    p.sunIntensity = 1.25f;
    p.ambientSky = rgb(0.56f, 0.62f, 0.72f);
    p.ambientGround = rgb(0.58f, 0.44f, 0.30f);
    p.water = Vec4(0.18f, 0.55f, 0.58f, 0.78f); // oasis green-blue
    return p;
}

TerrainPalette greenPalette() {
    TerrainPalette p;
    p.groundLow = rgb(0.42f, 0.62f, 0.28f);   // grass
    p.groundHigh = rgb(0.20f, 0.40f, 0.18f);  // dark green
    p.groundSteep = rgb(0.45f, 0.34f, 0.22f); // dirt
    p.lowHeight = 0.0f;
    p.highHeight = 20.0f;
    p.steepStartDegrees = 26.0f;
    p.steepFullDegrees = 40.0f;
    p.skyTop = rgb(0.34f, 0.57f, 0.90f);
    p.skyHorizon = rgb(0.78f, 0.88f, 0.95f);
    p.fogColour = rgb(0.72f, 0.82f, 0.86f);
    p.fogStart = 50.0f;
    p.fogEnd = 290.0f;
    p.sunColour = rgb(1.0f, 0.96f, 0.88f);
    p.sunDirection = glm::normalize(Vec3(0.35f, -0.85f, 0.40f));
    p.sunIntensity = 1.1f;
    p.ambientSky = rgb(0.52f, 0.62f, 0.75f);
    p.ambientGround = rgb(0.30f, 0.38f, 0.22f);
    p.water = Vec4(0.12f, 0.33f, 0.45f, 0.8f); // deep lake blue
    return p;
}

TerrainPalette snowPalette() {
    TerrainPalette p;
    p.groundLow = rgb(0.90f, 0.93f, 0.97f);   // trodden valley snow
    p.groundHigh = rgb(0.99f, 0.99f, 1.0f);   // fresh snow
    p.groundSteep = rgb(0.46f, 0.51f, 0.59f); // blue-grey rock
    p.lowHeight = 0.0f;
    p.highHeight = 45.0f;
    p.steepStartDegrees = 32.0f;
    p.steepFullDegrees = 46.0f;
    p.skyTop = rgb(0.45f, 0.58f, 0.76f);
    p.skyHorizon = rgb(0.85f, 0.89f, 0.94f);
    p.fogColour = rgb(0.82f, 0.86f, 0.92f);
    p.fogStart = 40.0f;
    p.fogEnd = 250.0f;
    p.sunColour = rgb(0.95f, 0.96f, 1.0f);
    p.sunDirection = glm::normalize(Vec3(0.30f, -0.55f, -0.60f));
    p.sunIntensity = 0.95f;
    p.ambientSky = rgb(0.62f, 0.68f, 0.80f);
    p.ambientGround = rgb(0.70f, 0.72f, 0.78f);
    p.water = Vec4(0.35f, 0.52f, 0.62f, 0.82f); // cold grey-blue
    return p;
}

} // namespace

// In the desert, height 12 without noise is midway from 2 to 22, so flat red is 0.835. A slope of
// 35 is midway from 28 to 42, which brings red halfway to 0.64, about 0.74.
Vec4 TerrainPalette::groundColour(float height, float slopeDegrees, float noise) const {
    const float bandJitter = HeightJitterFraction * (highHeight - lowHeight) * noise;
    const float heightT = smoothstep(lowHeight, highHeight, height + bandJitter);
    const Vec4 flat = groundLow + (groundHigh - groundLow) * heightT;
    const float steepT =
        smoothstep(steepStartDegrees, steepFullDegrees, slopeDegrees + SlopeJitterDegrees * noise);
    const Vec4 colour = flat + (groundSteep - flat) * steepT;
    const float brightness = 1.0f + BrightnessJitter * noise;
    // The clamp matters for bright ground: fresh snow at 0.99 times 1.06 would pass 1. Only the
    // colour is scaled, and alpha is set back to 1.
    return Vec4(glm::clamp(Vec3(colour) * brightness, Vec3(0.0f), Vec3(1.0f)), 1.0f);
}

TerrainPalette paletteFor(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return desertPalette();
    case Environment::GREEN:
        return greenPalette();
    case Environment::SNOW:
        return snowPalette();
    }
    // Reached only by a value outside the three cases, which gets the green palette.
    return greenPalette();
}

} // namespace rl
