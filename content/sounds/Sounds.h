#pragma once
// Every sound of the game, made in code on first use and kept. Each call returns the same
// clip after the first; preloadAll() makes them all up front so no frame pays for it.
#include <memory>

#include "engine/audio/Audio.h"

namespace rl::sounds {

using Clip = std::shared_ptr<AudioClip>;

// Shots
Clip pistolShot();
Clip rifleShot();
Clip sniperShot();
Clip shotgunShot();
Clip smgShot();
Clip silencedShot();
Clip bowTwang();
Clip crossbowShot();
Clip grenadeLauncherShot();
Clip explosion();

// Reloading and the dry trigger
Clip magazineOut();
Clip magazineIn();
Clip boltAction();
Clip shellInsert();
Clip pumpAction();
Clip emptyClick();

// Footsteps: a few takes per ground so steps do not repeat exactly.
enum class Ground { Dirt, Sand, Snow, Grass };
constexpr int FootstepTakes = 4;
Clip footstep(Ground ground, int take = 0); // take wraps round

// Bullets hitting things
enum class Material { Flesh, Dirt, Metal, Wood };
Clip impact(Material material);

// The bomb
Clip bombKeyClick();
Clip bombBeep();
Clip bombFinalBeep();

// Pickups and the interface
Clip coinPickup();
Clip healthPickup();
Clip uiClick();
Clip goClick();
Clip thermalOn();
Clip thermalOff();

// Animals
Clip deerCall();
Clip boarGrunt();
Clip wolfGrowl();
Clip wolfHowl();
Clip bearRoar();
Clip bearHuff();

// Each terrain's background loop
enum class Ambience { DesertWind, ForestLife, SnowWind };
Clip ambience(Ambience kind);

// Music loops
Clip menuMusic();
Clip battleMusic();

void preloadAll();

} // namespace rl::sounds
