/*
 * Reads the weapon file into a WeaponCatalog and derives the store's items from it. The text is
 * parsed as JSON, each weapon is read and its values checked one by one, and then the rules that
 * span several weapons are checked. A failed check throws an error with the path of the value,
 * which parseWeaponCatalog turns into the result's error text, so callers get either a complete
 * catalog or a message. Later code, such as storeItems, indexes the weapons without checks and
 * relies on these rules.
 */
#include "content/weapons/WeaponCatalog.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "content/JsonDocument.h"
#include "content/weapons/WeaponLooks.h"
#include "engine/platform/JsonText.h"
#include "weapons/WeaponBehavior.h"
#include "weapons/WeaponFields.h"

namespace rl {
namespace {

using Json = nlohmann::json;

// The groups a weapon's fields are written in; they only help the reader of the file.
const std::set<std::string> FieldGroups{"ammunition", "magazine", "damage",
                                        "rateOfFire", "spread",   "recoil",
                                        "range",      "handling", "effects"};
// The ranges a weapon's numbers may take; other number fields only need to be ordinary numbers.
const std::map<std::string, NumberRange, std::less<>> FieldRanges{
    {"ammo", {0, 100000}},          {"maxAmmo", {0, 100000}},        {"bulletsLeft", {0, 10000}},
    {"bulletsPerClip", {0, 10000}}, {"bulletsToReload", {0, 10000}}, {"reloadTime", {0, 60}},
    {"fireRate", {0.01, 60}},       {"damage", {0, 100000}},         {"force", {0, 100000}},
    {"range", {0.1, 100000}},       {"projectileCount", {1, 100}},   {"burstShots", {1, 100}},
    {"shotSpread", {0, 1}},         {"fuseTime", {0, 60}},           {"pullTime", {0, 60}},
    {"releaseTime", {0, 60}},       {"maxHoldTime", {0, 60}},        {"meleeSwingDelay", {0, 60}},
    {"zoomFOV", {1, 179}},          {"zoomFOVTp", {1, 179}},         {"zoomFOVDz", {1, 179}},
    {"shellEjectDelay", {0, 60}},   {"barrelSmokeShots", {0, 1000}},
};
// Fields that may not exceed another one of the same weapon.
const std::pair<const char*, const char*> AtMost[] = {
    {"bulletsLeft", "bulletsPerClip"}, {"bulletsToReload", "bulletsPerClip"}, {"ammo", "maxAmmo"}};
// What a grenade in the grenade list looks like in the hands.
constexpr const char* GrenadeLook = "grenade";

// Keep these names the same as those in clipFields in WeaponBuilder.cpp, which looks each one up
// and throws if it is absent.
const std::set<std::string> SoundFields{"fireSnd",   "meleeSnd", "reloadSnd", "reloadLastSnd",
                                        "noammoSnd", "readySnd", "pullSnd",   "blockSound"};

// The weapon file's fields; a field's value is checked against the weapon field it sets.
class Reader : public JsonFieldReader {
public:
    using JsonFieldReader::JsonFieldReader;

