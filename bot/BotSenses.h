#pragma once
// What the bot knows of a running mission, read from the world as a player reads the screen:
// the player's own state, the living characters and where their hit zones are, whether a
// shot along the view would meet them, and the objective's tallies. Nothing here writes.
#include <optional>
#include <vector>

#include "engine/core/Math.h"

namespace rl {

class GameObject;
class LookControl;
class NavMesh;
class NpcBehaviour;
class PlayerVitals;
class PlayerWalker;
class PlayerWeapons;
class Transform;
class WeaponBehavior;
class World;

enum class Zone { Head, Heart, Body };

// A character the player may shoot.
struct Quarry {
    NpcBehaviour* brain = nullptr;
    bool counted = false; // a counted target: its located kills count as head or heart shots
    bool animal = false;  // a beast with its own mind (a wolf): its kills count, unlocated
    bool partner = false; // the player's own; never shot
    bool hunting = false; // coming for the player
    Vec3 position{0.0f};
};

struct Tally {
    int kills = 0, headShots = 0, heartShots = 0;
    int killsNeeded = 0, headShotsNeeded = 0, heartShotsNeeded = 0;
    int bombsExploded = 0, bombPoints = 0;

    int killsLeft() const { return killsNeeded - kills; }
    int headShotsLeft() const { return headShotsNeeded - headShots; }
    int heartShotsLeft() const { return heartShotsNeeded - heartShots; }
};

// The player as the bot drives it.
struct PlayerParts {
    GameObject* player = nullptr;
    Transform* eye = nullptr;
    LookControl* look = nullptr;
    PlayerWalker* walker = nullptr;
    PlayerVitals* vitals = nullptr;
    PlayerWeapons* weapons = nullptr;

    WeaponBehavior* weaponInHands() const;
    // Reloading or changing weapons: the trigger does nothing meanwhile.
    bool busy() const;
    Vec3 feet() const;
    bool complete() const { return player && eye && look && walker && vitals && weapons; }
};

PlayerParts findPlayer(World& world);
std::vector<Quarry> livingQuarry(World& world);
Tally readTally();

// The middle of the character's zone, if it has one.
std::optional<Vec3> zoneCentre(const NpcBehaviour& character, Zone zone);
// The zone's rough size in metres (what a shot must land inside).
float zoneSize(Zone zone);

// The zone's middle, except the heart: a plate through the chest that shows only at its front
// and back ends, aimed at the end facing `from`.
std::optional<Vec3> zoneAimPoint(const NpcBehaviour& character, Zone zone, const Vec3& from);
// The heart's front (side +1) or back (-1) end.
std::optional<Vec3> heartEnd(const NpcBehaviour& character, float side);
// How squarely `from` faces the heart: +1 straight at its front, -1 at its back, 0 the side.
float heartFacing(const NpcBehaviour& character, const Vec3& from);
// The heart end a shot is best taken at: a beast's head stands before its chest, so its back;
// a soldier's whichever end faces `from`.
float heartSideToAim(const NpcBehaviour& character, const Vec3& from);
// A point on the ground `distance` off the heart's front (+1) or back (-1).
std::optional<Vec3> heartVantage(const NpcBehaviour& character, float side, float distance);

// Whether a shot from `from` toward `point` would first meet `character`.
bool lineOfFire(World& world, const Vec3& from, const Vec3& point, const NpcBehaviour& character,
                uint32_t mask);
// The first character a shot from `from` along `direction` would meet, and the zone it hits.
struct ShotHit {
    const NpcBehaviour* character = nullptr;
    std::optional<Zone> zone;
    float distance = 0.0f;
};
ShotHit wouldHit(World& world, const Vec3& from, const Vec3& direction, float range, uint32_t mask);

const NavMesh* navMeshOf(World& world);

} // namespace rl
