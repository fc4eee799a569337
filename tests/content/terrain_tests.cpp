/*
 * Checks the generated terrain as plain data, without a world or scene: height sampling,
 * repeatability per seed, landform, mesh, palette, prop placement and prop colliders. Most tests
 * take a description from the shared terrain() cache and reduce it with the small helpers at the
 * top to a number, such as a rim rise or a count of flat samples, which is held against a limit.
 * The cached descriptions are const and shared between tests, so no test depends on the order in
 * which they run.
 */
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "content/terrain/PropPlacement.h"
#include "content/terrain/TerrainDescription.h"
#include "content/terrain/TerrainShape.h"

namespace rl {
namespace {

// Properties that should hold for any terrain are tried with both seeds, so that one lucky layout
// cannot pass alone.
constexpr uint64_t SeedA = 11;
constexpr uint64_t SeedB = 12;

// Generation is the slow part; every test shares one description per biome and seed.
const TerrainDescription& terrain(Environment biome, uint64_t seed) {
    // std::map never moves its elements on insertion, so references handed out earlier stay valid
    // while further biomes and seeds are added.
    static std::map<std::pair<Environment, uint64_t>, TerrainDescription> cache;
    auto it = cache.find({biome, seed});
    if (it == cache.end())
        it = cache.emplace(std::pair{biome, seed}, describeTerrain(biome, seed)).first;
    return it->second;
}

// Height is left out on purpose: spacing between props is judged on the ground plane, even on a
// slope.
float groundDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

struct GridSample {
    Vec3 position;
    // In degrees, as the slope check in the sampling test shows.
    float slope;
};

// Walks the grid row by row, so index k means the same grid spot in two fields of equal size. The
// seed comparison relies on this.
std::vector<GridSample> samples(const HeightField& field) {
    std::vector<GridSample> out;
    for (int j = 0; j < field.samplesPerSide(); ++j) {
        for (int i = 0; i < field.samplesPerSide(); ++i) {
            const Vec3 p = field.samplePosition(i, j);
            out.push_back({p, field.slope(p.x, p.z)});
        }
    }
    return out;
}

float horizontalRadius(const Vec3& p) {
    return glm::length(Vec2(p.x, p.z));
}

// Mean height of the outermost band minus mean height of the calm centre.
float rimRise(const HeightField& field) {
    // Sums in double, since thousands of float heights added up would lose precision.
    double rim = 0.0, centre = 0.0;
    int rimCount = 0, centreCount = 0;
    for (const GridSample& s : samples(field)) {
        // The larger of the two axis distances gives a square band along the map's edge, whereas
        // the centre below is a circle.
        if (std::max(std::abs(s.position.x), std::abs(s.position.z)) > 0.92f * field.halfExtent()) {
            rim += s.position.y;
            ++rimCount;
        }
        if (horizontalRadius(s.position) < CalmCentreRadius) {
            centre += s.position.y;
            ++centreCount;
        }
    }
    // If no sample fell inside the calm centre, this would be NaN, and the callers' greater-than
    // checks would fail rather than pass.
    return static_cast<float>(rim / rimCount - centre / centreCount);
}

// Samples that are nearly level yet stand well above anything in the middle of the map.
int raisedFlatSamples(const HeightField& field) {
    // Starts far below the heights in use, so the first middle sample replaces it.
    float middleTop = -1e30f;
    for (const GridSample& s : samples(field)) {
        if (horizontalRadius(s.position) < 60.0f) middleTop = std::max(middleTop, s.position.y);
    }
    const auto all = samples(field);
    return static_cast<int>(std::count_if(all.begin(), all.end(), [&](const GridSample& s) {
        // Both conditions are needed: slope alone would count the level middle, and height alone
        // would count the steep rim.
        return s.slope < 2.0f && s.position.y > middleTop + 12.0f;
    }));
}

float colourGap(const Vec4& a, const Vec4& b) {
    return glm::length(a - b);
}

// These kinds are built in clusters. They are exempt from the spacing rule for loose props and are
// tested for grouping instead.
bool isSettlementPiece(PropKind kind) {
    return kind == PropKind::Building || kind == PropKind::Wall || kind == PropKind::Crate ||
           kind == PropKind::Fence;
}

int countOf(const std::vector<Prop>& props, PropKind kind) {
    return static_cast<int>(
        std::count_if(props.begin(), props.end(), [&](const Prop& p) { return p.kind == kind; }));
}

TEST(HeightFieldSampling, InterpolatesBetweenSamplesAndClampsOutside) {
    HeightField field(5, 2.0f);    // corners at -4, -2, 0, 2, 4
    field.setSample(2, 2, 4.0f);   // a single spike at the origin
    field.setSample(9, 9, 100.0f); // off the grid: ignored
    EXPECT_FLOAT_EQ(field.height(0.0f, 0.0f), 4.0f);
    // Halfway between the spike of 4 and a neighbour of 0.
    EXPECT_FLOAT_EQ(field.height(1.0f, 0.0f), 2.0f);
    // The middle of a cell with the spike at one of its four corners: 4 / 4 = 1. Interpolating
    // over two triangles would give 2 or 0 here, so this pins down bilinear sampling.
    EXPECT_FLOAT_EQ(field.height(1.0f, -1.0f), 1.0f);
    EXPECT_FLOAT_EQ(field.height(3.0f, 3.0f), 0.0f);
    EXPECT_FLOAT_EQ(field.maxHeight(), 4.0f);
    // x and z come from the grid's half extent, while y follows the samples; the ignored 100 must
    // not show up.
    EXPECT_EQ(field.maxBounds(), Vec3(4.0f, 4.0f, 4.0f));
    EXPECT_EQ(field.minBounds(), Vec3(-4.0f, 0.0f, -4.0f));

    // A plane rising half a metre per metre along x.
    for (int j = 0; j < 5; ++j) {
        for (int i = 0; i < 5; ++i)
            field.setSample(i, j, 0.5f * field.samplePosition(i, j).x);
    }
    // 0.5 * 1.3 = 0.65; z has no influence on this plane.
    EXPECT_FLOAT_EQ(field.height(1.3f, -2.7f), 0.65f);
    EXPECT_FLOAT_EQ(field.height(50.0f, 0.0f), 2.0f); // clamped to the x = 4 edge
    // height() still answers outside the grid by clamping, so contains() is the way to tell that a
    // point is off the map.
    EXPECT_FALSE(field.contains(4.5f, 0.0f));
    // The plane y = 0.5x has the upward normal (-0.5, 1, 0) before normalizing, and its slope is
    // atan(0.5), about 26.6 degrees.
    const Vec3 n = field.normal(0.5f, 0.5f);
    EXPECT_NEAR(glm::length(n - glm::normalize(Vec3(-0.5f, 1.0f, 0.0f))), 0.0f, 1e-5f);
    EXPECT_NEAR(field.slope(0.5f, 0.5f), std::atan(0.5f) * math::Rad2Deg, 1e-3f);
}

TEST(TerrainGeneration, SameSeedRepeatsAndAnotherSeedDiffers) {
    for (Environment biome : AllEnvironments) {
        SCOPED_TRACE(terrainSceneName(biome));
        const TerrainDescription& first = terrain(biome, SeedA);
        // Generated directly, not through terrain(), which would hand back the cached object and
        // compare it with itself.
        const TerrainDescription again = describeTerrain(biome, SeedA);
        const TerrainDescription other = describeTerrain(biome, SeedB);

        const auto a = samples(first.heights);
        const auto b = samples(again.heights);
        const auto c = samples(other.heights);
        ASSERT_EQ(a.size(), c.size());
        int differing = 0;
        for (std::size_t k = 0; k < a.size(); ++k) {
            // Exact equality is intended: the same seed must repeat bit for bit, not just closely.
            ASSERT_EQ(a[k].position, b[k].position);
            // Only a clear height change counts, and more than half of the samples must show one,
            // so a slight local variation is not enough.
            if (std::abs(a[k].position.y - c[k].position.y) > 0.25f) ++differing;
        }
        EXPECT_GT(differing, static_cast<int>(a.size()) / 2);
        EXPECT_EQ(first.mesh.colours, again.mesh.colours);

        ASSERT_EQ(first.props.size(), again.props.size());
        for (std::size_t k = 0; k < first.props.size(); ++k) {
            EXPECT_EQ(first.props[k].kind, again.props[k].kind);
            EXPECT_EQ(first.props[k].position, again.props[k].position);
            EXPECT_EQ(first.props[k].yawDegrees, again.props[k].yawDegrees);
            EXPECT_EQ(first.props[k].scale, again.props[k].scale);
        }
        // With both end iterators given, std::equal returns false for lists of different length,
        // so a different prop count also counts as different places.
        const bool samePlaces = std::equal(
            first.props.begin(), first.props.end(), other.props.begin(), other.props.end(),
            [](const Prop& x, const Prop& y) { return x.position == y.position; });
        EXPECT_FALSE(samePlaces);
    }
}

TEST(TerrainShapes, CentreIsWalkableAndTheRimRisesHighestInTheSnow) {
    struct Case {
        Environment biome;
        float minRimRise;
    };
    const Case cases[] = {
        {Environment::DESERT, 15.0f}, {Environment::GREEN, 15.0f}, {Environment::SNOW, 50.0f}};
    std::map<Environment, float> rise;
    for (const Case& c : cases) {
        for (uint64_t seed : {SeedA, SeedB}) {
            SCOPED_TRACE(std::string(terrainSceneName(c.biome)) + " seed " + std::to_string(seed));
            const HeightField& field = terrain(c.biome, seed).heights;
            // The origin is pinned to height 0 in each biome, whatever the seed.
            EXPECT_FLOAT_EQ(field.height(0.0f, 0.0f), 0.0f);
            for (const GridSample& s : samples(field)) {
                if (horizontalRadius(s.position) < CalmCentreRadius) {
                    ASSERT_LT(s.slope, 12.0f) << "at " << s.position.x << ", " << s.position.z;
                }
            }
            // The second seed overwrites the first, so the comparisons between biomes after the
            // loop use SeedB's values.
            rise[c.biome] = rimRise(field);
            EXPECT_GT(rise[c.biome], c.minRimRise);
        }
    }
    EXPECT_GT(rise[Environment::SNOW], 2.0f * rise[Environment::DESERT]);
    EXPECT_GT(rise[Environment::SNOW], 2.0f * rise[Environment::GREEN]);
}

TEST(TerrainShapes, OnlyTheDesertHasRaisedPlateaus) {
    for (uint64_t seed : {SeedA, SeedB}) {
        const int desert = raisedFlatSamples(terrain(Environment::DESERT, seed).heights);
        // A mesa top of about 13 m radius covers some 80 samples; ask for a few of them.
        EXPECT_GT(desert, 200) << "seed " << seed;
        // Measured against the other biomes as well, because a few flat raised spots can turn up
        // on any rolling ground.
        EXPECT_GT(desert, 3 * raisedFlatSamples(terrain(Environment::GREEN, seed).heights));
        EXPECT_GT(desert, 3 * raisedFlatSamples(terrain(Environment::SNOW, seed).heights));
    }
}

TEST(TerrainMeshData, FlatShadedUpwardFacesOnTheGrid) {
    const TerrainDescription& t = terrain(Environment::SNOW, SeedA);
    const TerrainMesh& mesh = t.mesh;
    const auto cells = static_cast<std::size_t>(t.heights.cellsPerSide());
    // Each grid cell is split into two triangles.
    ASSERT_EQ(mesh.triangleCount(), 2 * cells * cells);
    ASSERT_EQ(mesh.indices.size(), 3 * mesh.triangleCount());
    // As many vertices as indices: triangles share none, which lets each face carry its own normal
    // and colour.
    ASSERT_EQ(mesh.positions.size(), mesh.indices.size());
    ASSERT_EQ(mesh.normals.size(), mesh.positions.size());
    ASSERT_EQ(mesh.colours.size(), mesh.positions.size());

    for (std::size_t f = 0; f < mesh.triangleCount(); ++f) {
        const uint32_t ia = mesh.indices[3 * f], ib = mesh.indices[3 * f + 1],
                       ic = mesh.indices[3 * f + 2];
        // Must come before the reads below, which would run past the arrays on a bad index.
        ASSERT_LT(std::max({ia, ib, ic}), mesh.positions.size());
        const Vec3 a = mesh.positions[ia], b = mesh.positions[ib], c = mesh.positions[ic];
        const Vec3 n = mesh.normals[ia];
        ASSERT_NEAR(glm::length(n), 1.0f, 1e-4f);
        // Rules out downward faces and those steeper than about 84 degrees.
        ASSERT_GT(n.y, 0.1f) << "face " << f;
        // Ties the winding order to the stored normal: swapping two indices of a face flips the
        // cross product and fails here.
        ASSERT_NEAR(glm::length(glm::normalize(glm::cross(b - a, c - a)) - n), 0.0f, 1e-3f);
        ASSERT_EQ(mesh.normals[ib], n);
        ASSERT_EQ(mesh.normals[ic], n);
        ASSERT_EQ(mesh.colours[ib], mesh.colours[ia]);
        ASSERT_EQ(mesh.colours[ic], mesh.colours[ia]);
        const Vec4 colour = mesh.colours[ia];
        ASSERT_EQ(colour.a, 1.0f);
        ASSERT_GE(std::min({colour.r, colour.g, colour.b}), 0.0f);
        ASSERT_LE(std::max({colour.r, colour.g, colour.b}), 1.0f);
        // Vertices must lie on the height field, so that props and other things placed with
        // height() meet the drawn ground.
        for (const Vec3& v : {a, b, c})
            ASSERT_FLOAT_EQ(v.y, t.heights.height(v.x, v.z));
    }
}

TEST(TerrainPalettes, GroundBandsFollowHeightAndSlopeAndBiomesLookApart) {
    for (Environment biome : AllEnvironments) {
        SCOPED_TRACE(terrainSceneName(biome));
        const TerrainPalette p = paletteFor(biome);
        // With no slope and a third argument of 0, heights beyond either end of the range must
        // give the pure band colour, not a blend.
        EXPECT_LT(colourGap(p.groundColour(p.lowHeight - 5.0f, 0.0f, 0.0f), p.groundLow), 1e-5f);
        EXPECT_LT(colourGap(p.groundColour(p.highHeight + 5.0f, 0.0f, 0.0f), p.groundHigh), 1e-5f);
        // Past the full-steep angle the slope colour wins completely, even at a height that would
        // otherwise get the low colour.
        EXPECT_LT(
            colourGap(p.groundColour(p.lowHeight, p.steepFullDegrees + 5.0f, 0.0f), p.groundSteep),
            1e-5f);
        // The third argument varies the colour at the same spot; its two extremes must differ
        // visibly.
        EXPECT_GT(colourGap(p.groundColour(p.lowHeight, 0.0f, 1.0f),
                            p.groundColour(p.lowHeight, 0.0f, -1.0f)),
                  0.02f);
        EXPECT_NEAR(glm::length(p.sunDirection), 1.0f, 1e-5f);
        EXPECT_LT(p.sunDirection.y, -0.3f); // the sun shines down onto the ground
        EXPECT_LT(p.fogStart, p.fogEnd);
    }
    for (Environment a : AllEnvironments) {
        for (Environment b : AllEnvironments) {
            // A biome has no gap to itself, so the pair would always fail.
            if (a == b) continue;
            EXPECT_GT(colourGap(paletteFor(a).groundLow, paletteFor(b).groundLow), 0.2f);
            EXPECT_GT(colourGap(paletteFor(a).skyHorizon, paletteFor(b).skyHorizon), 0.05f);
        }
    }
}

TEST(PropPlacementRules, PropsStandOnGentleGroundApartAndClearOfTheStart) {
    for (Environment biome : AllEnvironments) {
        for (uint64_t seed : {SeedA, SeedB}) {
            SCOPED_TRACE(std::string(terrainSceneName(biome)) + " seed " + std::to_string(seed));
            const TerrainDescription& t = terrain(biome, seed);
            // The map is square, so the edge limit is applied to the larger axis distance, while
            // the start area is a circle.
            const float limit = t.heights.halfExtent() - PropEdgeMargin;
            for (const Prop& prop : t.props) {
                const Vec3& p = prop.position;
                const float radius = clearanceRadius(prop);
                ASSERT_LE(t.heights.slope(p.x, p.z), propInfo(prop.kind).maxSlopeDegrees);
                // The prop's whole clearance circle has to stay out of the start area, not just
                // its centre. With a radius of 2, the centre must be at least StartClearRadius + 2
                // from the origin.
                ASSERT_GE(horizontalRadius(p) - radius, StartClearRadius);
                ASSERT_LE(std::max(std::abs(p.x), std::abs(p.z)) + radius, limit);
                ASSERT_LE(p.y, t.heights.height(p.x, p.z) + 1e-4f); // never floating
                // Props may be sunk into the ground, for example to hide a base on a slope, but by
                // less than 2.
                ASSERT_GT(p.y, t.heights.height(p.x, p.z) - 2.0f);
                // Skips only the outer prop. A loose prop is still measured against settlement
                // pieces, because the inner loop runs over all props.
                if (isSettlementPiece(prop.kind)) continue;
                for (const Prop& other : t.props) {
                    if (&other == &prop) continue;
                    // The small allowance keeps rounding from failing two props that just touch.
                    ASSERT_GE(groundDistance(p, other.position) + 1e-4f,
                              radius + clearanceRadius(other))
                        << propInfo(prop.kind).name << " crowds " << propInfo(other.kind).name;
                }
            }
        }
    }
}

TEST(PropPlacementRules, EachBiomeHasItsOwnMixAndCompactSettlements) {
    struct Case {
        Environment biome;
        PropKind kind;
        int atLeast;
        int atMost;
    };
    // A range of 0 to 0 means that the kind must not appear in that biome at all.
    const Case cases[] = {
        {Environment::DESERT, PropKind::Cactus, 40, 100},
        {Environment::DESERT, PropKind::Rock, 50, 150},
        {Environment::DESERT, PropKind::Building, 2, 4},
        {Environment::DESERT, PropKind::Wall, 3, 10},
        {Environment::DESERT, PropKind::BroadleafTree, 0, 0},
        {Environment::DESERT, PropKind::Pine, 0, 0},
        {Environment::GREEN, PropKind::BroadleafTree, 150, 400},
        {Environment::GREEN, PropKind::Fence, 4, 30},
        {Environment::GREEN, PropKind::Building, 1, 2},
        {Environment::GREEN, PropKind::Crate, 1, 10},
        {Environment::GREEN, PropKind::Cactus, 0, 0},
        {Environment::SNOW, PropKind::Pine, 120, 300},
        {Environment::SNOW, PropKind::Building, 1, 2},
        {Environment::SNOW, PropKind::Crate, 1, 10},
        {Environment::SNOW, PropKind::Cactus, 0, 0},
        {Environment::SNOW, PropKind::BroadleafTree, 0, 0},
    };
    for (const Case& c : cases) {
        const int n = countOf(terrain(c.biome, SeedA).props, c.kind);
        EXPECT_GE(n, c.atLeast) << terrainSceneName(c.biome) << " " << propInfo(c.kind).name;
        EXPECT_LE(n, c.atMost) << terrainSceneName(c.biome) << " " << propInfo(c.kind).name;
    }

    // Settlement pieces link up into one or two groups, each piece near another of its group.
    for (Environment biome : AllEnvironments) {
        std::vector<Vec3> pieces;
        for (const Prop& p : terrain(biome, SeedA).props) {
            if (isSettlementPiece(p.kind)) pieces.push_back(p.position);
        }
        // -1 marks a piece that has no group yet.
        std::vector<int> group(pieces.size(), -1);
        int groups = 0;
        // Flood fill: each piece still without a group starts a new one and pulls in whatever can
        // be reached in hops under 12. Pieces at 0, 10 and 20 on a line form one group, although
        // the ends are 20 apart.
        for (std::size_t seedPiece = 0; seedPiece < pieces.size(); ++seedPiece) {
            if (group[seedPiece] >= 0) continue;
            std::vector<std::size_t> open{seedPiece};
            group[seedPiece] = groups;
            while (!open.empty()) {
                const std::size_t k = open.back();
                open.pop_back();
                for (std::size_t m = 0; m < pieces.size(); ++m) {
                    if (group[m] < 0 && groundDistance(pieces[k], pieces[m]) < 12.0f) {
                        // Marked when pushed, not when popped, so a piece near several others
                        // enters the list only once.
                        group[m] = groups;
                        open.push_back(m);
                    }
                }
            }
            ++groups;
        }
        // Also fails if the biome has no settlement pieces, since no group is then ever counted.
        EXPECT_GE(groups, 1) << terrainSceneName(biome);
        EXPECT_LE(groups, 2) << terrainSceneName(biome);
    }
}

TEST(PropColliders, EveryKindHasASolidShape) {
    // The kinds are listed by hand, so a new PropKind is covered only once it is added here.
    for (PropKind kind : {PropKind::Rock, PropKind::BroadleafTree, PropKind::Pine, PropKind::Cactus,
                          PropKind::Building, PropKind::Wall, PropKind::Crate, PropKind::Fence}) {
        const PropInfo& info = propInfo(kind);
        SCOPED_TRACE(info.name);
        if (info.collider.shape == ColliderShape::Box) {
            const Vec3 h = info.collider.halfExtents;
            // Checking the smallest half extent is enough to rule out a box that is flat along any
            // axis.
            EXPECT_GT(std::min({h.x, h.y, h.z}), 0.0f);
            // The free ground around a prop must cover its own collider.
            EXPECT_GE(info.clearance, std::max(h.x, h.z));
        } else {
            EXPECT_GT(info.collider.radius, 0.0f);
            // Taller than it is wide: with a radius of 0.5 the height must exceed 1.
            EXPECT_GT(info.collider.height, 2.0f * info.collider.radius);
            EXPECT_GE(info.clearance, info.collider.radius);
        }
    }
}

} // namespace
} // namespace rl