    // Unlike an optional entry, one that is absent is an error reported at this path.
    const Json& require(const Json& object, const std::string& at, const char* name) const {
        return field(object, at, name, true);
    }
    // `range` bounds a number; each of [x, y, z] is an ordinary number.
    Value value(const Json& v, const std::string& at, NumberRange range) const {
        if (v.is_boolean()) return Value(v.get<bool>());
        // Whole numbers stay integers instead of becoming floating point, so the field they are
        // set on can tell 30 from 30.5.
        if (v.is_number_integer()) {
            if (!numberIn(v, range.lo, range.hi)) fail(at, "expected a number " + describe(range));
            return Value(v.get<int64_t>()); // within the range, so within 64 bits
        }
        if (v.is_number()) return Value(static_cast<double>(number(v, at, range)));
        // Exactly three numbers make a vector. Any other array falls through to the error at the
        // end.
        if (v.is_array() && v.size() == 3 &&
            std::all_of(v.begin(), v.end(), [](const Json& n) { return n.is_number(); })) {
            float xyz[3];
            for (size_t i = 0; i < 3; ++i)
                xyz[i] = number(v[i], at + "/" + std::to_string(i));
            return Value(Vec3(xyz[0], xyz[1], xyz[2]));
        }
        // Throws, which is why no value is returned after it.
        fail(at, "expected a number, true or false, or [x, y, z]");
    }
};

// Builds the error text for a wrong choice: the names a and b give "expected one of a, b".
std::string oneOf(const std::vector<std::string>& names) {
    std::string all;
    for (const std::string& n : names)
        all += (all.empty() ? "" : ", ") + n;
    return "expected one of " + all;
}

void readFieldGroup(const Reader& r, const Json& group, const std::string& at,
                    WeaponEntry& weapon) {
    if (!group.is_object()) r.fail(at, "expected an object of weapon fields");
    // A scratch weapon that is thrown away afterwards. Setting each value on it shows at load time
    // whether the kind fits, so the real weapon is not the first to find out.
    WeaponBehavior probe; // checks each value against its field's kind
    for (const auto& [name, v] : group.items()) {
        const std::string here = at + "/" + name;
        // Fields are looked up among all weapon fields, not by group, so a field is accepted under
        // whichever known group it is written.
        if (!weaponBehaviorFields().has(name))
            r.fail(here, "unknown weapon field \"" + name + "\"");
        // A listed field gets its own limits, so a zoomFOV of 200 fails against 1 to 179. An
        // unlisted one gets AnyNumber.
        const auto range = FieldRanges.find(name);
        Value value =
            r.value(v, here, range == FieldRanges.end() ? Reader::AnyNumber : range->second);
        if (!weaponBehaviorFields().set(probe, name, value))
            r.fail(here, "a value of the wrong kind for " + name);
        // The group name is dropped here: the weapon keeps one flat list of fields. The value is
        // moved only after the probe has used it.
        weapon.fields.emplace_back(name, std::move(value));
    }
}

void readSounds(const Reader& r, const Json& sounds, const std::string& at, WeaponEntry& weapon) {
    if (!sounds.is_object()) r.fail(at, "expected an object of sound fields and sound names");
    for (const auto& [field, v] : sounds.items()) {
        const std::string here = at + "/" + field;
        if (!SoundFields.contains(field))
            r.fail(here, oneOf(std::vector<std::string>(SoundFields.begin(), SoundFields.end())));
        const std::string sound = r.text(v, here);
        // The sound is looked up only to prove that the name exists. The entry stores the name,
        // and the clip is fetched when the weapon is built.
        if (!weaponSound(sound)) r.fail(here, oneOf(weaponSoundNames()));
        weapon.sounds[field] = sound;
    }
}

// Returns null for a field the file does not give. The pointer leads into weapon.fields and is
// good only until that list changes.
const Value* fieldValue(const WeaponEntry& weapon, const std::string& name) {
    for (const auto& [field, value] : weapon.fields)
        if (field == name) return &value;
    return nullptr;
}

// The path of a field inside the weapon at `at`, for an error.
std::string fieldPath(const Json& weapon, const std::string& at, const std::string& name) {
    for (const auto& [group, fields] : weapon.items())
        if (fields.is_object() && fields.contains(name)) return at + "/" + group + "/" + name;
    return at + "/" + name;
}

// Compares two fields only when the file gives both. With bulletsLeft 31 and bulletsPerClip 30 the
// error points at bulletsLeft and reads "expected at most bulletsPerClip (30)".
void checkLimits(const Reader& r, const Json& v, const std::string& at, const WeaponEntry& weapon) {
    for (const auto& [field, limit] : AtMost) {
        const Value* value = fieldValue(weapon, field);
        const Value* most = fieldValue(weapon, limit);
        if (value && most && value->asNumber() > most->asNumber())
            r.fail(fieldPath(v, at, field), std::string("expected at most ") + limit + " (" +
                                                std::to_string(most->asInt()) + ")");
    }
}

WeaponEntry readWeapon(const Reader& r, const Json& v, const std::string& at) {
    if (!v.is_object()) r.fail(at, "expected a weapon object");
    WeaponEntry weapon;
    // Name and look are required and read first, wherever they stand in the object; the loop below
    // then skips them.
    weapon.name = r.text(r.require(v, at, "name"), at + "/name");
    weapon.viewModel = r.text(r.require(v, at, "viewModel"), at + "/viewModel");
    if (!weaponLook(weapon.viewModel)) r.fail(at + "/viewModel", oneOf(weaponLookNames()));
    for (const auto& [key, entry] : v.items()) {
        const std::string here = at + "/" + key;
        if (key == "name" || key == "viewModel") continue;
        if (key == "price")
            weapon.price = r.wholeNumber(entry, here);
        else if (key == "sounds")
            readSounds(r, entry, here, weapon);
        else if (FieldGroups.contains(key))
            readFieldGroup(r, entry, here, weapon);
        else
            r.fail(here, "unknown entry \"" + key +
                             "\" (name, price, viewModel, sounds or a field group)");
    }
    // Waits until all groups are read, because a field and its limit may stand in different
    // groups.
    checkLimits(r, v, at, weapon);
    return weapon;
}

bool isUnarmed(const WeaponEntry& weapon) {
    return std::any_of(weapon.fields.begin(), weapon.fields.end(),
                       [](const auto& f) { return f.first == "unarmed" && f.second.asBool(); });
}

void checkLayout(const Reader& r, const WeaponCatalog& c) {
    // Has to come first: the next check reads the front weapon, which an empty list does not have.
    if (c.weapons.empty()) r.fail("/weapons", "expected at least the empty hands");
    if (!isUnarmed(c.weapons.front()))
        r.fail("/weapons/0", "expected the empty hands (\"unarmed\": true) first");
    const int count = static_cast<int>(c.weapons.size());
    // The empty hands at index 0 are not for sale, so with 10 weapons at most 9 can be store
    // items, and the backup weapon must be from 1 to 9.
    if (c.storeItemCount > count - 1)
        r.fail("/storeItemCount", "expected at most " + std::to_string(count - 1));
    if (c.backupWeapon < 1 || c.backupWeapon >= count)
        r.fail("/backupWeapon", "expected a weapon index from 1 to " + std::to_string(count - 1));
    // Names serve as keys: indexOf returns the first match, so a second weapon of the same name
    // could never be found by it.
    std::set<std::string> names;
    for (int i = 0; i < count; ++i)
        if (!names.insert(c.weapons[static_cast<size_t>(i)].name).second)
            r.fail("/weapons/" + std::to_string(i) + "/name",
                   "expected a name no other weapon has");
    for (size_t i = 0; i < c.grenadeOrder.size(); ++i) {
        const int index = c.indexOf(c.grenadeOrder[i]);
        if (index < 0)
            r.fail("/grenadeOrder/" + std::to_string(i),
                   "expected the name of a weapon in the list");
        // Checked only once the index is known to be valid, as it is used directly on the list.
        if (c.weapons[static_cast<size_t>(index)].viewModel != GrenadeLook)
            r.fail("/grenadeOrder/" + std::to_string(i),
                   std::string("expected a grenade (a weapon whose viewModel is \"") + GrenadeLook +
                       "\")");
    }
}

WeaponCatalog readCatalog(const Reader& r, const Json& root) {
    if (!root.is_object()) r.fail("", "expected an object with \"weapons\"");
    WeaponCatalog c;
    // Without an entry the backup is the first weapon after the empty hands.
    c.backupWeapon =
        root.contains("backupWeapon") ? r.wholeNumber(root["backupWeapon"], "/backupWeapon") : 1;
    c.storeItemCount = r.wholeNumber(r.require(root, "", "storeItemCount"), "/storeItemCount");
    if (root.contains("grenadeOrder")) {
        const Json& grenades = root["grenadeOrder"];
        if (!grenades.is_array()) r.fail("/grenadeOrder", "expected a list of weapon names");
        // Only the names are collected here. Whether they belong to grenades is checked in
        // checkLayout, once the weapons are read.
        for (size_t i = 0; i < grenades.size(); ++i)
            c.grenadeOrder.push_back(r.text(grenades[i], "/grenadeOrder/" + std::to_string(i)));
    }
    const Json& weapons = r.require(root, "", "weapons");
    if (!weapons.is_array()) r.fail("/weapons", "expected a list of weapons");
    for (size_t i = 0; i < weapons.size(); ++i)
        c.weapons.push_back(readWeapon(r, weapons[i], "/weapons/" + std::to_string(i)));
    checkLayout(r, c);
    return c;
}

} // namespace

// Compares the exact name, including case, and returns -1 when there is no match, so test the
// result before using it as an index.
int WeaponCatalog::indexOf(const std::string& name) const {
    for (size_t i = 0; i < weapons.size(); ++i)
        if (weapons[i].name == name) return static_cast<int>(i);
    return -1;
}

namespace {

// The weapon as the file makes it: its fields over the weapon's defaults.
StoreItem storeItem(const WeaponEntry& weapon) {
    // Starts from a default weapon because the file need not give every field; the store then
    // shows the same values the built weapon starts with.
    WeaponBehavior made;
    for (const auto& [field, value] : weapon.fields)
        weaponBehaviorFields().set(made, field, value);
    StoreItem item;
    item.name = weapon.name;
    item.price = weapon.price;
    item.viewModel = weapon.viewModel;
    item.ammo = made.ammo;
    // Shows the damage of a whole shot: 8 projectiles of 12 damage give 96. A count below 1 is
    // treated as 1, so the product does not drop to zero.
    item.damage = static_cast<float>(made.damage * std::max(made.projectileCount, 1));
    item.range = made.range;
    // fireRate is the time between shots, so 0.1 becomes 10 shots per second. Zero gives 0 instead
    // of a division by zero.
    item.shotsPerSecond = made.fireRate > 0 ? 1.0f / made.fireRate : 0.0f;
    item.magazine = made.bulletsPerClip;
    return item;
}

} // namespace

std::vector<StoreItem> storeItems(const WeaponCatalog& catalog) {
    std::vector<StoreItem> items;
    // Item g is weapon g + 1, which skips the empty hands: a count of 3 offers weapons 1, 2 and 3.
    // The index is unchecked here, so the catalog must have passed checkLayout.
    for (int g = 0; g < catalog.storeItemCount; ++g)
        items.push_back(storeItem(catalog.weapons[static_cast<size_t>(g + 1)]));
    return items;
}

WeaponCatalogResult parseWeaponCatalog(const std::string& text, const std::string& fileName) {
    WeaponCatalogResult result;
    const std::optional<Json> parsed = parseJsonDocument(text, fileName, result.error);
    if (!parsed) return result;
    const Json& root = *parsed;
    try {
        // The catalog is assigned only when reading ends without an error, so a half-read one
        // never reaches the caller. Other kinds of exception are not caught here.
        result.catalog = readCatalog(Reader(fileName), root);
        result.catalog->file = fileName;
    } catch (const JsonFieldReader::Error& e) {
        result.error = e.message;
    }
    return result;
}

// Reads the whole file before parsing. The path doubles as the name shown in errors, and a file
// that does not open gives an error result, not an exception.
WeaponCatalogResult readWeaponCatalog(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) return {std::nullopt, path.string() + ": cannot be read"};
    std::ostringstream text;
    text << file.rdbuf();
    return parseWeaponCatalog(text.str(), path.string());
}

} // namespace rl
