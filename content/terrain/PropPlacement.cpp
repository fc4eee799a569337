/*
 * Fills a height field with props in a fixed order: water is blocked off first, then come fixed
 * camps, random settlements and scatter rules. The stages share a list of taken circles;
 * settlements and scattered props are tested against it, while camps and water are only recorded
 * in it, so whatever goes earlier wins the ground. One generator seeded from the plan feeds the
 * random draws, so adding, removing or reordering a draw moves everything placed after it.
 */
#include "content/terrain/PropPlacement.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "content/terrain/Noise.h"
#include "content/terrain/Pcg32.h"
#include "content/terrain/PropLayouts.h"
#include "engine/core/Log.h"

namespace rl {

namespace {

constexpr int SiteAttempts = 300;
constexpr int ScatterAttemptsPerProp = 40;
constexpr float SettlementMinDistance = 25.0f; // from the start, so missions begin in the open
constexpr float SettlementMaxDistance = 95.0f;
constexpr float SettlementMaxRise = 8.0f; // keeps houses off mesa tops and mountain shoulders
constexpr float FootprintMaxStep = 1.5f;  // ground height change under one piece
constexpr float GroveMinDensity = 0.08f;  // a few strays between the groves

struct TakenCircle {
    Vec2 centre;
    float radius;
};

Vec2 ground(const Vec3& p) {
    return Vec2(p.x, p.z);
}

// Turns the offset about the up axis in 3D so that box corners and settlement pieces follow the
// same turning sense. The y of a Vec2 stands for world z here.
Vec2 rotated(Vec2 offset, float yawDegrees) {
    const Vec3 r = math::angleAxis(yawDegrees, math::Up) * Vec3(offset.x, 0.0f, offset.y);
    return Vec2(r.x, r.z);
}

// Points under the prop: its centre, plus the box corners for boxes.
std::vector<Vec2> footprint(const Prop& prop) {
    std::vector<Vec2> points{ground(prop.position)};
    const PropCollider& collider = propInfo(prop.kind).collider;
    if (collider.shape != ColliderShape::Box) return points;
    // Half extents lie along the box's own axes, so the scale goes in before the yaw.
    const Vec2 half(collider.halfExtents.x * prop.scale.x, collider.halfExtents.z * prop.scale.z);
    for (const Vec2 corner : {Vec2(-1, -1), Vec2(1, -1), Vec2(-1, 1), Vec2(1, 1)}) {
        points.push_back(ground(prop.position) + rotated(corner * half, prop.yawDegrees));
    }
    return points;
}

class PropPlacer {
public:
    PropPlacer(const HeightField& field, uint64_t seed)
        : field_(field), rng_(seed, 0x9a0b5u), groves_(rng_.next()) {}

    void placeSettlement(const SettlementLayout& layout, Environment biome);
    void placeCamp(const PlacedCamp& camp);
    void keepClearOf(const WaterBody& water);
    void scatter(const ScatterRule& rule);
    std::vector<Prop> take() { return std::move(props_); }

private:
    Vec2 randomPointInRing(float minDistance, float maxDistance);
    Vec2 randomPointOnGround();
    bool insideGround(Vec2 p, float radius) const;
    bool isFree(Vec2 p, float radius) const;
    // The pieces of a settlement at a site, each settled on the ground; false if one cannot stand.
    bool settlePieces(const SettlementLayout& layout, Vec2 site, float heading,
                      std::vector<Prop>& pieces) const;
    // Sets the height so the prop rests on the lowest ground under it; false if it cannot stand.
    bool settle(Prop& prop) const;
    Vec3 randomScale(const ScatterRule& rule);
    bool inGrove(Vec2 p, float groveSize);
    void keep(const Prop& prop, float radius);

