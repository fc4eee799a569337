#pragma once
// Scatters a biome's props over its height field: settlements first on flat ground near the
// middle, then rocks and trees by dart throwing with rejection. Every prop stands on ground no
// steeper than its kind allows, outside the start circle, and at least the sum of both
// clearances away from any prop that is not part of the same settlement. A layout's fixed
// camps stand where it says; nothing grows in its water.
#include <cstdint>
#include <vector>

#include "content/terrain/HeightField.h"
#include "content/terrain/Prop.h"
#include "content/terrain/TerrainLayout.h"
#include "content/terrain/TerrainShape.h"

namespace rl {

inline constexpr float StartClearRadius = 12.0f;
inline constexpr float PropEdgeMargin = 8.0f; // kept free inside the rim of the grid

std::vector<Prop> placeProps(const LayoutPlan& plan, const HeightField& field,
                             const std::vector<WaterBody>& water);

} // namespace rl
