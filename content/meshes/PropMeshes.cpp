/*
 * Models the terrain's props from MeshBuilder shapes, with a look chosen by biome. Sizes come
 * largely from propInfo()'s colliders, so what is seen matches what is bumped into; changing a
 * collider reshapes its prop. A request goes through propMesh(), which settles the variant and the
 * cache key, then through buildProp(), which picks the builder for the kind. Random detail comes
 * from fixed seeds or hashes, so a prop looks the same each time it is built.
 */
#include "content/meshes/PropMeshes.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <string>

#include "content/meshes/MeshBuilder.h"
#include "content/meshes/MeshCache.h"
#include "content/terrain/Pcg32.h"

namespace rl {

namespace {

// Variants are numbered 0 to 3, and each is a mesh of its own in the cache for each biome.
constexpr int RockVariants = 4;
const Vec4 SnowWhite = rgb(0.93f, 0.95f, 0.98f);
const Vec4 Bark = rgb(0.40f, 0.27f, 0.17f);
const Vec4 DarkWindow = rgb(0.12f, 0.14f, 0.17f);
const Vec4 DoorWood = rgb(0.38f, 0.24f, 0.14f);

// Scrambles the bits so that neighbouring inputs, such as variants 0 and 1 or adjacent cells, give
// unrelated results. Each step can be undone, so different inputs never give the same output.
uint64_t mix(uint64_t x) {
    x ^= x >> 33;
    x *= 0xff51afd7ed558ccdULL;
    x ^= x >> 33;
    x *= 0xc4ceb9fe1a85ec53ULL;
    return x ^ (x >> 33);
}

Vec3 boxHalf(PropKind kind) {
    return propInfo(kind).collider.halfExtents;
}

// Rocks ---------------------------------------------------------------------------------------

Vec4 rockColour(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return rgb(0.62f, 0.42f, 0.30f);
    case Environment::SNOW:
        return rgb(0.52f, 0.54f, 0.60f);
    // GREEN is handled after the switch, so a value outside the enum still gets a colour.
    case Environment::GREEN:
        break;
    }
    return rgb(0.50f, 0.50f, 0.47f);
}

// A lumpy icosphere with a flat base, stretched to fill the rock's collider exactly. Lumps
// depend only on the vertex, so shared corners stay shared and the rock stays closed.
Mesh rock(Environment biome, int variant) {
    // The biome is left out of the seed: variant 2 has the same shape everywhere and differs only
    // in colour.
    const uint64_t seed = mix(static_cast<uint64_t>(variant) + 0x5eed);
    auto lump = [&](const Vec3& p) {
        // unitIcosphere() repeats a corner for each triangle that uses it. Rounding to thousandths
        // gives those copies one key, and so one lump, even if they differ in the last bits.
        const Vec3 q = glm::round(p * 1000.0f);
        // The step through int64_t matters for negative coordinates, because converting a negative
        // float straight to an unsigned type is undefined.
        auto bits = [](float v) { return static_cast<uint64_t>(static_cast<int64_t>(v)); };
        const uint64_t key = mix(seed ^ mix(bits(q.x) * 73856093ULL ^ bits(q.y) * 19349663ULL ^
                                            bits(q.z) * 83492791ULL));
        Pcg32 random(key);
        // Moves the corner along its own direction, between 0.75 and 1.12 of the unit radius.
        Vec3 out = p * random.range(0.75f, 1.12f);
        // Everything lower is raised to one level, which makes the flat base. The sphere's lowest
        // corner reaches at least -0.75, so some corner is always cut.
        out.y = std::max(out.y, -0.55f);
        return out;
    };
    std::vector<Vec3> points = unitIcosphere(1);
    for (Vec3& p : points)
        p = lump(p);
    // The bounds have to be taken after the lumps, since these decide how far each axis must
    // stretch.
    Vec3 lo = points.front(), hi = points.front();
    for (const Vec3& p : points)
        lo = glm::min(lo, p), hi = glm::max(hi, p);
    const Vec3 half = boxHalf(PropKind::Rock);
    const Vec3 targetLo(-half.x, 0.0f, -half.z), targetHi(half.x, 2.0f * half.y, half.z);
    // Maps each axis linearly from the lump's bounds to the collider's: the base at y = -0.55
    // lands on 0 and the highest point on 2 * half.y.
    for (Vec3& p : points)
        p = targetLo + (p - lo) / (hi - lo) * (targetHi - targetLo);

    MeshBuilder b;
    b.setColourJitter(0.08f, seed);
    const Vec4 stone = rockColour(biome);
    for (size_t i = 0; i + 2 < points.size(); i += 3) {
        const Vec3 n = glm::cross(points[i + 1] - points[i], points[i + 2] - points[i]);
        // The normal is taken from the stretched triangle, so snow follows the final slope: a y
        // above 0.6 means tilted less than about 53 degrees from level.
        const bool snowy = biome == Environment::SNOW && glm::normalize(n).y > 0.6f;
        b.triangle(points[i], points[i + 1], points[i + 2], snowy ? SnowWhite : stone);
    }
    return std::move(b).build();
}

// Trees and cacti ------------------------------------------------------------------------------

Vec4 leafColour(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return rgb(0.45f, 0.50f, 0.25f);
    case Environment::SNOW:
        return rgb(0.28f, 0.38f, 0.24f);
    case Environment::GREEN:
        break;
    }
    return rgb(0.25f, 0.48f, 0.18f);
}

