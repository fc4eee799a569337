/*
 * Builds each sound once ahead of time, so that later calls find their clip ready. Sounds without
 * arguments share one function type and run from a single list; footsteps, ambience and impacts
 * take an argument, so each gets a loop over its variants.
 */
#include "content/sounds/Sounds.h"

namespace rl::sounds {

// A sound without arguments has to be listed here by hand; one left out is made on its first use
// instead.
void preloadAll() {
    for (auto make :
         {pistolShot,    rifleShot,    sniperShot,          shotgunShot, smgShot,      silencedShot,
          bowTwang,      crossbowShot, grenadeLauncherShot, explosion,   magazineOut,  magazineIn,
          boltAction,    shellInsert,  pumpAction,          emptyClick,  bombKeyClick, bombBeep,
          bombFinalBeep, coinPickup,   healthPickup,        uiClick,     goClick,      thermalOn,
          thermalOff,    deerCall,     boarGrunt,           wolfGrowl,   wolfHowl,     bearRoar,
          bearHuff,      menuMusic,    battleMusic})
        make();
    for (Ground ground : {Ground::Dirt, Ground::Sand, Ground::Snow, Ground::Grass})
        for (int take = 0; take < FootstepTakes; ++take)
            footstep(ground, take);
    for (Ambience kind : {Ambience::DesertWind, Ambience::ForestLife, Ambience::SnowWind})
        ambience(kind);
    for (Material material : {Material::Flesh, Material::Dirt, Material::Metal, Material::Wood})
        impact(material);
}

} // namespace rl::sounds