    const HeightField& field_;
    // Must stay declared before groves_, whose initialiser draws its seed from this generator;
    // members are initialised in declaration order.
    Pcg32 rng_;
    GradientNoise groves_;
    std::vector<TakenCircle> taken_;
    std::vector<Prop> props_;
};

// Squared bounds go into the draw and the root comes out. Between 40 and 95 the draw runs from
// 1600 to 9025, so half the points land beyond about 73, not 67.5.
Vec2 PropPlacer::randomPointInRing(float minDistance, float maxDistance) {
    const float angle = rng_.range(0.0f, 2.0f * math::Pi);
    // Uniform over the ring's area, not bunched toward its inner edge.
    const float d = std::sqrt(rng_.range(minDistance * minDistance, maxDistance * maxDistance));
    return d * Vec2(std::cos(angle), std::sin(angle));
}

Vec2 PropPlacer::randomPointOnGround() {
    const float half = field_.halfExtent();
    // Separate statements fix the order of the two draws; as constructor arguments they could be
    // evaluated in either order, and a seed might then give different ground. randomScale does the
    // same.
    const float x = rng_.range(-half, half);
    const float z = rng_.range(-half, half);
    return Vec2(x, z);
}

bool PropPlacer::insideGround(Vec2 p, float radius) const {
    const float limit = field_.halfExtent() - PropEdgeMargin - radius;
    return std::abs(p.x) <= limit && std::abs(p.y) <= limit;
}

// Circles that just touch count as free: radii 3 and 2 may stand exactly 5 apart.
bool PropPlacer::isFree(Vec2 p, float radius) const {
    return std::none_of(taken_.begin(), taken_.end(), [&](const TakenCircle& c) {
        return glm::length(p - c.centre) < c.radius + radius;
    });
}

// Slope is read at the centre only, while the height spread covers the box corners too. Resting on
// the lowest point sinks the uphill side instead of leaving a gap below the downhill one. The
// height is written even when the result is false, so a caller should drop a refused prop.
bool PropPlacer::settle(Prop& prop) const {
    const Vec2 at = ground(prop.position);
    if (field_.slope(at.x, at.y) > propInfo(prop.kind).maxSlopeDegrees) return false;
    float lowest = 1e30f;
    float highest = -1e30f;
    for (const Vec2 p : footprint(prop)) {
        const float h = field_.height(p.x, p.y);
        lowest = std::min(lowest, h);
        highest = std::max(highest, h);
    }
    prop.position.y = lowest;
    // Tall props tolerate more: a y scale of 2 allows a 3.0 spread, but a scale below 1 still gets
    // the full 1.5.
    return highest - lowest <= FootprintMaxStep * std::max(1.0f, prop.scale.y);
}

void PropPlacer::keep(const Prop& prop, float radius) {
    props_.push_back(prop);
    taken_.push_back({ground(prop.position), radius});
}

// Piece offsets turn with the heading and piece yaws add to it, so the layout moves as one rigid
// group. It stops at the first piece that cannot stand, leaving the earlier ones in the list.
bool PropPlacer::settlePieces(const SettlementLayout& layout, Vec2 site, float heading,
                              std::vector<Prop>& pieces) const {
    for (const SettlementPiece& piece : layout.pieces) {
        Prop prop{piece.kind, Vec3(0.0f), heading + piece.yawDegrees, Vec3(1.0f)};
        const Vec2 at = site + rotated(piece.offset, heading);
        prop.position = Vec3(at.x, 0.0f, at.y);
        if (!settle(prop)) return false;
        pieces.push_back(prop);
    }
    return true;
}

void PropPlacer::placeSettlement(const SettlementLayout& layout, Environment biome) {
    const float siteRadius = settlementRadius(layout);
    // Adds the site radius so the whole settlement, not just its centre, stays out of the start
    // area: a radius of 15 gives max(25, 12) + 15 = 40. The far limit bounds the centre alone.
    const float nearest = std::max(SettlementMinDistance, StartClearRadius) + siteRadius;
    for (int attempt = 0; attempt < SiteAttempts; ++attempt) {
        const Vec2 site = randomPointInRing(nearest, SettlementMaxDistance);
        const float heading = rng_.range(0.0f, 360.0f);
        if (!insideGround(site, siteRadius) || !isFree(site, siteRadius)) continue;
        // Generated fields are shifted to height 0 at the origin, so this bounds the rise or drop
        // from the start and refuses deep hollows as well as tops.
        if (std::abs(field_.height(site.x, site.y)) > SettlementMaxRise) continue;
        // A fresh list for each attempt, so pieces from a refused site never reach props_.
        std::vector<Prop> pieces;
        if (!settlePieces(layout, site, heading, pieces)) continue;
        props_.insert(props_.end(), pieces.begin(), pieces.end());
        // One circle covers the whole site. Pieces are not tested against each other, which lets a
        // layout set them close together.
        taken_.push_back({site, siteRadius});
        return;
    }
    Log::warning("No flat ground for a settlement on " + std::string(terrainSceneName(biome)));
}

// The ground under a fixed camp was levelled for it, so every piece stands.
void PropPlacer::placeCamp(const PlacedCamp& camp) {
    const SettlementLayout& layout = settlementLayout(camp.kind);
    std::vector<Prop> pieces;
    if (!settlePieces(layout, camp.site, camp.heading, pieces))
        Log::warning("A camp piece stands on uneven ground");
    props_.insert(props_.end(), pieces.begin(), pieces.end());
    taken_.push_back({camp.site, settlementRadius(layout)});
}

void PropPlacer::keepClearOf(const WaterBody& water) {
    constexpr float Shore = 3.0f;
    for (size_t k = 0; k < water.path.size(); ++k) {
        taken_.push_back({water.path[k], water.radius + Shore});
        if (k == 0) continue;
        // Circles along each stretch, close enough to leave no gap between them.
        const Vec2 from = water.path[k - 1], to = water.path[k];
        // Spacing is at most half the water radius, which must be above zero. With radius 7, a
        // stretch of 20 gives 5 + 1 = 6 steps, so five circles go between its ends. Two equal
        // points give one step and add nothing.
        const int steps = static_cast<int>(glm::length(to - from) / (0.5f * water.radius)) + 1;
        for (int s = 1; s < steps; ++s)
            taken_.push_back({glm::mix(from, to, static_cast<float>(s) / static_cast<float>(steps)),
                              water.radius + Shore});
    }
}

// Jitter is drawn per axis around a shared size: size 2 with jitter 0.35 puts each axis between
// 1.3 and 2.7.
Vec3 PropPlacer::randomScale(const ScatterRule& rule) {
    const float size = rng_.range(rule.minScale, rule.maxScale);
    const auto jitter = [&] { return 1.0f + rng_.range(-rule.shapeJitter, rule.shapeJitter); };
    const float x = jitter();
    const float y = jitter();
    const float z = jitter();
    return size * Vec3(x, y, z);
}

bool PropPlacer::inGrove(Vec2 p, float groveSize) {
    const float chance = rng_.unit();
    if (groveSize <= 0.0f) return true;
    const float density = smoothstep(-0.1f, 0.4f, groves_.fractal(p / groveSize, 2));
    return chance < std::max(GroveMinDensity, density);
}

// Gives up quietly once the attempts run out, so crowded or steep ground can end with fewer props
// than asked: a count of 25 gets at most 1000 tries.
void PropPlacer::scatter(const ScatterRule& rule) {
    int placed = 0;
    for (int attempt = 0; attempt < rule.count * ScatterAttemptsPerProp && placed < rule.count;
         ++attempt) {
        const Vec2 at = randomPointOnGround();
        // Braces evaluate left to right, so the yaw is always drawn before the scale.
        Prop prop{rule.kind, Vec3(at.x, 0.0f, at.y), rng_.range(0.0f, 360.0f), randomScale(rule)};
        const float radius = clearanceRadius(prop);
        if (glm::length(at) < StartClearRadius + radius || !insideGround(at, radius)) continue;
        if (!inGrove(at, rule.groveSize) || !isFree(at, radius)) continue;
        // settle comes last because it samples the whole footprint and sets the final height that
        // keep stores.
        if (field_.height(at.x, at.y) > rule.maxHeight || !settle(prop)) continue;
        keep(prop, radius);
        ++placed;
    }
}

} // namespace

// Expects the field after shapeForLayout has levelled the camps and cut the water; otherwise props
// would rest on heights that later change.
std::vector<Prop> placeProps(const LayoutPlan& plan, const HeightField& field,
                             const std::vector<WaterBody>& water) {
    PropPlacer placer(field, plan.seed);
    for (const WaterBody& body : water)
        placer.keepClearOf(body);
    for (const PlacedCamp& camp : plan.camps)
        placer.placeCamp(camp);
    if (plan.randomSettlements)
        for (const SettlementLayout& layout : biomeProps(plan.biome).settlements)
            placer.placeSettlement(layout, plan.biome);
    for (const ScatterRule& rule : plan.scatter)
        placer.scatter(rule);
    return placer.take();
}

} // namespace rl
