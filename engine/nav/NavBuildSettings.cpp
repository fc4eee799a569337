/*
 * Range-checks a set of bake settings and reports the first value that fails as a short message.
 * The checks run in order: the early ones reject NaN, infinity and wrong signs, so the later upper
 * limits can use plain comparisons.
 */
#include "engine/nav/NavBuildSettings.h"

#include <cmath>

namespace rl {
namespace {

constexpr float MaxMetres = 100.0f;

bool positive(float v) {
    // Infinity passes a bare v > 0 test, so finiteness is tested too.
    return std::isfinite(v) && v > 0.0f;
}

} // namespace

std::string NavBuildSettings::validate() const {
    if (!positive(cellSize)) return "cell size must be positive";
    if (!positive(cellHeight)) return "cell height must be positive";
    if (!positive(agentHeight)) return "agent height must be positive";
    if (!std::isfinite(agentRadius) || agentRadius < 0.0f) return "agent radius must be >= 0";
    if (!std::isfinite(agentMaxClimb) || agentMaxClimb < 0.0f) return "max climb must be >= 0";
    // Written as a negated range so that NaN, for which both comparisons are false, is rejected as
    // well.
    if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f)) return "max slope must be in [0, 90)";
    if (regionMinSize < 0 || regionMergeSize < 0) return "region sizes must be >= 0";
    if (!positive(edgeMaxLength) || !positive(edgeMaxError)) return "edge limits must be positive";
    if (vertsPerPoly < 3 || vertsPerPoly > 6) return "verts per poly must be in [3, 6]";
    if (!std::isfinite(detailSampleDistance) || !std::isfinite(detailSampleMaxError))
        return "detail sampling values must be finite";
    if (tileSize < 16 || tileSize > 1024) return "tile size must be in [16, 1024] cells";
    // Far past any agent or terrain; beyond them a search box covers millions of tiles.
    for (float v : {cellSize, cellHeight, agentHeight, agentRadius, agentMaxClimb})
        if (v > MaxMetres) return "cell and agent sizes must be at most 100 m";
    // Detail values may be negative, so their magnitude is limited: a sample distance of -20000 is
    // refused, -1 passes.
    if (edgeMaxLength > 10000.0f || edgeMaxError > 10000.0f ||
        std::abs(detailSampleDistance) > 10000.0f || std::abs(detailSampleMaxError) > 10000.0f)
        return "edge and detail values must be at most 10000";
    if (regionMinSize > 100000 || regionMergeSize > 100000)
        return "region sizes must be at most 100000";
    return {};
}

} // namespace rl
