/*
 * Models the mission's props, from the bomb to the briefcase, out of simple primitives. Each model
 * function fills a local MeshBuilder and returns the finished mesh; a public accessor hands that
 * function to the mesh cache under a key of its own. The models take no parameters, so the key
 * alone identifies a mesh, and two props must not share one.
 */
#include "content/meshes/ItemMeshes.h"

#include <initializer_list>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"

namespace rl {

namespace {

const Vec4 Black = rgb(0.08f, 0.08f, 0.09f);
const Vec4 Gold = rgb(0.85f, 0.68f, 0.25f);

// A wire as a few straight pieces through the given points.
void wire(MeshBuilder& b, std::initializer_list<Vec3> points, const Vec4& colour) {
    // The first point only sets the start, so three points give two pieces and fewer than two draw
    // nothing.
    const Vec3* previous = nullptr;
    for (const Vec3& p : points) {
        if (previous) b.beam(*previous, p, 0.006f, 0.006f, colour, 4);
        previous = &p;
    }
}

Mesh bomb() {
    MeshBuilder b;
    const Vec4 putty = rgb(0.85f, 0.80f, 0.65f), tape = rgb(0.25f, 0.25f, 0.27f);
    for (float x : {-0.065f, 0.0f, 0.065f})
        b.box({0.06f, 0.05f, 0.26f}, putty, place({x, 0.025f, 0.0f}));
    // The three bars span 0.19 across and 0.05 up; the tape is 0.205 by 0.055, so it shows around
    // them.
    for (float z : {-0.08f, 0.08f})
        b.box({0.205f, 0.055f, 0.03f}, tape, place({0.0f, 0.0275f, z}));
    b.box({0.12f, 0.03f, 0.09f}, Black, place({0.0f, 0.065f, 0.02f}));
    // The case's top is at y = 0.08; screen and keys are 0.005 thick and centred at 0.0825, so
    // they rest on it.
    b.box({0.08f, 0.005f, 0.035f}, rgb(0.25f, 0.95f, 0.35f), place({0.0f, 0.0825f, 0.035f}));
    for (int i = 0; i < 3; ++i) // keypad
        b.box({0.015f, 0.005f, 0.012f}, rgb(0.6f, 0.6f, 0.6f),
              place({-0.025f + 0.025f * static_cast<float>(i), 0.0825f, -0.005f}));
    // Wires start inside the case and end at y = 0.052, just above the putty's top at 0.05.
    wire(b, {{-0.05f, 0.07f, -0.02f}, {-0.07f, 0.075f, -0.06f}, {-0.065f, 0.052f, -0.10f}},
         rgb(0.85f, 0.10f, 0.08f));
    wire(b, {{0.05f, 0.07f, -0.02f}, {0.07f, 0.075f, -0.06f}, {0.065f, 0.052f, -0.11f}},
         rgb(0.10f, 0.25f, 0.85f));
    wire(b, {{0.0f, 0.07f, -0.025f}, {0.01f, 0.08f, -0.07f}, {0.0f, 0.052f, -0.12f}},
         rgb(0.90f, 0.80f, 0.10f));
    b.beam({0.05f, 0.08f, 0.05f}, {0.05f, 0.16f, 0.06f}, 0.006f, 0.004f, Black, 4); // antenna
    return std::move(b).build();
}

Mesh bombPointMarker() {
    MeshBuilder b;
    const Vec4 paint = rgb(0.92f, 0.30f, 0.10f);
    // The outer edge lies exactly at BombPointRadius, so the painted ring follows that constant.
    b.ring(24, BombPointRadius - 0.2f, BombPointRadius, 0.03f, paint);
    // Middle of the 0.2 wide painted band.
    const Vec3 pole(BombPointRadius - 0.1f, 0.0f, 0.0f);
    b.beam(pole, pole + Vec3(0.0f, 2.0f, 0.0f), 0.04f, 0.03f, rgb(0.75f, 0.75f, 0.75f), 6);
    b.wedge({0.02f, 0.35f, 0.6f}, paint, place(pole + Vec3(0.0f, 1.78f, 0.3f)));
    return std::move(b).build();
}

Mesh friendMarker() {
    MeshBuilder b;
    const Vec4 green = rgb(0.25f, 0.95f, 0.35f);
    // Turned over, the long cone points down and shares its base with the short one above, forming
    // a diamond from y = -0.26 to 0.12 around the origin.
    b.cone(4, 0.16f, 0.26f, green, place({0.0f, 0.0f, 0.0f}, {180.0f, 0.0f, 0.0f}));
    b.cone(4, 0.16f, 0.12f, shade(green, 1.15f));
    return std::move(b).build();
}

Mesh healthKit() {
    MeshBuilder b;
    const Vec4 white = rgb(0.92f, 0.92f, 0.90f), red = rgb(0.85f, 0.10f, 0.10f);
    b.box({0.40f, 0.25f, 0.15f}, white, place({0.0f, 0.125f, 0.0f}));
    // The case's front is at z = 0.075; the cross spans 0.073 to 0.083, so it shows on the
    // surface.
    b.box({0.07f, 0.18f, 0.01f}, red, place({0.0f, 0.125f, 0.078f}));
    b.box({0.18f, 0.07f, 0.01f}, red, place({0.0f, 0.125f, 0.078f}));
    b.box({0.07f, 0.01f, 0.12f}, red, place({0.0f, 0.252f, 0.0f}));
    b.box({0.12f, 0.01f, 0.07f}, red, place({0.0f, 0.252f, 0.0f}));
    for (float x : {-0.06f, 0.06f})
        b.box({0.015f, 0.04f, 0.02f}, Black, place({x, 0.27f, 0.0f}));
    // The grip is 0.135 wide, the 0.12 between the posts' centres plus one post width, so it ends
    // flush with them.
    b.box({0.135f, 0.015f, 0.02f}, Black, place({0.0f, 0.2975f, 0.0f}));
    return std::move(b).build();
}

Mesh moneyPack() {
    MeshBuilder b;
    b.setColourJitter(0.06f, 5);
    const Vec4 notes = rgb(0.45f, 0.65f, 0.40f), band = rgb(0.95f, 0.92f, 0.80f);
    for (int layer = 0; layer < 2; ++layer)
        for (float x : {-0.085f, 0.085f})
            for (float z : {-0.04f, 0.04f}) {
                // Layers are centred at y = 0.02 and 0.06, giving eight bundles in all.
                const float y = 0.02f + 0.04f * static_cast<float>(layer);
                b.box({0.16f, 0.038f, 0.075f}, notes, place({x, y, z}));
                // The band is 0.002 larger than the notes in height and depth, so their faces do
                // not coincide and flicker.
                b.box({0.03f, 0.04f, 0.077f}, band, place({x, y, z}));
            }
    return std::move(b).build();
}

Mesh briefcase() {
    MeshBuilder b;
    const Vec4 leather = rgb(0.30f, 0.18f, 0.10f);
    b.box({0.45f, 0.33f, 0.10f}, leather, place({0.0f, 0.165f, 0.0f}));
    b.box({0.455f, 0.01f, 0.105f}, shade(leather, 0.7f), place({0.0f, 0.28f, 0.0f}));
    for (float x : {-0.14f, 0.14f})
        b.box({0.03f, 0.025f, 0.01f}, Gold, place({x, 0.29f, 0.053f}));
    // Posts stand on the case's top at y = 0.33 and reach 0.365, where the grip begins.
    for (float x : {-0.06f, 0.06f})
        b.box({0.015f, 0.035f, 0.02f}, Black, place({x, 0.3475f, 0.0f}));
    b.box({0.135f, 0.018f, 0.025f}, Black, place({0.0f, 0.374f, 0.0f}));
    return std::move(b).build();
}

} // namespace

MeshPtr bombMesh() {
    return cachedMesh("Item/Bomb", bomb);
}
MeshPtr bombPointMarkerMesh() {
    return cachedMesh("Item/BombPoint", bombPointMarker);
}
MeshPtr friendMarkerMesh() {
    return cachedMesh("Item/FriendMarker", friendMarker);
}
MeshPtr healthKitMesh() {
    return cachedMesh("Item/HealthKit", healthKit);
}
MeshPtr moneyPackMesh() {
    return cachedMesh("Item/MoneyPack", moneyPack);
}
MeshPtr briefcaseMesh() {
    return cachedMesh("Item/Briefcase", briefcase);
}

} // namespace rl
