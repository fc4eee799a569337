#pragma once
// A character that walks on the nav mesh. It joins the crowd when enabled (and when a mesh
// exists), and each physics step its transform follows the crowd's position plus baseOffset.
#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

class NavCrowd;
class NavWorld;

class NavAgent : public Component {
public:
    float radius = 0.4f;
    float height = 1.8f;
    float baseOffset = 0.0f;

    float speed() const { return speed_; }
    void setSpeed(float s);
    float acceleration() const { return acceleration_; }
    void setAcceleration(float a);

    // False when no point of the mesh is near (or the agent is not on the mesh).
    bool setDestination(const Vec3& point);
    std::optional<Vec3> destination() const { return destination_; }
    bool isStopped() const;
    void setStopped(bool stopped);
    void resetPath();
    bool hasPath() const;
    bool isOnNavMesh() const;
    float remainingDistance() const; // infinity without a path
    Vec3 velocity() const;
    bool warp(const Vec3& point);

    void onEnable() override;
    void onDisable() override;

private:
    friend class NavWorld;
    bool ensureJoined();
    bool ensureJoined(NavWorld& nav);
    void leave();
    void follow(NavCrowd& crowd); // transform <- crowd position

    int id_ = -1;
    uint64_t generation_ = 0;
    float speed_ = 3.5f;
    float acceleration_ = 8.0f;
    bool stopped_ = false;
    std::optional<Vec3> destination_;
};

} // namespace rl
