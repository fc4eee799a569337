#pragma once
// The mission player's first-person rig: the kit on the player and its "MainCamera", the
// weapons of content/weapons.json in the hands, the C4 device and the projectile pool.
namespace rl {

class World;
class SceneObjectsContainer;

// Needs container.player with its "MainCamera" child; fills container.inputControl and
// container.playerWeapons.
void buildPlayerRig(World& world, SceneObjectsContainer& container);

// "PlayerWeapons.<field>", "WeaponBehavior.<field>" (the weapon in the hands),
// "PlayerVitals.<field>", "CameraRig.<field>", "LookControl.<field>".
void registerPlayerRigValues();

} // namespace rl
