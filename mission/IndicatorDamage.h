#pragma once
// The arrow on the screen edge that points, for 2 s, toward whoever has just hurt the player.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"
#include "fps/TransformRef.h"

namespace rl {

class IndicatorDamage : public Component {
public:
    Ref<GameObject> indicator;   // the UI rectangle holding the arrow
    TransformRef otherTransform; // the attacker pointed at
    TransformRef player;
    bool useDirection = false; // point along the attacker's facing instead of from its position
    float angle = 0.0f;        // degrees, last computed

    static constexpr float ShowSeconds = 2.0f;

    // The current world's instance; when none is set, its first one, kept from then on.
    static IndicatorDamage* instance();

    void onCreate() override;
    void onDestroy() override;
    void update() override;

    // Called by the player's vitals each time the player is hurt and survives.
    void indicatorArrow(Transform& attacker);

    // The angle, in degrees about the vertical, from the player's facing to the attacker that
    // attacks along `incomingDir`: 0 ahead, positive to the right (90 straight right), negative
    // to the left, 180 behind.
    static float GetHitAngle(const Transform& player, const Vec3& incomingDir);

private:
    Sequence showArrow();
};

} // namespace rl
