/*
 * Models the first-person weapons from simple solids and serves them with or without the arms that
 * hold them. A table ties each ViewModelKind to its info and its model function; viewModelMesh()
 * runs that function through the mesh cache, and viewModelWeaponMesh() filters the finished mesh
 * by colour to drop hands and forearms. The muzzle and ejection points in the table are mostly
 * typed in by hand from the model's dimensions, so a reshaped weapon needs its table row updated
 * as well.
 */
#include "content/meshes/ViewModels.h"

#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"

namespace rl {

namespace {

// Glove and Sleeve also serve as markers: withoutArms() removes the faces that have exactly these
// colours. A weapon part painted with either would vanish from the bare weapon, and an arm painted
// otherwise would stay in it.
const Vec4 Glove = rgb(0.15f, 0.14f, 0.13f);
const Vec4 Sleeve = rgb(0.25f, 0.30f, 0.22f);
const Vec4 Steel = rgb(0.18f, 0.18f, 0.20f);
const Vec4 Polymer = rgb(0.12f, 0.12f, 0.13f);
const Vec4 Wood = rgb(0.45f, 0.28f, 0.15f);
const Vec4 Olive = rgb(0.20f, 0.22f, 0.18f);
const Vec4 Bright = rgb(0.75f, 0.76f, 0.78f);

// A gloved hand at `grip` and its sleeved forearm back to `elbow`.
void arm(MeshBuilder& b, const Vec3& grip, const Vec3& elbow) {
    b.box({0.075f, 0.08f, 0.10f}, Glove, place(grip));
    // The sleeve starts a tenth of the way to the elbow, so that its end is buried in the glove.
    // For a grip at (0, -0.01, -0.01) and an elbow at (0.07, -0.19, -0.36) it begins at z =
    // -0.045, while the glove reaches back to -0.06.
    b.beam(grip + (elbow - grip) * 0.1f, elbow, 0.07f, 0.085f, Sleeve, 6);
}

void barrel(MeshBuilder& b, float y, float fromZ, float toZ, float width, const Vec4& colour,
            float endWidth = -1.0f) {
    // A negative endWidth stands for "same as width" and gives a straight tube; scope() and the
    // rifles pass a real one for a taper.
    b.beam({0.0f, y, fromZ}, {0.0f, y, toZ}, width, endWidth < 0.0f ? width : endWidth, colour, 8);
}

// A raked pistol grip under the right hand.
void pistolGrip(MeshBuilder& b, const Vec4& colour, float rake = 15.0f) {
    b.box({0.03f, 0.10f, 0.045f}, colour, place({0.0f, -0.005f, -0.01f}, {rake, 0.0f, 0.0f}));
}

void knife(MeshBuilder& b) {
    b.box({0.03f, 0.03f, 0.11f}, Polymer);
    b.box({0.06f, 0.015f, 0.012f}, Steel, place({0.0f, 0.0f, 0.061f}));
    // The blade is modelled upright and turned 90 degrees about x to point along +z. It starts at
    // 0.067, the front of the guard, and its tip at 0.067 + 0.20 = 0.267 is the muzzle point in
    // the table.
    b.taperedBox({0.006f, 0.035f}, {0.002f, 0.006f}, 0.20f, Bright,
                 place({0.0f, 0.008f, 0.067f}, {90.0f, 0.0f, 0.0f}));
    arm(b, {0.0f, 0.0f, 0.0f}, {0.06f, -0.16f, -0.36f});
}

void pistol(MeshBuilder& b) {
    b.box({0.03f, 0.035f, 0.19f}, Steel, place({0.0f, 0.07f, 0.05f}));
    b.box({0.028f, 0.025f, 0.13f}, Polymer, place({0.0f, 0.04f, 0.045f}));
    b.box({0.01f, 0.01f, 0.04f}, Polymer, place({0.0f, 0.015f, 0.04f}));
    barrel(b, 0.075f, 0.145f, 0.152f, 0.014f, Polymer);
    pistolGrip(b, Polymer);
    // The firearms and the crossbow repeat these right-arm coordinates, so the right hand stays
    // put when weapons are swapped; the left arm follows each weapon's fore-end.
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {-0.025f, -0.03f, 0.0f}, {-0.17f, -0.20f, -0.32f});
}

void smg(MeshBuilder& b) {
    b.box({0.045f, 0.07f, 0.30f}, Steel, place({0.0f, 0.07f, 0.06f}));
    barrel(b, 0.08f, 0.21f, 0.30f, 0.022f, Polymer);
    b.box({0.03f, 0.16f, 0.045f}, Polymer, place({0.0f, -0.04f, 0.11f}));
    b.box({0.01f, 0.025f, 0.02f}, Polymer, place({0.0f, 0.115f, 0.19f}));
    b.beam({0.0f, 0.08f, -0.09f}, {0.0f, 0.06f, -0.28f}, 0.03f, 0.03f, Polymer);
    b.box({0.035f, 0.09f, 0.02f}, Polymer, place({0.0f, 0.04f, -0.285f}));
    pistolGrip(b, Polymer);
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.02f, 0.17f}, {-0.16f, -0.20f, -0.10f});
}

