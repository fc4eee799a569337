/*
 * Builds the helicopter, its rotors, the parachute and the bush from MeshBuilder's shapes. The
 * builder functions return a new Mesh each time they run; the public functions pass them to
 * cachedMesh, so the work is done on the first request for a key. The rotors are modelled about
 * their own hubs, so a caller can spin them about the origin and then place them on the body.
 */
#include "content/meshes/LevelPropMeshes.h"

#include <cmath>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"

namespace rl {
namespace {

const Vec4 Olive = rgb(0.28f, 0.32f, 0.22f);
const Vec4 DarkOlive = rgb(0.18f, 0.21f, 0.15f);
const Vec4 Glass = rgb(0.20f, 0.28f, 0.34f);
const Vec4 Metal = rgb(0.22f, 0.22f, 0.24f);

Mesh helicopter() {
    MeshBuilder b;
    b.setColourJitter(0.05f, 71);
    b.box({2.2f, 2.0f, 5.0f}, Olive);                                               // cabin
    // A tapered box stands on its base, so y = 1 puts the deck right on the roof of the cabin,
    // which is 2 m tall and centred on the origin.
    b.taperedBox({2.2f, 2.0f}, {1.4f, 1.0f}, 0.8f, Olive, place({0, 1.0f, -0.4f})); // engine deck
    b.wedge({2.0f, 1.4f, 1.6f}, Glass, place({0, 0.1f, 3.1f}, {0, 180, 0}));        // nose glazing
    b.beam({0, 0.5f, -2.4f}, {0, 0.9f, -8.0f}, 0.9f, 0.35f, Olive, 6);              // tail boom
    b.box({0.15f, 1.4f, 0.9f}, DarkOlive, place({0, 1.4f, -7.8f}));                 // fin
    b.box({2.2f, 0.1f, 0.7f}, DarkOlive, place({0, 0.9f, -7.2f}));                  // tail plane
    for (float side : {-1.0f, 1.0f}) {
        b.beam({side * 1.3f, -1.5f, 2.0f}, {side * 1.3f, -1.5f, -2.2f}, 0.12f, 0.12f, Metal, 4);
        // The struts start inside the cabin (x = 0.9 against its 1.1 side) and end on the skid's
        // axis, so no gap shows at either end.
        for (float z : {1.2f, -1.4f})
            b.beam({side * 0.9f, -0.9f, z}, {side * 1.3f, -1.5f, z}, 0.08f, 0.08f, Metal, 4);
        b.box({0.05f, 0.9f, 1.6f}, DarkOlive, place({side * 1.11f, 0.1f, -0.6f})); // doors
    }
    // The mast runs from y = 1.2 to 1.7, and 1.7 is HelicopterRotorHeight; change the two together
    // or the rotor leaves its mast.
    b.prism(8, 0.2f, 0.15f, 0.5f, Metal, place({0, 1.2f, 0})); // mast
    return std::move(b).build();
}

Mesh rotor(float radius, float chord) {
    MeshBuilder b;
    // The hub is 0.15 tall and starts at -0.075, which centres it on the origin the blades turn
    // about.
    b.prism(8, 0.25f, 0.2f, 0.15f, Metal, place({0, -0.075f, 0}));
    // Each box spans the full diameter, so two crossed boxes make four blades.
    for (float yaw : {0.0f, 90.0f})
        b.box({radius * 2.0f, 0.05f, chord}, DarkOlive, place({0, 0, 0}, {0, yaw, 0}));
    return std::move(b).build();
}

Mesh parachute() {
    MeshBuilder b;
    const Vec4 canopy = rgb(0.55f, 0.58f, 0.40f), stripe = rgb(0.85f, 0.82f, 0.70f);
    b.prism(12, 3.0f, 1.2f, 0.9f, canopy, place({0, 4.6f, 0}));
    // The cap is a cone, a little wider (1.25) than the canopy's top (1.2), so it covers the rim.
    b.prism(12, 1.25f, 0.0f, 0.25f, stripe, place({0, 5.5f, 0}));
    for (int k = 0; k < 8; ++k) {
        // Eight lines, 45 degrees apart, run from one point at y = 1.5 to just inside the canopy's
        // 3 m lower rim.
        const float a = static_cast<float>(k) * 6.2831853f / 8.0f;
        b.beam({0, 1.5f, 0}, {2.9f * std::cos(a), 4.6f, 2.9f * std::sin(a)}, 0.02f, 0.02f,
               rgb(0.2f, 0.2f, 0.2f), 3);
    }
    return std::move(b).build();
}

Vec4 leafColour(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return rgb(0.50f, 0.52f, 0.30f); // dry scrub
    case Environment::SNOW:
        return rgb(0.22f, 0.34f, 0.26f);
    case Environment::GREEN:
        break;
    }
    return rgb(0.24f, 0.45f, 0.20f);
}

Mesh bush(Environment biome) {
    MeshBuilder b;
    b.setColourJitter(0.12f, 17);
    const Vec4 leaves = leafColour(biome);
    // Flattened to a half-height of 0.64 about y = 0.6, the main ball dips 0.04 below the ground,
    // so the bush doesn't hover.
    b.sphere(0.8f, 1, leaves, place({0, 0.6f, 0}, {0, 0, 0}, {1.3f, 0.8f, 1.1f}));
    b.sphere(0.55f, 1, shade(leaves, 0.85f), place({0.7f, 0.45f, 0.3f}));
    b.sphere(0.5f, 1, shade(leaves, 1.1f), place({-0.6f, 0.4f, -0.4f}));
    if (biome == Environment::SNOW)
        b.sphere(0.6f, 1, rgb(0.95f, 0.96f, 0.98f),
                 place({0, 0.95f, 0}, {0, 0, 0}, {1.1f, 0.35f, 1}));
    return std::move(b).build();
}

} // namespace

MeshPtr helicopterMesh() {
    return cachedMesh("Helicopter", helicopter);
}

MeshPtr mainRotorMesh() {
    return cachedMesh("Helicopter/MainRotor", [] { return rotor(5.0f, 0.35f); });
}

MeshPtr tailRotorMesh() {
    return cachedMesh("Helicopter/TailRotor", [] {
        MeshBuilder b;
        // The rotor is built to turn about y; rolling it 90 degrees about z lays that axis along
        // x.
        b.append(rotor(0.8f, 0.12f), place(Vec3(0.0f), {0, 0, 90}));
        return std::move(b).build();
    });
}

MeshPtr parachuteMesh() {
    return cachedMesh("Parachute", parachute);
}

MeshPtr bushMesh(Environment biome) {
    // The biome has to be part of the key, or the first bush built would be returned for every
    // biome.
    return cachedMesh("Bush/" + std::string(terrainSceneName(biome)),
                      [biome] { return bush(biome); });
}

} // namespace rl