Mesh broadleafTree(Environment biome) {
    const float height = propInfo(PropKind::BroadleafTree).collider.height;
    MeshBuilder b;
    b.setColourJitter(0.07f, 11);
    b.prism(6, 0.24f, 0.15f, 2.4f, Bark);
    // The branches start on the trunk's axis, so their open-looking ends are hidden inside it.
    b.beam({0.0f, 1.7f, 0.0f}, {0.55f, 2.5f, 0.2f}, 0.12f, 0.06f, Bark, 5);
    b.beam({0.0f, 1.9f, 0.0f}, {-0.5f, 2.6f, -0.25f}, 0.12f, 0.06f, Bark, 5);
    // Leaves, lifted so the crown's top is the capsule's top.
    MeshBuilder crown;
    crown.setColourJitter(0.1f, 12);
    const Vec4 leaves = leafColour(biome);
    crown.sphere(1.15f, 1, leaves, place({0.0f, 0.0f, 0.0f}));
    crown.sphere(0.85f, 1, leaves, place({0.75f, -0.35f, 0.25f}));
    crown.sphere(0.80f, 1, leaves, place({-0.70f, -0.25f, -0.35f}));
    crown.sphere(0.75f, 1, leaves, place({0.1f, -0.45f, -0.75f}));
    if (biome == Environment::SNOW) crown.sphere(0.7f, 1, SnowWhite, place({0.0f, 0.55f, 0.0f}));
    // The crown is built about its own origin and then measured, because its top varies. Without
    // snow it is 1.15, the big ball's radius; with snow it is 0.55 + 0.7 = 1.25, so the leaves sit
    // 0.1 lower and the total height stays the same.
    b.append(crown.mesh(), place({0.0f, height - crown.mesh().boundsMax().y, 0.0f}));
    return std::move(b).build();
}

Mesh pine(Environment biome) {
    const float height = propInfo(PropKind::Pine).collider.height;
    struct Tier {
        float base, radius, tall;
    };
    // The tiers overlap, so no trunk shows between them: the first spans 1.3 to 3.0 and the second
    // starts at 2.3. The last is measured down from `height` and its tip lands exactly there.
    const Tier tiers[] = {
        {1.3f, 1.4f, 1.7f}, {2.3f, 1.1f, 1.5f}, {3.2f, 0.8f, 1.2f}, {height - 0.9f, 0.5f, 0.9f}};
    MeshBuilder b;
    b.setColourJitter(0.06f, 21);
    b.prism(6, 0.2f, 0.12f, 1.6f, Bark);
    const Vec4 needles = rgb(0.16f, 0.34f, 0.20f);
    for (const Tier& t : tiers) {
        b.cone(7, t.radius, t.tall, needles, place({0.0f, t.base, 0.0f}));
        if (biome != Environment::SNOW) continue;
        // White tips: a slightly wider cone over the top of each tier.
        const float start = 0.4f * t.tall;
        // At 0.4 of its height a cone has 0.6 of its radius left, so 0.64 just clears it: on the
        // first tier the snow starts at y = 1.98 with radius 0.896 over 0.84. The extra 0.02 lifts
        // the white tip above the green one.
        b.cone(7, 0.64f * t.radius, t.tall - start + 0.02f, SnowWhite,
               place({0.0f, t.base + start, 0.0f}));
    }
    return std::move(b).build();
}

