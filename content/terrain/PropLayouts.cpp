/*
 * Defines the settlement layouts and scatter rules as data, built on first use and handed out by
 * reference. Each builder returns a new layout by value. settlementLayout() keeps one per kind in
 * a table, while biomeProps() keeps one record per biome with its own copies. settlementRadius()
 * works out the room a layout needs from its offsets and the clearances in propInfo().
 */
#include "content/terrain/PropLayouts.h"

#include <algorithm>
#include <array>

namespace rl {

namespace {

using K = PropKind;

// Two adobe houses in an L, walled on the open sides.
SettlementLayout adobeCompound() {
    // Each piece is kind, offset in x and z, then yaw. A wall is 5 m long in x at yaw 0, so the
    // two at z = -8 cover -2.5 to 2.5 and 3.5 to 8.5, leaving a 1 m opening; yaw 90 turns the last
    // one along z.
    return {{{K::Building, {0.0f, 0.0f}, 0.0f},
             {K::Building, {10.5f, 2.0f}, 90.0f},
             {K::Wall, {0.0f, -8.0f}, 0.0f},
             {K::Wall, {6.0f, -8.0f}, 0.0f},
             {K::Wall, {-7.0f, -4.5f}, 90.0f}}};
}

SettlementLayout adobeOutpost() {
    return {{{K::Building, {0.0f, 0.0f}, 0.0f},
             {K::Wall, {-6.5f, 0.5f}, 90.0f},
             {K::Wall, {2.0f, 6.5f}, 0.0f}}};
}

// Farmhouse with a fenced pen to one side, crates by the door and a stone wall behind.
SettlementLayout farm() {
    // The two walls are centred 5.2 m apart and are 5 m long, so they read as one wall with a 0.2
    // m slit.
    SettlementLayout layout{{{K::Building, {0.0f, 0.0f}, 0.0f},
                             {K::Wall, {-2.6f, 6.0f}, 0.0f},
                             {K::Wall, {2.6f, 6.0f}, 0.0f},
                             {K::Crate, {-2.2f, -4.4f}, 10.0f},
                             {K::Crate, {-1.0f, -4.6f}, -5.0f},
                             {K::Crate, {-5.4f, 1.0f}, 30.0f}}};
    // Fence panels are 3 m long, so centres 3 m apart meet end to end and each side runs from x =
    // 7 to 16.
    for (float x : {8.5f, 11.5f, 14.5f}) {
        layout.pieces.push_back({K::Fence, {x, 4.5f}, 0.0f});
        layout.pieces.push_back({K::Fence, {x, -4.5f}, 0.0f});
    }
    for (float z : {-3.0f, 0.0f, 3.0f})
        layout.pieces.push_back({K::Fence, {16.0f, z}, 90.0f});
    // Leaving out the panel at z = 0 opens 3 m in the side nearest the house.
    for (float z : {-3.0f, 3.0f})
        layout.pieces.push_back({K::Fence, {7.0f, z}, 90.0f}); // gate
    return layout;
}

SettlementLayout cabin() {
    // The three fences use the same 3 m step and form one line from x = -4.5 to 4.5.
    return {{{K::Building, {0.0f, 0.0f}, 0.0f},
             {K::Crate, {5.0f, -1.2f}, 0.0f},
             {K::Crate, {5.1f, 0.0f}, 15.0f},
             {K::Crate, {-5.0f, 2.0f}, -20.0f},
             {K::Crate, {1.5f, -4.3f}, 40.0f},
             {K::Fence, {-3.0f, -7.0f}, 0.0f},
             {K::Fence, {0.0f, -7.0f}, 0.0f},
             {K::Fence, {3.0f, -7.0f}, 0.0f}}};
}

// A road block: two walls across the road with a gap, crates for cover and a guard hut.
SettlementLayout checkpoint() {
    // The walls end at x = -2 and x = 2, leaving a 4 m gap, and the crates stand just to the
    // negative z side of it, near its ends.
    return {{{K::Wall, {-4.5f, 0.0f}, 0.0f},
             {K::Wall, {4.5f, 0.0f}, 0.0f},
             {K::Crate, {-1.8f, -1.6f}, 20.0f},
             {K::Crate, {1.6f, -1.8f}, -10.0f},
             {K::Crate, {1.6f, -0.8f}, 5.0f},
             {K::Building, {0.0f, -10.0f}, 0.0f},
             {K::Fence, {-9.0f, 2.0f}, 60.0f},
             {K::Fence, {9.0f, 2.0f}, -60.0f}}};
}

// Supply rows behind low walls, open at the front.
SettlementLayout depot() {
    SettlementLayout layout{{{K::Wall, {-4.0f, 6.0f}, 0.0f},
                             {K::Wall, {4.0f, 6.0f}, 0.0f},
                             {K::Wall, {-7.0f, 2.5f}, 90.0f},
                             {K::Wall, {7.0f, 2.5f}, 90.0f}}};
    // Makes eight crates. Each is 1 m wide, so a pair 1.2 m apart keeps a 0.2 m gap, and the inner
    // columns leave a 4.6 m aisle.
    for (float x : {-4.0f, -2.8f, 2.8f, 4.0f})
        for (float z : {1.0f, 3.0f})
            layout.pieces.push_back({K::Crate, {x, z}, 0.0f});
    return layout;
}

// Two houses facing each other over a yard fenced at both ends.
SettlementLayout lodge() {
    SettlementLayout layout{{{K::Building, {0.0f, -8.0f}, 0.0f},
                             {K::Building, {0.0f, 8.0f}, 180.0f},
                             {K::Crate, {5.5f, -3.0f}, 15.0f},
                             {K::Crate, {5.8f, -1.9f}, -20.0f}}};
    // The right-hand fence is shifted by 1.5 m, so it runs from z = -3 to 6 while the left runs
    // from -4.5 to 4.5.
    for (float z : {-3.0f, 0.0f, 3.0f}) {
        layout.pieces.push_back({K::Fence, {-7.5f, z}, 90.0f});
        layout.pieces.push_back({K::Fence, {7.5f, z + 1.5f}, 90.0f});
    }
    return layout;
}

// What is left of a fort: walls round a square, two of them gapped.
SettlementLayout ruin() {
    // The first two walls leave x = -0.5 to 2 open, while the pair at x = -7 meets at z = 2.5.
    return {{{K::Wall, {-3.0f, -7.0f}, 0.0f},
             {K::Wall, {4.5f, -7.0f}, 0.0f},
             {K::Wall, {0.0f, 7.0f}, 0.0f},
             {K::Wall, {-7.0f, 0.0f}, 90.0f},
             {K::Wall, {-7.0f, 5.0f}, 90.0f},
             {K::Wall, {7.0f, -3.5f}, 90.0f},
             {K::Crate, {1.0f, 0.5f}, 30.0f},
             {K::Rock, {3.5f, 3.0f}, 0.0f}}};
}

BiomeProps desert() {
    // Scatter values follow the ScatterRule fields: kind, count, minimum and maximum scale, shape
    // jitter, grove size and height limit. A limit of 1e9 is in effect none.
    return {{adobeCompound(), adobeOutpost()},
            {{K::Rock, 80, 0.6f, 2.2f, 0.3f, 0.0f, 1e9f},
             {K::Cactus, 60, 0.7f, 1.3f, 0.15f, 0.0f, 1e9f}}};
}

BiomeProps green() {
    // Trees go before rocks because rules are placed in order and the trees need more room: up to
    // 2.2 * 1.3 = 2.86 against 1.1 * 1.8 = 1.98.
    return {{farm()},
            {{K::BroadleafTree, 250, 0.8f, 1.3f, 0.05f, 80.0f, 1e9f},
             {K::Rock, 45, 0.5f, 1.8f, 0.3f, 0.0f, 1e9f}}};
}

BiomeProps snow() {
    // Pines stop 40 above the start height, while rocks carry on to the peaks.
    return {{cabin()},
            {{K::Pine, 180, 0.8f, 1.4f, 0.05f, 70.0f, 40.0f},
             {K::Rock, 60, 0.6f, 2.4f, 0.3f, 0.0f, 1e9f}}};
}

} // namespace

const SettlementLayout& settlementLayout(SettlementKind kind) {
    using S = SettlementKind;
    // The table lives until the program ends, so returned references stay valid. The enum value is
    // the index, so entries must follow the order of SettlementKind.
    static const std::array<SettlementLayout, 8> Layouts{
        adobeCompound(), adobeOutpost(), farm(), cabin(), checkpoint(), depot(), lodge(), ruin()};
    // Inserting a kind before Ruin stops the build here; the order of the others has to be kept by
    // hand.
    static_assert(static_cast<int>(S::Ruin) == 7, "one layout per kind, in order");
    return Layouts[static_cast<size_t>(kind)];
}

float settlementRadius(const SettlementLayout& layout) {
    float radius = 0.0f;
    // Clearance is added so the circle covers whole pieces, not just their centres. For
    // AdobeOutpost the wall at (2, 6.5) decides it: 6.8 + 2.5 = 9.3. An empty layout gives 0.
    for (const SettlementPiece& piece : layout.pieces)
        radius = std::max(radius, glm::length(piece.offset) + propInfo(piece.kind).clearance);
    return radius;
}

const BiomeProps& biomeProps(Environment biome) {
    // All three sets are built on the first call, whichever biome is asked for.
    static const BiomeProps Desert = desert();
    static const BiomeProps Green = green();
    static const BiomeProps Snow = snow();
    switch (biome) {
    case Environment::DESERT:
        return Desert;
    case Environment::GREEN:
        return Green;
    case Environment::SNOW:
        return Snow;
    }
    // Any other Environment value gets the green set.
    return Green;
}

} // namespace rl