void assaultRifle(MeshBuilder& b) {
    b.box({0.05f, 0.08f, 0.36f}, Steel, place({0.0f, 0.07f, 0.08f}));
    b.box({0.055f, 0.06f, 0.22f}, Olive, place({0.0f, 0.075f, 0.37f}));
    barrel(b, 0.085f, 0.48f, 0.64f, 0.02f, Steel);
    barrel(b, 0.085f, 0.64f, 0.67f, 0.026f, Polymer);
    b.box({0.01f, 0.05f, 0.015f}, Polymer, place({0.0f, 0.13f, 0.46f}));
    b.box({0.02f, 0.03f, 0.18f}, Polymer, place({0.0f, 0.125f, 0.06f}));
    // Two boxes tilted by 8 and then 20 degrees stand in for the curve of the magazine.
    b.box({0.035f, 0.10f, 0.07f}, Polymer, place({0.0f, -0.01f, 0.15f}, {8.0f, 0.0f, 0.0f}));
    b.box({0.035f, 0.10f, 0.07f}, Polymer, place({0.0f, -0.10f, 0.17f}, {20.0f, 0.0f, 0.0f}));
    b.box({0.045f, 0.10f, 0.26f}, Olive, place({0.0f, 0.05f, -0.23f}));
    pistolGrip(b, Polymer, 18.0f);
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.03f, 0.36f}, {-0.18f, -0.20f, -0.05f});
}

void shotgun(MeshBuilder& b) {
    b.box({0.05f, 0.075f, 0.25f}, Steel, place({0.0f, 0.07f, 0.04f}));
    barrel(b, 0.09f, 0.165f, 0.72f, 0.028f, Steel);
    barrel(b, 0.055f, 0.165f, 0.62f, 0.024f, Steel);
    b.box({0.05f, 0.05f, 0.18f}, Wood, place({0.0f, 0.055f, 0.40f}));
    b.box({0.045f, 0.11f, 0.28f}, Wood, place({0.0f, 0.03f, -0.22f}, {8.0f, 0.0f, 0.0f}));
    b.box({0.035f, 0.08f, 0.06f}, Wood, place({0.0f, 0.0f, -0.03f}, {25.0f, 0.0f, 0.0f}));
    // The bead sits on the barrel: its underside at 0.107 - 0.003 = 0.104 equals the barrel's top,
    // 0.09 + 0.014.
    b.box({0.006f, 0.006f, 0.006f}, Bright, place({0.0f, 0.107f, 0.71f}));
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.03f, 0.40f}, {-0.18f, -0.20f, 0.0f});
}

