#pragma once
// How a nav mesh is baked. Defaults suit human-sized agents on a few hundred metres of
// height-field terrain with rocks, trees and buildings.
#include <string>

namespace rl {

struct NavBuildSettings {
    float cellSize = 0.2f;   // metres; half the agent radius, as erosion works in whole cells
    float cellHeight = 0.1f; // metres; the mesh floats up to this much above the ground
    float agentHeight = 1.8f;
    float agentRadius = 0.4f;
    float agentMaxClimb = 0.5f;  // step height, metres
    float agentMaxSlope = 45.0f; // degrees
    int regionMinSize = 8;       // cells per side; smaller islands are dropped
    int regionMergeSize = 20;    // cells per side; smaller regions merge into neighbours
    float edgeMaxLength = 12.0f; // metres
    float edgeMaxError = 1.3f;   // cells
    int vertsPerPoly = 6;
    float detailSampleDistance = 6.0f; // cells; below 0.9 the detail mesh is skipped
    float detailSampleMaxError = 1.0f; // cell heights
    int tileSize = 64;                 // cells per tile side

    // Every field in a fixed order; hashing and the cache file both walk this list.
    template <class Self, class Visitor> static void forEachField(Self& self, Visitor&& visit) {
        visit(self.cellSize);
        visit(self.cellHeight);
        visit(self.agentHeight);
        visit(self.agentRadius);
        visit(self.agentMaxClimb);
        visit(self.agentMaxSlope);
        visit(self.regionMinSize);
        visit(self.regionMergeSize);
        visit(self.edgeMaxLength);
        visit(self.edgeMaxError);
        visit(self.vertsPerPoly);
        visit(self.detailSampleDistance);
        visit(self.detailSampleMaxError);
        visit(self.tileSize);
    }

    // Empty when the settings can be baked; otherwise says which value is wrong.
    std::string validate() const;

    bool operator==(const NavBuildSettings&) const = default;
};

} // namespace rl
