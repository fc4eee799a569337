#pragma once
// A menu scene with the store and the level selection over a fresh in-memory settings store,
// loaded again for each visit, and a stand-in mission scene that notes the weapon it starts with.
// The texts come from the game's string tables, in English unless a test switches.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/ContentPaths.h"
#include "content/Game.h"
#include "content/scenes/LevelSelectScreen.h"
#include "content/scenes/SceneParts.h"
#include "content/scenes/StoreScreen.h"
#include "content/scenes/UiBuilder.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/Settings.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"
#include "menus/LevelSelectionController.h"
#include "menus/Store.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"

namespace rl::test {

struct StoreFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;
    World world;
    std::vector<LevelSummary> levels = shippedLevelSummaries();
    std::optional<int> missionWeapon; // "currentGun" as the mission scene found it

    StoreFixture() {
        static const bool registered = (registerValues(), true);
        (void)registered;
        Settings::use(std::make_unique<MemorySettingsStore>());
        GlobalConstant::restoreStartValues();
        Localization::of(world).setFolder(contentDir() / "lang");
        world.registerScene("FPS_Menu", [this](World& w, Scene&) {
            addGameData(w);
            addSoundManager(w);
            Transform& canvas = UiBuilder(w).canvas("MenuCanvas", 0)->transform();
            const StoreScreen store = addStoreScreen(w, canvas, shippedStoreItems());
            addLevelSelectScreen(w, canvas, levels, store);
            store.weaponMenu->setActive(true);
        });
        world.registerScene("GamePlay", [this](World&, Scene&) {
            missionWeapon = GameData::readInt(GameData::CurrentGun);
        });
    }
    ~StoreFixture() override { Settings::use(nullptr); }

    // A new menu scene, as after the splash or a mission.
    void loadMenu() {
        world.loadScene("FPS_Menu");
        world.step(Frame);
    }
    bool press(const std::string& button) {
        Button* b = findPressableButton(world, button);
        if (!b) return false;
        b->press();
        world.step(Frame);
        return true;
    }
    Value value(const std::string& name) const {
        auto access = values().find(name);
        return access ? access->get() : Value();
    }
    void set(const std::string& name, const Value& v) const {
        auto access = values().find(name);
        ASSERT_TRUE(access && access->set && access->set(v)) << name;
    }
    Store& store() const { return *world.findObjectOfType<Store>(true); }
    LevelSelectionController& levelSelection() const {
        return *world.findObjectOfType<LevelSelectionController>(true);
    }
    GameObject& object(const std::string& name) const {
        GameObject* o = world.find(name, true);
        if (!o) throw std::runtime_error("no object " + name);
        return *o;
    }
    bool shown(const std::string& name) const { return object(name).activeInHierarchy(); }
};

inline Value list(std::initializer_list<int> numbers) {
    Value::Array out;
    for (int n : numbers)
        out.push_back(Value(n));
    return Value(std::move(out));
}

} // namespace rl::test
