#pragma once
// A walk on the nav mesh toward a goal: the corners of the path, planned again when the goal
// has moved or the plan is old, and the corner the walk is heading for.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class NavMesh;

class BotPath {
public:
    // The point to walk toward now, from `feet`, on the way to `goal`; none without a mesh.
    std::optional<Vec3> nextStep(const NavMesh* mesh, const Vec3& feet, const Vec3& goal,
                                 double now);
    // Forgets the plan, so the next step plans afresh.
    void clear() { corners_.clear(); }
    // Metres of the planned walk still ahead.
    float remaining(const Vec3& feet) const;

    static constexpr float CornerReached = 1.0f;
    static constexpr float GoalMovedReplan = 3.0f;
    static constexpr double ReplanSeconds = 2.0;

private:
    std::vector<Vec3> corners_;
    size_t next_ = 0;
    Vec3 plannedGoal_{0.0f};
    double plannedAt_ = -1e9;
};

float flatDistance(const Vec3& a, const Vec3& b);
float pathLength(const std::vector<Vec3>& corners);

} // namespace rl
