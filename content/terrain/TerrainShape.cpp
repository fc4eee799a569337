#include "content/terrain/TerrainShape.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "content/terrain/Noise.h"
#include "content/terrain/Pcg32.h"

namespace rl {

namespace {

// Flat-topped rock tower; inside `radius` the ground is exactly `top`.
struct Mesa {
    Vec2 centre;
    float radius = 0.0f;
    float top = 0.0f;
};

struct ShapeContext {
    GradientNoise noise;
    float halfExtent = 0.0f;
    Vec2 wind{1.0f, 0.0f};
    std::vector<Mesa> mesas;
};

// 0 in the middle, about 1 at the rim. A rounded square, so the corners rise with the sides,
// wobbled so the bowl does not read as a square from inside.
float rimDistance(Vec2 p, const ShapeContext& c) {
    const float x = std::abs(p.x) / c.halfExtent;
    const float z = std::abs(p.y) / c.halfExtent;
    const float wobble = 0.12f * c.noise.fractal(p / 70.0f + Vec2(123.0f, 321.0f), 2);
    return std::cbrt(x * x * x + z * z * z) + wobble;
}

// Scales relief from a trace at the origin to full strength outside the calm centre.
float reliefScale(Vec2 p, float atCentre) {
    const float calm = smoothstep(CalmCentreRadius * 0.8f, CalmCentreRadius * 2.2f, glm::length(p));
    return atCentre + (1.0f - atCentre) * calm;
}

float rimRise(Vec2 p, const ShapeContext& c, float height, float start, float power) {
    const float rise = std::pow(smoothstep(start, 1.0f, rimDistance(p, c)), power);
    const float variation = 0.8f + 0.3f * c.noise.fractal(p / 45.0f + Vec2(-211.0f, 57.0f), 2);
    return height * rise * variation;
}

// Long dunes: ridged noise stretched across the wind, wobbled so crests are not straight.
float duneHeight(Vec2 p, const ShapeContext& c) {
    const Vec2 across(-c.wind.y, c.wind.x);
    const float warp = 18.0f * c.noise.fractal(p / 90.0f + Vec2(40.0f, 40.0f), 2);
    const float along = glm::dot(p, c.wind) + warp;
    const float dunes = c.noise.ridged(Vec2(along / 48.0f, glm::dot(p, across) / 150.0f), 3, 0.45f);
    const float swell = c.noise.fractal(p / 140.0f + Vec2(-70.0f, 12.0f), 2);
    const float relief = 8.0f * dunes + 3.0f * swell;
    return relief * reliefScale(p, 0.1f) + rimRise(p, c, 26.0f, 0.72f, 1.0f);
}

// Sheer cliffs, then a talus skirt spreading out to the dunes.
float mesaProfile(Vec2 p, const Mesa& mesa, const ShapeContext& c) {
    const float ragged = 2.5f * c.noise.sample(p / 9.0f + Vec2(311.0f, -173.0f));
    const float d = glm::length(p - mesa.centre) + std::max(0.0f, ragged);
    const float cliff = 1.0f - smoothstep(mesa.radius, mesa.radius + 4.0f, d);
    const float skirt = 1.0f - smoothstep(mesa.radius, mesa.radius + 16.0f, d);
    return 0.8f * cliff + 0.2f * skirt;
}

float desertHeight(Vec2 p, const ShapeContext& c) {
    const float dunes = duneHeight(p, c);
    float h = dunes;
    for (const Mesa& mesa : c.mesas) {
        h = std::max(h, dunes + (mesa.top - dunes) * mesaProfile(p, mesa, c));
    }
    return h;
}

float greenHeight(Vec2 p, const ShapeContext& c) {
    const float hills = 14.0f * c.noise.fractal(p / 105.0f, 4, 0.45f) +
                        1.5f * c.noise.fractal(p / 38.0f + Vec2(90.0f, -33.0f), 2);
    return hills * reliefScale(p, 0.12f) + rimRise(p, c, 30.0f, 0.62f, 1.5f);
}

float snowHeight(Vec2 p, const ShapeContext& c) {
    const float valleyFloor = 5.0f * c.noise.fractal(p / 75.0f, 3) * reliefScale(p, 0.3f);
    const float mountain = std::pow(smoothstep(0.42f, 0.97f, rimDistance(p, c)), 1.4f);
    const float peaks = c.noise.ridged(p / 55.0f + Vec2(-19.0f, 140.0f), 4, 0.5f);
    return valleyFloor + mountain * (45.0f + 45.0f * peaks);
}

// The top must clear every dune under the footprint or the plateau would not stay flat.
float mesaTop(Vec2 centre, float radius, float rise, const ShapeContext& c) {
    float highest = duneHeight(centre, c);
    for (int k = 0; k < 12; ++k) {
        const float a = static_cast<float>(k) * (2.0f * math::Pi / 12.0f);
        const Vec2 rim = centre + (radius + 4.0f) * Vec2(std::cos(a), std::sin(a));
        highest = std::max(highest, duneHeight(rim, c));
    }
    return highest + rise;
}

// A ring of mesas between the calm centre and the rim, one per sector so they never merge.
std::vector<Mesa> placeMesas(Pcg32& rng, const ShapeContext& c) {
    const int count = rng.range(4, 6);
    const float sector = 2.0f * math::Pi / static_cast<float>(count);
    const float firstAngle = rng.range(0.0f, sector);
    std::vector<Mesa> mesas;
    for (int k = 0; k < count; ++k) {
        const float angle = firstAngle + sector * static_cast<float>(k) + rng.range(-0.3f, 0.3f);
        const float distance = rng.range(85.0f, 110.0f);
        Mesa mesa;
        mesa.centre = distance * Vec2(std::cos(angle), std::sin(angle));
        mesa.radius = rng.range(13.0f, 20.0f);
        mesa.top = mesaTop(mesa.centre, mesa.radius, rng.range(20.0f, 30.0f), c);
        mesas.push_back(mesa);
    }
    return mesas;
}

ShapeContext makeContext(Environment biome, uint64_t seed, float halfExtent) {
    Pcg32 rng(seed, 0x7e44a1u);
    ShapeContext c{GradientNoise(rng.next()), halfExtent, {}, {}};
    const float windAngle = rng.range(0.0f, 2.0f * math::Pi);
    c.wind = Vec2(std::cos(windAngle), std::sin(windAngle));
    if (biome == Environment::DESERT) c.mesas = placeMesas(rng, c);
    return c;
}

float heightAt(Environment biome, Vec2 p, const ShapeContext& c) {
    switch (biome) {
    case Environment::DESERT:
        return desertHeight(p, c);
    case Environment::GREEN:
        return greenHeight(p, c);
    case Environment::SNOW:
        return snowHeight(p, c);
    }
    return 0.0f;
}

// How far the cut banks climb per metre away from the water, and how much the water lies
// below them.
constexpr float BankSlope = 0.4f;
constexpr float SurfaceBelowBank = 0.35f;
constexpr float CampBlend = 12.0f; // metres over which a levelled camp meets the land

float distanceToSegment(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float length2 = glm::dot(ab, ab);
    const float t = length2 > 0.0f ? std::clamp(glm::dot(p - a, ab) / length2, 0.0f, 1.0f) : 0.0f;
    return glm::length(p - (a + t * ab));
}

// Every sample within `reach` of the centre, with its ground position.
template <class Visit>
void forSamplesNear(HeightField& field, Vec2 centre, float reach, Visit visit) {
    for (int j = 0; j < field.samplesPerSide(); ++j)
        for (int i = 0; i < field.samplesPerSide(); ++i) {
            const Vec3 p = field.samplePosition(i, j);
            const Vec2 at(p.x, p.z);
            if (glm::length(at - centre) <= reach) visit(i, j, at, p.y);
        }
}

void levelCamp(HeightField& field, const PlacedCamp& camp) {
    const float radius = settlementRadius(settlementLayout(camp.kind));
    const float flat = field.height(camp.site.x, camp.site.y);
    forSamplesNear(field, camp.site, radius + CampBlend, [&](int i, int j, Vec2 at, float h) {
        const float w = 1.0f - smoothstep(radius, radius + CampBlend, glm::length(at - camp.site));
        field.setSample(i, j, h + (flat - h) * w);
    });
}

// The lowest ground within the water and a shore round it, so the water cannot spill over a
// low spot of its banks.
float bankHeight(HeightField& field, const WaterBody& body, Vec2 centre, float reach) {
    constexpr float Shore = 6.0f;
    float lowest = 1e30f;
    forSamplesNear(field, centre, reach, [&](int, int, Vec2 at, float h) {
        if (body.distanceFrom(at) <= body.radius + Shore) lowest = std::min(lowest, h);
    });
    return lowest;
}

WaterBody digWater(HeightField& field, const WaterPlan& plan) {
    WaterBody body;
    if (plan.path.empty()) return body;
    body.path = plan.path;
    body.radius = plan.radius;
    Vec2 centre{0.0f};
    for (const Vec2& p : plan.path)
        centre += p / static_cast<float>(plan.path.size());
    float reach = 0.0f;
    for (const Vec2& p : plan.path)
        reach = std::max(reach, glm::length(p - centre));
    reach += plan.radius + 40.0f;
    const float bank = bankHeight(field, body, centre, reach);
    body.surface = bank - SurfaceBelowBank;
    body.bed = bank - plan.depth;
    forSamplesNear(field, centre, reach, [&](int i, int j, Vec2 at, float h) {
        const float d = body.distanceFrom(at);
        const float r = d / plan.radius;
        const float cut = d < plan.radius ? bank - plan.depth * (1.0f - r * r)
                                          : bank + BankSlope * (d - plan.radius);
        field.setSample(i, j, std::min(h, cut));
    });
    return body;
}

} // namespace

float WaterBody::distanceFrom(Vec2 p) const {
    if (path.size() == 1) return glm::length(p - path.front());
    float nearest = 1e30f;
    for (size_t k = 1; k < path.size(); ++k)
        nearest = std::min(nearest, distanceToSegment(p, path[k - 1], path[k]));
    return nearest;
}

std::vector<WaterBody> shapeForLayout(HeightField& field, const LayoutPlan& plan) {
    for (const PlacedCamp& camp : plan.camps)
        levelCamp(field, camp);
    std::vector<WaterBody> water;
    for (const WaterPlan& w : plan.water)
        if (!w.path.empty()) water.push_back(digWater(field, w));
    return water;
}

HeightField generateHeightField(Environment biome, uint64_t seed) {
    HeightField field(TerrainSamplesPerSide, TerrainSpacing);
    const ShapeContext context = makeContext(biome, seed, field.halfExtent());
    for (int j = 0; j < field.samplesPerSide(); ++j) {
        for (int i = 0; i < field.samplesPerSide(); ++i) {
            const Vec3 p = field.samplePosition(i, j);
            field.setSample(i, j, heightAt(biome, Vec2(p.x, p.z), context));
        }
    }
    field.offsetAll(-field.height(0.0f, 0.0f));
    return field;
}

} // namespace rl
