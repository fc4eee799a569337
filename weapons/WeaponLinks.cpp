/*
 * Holds the single table of links, built on first use and shared by all callers.
 */
#include "weapons/WeaponLinks.h"

namespace rl {

WeaponLinks& weaponLinks() {
    static WeaponLinks links;
    return links;
}

} // namespace rl
