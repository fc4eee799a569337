#pragma once
// The parts of a level that come and go while it is played: waves of soldiers, helicopters
// dropping paratroopers, battle explosions, and the particle effects the player sets off.
#include <vector>

#include "content/levels/LevelData.h"
#include "engine/core/Prefab.h"

namespace rl {

class LevelSite;
class ReleaseOnPlay;

// Each wave point group spawns once play starts (held back by `release` until then).
void addWaves(const LevelSite& site, const std::vector<WaveData>& waves, ReleaseOnPlay& release);
// Helicopters start their loops when play starts.
void addHelicopters(const LevelSite& site, const std::vector<HelicopterData>& helicopters,
                    ReleaseOnPlay& release);
// The explosions, and the object pool's battle explosion they spawn.
void addRandomExplosions(const LevelSite& site, const std::vector<Place>& points);
void addParticleEffects(const LevelSite& site, const std::vector<ParticleEffectData>& effects);

// A trooper hanging under its canopy; it sinks and becomes a soldier when it lands. The
// templates take turns, one per drop.
Prefab paratrooperTemplate(std::vector<CharacterData> templates, Environment biome);
// A battle explosion's fire, smoke and bang; it burns out by itself.
Prefab battleExplosionTemplate();

} // namespace rl