// A telescopic sight: tube, objective bell at the front, eyepiece at the back.
void scope(MeshBuilder& b, float y, float backZ, float frontZ, float tube) {
    barrel(b, y, backZ, frontZ, tube, Polymer);
    barrel(b, y, frontZ, frontZ + 0.08f, tube, Polymer, tube * 1.45f);
    barrel(b, y, backZ - 0.06f, backZ, tube * 1.3f, Polymer, tube);
    b.box({0.05f, 0.03f, 0.03f}, Polymer, place({0.0f, y + 0.02f, 0.5f * (backZ + frontZ)}));
    // The mounts fill the space between a fixed height of 0.1 and the tube's axis. With y = 0.165
    // they are 0.065 tall around 0.1325, so they run from 0.1 to 0.165. A scope must therefore sit
    // above y = 0.1, or the height turns zero or negative.
    for (float z : {backZ + 0.05f, frontZ - 0.05f})
        b.box({0.015f, y - 0.1f, 0.02f}, Polymer, place({0.0f, 0.5f * (y + 0.1f), z}));
}

void boltHandle(MeshBuilder& b, float y) {
    b.beam({0.025f, y, 0.02f}, {0.07f, y - 0.02f, 0.0f}, 0.012f, 0.012f, Steel);
    b.sphere(0.012f, 0, Steel, place({0.07f, y - 0.02f, 0.0f}));
}

void sniperRifle(MeshBuilder& b) {
    b.box({0.05f, 0.08f, 0.40f}, Olive, place({0.0f, 0.07f, 0.10f}));
    barrel(b, 0.085f, 0.30f, 0.93f, 0.026f, Steel, 0.02f);
    barrel(b, 0.085f, 0.93f, 0.98f, 0.03f, Polymer);
    scope(b, 0.165f, 0.0f, 0.30f, 0.035f);
    b.box({0.05f, 0.12f, 0.32f}, Olive, place({0.0f, 0.04f, -0.26f}));
    b.box({0.04f, 0.03f, 0.14f}, Olive, place({0.0f, 0.115f, -0.22f}));
    b.box({0.035f, 0.06f, 0.08f}, Polymer, place({0.0f, 0.0f, 0.14f}));
    boltHandle(b, 0.09f);
    pistolGrip(b, Olive, 20.0f);
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.02f, 0.40f}, {-0.18f, -0.20f, 0.02f});
}

void huntingRifle(MeshBuilder& b) {
    b.box({0.045f, 0.07f, 0.62f}, Wood, place({0.0f, 0.05f, 0.10f}));
    b.box({0.045f, 0.12f, 0.22f}, Wood, place({0.0f, 0.03f, -0.30f}));
    b.box({0.035f, 0.04f, 0.18f}, Steel, place({0.0f, 0.10f, 0.08f}));
    barrel(b, 0.10f, 0.17f, 0.85f, 0.022f, Steel, 0.018f);
    scope(b, 0.16f, 0.0f, 0.22f, 0.03f);
    boltHandle(b, 0.105f);
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.03f, 0.34f}, {-0.18f, -0.20f, -0.02f});
}

// The bow is held canted, smaller and further out than a rifle so its limbs leave the view
// clear; BowHold places it, and its arrow tip, in the model.
const Mat4 BowHold =
    place({-0.04f, 0.02f, 0.12f}, {0.0f, 0.0f, 12.0f}) * glm::scale(Mat4(1.0f), Vec3(0.7f));
// Given in the bow's own space, before BowHold. Both the arrowhead and the muzzle in the table use
// it, so they move together.
const Vec3 BowArrowTip{0.015f, 0.0f, 0.57f};

// Takes a point from the bow's own space to model space: scaled first, then canted, then moved.
// The arrow tip's z becomes 0.57 * 0.7 + 0.12 = 0.519.
Vec3 heldBowPoint(const Vec3& p) {
    return Vec3(BowHold * Vec4(p, 1.0f));
}