Mesh cactus() {
    const float height = propInfo(PropKind::Cactus).collider.height;
    const Vec4 green = rgb(0.30f, 0.50f, 0.28f);
    const float dome = 0.25f;
    MeshBuilder b;
    b.setColourJitter(0.06f, 31);
    // The column stops one dome short, so the cone on top of it ends at the collider's height.
    b.prism(8, 0.25f, 0.25f, height - dome, green);
    b.cone(8, 0.25f, dome, green, place({0.0f, height - dome, 0.0f}));
    auto arm = [&](float side, float y, float reach, float rise) {
        const Vec3 elbow(side * reach, y, 0.0f);
        b.beam({0.0f, y, 0.0f}, elbow, 0.18f, 0.17f, green, 6);
        // The upright starts 0.09 below the elbow, half the level part's width, which fills the
        // outer corner of the bend.
        b.beam(elbow - Vec3(0.0f, 0.09f, 0.0f), elbow + Vec3(0.0f, rise, 0.0f), 0.17f, 0.15f, green,
               6);
        b.cone(6, 0.085f, 0.1f, green, place(elbow + Vec3(0.0f, rise, 0.0f)));
    };
    // This arm's elbow is at x = 0.5, y = 1.0; it rises to 1.6 and its tip ends at 1.7.
    arm(1.0f, 1.0f, 0.5f, 0.6f);
    arm(-1.0f, 1.4f, 0.42f, 0.45f);
    return std::move(b).build();
}

// Buildings -----------------------------------------------------------------------------------

// Openings on the front (+z) and back walls, laid just proud of the surface.
void doorAndWindows(MeshBuilder& b, const Vec3& half, float windowY, const Vec4& frame) {
    // The panel is centred on the wall's surface, so half of its 0.06 depth stands out. Lying
    // exactly flush, the two surfaces would flicker against each other.
    b.box({1.0f, 2.1f, 0.06f}, DoorWood, place({-1.5f, 1.05f, half.z}));
    b.box({1.2f, 0.12f, 0.08f}, frame, place({-1.5f, 2.16f, half.z}));
    for (float x : {1.6f, -1.6f})
        b.box({0.8f, 0.8f, 0.06f}, DarkWindow, place({x, windowY, -half.z}));
    b.box({0.8f, 0.8f, 0.06f}, DarkWindow, place({1.6f, windowY, half.z}));
    for (float side : {-1.0f, 1.0f})
        b.box({0.06f, 0.8f, 0.8f}, DarkWindow, place({side * half.x, windowY, 0.0f}));
}

// A gable roof from `eaves` to `ridge`, ridge along x: two wedges back to back.
void gableRoof(MeshBuilder& b, const Vec3& half, float eaves, float ridge, const Vec4& roof,
               const Vec4& gable) {
    const float tall = ridge - eaves;
    // A wedge is centred on its origin, so it goes halfway between eaves and ridge.
    const float y = eaves + 0.5f * tall;
    for (float side : {1.0f, -1.0f}) {
        // A wedge falls towards +z, which suits the front half as it is. For the back half a scale
        // of -1 in z mirrors it, so both tall sides meet at z = 0; MeshBuilder corrects the
        // winding.
        const Mat4 mirror = place({0.0f, y, side * 0.5f * half.z}, Vec3(0.0f), {1, 1, side});
        b.wedge({2.0f * half.x, tall, half.z}, roof, mirror);
        // Thin wedges, 0.02 thick and centred 0.01 beyond the end, cover the roof-coloured
        // triangles with the gable's colour.
        for (float end : {-1.0f, 1.0f})
            b.wedge(
                {0.02f, tall, half.z}, gable,
                place({end * (half.x + 0.01f), y, side * 0.5f * half.z}, Vec3(0.0f), {1, 1, side}));
    }
}

