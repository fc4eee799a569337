#pragma once
// A fading ribbon behind a moving object (bullets, thrown grenades). It records where its
// object has been for the last `time` seconds of game time.
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

struct TrailPoint {
    Vec3 position{0.0f};
    double time = 0.0; // game time it was recorded
};

class TrailRenderer : public Component {
public:
    float time = 0.5f;  // seconds a point lives
    float width = 0.1f; // at the head; narrows to nothing at the tail
    Colour colour;
    float minVertexDistance = 0.1f;
    bool emitting = true;

    const std::vector<TrailPoint>& points() const { return points_; }
    void clear() { points_.clear(); }
    // Drops old points and records `position` at game time `now` (lateUpdate does this).
    void record(const Vec3& position, double now);

    void onEnable() override { clear(); } // a pooled object must not trail from where it was
    void lateUpdate() override;

private:
    std::vector<TrailPoint> points_;
};

} // namespace rl