void bow(MeshBuilder& b) {
    const Vec4 riser = rgb(0.30f, 0.18f, 0.10f);
    // The bow goes into a builder of its own so that BowHold can be applied to it as a whole. The
    // arms are added to b afterwards, which keeps the hands at full size.
    MeshBuilder held;
    held.box({0.03f, 0.18f, 0.045f}, riser);
    for (float s : {1.0f, -1.0f}) {
        held.beam({0.0f, s * 0.09f, 0.0f}, {0.0f, s * 0.26f, -0.04f}, 0.03f, 0.025f, Wood);
        held.beam({0.0f, s * 0.26f, -0.04f}, {0.0f, s * 0.40f, -0.12f}, 0.025f, 0.015f, Wood);
    }
    // The string joins the two limb tips at z = -0.12, the same depth at which the arrow begins.
    held.beam({0.0f, 0.40f, -0.12f}, {0.0f, -0.40f, -0.12f}, 0.004f, 0.004f, Bright);
    held.beam({0.015f, 0.0f, -0.12f}, {0.015f, 0.0f, 0.52f}, 0.008f, 0.008f, Wood);
    held.beam({0.015f, 0.0f, 0.52f}, BowArrowTip, 0.016f, 0.001f, Steel);
    // The right-hand transform acts first: each vane is pushed 0.012 off the shaft and then turned
    // about it, which spreads the three evenly at 120 degrees.
    for (float a : {0.0f, 120.0f, 240.0f})
        held.box({0.002f, 0.02f, 0.06f}, rgb(0.85f, 0.20f, 0.15f),
                 place({0.015f, 0.0f, -0.08f}, {0.0f, 0.0f, a}) * place({0.0f, 0.012f, 0.0f}));
    b.append(held.mesh(), BowHold);
    arm(b, heldBowPoint({0.0f, 0.0f, 0.0f}), {-0.12f, -0.18f, -0.38f});
    // The drawing hand closes on the tail of the arrow, where it meets the string. The grip goes
    // through heldBowPoint() to follow the bow, while the elbow is already in model space.
    arm(b, heldBowPoint({0.015f, 0.0f, -0.12f}), {0.14f, -0.12f, -0.45f});
}

void crossbow(MeshBuilder& b) {
    b.box({0.045f, 0.06f, 0.55f}, Wood, place({0.0f, 0.07f, 0.02f}));
    b.box({0.05f, 0.11f, 0.14f}, Wood, place({0.0f, 0.04f, -0.30f}));
    for (float s : {1.0f, -1.0f}) {
        b.beam({0.0f, 0.09f, 0.28f}, {s * 0.28f, 0.09f, 0.20f}, 0.03f, 0.02f, Polymer);
        // Each half of the string runs from a limb tip back to z = 0.04, where the bolt starts, so
        // the crossbow is shown drawn.
        b.beam({s * 0.28f, 0.09f, 0.20f}, {0.0f, 0.10f, 0.04f}, 0.004f, 0.004f, Bright);
        b.beam({s * 0.04f, 0.07f, 0.30f}, {s * 0.04f, 0.02f, 0.35f}, 0.01f, 0.01f, Steel);
    }
    b.beam({-0.04f, 0.02f, 0.35f}, {0.04f, 0.02f, 0.35f}, 0.01f, 0.01f, Steel);
    b.beam({0.0f, 0.105f, 0.04f}, {0.0f, 0.105f, 0.33f}, 0.01f, 0.01f, Steel);
    b.beam({0.0f, 0.105f, 0.33f}, {0.0f, 0.105f, 0.36f}, 0.014f, 0.001f, Bright);
    pistolGrip(b, Wood);
    arm(b, {0.0f, -0.01f, -0.01f}, {0.07f, -0.19f, -0.36f});
    arm(b, {0.0f, 0.03f, 0.22f}, {-0.18f, -0.20f, -0.08f});
}

void grenade(MeshBuilder& b) {
    b.sphere(0.035f, 1, Olive, place({0.0f, 0.02f, 0.02f}));
    b.box({0.02f, 0.02f, 0.02f}, Steel, place({0.0f, 0.06f, 0.02f}));
    b.box({0.012f, 0.06f, 0.01f}, Steel, place({0.0f, 0.04f, -0.02f}, {-15.0f, 0.0f, 0.0f}));
    b.ring(8, 0.008f, 0.012f, 0.003f, Bright, place({0.03f, 0.06f, 0.02f}, {0.0f, 0.0f, 90.0f}));
    // The hand is flatter than the one arm() makes, so it is built here, but it has to keep the
    // Glove and Sleeve colours for withoutArms() to find it.
    b.box({0.075f, 0.05f, 0.09f}, Glove, place({0.0f, -0.01f, 0.0f}));
    b.beam({0.0f, -0.02f, -0.04f}, {0.07f, -0.19f, -0.36f}, 0.07f, 0.085f, Sleeve, 6);
}

