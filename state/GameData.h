#pragma once
// Saved progress and settings: the facade over the settings store. Accessors keep nothing of
// their own; each reads or writes the store at once. One instance serves the whole run.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rl {

// A saved key, its kind and what it reads as when never written.
struct SavedKey {
    enum class Kind { Int, Float, IntArray };
    const char* key;
    Kind kind;
    double missing; // for arrays: the single element of the default list
};

class GameData : public Component {
public:
    static constexpr SavedKey Coins{"coins", SavedKey::Kind::Int, 0};
    static constexpr SavedKey UnlockLevel{"UnlockLevel", SavedKey::Kind::Int, 1};
    static constexpr SavedKey UnlockChapter{"GetUnlcokChapter", SavedKey::Kind::Int, 0};
    static constexpr SavedKey DefaultGun{"gunDefult", SavedKey::Kind::Int, 0};
    static constexpr SavedKey PurchasedItem{"PurchasedItem", SavedKey::Kind::IntArray, 0};
    static constexpr SavedKey Guns{"Guns", SavedKey::Kind::Int, -1};
    static constexpr SavedKey CurrentGun{"currentGun", SavedKey::Kind::Int, 1};
    static constexpr SavedKey SelectedGun{"SelectedGun", SavedKey::Kind::Int, 0};
    static constexpr SavedKey WatchVideo1{"GetWatchVideo1", SavedKey::Kind::Int, 0};
    static constexpr SavedKey WatchVideo2{"GetWatchVideo2", SavedKey::Kind::Int, 0};
    static constexpr SavedKey WatchVideo3{"GetWatchVideo3", SavedKey::Kind::Int, 0};
    static constexpr SavedKey WatchVideo4{"GetWatchVideo4", SavedKey::Kind::Int, 0};
    static constexpr SavedKey Senstivity{"senstivity", SavedKey::Kind::Float, 3.0};
    static constexpr SavedKey SoundVolume{"SoundVolume", SavedKey::Kind::Float, 1.0};
    static constexpr SavedKey GraphicSetting{"GraphicSetting", SavedKey::Kind::Int, 2};
    static constexpr SavedKey PlayFirstTime{"GetPlayFirstTime", SavedKey::Kind::Int, 0};
    static constexpr SavedKey Language{"Language", SavedKey::Kind::Int, 0};

    static const std::vector<SavedKey>& keys();

    // The current world's instance (the first one made; it survives scene changes), or nullptr:
    // the scenes make it, reading never does.
    static GameData* Instance();

    void onCreate() override;
    void start() override;
    void onDestroy() override;

    int32_t GetCoins() const { return readInt(Coins); }
    void SetCoins(int32_t v) { writeInt(Coins, v); }
    int32_t GetUnlockChapter() const { return readInt(UnlockChapter); }
    void SetUnlockChapter(int32_t v) { writeInt(UnlockChapter, v); }
    int32_t GetDefultGun() const { return readInt(DefaultGun); }
    void SetDefultGun(int32_t v) { writeInt(DefaultGun, v); }
    std::vector<int32_t> GetPurchaseItemList() const;
    void SetPurchasedItemList(const std::vector<int32_t>& items);
    int32_t GetGuns() const { return readInt(Guns); }
    void SetGuns(int32_t v) { writeInt(Guns, v); }
    int32_t GetCurrentGunIndex() const { return readInt(CurrentGun); }
    void SetCurrentGunIndex(int32_t v) { writeInt(CurrentGun, v); }
    int32_t GetSelectedGun() const { return readInt(SelectedGun); }
    void SetSelectedGun(int32_t v) { writeInt(SelectedGun, v); }
    int32_t GetWatchVideo1() const { return readInt(WatchVideo1); }
    void SetWatchVideo1(int32_t v) { writeInt(WatchVideo1, v); }
    int32_t GetWatchVideo2() const { return readInt(WatchVideo2); }
    void SetWatchVideo2(int32_t v) { writeInt(WatchVideo2, v); }
    int32_t GetWatchVideo3() const { return readInt(WatchVideo3); }
    void SetWatchVideo3(int32_t v) { writeInt(WatchVideo3, v); }
    int32_t GetWatchVideo4() const { return readInt(WatchVideo4); }
    void SetWatchVideo4(int32_t v) { writeInt(WatchVideo4, v); }
    float GetSenstivty() const { return readFloat(Senstivity); }
    void SetSenstivty(float v) { writeFloat(Senstivity, v); }
    float GetVolum() const { return readFloat(SoundVolume); }
    void SetVolum(float v) { writeFloat(SoundVolume, v); }
    int32_t GetGraphicLevel() const { return readInt(GraphicSetting); }
    void SetGraphicLevel(int32_t v) { writeInt(GraphicSetting, v); }
    int32_t GetPlayFirstTime() const { return readInt(PlayFirstTime); }
    void SetPlayFirstTime(int32_t v) { writeInt(PlayFirstTime, v); }

    static int32_t readInt(const SavedKey& key);
    static void writeInt(const SavedKey& key, int32_t value);
    static float readFloat(const SavedKey& key);
    // A list that cannot be read is the key's default list (for "PurchasedItem": the first
    // weapon stays owned), after the logged error.
    static std::vector<int32_t> readIntArray(const SavedKey& key);
    static void writeFloat(const SavedKey& key, float value);

    // "prefs.<key>" for every saved key; arrays read and write as lists of integers.
    static void registerValues();
};

} // namespace rl