Mesh adobe() {
    const Vec3 h = boxHalf(PropKind::Building);
    // The parapet is taken out of the full height, so its upper edge, not the roof deck, meets the
    // collider's top.
    const float top = 2.0f * h.y, parapet = 0.6f, wall = top - parapet;
    const Vec4 clay = rgb(0.80f, 0.64f, 0.46f), clayDark = rgb(0.70f, 0.54f, 0.38f);
    MeshBuilder b;
    b.setColourJitter(0.05f, 41);
    b.box({2.0f * h.x, wall, 2.0f * h.z}, clay, place({0.0f, 0.5f * wall, 0.0f}));
    b.box({2.0f * h.x - 0.1f, 0.12f, 2.0f * h.z - 0.1f}, clayDark,
          place({0.0f, wall + 0.06f, 0.0f}));
    for (float side : {-1.0f, 1.0f}) {
        b.box({2.0f * h.x, parapet, 0.25f}, clay,
              place({0.0f, wall + 0.5f * parapet, side * (h.z - 0.125f)}));
        // The side parapets are shortened by 0.5, the thickness of the front and back ones
        // together, so the four meet at the corners without overlapping.
        b.box({0.25f, parapet, 2.0f * h.z - 0.5f}, clay,
              place({side * (h.x - 0.125f), wall + 0.5f * parapet, 0.0f}));
    }
    // Nine beams, from -3.2 to 3.2. The limit is a little beyond the last one because repeated
    // adding of 0.8 may drift past 3.2.
    for (float x = -3.2f; x <= 3.3f; x += 0.8f) // roof beams poking through the front
        b.beam({x, wall - 0.35f, h.z - 0.05f}, {x, wall - 0.35f, h.z + 0.08f}, 0.12f, 0.12f,
               DoorWood, 4);
    doorAndWindows(b, h, 2.6f, clayDark);
    return std::move(b).build();
}

Mesh farmhouse() {
    const Vec3 h = boxHalf(PropKind::Building);
    const float top = 2.0f * h.y, wall = 3.6f;
    const Vec4 plaster = rgb(0.86f, 0.83f, 0.75f), roof = rgb(0.62f, 0.20f, 0.16f);
    MeshBuilder b;
    b.setColourJitter(0.04f, 51);
    b.box({2.0f * h.x, wall, 2.0f * h.z}, plaster, place({0.0f, 0.5f * wall, 0.0f}));
    // The plinth is 0.02 wider than the wall on each side, which keeps their surfaces from
    // coinciding.
    b.box({2.0f * h.x + 0.04f, 0.4f, 2.0f * h.z + 0.04f}, rgb(0.45f, 0.44f, 0.42f),
          place({0.0f, 0.2f, 0.0f}));
    gableRoof(b, h, wall, top, roof, plaster);
    b.box({0.5f, 1.4f, 0.5f}, rgb(0.55f, 0.30f, 0.24f), place({2.4f, wall + 1.3f, -1.2f}));
    doorAndWindows(b, h, 2.3f, rgb(0.95f, 0.95f, 0.92f));
    return std::move(b).build();
}

Mesh cabin() {
    const Vec3 h = boxHalf(PropKind::Building);
    const float top = 2.0f * h.y, log = 0.3f, snow = 0.15f;
    const int rows = 11;
    // Eleven logs of 0.3 make a wall of 3.3; the wall height follows from the logs, so a row is
    // never cut.
    const float wall = log * rows;
    const Vec4 wood = rgb(0.42f, 0.28f, 0.17f), woodDark = rgb(0.30f, 0.20f, 0.12f);
    MeshBuilder b;
    b.setColourJitter(0.06f, 61);
    // The dark core reaches to the logs' centre lines and closes the gaps between them.
    b.box({2.0f * h.x - log, wall, 2.0f * h.z - log}, woodDark, place({0.0f, 0.5f * wall, 0.0f}));
    for (int i = 0; i < rows; ++i) {
        const float y = log * (static_cast<float>(i) + 0.5f);
        for (float side : {-1.0f, 1.0f}) {
            const float z = side * (h.z - 0.5f * log), x = side * (h.x - 0.5f * log);
            // Front and back logs run the full width, while the side logs stop one log short at
            // both ends, so the corners don't overlap.
            b.beam({-h.x, y, z}, {h.x, y, z}, log, log, wood, 6);
            b.beam({x, y, -h.z + log}, {x, y, h.z - log}, log, log, wood, 6);
        }
    }
    // The ridge is lowered by the snow's thickness, so that the white copy, raised by the same
    // amount, ends at the collider's top.
    gableRoof(b, h, wall, top - snow, woodDark, wood);
    MeshBuilder cover;
    gableRoof(cover, h, wall, top - snow, SnowWhite, SnowWhite);
    b.append(cover.mesh(), place({0.0f, snow, 0.0f}));
    b.box({0.6f, 1.2f, 0.6f}, rgb(0.45f, 0.45f, 0.47f), place({-2.4f, wall + 1.8f, 1.0f}));
    // The chimney ends at wall + 2.4, and this slab spans 2.4 to 2.5, so it rests on it with a
    // 0.02 overhang.
    b.box({0.64f, 0.1f, 0.64f}, SnowWhite, place({-2.4f, wall + 2.45f, 1.0f}));
    doorAndWindows(b, h, 2.0f, woodDark);
    return std::move(b).build();
}

