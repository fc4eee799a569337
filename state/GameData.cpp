/*
 * Reads and writes saved progress through the settings store, with each key's description giving
 * its type and default. Reads go through storeFor, which warns about a row of the wrong type
 * before the store's getter runs; writes go straight to the store. Integer lists are kept as text
 * and pass through PrefsArrays. registerValues puts the same static accessors behind named values,
 * so those need no live GameData. The component claims the world's instance slot in onCreate, and
 * start relies on that claim.
 */
#include "state/GameData.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Settings.h"
#include "state/PrefsArrays.h"
#include "state/WorldInstance.h"

namespace rl {

const std::vector<SavedKey>& GameData::keys() {
    // Built once, on the first call. registerValues walks this list, so a key left out can still
    // be read and written but gets no "prefs." value.
    static const std::vector<SavedKey> all{
        Coins,      UnlockLevel, UnlockChapter,  DefaultGun,    PurchasedItem, Guns,
        CurrentGun, SelectedGun, WatchVideo1,    WatchVideo2,   WatchVideo3,   WatchVideo4,
        Senstivity, SoundVolume, GraphicSetting, PlayFirstTime, Language};
    return all;
}

GameData* GameData::Instance() {
    return WorldInstance<GameData>::get();
}

void GameData::onCreate() {
    WorldInstance<GameData>::claim(*this); // a later one is neither the instance nor destroyed
}

void GameData::start() {
    // Runs after onCreate has settled the claim, so only the instance is kept across scene loads.
    if (WorldInstance<GameData>::is(*this)) world().dontDestroyOnLoad(&gameObject());
}

void GameData::onDestroy() {
    WorldInstance<GameData>::release(*this);
}

namespace {

// Keys already reported in this world, so a damaged row is said once rather than every frame.
struct ReportedKeys {
    std::set<std::string, std::less<>> keys;
};

// insert().second is true only when the key was not in the set yet. With no current world there is
// nowhere to remember keys, so every call counts as a first report.
bool firstReport(const char* key) {
    World* world = World::currentOrNull();
    return !world || world->services.local<ReportedKeys>().keys.insert(key).second;
}

// A saved row of another type than the key's reads as the key's default; said once.
SettingsStore& storeFor(const SavedKey& key, SettingKind wanted) {
    SettingsStore& store = Settings::store();
    // A key with no saved row has no kind and passes silently. firstReport comes last because it
    // records the key, which must happen only on a real mismatch.
    if (const auto kind = store.kindOf(key.key); kind && *kind != wanted && firstReport(key.key))
        Log::warning(std::string("Saved progress: '") + key.key + "' is saved as " +
                     settingKindName(*kind) + ", not " + settingKindName(wanted) +
                     "; it reads as its default");
    return store;
}

} // namespace

int32_t GameData::readInt(const SavedKey& key) {
    // The default is held as a double, which represents every 32-bit integer exactly, so the cast
    // loses nothing.
    return storeFor(key, SettingKind::Int).getInt(key.key, static_cast<int32_t>(key.missing));
}

void GameData::writeInt(const SavedKey& key, int32_t value) {
    Settings::store().setInt(key.key, value);
}

float GameData::readFloat(const SavedKey& key) {
    return storeFor(key, SettingKind::Float).getFloat(key.key, static_cast<float>(key.missing));
}

void GameData::writeFloat(const SavedKey& key, float value) {
    Settings::store().setFloat(key.key, value);
}

std::vector<int32_t> GameData::readIntArray(const SavedKey& key) {
    const std::vector<int32_t> missing{static_cast<int32_t>(key.missing)};
    SettingsStore& store = storeFor(key, SettingKind::String);
    if (!store.hasKey(key.key)) return missing;
    // Only a failed decode falls back to the default list. A stored list with no elements decodes
    // well and comes back empty, not as the single default element.
    return PrefsArrays::decode(key.key, store.getString(key.key, "")).value_or(missing);
}

std::vector<int32_t> GameData::GetPurchaseItemList() const {
    return readIntArray(PurchasedItem);
}

void GameData::SetPurchasedItemList(const std::vector<int32_t>& items) {
    PrefsArrays::SetIntArray(PurchasedItem.key, items);
}

void GameData::registerValues() {
    for (const SavedKey& key : keys()) {
        ValueAccess access;
        switch (key.kind) {
        case SavedKey::Kind::Int:
            // The lambdas capture the key by value and call static functions, so they depend on
            // neither the loop variable nor an instance.
            access.get = [key] { return Value(readInt(key)); };
            access.set = [key](const Value& v) {
                int32_t value = 0;
                if (!v.isNumber() || !fromValue(v, value)) return false;
                writeInt(key, value);
                return true;
            };
            break;
        case SavedKey::Kind::Float:
            access.get = [key] { return Value(readFloat(key)); };
            access.set = [key](const Value& v) {
                float value = 0;
                if (!fromValue(v, value)) return false;
                writeFloat(key, value);
                return true;
            };
            break;
        case SavedKey::Kind::IntArray:
            access.get = [key] {
                Value::Array out;
                for (int32_t i : readIntArray(key))
                    out.emplace_back(i);
                return Value(out);
            };
            access.set = [key](const Value& v) {
                if (!v.isArray()) return false;
                std::vector<int32_t> items;
                // Each element is converted in place in the new slot. One bad element returns
                // before SetIntArray, so the saved list stays as it was.
                for (const Value& e : v.asArray())
                    if (!e.isNumber() || !fromValue(e, items.emplace_back())) return false;
                return PrefsArrays::SetIntArray(key.key, items);
            };
            break;
        }
        values().add(std::string("prefs.") + key.key, std::move(access));
    }
    values().add("settings.canSave", {[] { return Value(Settings::store().canSave()); }, nullptr});
}

} // namespace rl