// The rows of the table below must keep the order of ViewModelKind. Its bow row calls
// heldBowPoint() during start-up, so BowHold and BowArrowTip have to stay defined above the table:
// globals in one source file are initialised from top to bottom.
struct Entry {
    ViewModelInfo info;
    void (*model)(MeshBuilder&);
};

// Indexed by ViewModelKind.
const Entry Entries[] = {
    {{"Knife", {0.0f, 0.008f, 0.267f}, {}, false}, knife},
    {{"Pistol", {0.0f, 0.075f, 0.152f}, {0.016f, 0.085f, 0.07f}, true}, pistol},
    {{"SMG", {0.0f, 0.08f, 0.30f}, {0.024f, 0.085f, 0.08f}, true}, smg},
    {{"AssaultRifle", {0.0f, 0.085f, 0.67f}, {0.026f, 0.09f, 0.10f}, true}, assaultRifle},
    {{"Shotgun", {0.0f, 0.09f, 0.72f}, {0.026f, 0.08f, 0.06f}, true}, shotgun},
    {{"SniperRifle", {0.0f, 0.085f, 0.98f}, {0.026f, 0.09f, 0.12f}, true}, sniperRifle},
    {{"HuntingRifle", {0.0f, 0.10f, 0.85f}, {0.018f, 0.11f, 0.10f}, true}, huntingRifle},
    {{"Bow", heldBowPoint(BowArrowTip), {}, false}, bow},
    {{"Crossbow", {0.0f, 0.105f, 0.36f}, {}, false}, crossbow},
    {{"Grenade", {0.0f, 0.03f, 0.05f}, {}, false}, grenade},
};

// The mesh without the faces of the hands and forearms.
Mesh withoutArms(const Mesh& mesh) {
    Mesh out;
    out.name = mesh.name;
    // Written as i + 2 < size because size - 2 would wrap round on an empty mesh, the size being
    // unsigned. The first corner's colour decides for the whole triangle, which relies on faces
    // having a single colour.
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const Vec4& colour = mesh.colours[mesh.indices[i]];
        if (colour == Glove || colour == Sleeve) continue;
        for (size_t k = i; k < i + 3; ++k) {
            const uint32_t v = mesh.indices[k];
            // The index is taken before the vertex is pushed, so it names the vertex about to be
            // added. Shared corners are copied for each triangle, and the result is indexed simply
            // 0, 1, 2 and so on.
            out.indices.push_back(static_cast<uint32_t>(out.positions.size()));
            out.positions.push_back(mesh.positions[v]);
            out.normals.push_back(mesh.normals[v]);
            out.colours.push_back(mesh.colours[v]);
        }
    }
    return out;
}

// The cast is not range-checked, so kind must be one of the declared enumerators: Knife is row 0
// and Grenade row 9.
const Entry& entry(ViewModelKind kind) {
    return Entries[static_cast<int>(kind)];
}

} // namespace

const ViewModelInfo& viewModelInfo(ViewModelKind kind) {
    return entry(kind).info;
}

MeshPtr viewModelMesh(ViewModelKind kind) {
    const Entry& e = entry(kind);
    return cachedMesh("ViewModel/" + std::string(e.info.name), [&] {
        MeshBuilder b;
        e.model(b);
        return std::move(b).build();
    });
}

// Derived from the held mesh, so an edit to a model function reaches both versions. The separate
// key prefix matters: under a shared key, whichever version was built first would be returned for
// both.
MeshPtr viewModelWeaponMesh(ViewModelKind kind) {
    const MeshPtr held = viewModelMesh(kind); // outside: the cache builds one mesh at a time
    return cachedMesh("ViewModelWeapon/" + std::string(entry(kind).info.name),
                      [&] { return withoutArms(*held); });
}

} // namespace rl