Mesh building(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return adobe();
    case Environment::SNOW:
        return cabin();
    case Environment::GREEN:
        break;
    }
    return farmhouse();
}

// Walls, crates, fences -----------------------------------------------------------------------

Vec4 wallColour(Environment biome) {
    switch (biome) {
    case Environment::DESERT:
        return rgb(0.78f, 0.62f, 0.44f);
    case Environment::SNOW:
        return rgb(0.52f, 0.53f, 0.56f);
    case Environment::GREEN:
        break;
    }
    return rgb(0.55f, 0.55f, 0.52f);
}

// Courses of blocks of seeded lengths, staggered, on a mortar core; a cap (snow in the snow).
Mesh wall(Environment biome) {
    const Vec3 h = boxHalf(PropKind::Wall);
    const float cap = 0.08f, courses = 4.0f;
    // The cap comes off first and the rest is shared by the four courses, so the stack ends at the
    // collider's top.
    const float course = (2.0f * h.y - cap) / courses;
    const Vec4 stone = wallColour(biome);
    MeshBuilder b;
    b.setColourJitter(0.1f, 71 + static_cast<uint64_t>(biome));
    // The core is the mortar seen in the gaps. Its faces lie 0.03 inside the collider and the
    // blocks' at most 0.02, so the stones stand out.
    b.box({2.0f * h.x - 0.04f, 2.0f * h.y - cap, 2.0f * h.z - 0.06f}, shade(stone, 0.7f),
          place({0.0f, 0.5f * (2.0f * h.y - cap), 0.0f}));
    // Block lengths and depths come from this one sequence, so an added or removed draw changes
    // all the blocks after it.
    Pcg32 random(91 + static_cast<uint64_t>(biome));
    for (int row = 0; row < static_cast<int>(courses); ++row) {
        float x = -h.x;
        // Odd courses open with a 0.5 block and even ones with 0.7 to 1.2, so the first joints
        // never line up.
        float length = row % 2 ? 0.5f : random.range(0.7f, 1.2f);
        while (x < h.x - 0.01f) {
            // The last block is clipped at the wall's end, which also ends the loop.
            const float end = std::min(x + length, h.x);
            const float depth = 2.0f * h.z - random.range(0.0f, 0.04f);
            // Taking 0.02 off the length and the height leaves the joints between neighbours.
            b.box({end - x - 0.02f, course - 0.02f, depth}, stone,
                  place({0.5f * (x + end), course * (static_cast<float>(row) + 0.5f), 0.0f}));
            x = end;
            length = random.range(0.7f, 1.2f);
        }
    }
    b.box({2.0f * h.x, cap, 2.0f * h.z},
          biome == Environment::SNOW ? SnowWhite : shade(stone, 0.85f),
          place({0.0f, 2.0f * h.y - 0.5f * cap, 0.0f}));
    return std::move(b).build();
}

Mesh crate() {
    const Vec3 h = boxHalf(PropKind::Crate);
    const float plank = 0.08f;
    const Vec4 boards = rgb(0.62f, 0.45f, 0.26f), frame = rgb(0.48f, 0.33f, 0.18f);
    // The centre lines of the frame: half a plank inside the collider, so the planks' outer faces
    // are flush with it.
    const Vec3 in = h - Vec3(0.5f * plank);
    MeshBuilder b;
    b.setColourJitter(0.05f, 81);
    // The boards come out one plank smaller overall, so the frame stands 0.04 proud of them on
    // each side.
    b.box(2.0f * h - Vec3(2.0f * plank * 0.5f), boards, place({0.0f, h.y, 0.0f}));
    for (float sx : {-1.0f, 1.0f})
        for (float sz : {-1.0f, 1.0f})
            b.box({plank, 2.0f * h.y, plank}, frame, place({sx * in.x, h.y, sz * in.z}));
    for (float y : {0.5f * plank, 2.0f * h.y - 0.5f * plank})
        for (float s : {-1.0f, 1.0f}) {
            // Posts centred on +-in.x take half a plank at both ends, so this length just fits
            // between them.
            b.box({2.0f * in.x - plank, plank, plank}, frame, place({0.0f, y, s * in.z}));
            b.box({plank, plank, 2.0f * in.z - plank}, frame, place({s * in.x, y, 0.0f}));
        }
    for (float s : {-1.0f, 1.0f}) { // diagonal braces on the four sides
        // The brace's axis is 0.01 outside the boards' face, so part of it is sunk into them and
        // no gap shows.
        b.beam({-in.x + plank, plank, s * (h.z - 0.03f)},
               {in.x - plank, 2.0f * h.y - plank, s * (h.z - 0.03f)}, 0.07f, 0.07f, frame);
        b.beam({s * (h.x - 0.03f), plank, -in.z + plank},
               {s * (h.x - 0.03f), 2.0f * h.y - plank, in.z - plank}, 0.07f, 0.07f, frame);
    }
    return std::move(b).build();
}

