#pragma once
// The player's weapons as content/weapons.json describes them. Entry 0 is the empty hands;
// entries 1..storeItemCount are the store's items in order (store item g is weapon g + 1);
// grenades and melee weapons follow.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Value.h"

namespace rl {

struct WeaponEntry {
    std::string name;
    int price = 0;
    std::string viewModel;                     // a look from WeaponLooks
    std::map<std::string, std::string> sounds; // clip field -> sound name
    std::vector<std::pair<std::string, Value>>
        fields; // WeaponBehavior field -> value, in file order
};

struct WeaponCatalog {
    std::string file;
    int backupWeapon = 1;
    int storeItemCount = 0;
    std::vector<std::string> grenadeOrder; // weapon names
    std::vector<WeaponEntry> weapons;

    // The weapon index of a name, or -1.
    int indexOf(const std::string& name) const;
};

struct StoreItem {
    std::string name;
    int price = 0;
    std::string viewModel;
    int ammo = 0;             // rounds carried into a mission
    float damage = 0;         // per shot, every pellet counted
    float range = 0;          // metres
    float shotsPerSecond = 0; // as fast as the trigger allows
    int magazine = 0;
};
// The store's items, by store index, with the figures the store shows.
std::vector<StoreItem> storeItems(const WeaponCatalog& catalog);

struct WeaponCatalogResult {
    std::optional<WeaponCatalog> catalog;
    std::string error; // "<file>: <position>: <what was expected>" when there is no catalog
};

WeaponCatalogResult parseWeaponCatalog(const std::string& text, const std::string& fileName);
WeaponCatalogResult readWeaponCatalog(const std::filesystem::path& path);

} // namespace rl
