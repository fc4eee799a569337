#include "content/terrain/TerrainLayout.h"

#include <array>

namespace rl {
namespace {

using K = PropKind;
using S = SettlementKind;

// The seeds the first levels were laid out on.
constexpr std::array<uint64_t, 3> FirstSeeds{11, 23, 37};

// The biome's scatter with each count scaled, and extra rules after it.
std::vector<ScatterRule> scatterOf(Environment biome, float scale,
                                   std::vector<ScatterRule> extra = {}) {
    std::vector<ScatterRule> rules = biomeProps(biome).scatter;
    for (ScatterRule& rule : rules)
        rule.count = static_cast<int>(static_cast<float>(rule.count) * scale);
    rules.insert(rules.end(), extra.begin(), extra.end());
    return rules;
}

LayoutPlan plan(Environment biome, uint64_t seed, std::vector<PlacedCamp> camps,
                std::vector<WaterPlan> water, std::vector<ScatterRule> scatter) {
    return {biome, seed, false, std::move(camps), std::move(water), std::move(scatter)};
}

// Desert: the open dunes; a rocky canyon with a road block and a depot; an oasis village.
std::vector<LayoutPlan> desertLayouts() {
    constexpr Environment D = Environment::DESERT;
    return {
        randomLayoutPlan(D, FirstSeeds[0]),
        plan(D, 53,
             {{S::Checkpoint, {38, 52}, 30},
              {S::Depot, {-58, 34}, 200},
              {S::AdobeOutpost, {18, -72}, 90}},
             {},
             {{K::Rock, 150, 0.8f, 2.8f, 0.35f, 60.0f, 1e9f}, {K::Cactus, 25, 0.7f, 1.2f, 0.15f}}),
        plan(D, 71,
             {{S::AdobeCompound, {-34, 62}, 15},
              {S::Ruin, {66, -18}, 40},
              {S::Depot, {-62, -48}, 120}},
             {{{{-6, 38}}, 8.0f, 2.8f}},
             scatterOf(D, 0.8f, {{K::BroadleafTree, 18, 0.7f, 1.0f, 0.05f, 30.0f, 1e9f}})),
    };
}

// Green: the farm country; a lake under wooded hills with a lodge; a stream valley.
std::vector<LayoutPlan> greenLayouts() {
    constexpr Environment G = Environment::GREEN;
    return {
        randomLayoutPlan(G, FirstSeeds[1]),
        plan(G, 29, {{S::Lodge, {46, 30}, 75}, {S::Farm, {8, -62}, 180}},
             {{{{-42, 46}}, 18.0f, 3.6f}}, scatterOf(G, 0.85f)),
        plan(G, 41,
             {{S::Ruin, {52, -40}, 10}, {S::Checkpoint, {-22, -70}, 95}, {S::Cabin, {70, 58}, 220}},
             {{{{-135, 36}, {-96, 30}, {-66, 42}, {-44, 52}}, 7.0f, 2.6f}}, scatterOf(G, 0.9f)),
    };
}

// Snow: the valley with its cabin; a frozen lake between camps; a pass with a tarn.
std::vector<LayoutPlan> snowLayouts() {
    constexpr Environment Sn = Environment::SNOW;
    return {
        randomLayoutPlan(Sn, FirstSeeds[2]),
        plan(Sn, 61,
             {{S::Cabin, {-48, -30}, 60}, {S::Ruin, {-18, 52}, 0}, {S::Depot, {50, 34}, 250}},
             {{{{30, -38}}, 17.0f, 3.6f}}, scatterOf(Sn, 0.8f)),
        plan(Sn, 83,
             {{S::Checkpoint, {0, -58}, 0}, {S::Lodge, {52, 8}, 90}, {S::Cabin, {-54, -40}, 30}},
             {{{{-44, 44}}, 11.0f, 3.4f}}, scatterOf(Sn, 1.0f)),
    };
}

const std::array<std::vector<LayoutPlan>, 3>& allLayouts() {
    static const std::array<std::vector<LayoutPlan>, 3> Layouts{desertLayouts(), greenLayouts(),
                                                                snowLayouts()};
    return Layouts;
}

} // namespace

LayoutPlan randomLayoutPlan(Environment biome, uint64_t seed) {
    return {biome, seed, true, {}, {}, biomeProps(biome).scatter};
}

int layoutCount(Environment biome) {
    return static_cast<int>(allLayouts()[static_cast<size_t>(biome)].size());
}

const LayoutPlan& layoutPlan(TerrainLayout layout) {
    const auto& layouts = allLayouts()[static_cast<size_t>(layout.biome)];
    const bool known = layout.variant >= 0 && layout.variant < static_cast<int>(layouts.size());
    return layouts[known ? static_cast<size_t>(layout.variant) : 0];
}

} // namespace rl
