#pragma once
// The game's menu scene as the game builds it, on a settings file in a scratch data folder, so a
// test can quit and launch again and see what was saved. The world has a silent audio device
// whose mixer a test can listen to.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "content/Game.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/NullAudioDevice.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/platform/Settings.h"
#include "engine/platform/SqliteSettingsStore.h"
#include "engine/render/QualitySettings.h"
#include "engine/ui/Widgets.h"
#include "menus/MainMenu_FPS.h"
#include "menus/Setting.h"
#include "state/GlobalConstant.h"
#include "testkit/TempFolder.h"

namespace rl::test {

struct MenuFixture : ::testing::Test {
    static constexpr float Frame = 1.0f / 60.0f;

    TempFolder data;
    std::unique_ptr<World> world;
    AudioSystem* audio = nullptr;

    MenuFixture() {
        DataFolder::setCurrent(data.path());
        GlobalConstant::restoreStartValues();
        AudioListener::masterVolume = 1.0f;
        QualitySettings::setLevel(1);
    }
    ~MenuFixture() override {
        world.reset();
        Settings::use(nullptr);
        AudioListener::masterVolume = 1.0f;
    }

    // A fresh run of the game on the saved settings, opened on `scene`.
    void launch(const std::string& scene = "FPS_Menu") {
        world.reset();
        Settings::use(std::make_unique<SqliteSettingsStore>(data.path()));
        world = std::make_unique<World>();
        audio = world->addSystem(std::make_unique<AudioSystem>(
            *world, std::make_unique<NullAudioDevice>(NullAudioDevice::manual())));
        assembleGame(*world);
        beforeTheSceneLoads();
        world->loadScene(scene);
        frames(2);
    }
    // The first launch is behind us: the menu opens on its main buttons.
    void launchAfterFirstTime(const std::string& scene = "FPS_Menu") {
        Settings::use(std::make_unique<SqliteSettingsStore>(data.path()));
        Settings::store().setInt("GetPlayFirstTime", 1);
        launch(scene);
    }
    // What a fixture adds to the assembled game before its first scene.
    virtual void beforeTheSceneLoads() {}

    void frames(int count) { world->runFrames(count, Frame); }
    void click(const std::string& name) {
        Button* button = findPressableButton(*world, name);
        ASSERT_NE(button, nullptr) << "no pressable button " << name;
        button->press();
        frames(1);
    }
    bool shown(const std::string& name) const {
        GameObject* object = world->find(name, true);
        return object && object->activeInHierarchy();
    }
    MainMenu_FPS& menu() const { return *world->findObjectOfType<MainMenu_FPS>(); }
    Setting& setting() const { return *world->findObjectOfType<Setting>(true); }
    template <class W> W& widget(const std::string& name) const {
        GameObject* object = world->find(name, true);
        EXPECT_NE(object, nullptr) << name;
        return *object->getComponent<W>();
    }
};

} // namespace rl::test
