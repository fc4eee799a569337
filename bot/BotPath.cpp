/*
 * Keeps a walker on a nav-mesh path: each step replans when the plan is missing, old or made for a
 * goal that has since moved, then passes the corners already reached.
 */
#include "bot/BotPath.h"

#include "engine/nav/NavMesh.h"

namespace rl {

float flatDistance(const Vec3& a, const Vec3& b) {
    return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

float pathLength(const std::vector<Vec3>& corners) {
    float total = 0.0f;
    for (size_t k = 1; k < corners.size(); ++k)
        total += glm::length(corners[k] - corners[k - 1]);
    return total;
}

std::optional<Vec3> BotPath::nextStep(const NavMesh* mesh, const Vec3& feet, const Vec3& goal,
                                      double now) {
    if (!mesh) return std::nullopt;
    const bool stale = corners_.empty() || now - plannedAt_ > ReplanSeconds ||
                       flatDistance(goal, plannedGoal_) > GoalMovedReplan;
    if (stale) {
        corners_ = mesh->findPath(feet, goal, NavPathMode::Partial);
        // Skips the first corner unless it is the only one, so next_ is a valid index whenever
        // corners_ is not empty.
        next_ = corners_.size() > 1 ? 1 : 0;
        plannedGoal_ = goal;
        plannedAt_ = now;
    }
    if (corners_.empty()) return goal; // off the mesh: straight at it
    // The last corner is never passed, so the index stays in range even when the feet stand on the
    // goal.
    while (next_ + 1 < corners_.size() && flatDistance(feet, corners_[next_]) < CornerReached)
        ++next_;
    return corners_[next_];
}

float BotPath::remaining(const Vec3& feet) const {
    if (corners_.empty()) return 0.0f;
    float total = flatDistance(feet, corners_[next_]);
    for (size_t k = next_ + 1; k < corners_.size(); ++k)
        total += flatDistance(corners_[k - 1], corners_[k]);
    return total;
}

} // namespace rl
