#pragma once
// A paratrooper coming down: when the parachute touches the ground, the soldier under it is
// switched on and left to behave as any other, and the parachute rig goes away.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class AI;
class BoxCollider;
class DamageReceiver;
class NavAgent;
class NpcWeapon;
class Rigidbody;

class ParachuteController : public Component {
public:
    Ref<NavAgent> agent;
    Ref<AI> ai;
    Ref<Rigidbody> rigidBody;
    Ref<DamageReceiver> characterDamage;
    Ref<GameObject> parachute;
    Ref<BoxCollider> collider;
    Ref<NpcWeapon> npcAttack;
    Ref<GameObject> Enemy; // the soldier, a child of this rig until it lands

    void onCollisionEnter(const Collision& collision) override;

private:
    void land();
};

} // namespace rl
