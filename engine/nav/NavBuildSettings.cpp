#include "engine/nav/NavBuildSettings.h"

#include <cmath>

namespace rl {
namespace {

bool positive(float v) {
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

std::string NavBuildSettings::validate() const {
    if (!positive(cellSize)) return "cell size must be positive";
    if (!positive(cellHeight)) return "cell height must be positive";
    if (!positive(agentHeight)) return "agent height must be positive";
    if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agent radius must be >= 0";
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f) return "max climb must be >= 0";
    if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f)) return "max slope must be in [0, 90)";
    if (regionMinSize < 0 || regionMergeSize < 0) return "region sizes must be >= 0";
    if (!positive(edgeMaxLength) || !positive(edgeMaxError)) return "edge limits must be positive";
    if (vertsPerPoly < 3 || vertsPerPoly > 6) return "verts per poly must be in [3, 6]";
    if (!std::isfinite(detailSampleDistance) || !std::isfinite(detailSampleMaxError))
        return "detail sampling values must be finite";
    if (tileSize < 16 || tileSize > 1024) return "tile size must be in [16, 1024] cells";
    return {};
}

} // namespace rl
