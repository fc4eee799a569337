// The weapons reader: any text gives a catalogue whose numbers are ordinary and whose lists fit
// together, or an error that names the file, never an exception or a crash.
#include <cmath>

#include "content/weapons/WeaponCatalog.h"
#include "fuzz/FuzzCheck.h"

using namespace rl;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const WeaponCatalogResult result = parseWeaponCatalog(fuzz::text(data, size), "fuzz.json");
    if (!result.catalog) {
        fuzz::requirePrintable(result.error);
        fuzz::require(result.error.starts_with("fuzz.json: "), "the error names the file");
        return 0;
    }
    const WeaponCatalog& catalog = *result.catalog;
    fuzz::require(!catalog.weapons.empty(), "the empty hands come first");
    fuzz::require(storeItems(catalog).size() == static_cast<size_t>(catalog.storeItemCount),
                  "every store item is a weapon");
    for (const std::string& grenade : catalog.grenadeOrder)
        fuzz::require(catalog.indexOf(grenade) > 0, "grenades are in the list");
    for (const WeaponEntry& weapon : catalog.weapons)
        for (const auto& [field, value] : weapon.fields)
            if (value.isNumber())
                fuzz::require(std::abs(value.asNumber()) <= 1e6, "weapon numbers are ordinary");
    return 0;
}
