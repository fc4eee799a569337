/*
 * Finds a body part by exact, case-sensitive name with a linear scan; null means none matches.
 */
#include "content/meshes/BodyParts.h"

#include <algorithm>

namespace rl {

const BodyPartInfo* BodyLayout::find(std::string_view name) const {
    auto it = std::find_if(parts.begin(), parts.end(),
                           [&](const BodyPartInfo& p) { return p.name == name; });
    // Points into parts, so changing that vector can invalidate it.
    return it == parts.end() ? nullptr : &*it;
}

} // namespace rl
