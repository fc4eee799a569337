#pragma once
// Hands the damage of the player's shot to what the struck object carries, chosen by its
// layer: on the characters' layer its own damage receiver (while the character's behaviour is
// on) and then its hit zone (while the zone's character is on); on the breakable props' layer
// its breakable receiver; on the default layer a falling fruit and then the first of the
// breakable, explosive and mine receivers.
#include "engine/core/Math.h"

namespace rl {

class GameObject;
class Transform;

struct PlayerShot {
    float damage = 0.0f;
    Vec3 direction{0.0f};
    Vec3 attackerPosition{0.0f};   // the camera
    Transform* attacker = nullptr; // the weapon
};

// Whether anything took the damage (the player's hit marker shows then).
bool damageStruckObject(GameObject& struck, const PlayerShot& shot);

} // namespace rl
