#pragma once
// Things that blow up. A blast hurts every character within its radius through the
// character's damage receiver (falling off to nothing at the edge), pushes rigid bodies away,
// damages the props it reaches, and shows its effect from the object pool with its sound.
// Grenades and mines set blasts off; an explosive prop (a fuel drum, a gas bottle) sets one
// off when its hit points run out.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace rl {

struct AudioClip;

struct Blast {
    float radius = 8.0f;
    float damage = 200.0f; // at the centre
    float push = 12.0f;    // impulse on a rigid body at the centre
    bool byPlayer = true;  // the player's blast: its kills count for the mission
    bool hurtsPlayer = false;
    float playerDamage = 60.0f; // at the centre, when it hurts the player
    int effectPoolIndex = -1;   // the object-pool effect shown; none below 0
    std::shared_ptr<AudioClip> sound;
};

// Sets `blast` off at `centre`; `source` is the attacker the characters are told of.
void detonate(World& world, const Blast& blast, const Vec3& centre, Transform* source);

// A prop's share of a hit: a falling fruit knocked down, then the first of the breakable,
// explosive and mine receivers the object carries. Whether anything took the damage.
bool damageProp(GameObject& prop, float damage);

class ExplosiveReceiver : public Component {
public:
    float hitPoints = 30.0f;
    Blast blast;

    bool exploded() const { return exploded_; }
    // Takes hit points; the prop goes off in the next frame once they run out, so a chain of
    // explosives ripples outward instead of going off all at once.
    void ApplyDamage(float damage);

private:
    Sequence goOff();

    bool exploded_ = false;
};

} // namespace rl