Mesh fence(Environment biome) {
    const Vec3 h = boxHalf(PropKind::Fence);
    const float post = 0.12f, cap = 0.08f;
    const Vec4 wood =
        biome == Environment::DESERT ? rgb(0.55f, 0.42f, 0.30f) : rgb(0.45f, 0.32f, 0.20f);
    MeshBuilder b;
    b.setColourJitter(0.06f, 101);
    const float postHeight = 2.0f * h.y - cap;
    // The end posts are moved in by half their width, which keeps them within the collider.
    for (float x : {-h.x + 0.5f * post, 0.0f, h.x - 0.5f * post}) {
        b.box({post, postHeight, post}, wood, place({x, 0.5f * postHeight, 0.0f}));
        b.taperedBox({post, post}, {0.02f, 0.02f}, cap, wood, place({x, postHeight, 0.0f}));
    }
    const float rail = 0.04f;
    for (float y : {0.45f, 0.85f})
        b.box({2.0f * h.x, 0.1f, rail}, wood, place({0.0f, y, h.z - 0.5f * rail}));
    if (biome == Environment::SNOW)
        b.box({2.0f * h.x, 0.03f, rail}, SnowWhite, place({0.0f, 0.915f, h.z - 0.5f * rail}));
    return std::move(b).build();
}

Mesh buildProp(PropKind kind, Environment biome, int variant) {
    switch (kind) {
    case PropKind::Rock:
        return rock(biome, variant);
    case PropKind::BroadleafTree:
        return broadleafTree(biome);
    case PropKind::Pine:
        return pine(biome);
    case PropKind::Cactus:
        return cactus();
    case PropKind::Building:
        return building(biome);
    case PropKind::Wall:
        return wall(biome);
    case PropKind::Crate:
        return crate();
    case PropKind::Fence:
        return fence(biome);
    }
    // Reached only by a value outside the enum, which is shown as a crate.
    return crate();
}

} // namespace

int propVariantCount(PropKind kind) {
    return kind == PropKind::Rock ? RockVariants : 1;
}

MeshPtr propMesh(PropKind kind, Environment biome, int variant) {
    const int count = propVariantCount(kind);
    // The remainder of a negative number is negative in C++, so count is added before a second
    // remainder: with 4 variants, -1 becomes 3 and 5 becomes 1.
    const int v = ((variant % count) + count) % count;
    // The key has to name everything the build depends on, or two different props would share a
    // mesh. The biome is included for each kind, so even a crate is cached once per biome.
    const std::string key = "Prop/" + std::string(propInfo(kind).name) + "/" +
                            std::string(terrainSceneName(biome)) + "/" + std::to_string(v);
    // Capturing by reference is enough because cachedMesh() runs the build before it returns and
    // doesn't keep it.
    return cachedMesh(key, [&] { return buildProp(kind, biome, v); });
}

MeshPtr propMesh(PropKind kind, const Vec3& position, Environment biome) {
    const auto cell = [](float v) {
        // Positions are reduced to cells of 0.25: 1.30 gives 5 and -0.1 gives -1. Small
        // differences within a cell don't change the variant, and the height plays no part.
        return static_cast<uint64_t>(static_cast<int64_t>(std::floor(v * 4.0f)));
    };
    // Only x is multiplied, so swapping x and z gives a different input to the hash.
    const uint64_t h = mix(cell(position.x) * 0x9E3779B97F4A7C15ULL ^ cell(position.z));
    return propMesh(kind, biome,
                    static_cast<int>(h % static_cast<uint64_t>(propVariantCount(kind))));
}

} // namespace rl
