// The main menu and its settings on the menu scene the game builds: which screen shows, what
// is saved, and what reaches the renderer and the mixer.
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/platform/AppLifetime.h"
#include "engine/platform/MemorySettingsStore.h"
#include "engine/platform/UrlOpener.h"
#include "engine/ui/Localization.h"
#include "state/GameData.h"
#include "tests/menus/MenuFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

// Drives the menu scene by clicking widgets by name, then checks which objects are shown, what
// GameData holds, and what the quality, audio and language state reads. A second launch() within a
// case stands for the next run, so cases about loading first give the static state a different
// value, and a match then has to come from the store. With nothing saved launch() opens on the
// settings; launchAfterFirstTime() starts on the main menu. The last case builds its own World, to
// choose whether the store can write.
TEST_F(MenuFixture, TheFirstLaunchOpensOnTheSettingsAndTheSecondOnTheMainMenu) {
    launch();
    EXPECT_TRUE(shown("settingPannel"));
    EXPECT_FALSE(shown("firstMenu"));
    EXPECT_EQ(GameData::readInt(GameData::PlayFirstTime), 1);

    launch();
    EXPECT_TRUE(shown("firstMenu"));
    EXPECT_FALSE(shown("settingPannel"));
    EXPECT_TRUE(shown("mainMenuEnv"));
}

TEST_F(MenuFixture, EachButtonShowsItsScreenAndTheOthersGo) {
    launchAfterFirstTime();
    struct Step {
        const char* button;
        std::vector<const char*> shownAfter;
        std::vector<const char*> hiddenAfter;
    };
    // The rows run in order within one launch, each from the screen the row before left. Every
    // second row goes back to firstMenu, where the next button is. The backdrop mainMenuEnv goes
    // away with the menu for three of the screens but stays behind quitPannel.
    const Step steps[] = {
        {"btnSetting", {"settingPannel"}, {"firstMenu", "mainMenuEnv"}},
        {"btnBackMenu", {"firstMenu", "mainMenuEnv"}, {"settingPannel"}},
        {"btnPlay", {"weaponMenu"}, {"firstMenu", "mainMenuEnv"}},
        {"btnStoreBack", {"firstMenu", "mainMenuEnv"}, {"weaponMenu"}},
        {"btnFreeCoins", {"watchVideoPannel"}, {"firstMenu", "mainMenuEnv"}},
        {"btnCancel", {"firstMenu", "mainMenuEnv"}, {"watchVideoPannel"}},
        {"btnQuit", {"quitPannel", "mainMenuEnv"}, {"firstMenu"}},
        {"btnNo", {"firstMenu"}, {"quitPannel"}},
    };
    for (const Step& step : steps) {
        click(step.button);
        for (const char* name : step.shownAfter)
            EXPECT_TRUE(shown(name)) << step.button << ": " << name;
        for (const char* name : step.hiddenAfter)
            EXPECT_FALSE(shown(name)) << step.button << ": " << name;
    }
}

TEST_F(MenuFixture, PlayOpensTheStoreOnItsBackdropAndMarksTheWayThere) {
    launchAfterFirstTime();
    click("btnPlay");
    EXPECT_TRUE(GlobalConstant::isGunStor);
    EXPECT_EQ(menu().bg->sprite, menu().menusprite.sprite);
    // Two unset sprites would compare equal as well, so the check above means something only with
    // this one.
    EXPECT_FALSE(menu().menusprite.sprite.empty());
    click("btnStoreBack");
    click("btnFreeCoins");
    // Read after both clicks: it holds that the free coins screen is not marked as the store, not
    // which click cleared the flag.
    EXPECT_FALSE(GlobalConstant::isGunStor);
}

TEST_F(MenuFixture, ComingBackFromAMissionOpensTheStoreOnceAndClearsTheFlag) {
    launchAfterFirstTime();
    // Set between launches, as a mission would leave it. The launch that acts on it has to clear
    // it, or the third launch below would open the store again.
    GlobalConstant::comeFromGamePlay = true;
    launch();
    EXPECT_TRUE(shown("weaponMenu"));
    EXPECT_FALSE(shown("firstMenu"));
    EXPECT_TRUE(shown("mainMenuEnv")) << "the backdrop stays as the scene set it";
    EXPECT_FALSE(GlobalConstant::comeFromGamePlay);
    EXPECT_TRUE(GlobalConstant::isGunStor);
    launch();
    EXPECT_TRUE(shown("firstMenu"));
}

TEST_F(MenuFixture, YesQuitsTheGameAndTheMenuKeepsTheScreenAwake) {
    launchAfterFirstTime();
    EXPECT_TRUE(AppLifetime::of(*world).screenKeptAwake());
    click("btnQuit");
    // btnQuit only brings up the question; the request waits for btnYes.
    EXPECT_FALSE(AppLifetime::of(*world).quitRequested());
    click("btnYes");
    EXPECT_TRUE(AppLifetime::of(*world).quitRequested());
}

TEST_F(MenuFixture, RateAndMoreOpenTheStorePagesFromTheSettings) {
    UrlOpener::setHeadless(true);
    CapturingSink log;
    launchAfterFirstTime();
    click("btnRateUs");
    click("btnMore");
    // The switch is static, so it is put back for the tests that follow. The pages are checked
    // through the log, which is why the sink exists before the clicks.
    UrlOpener::setHeadless(false);
    EXPECT_TRUE(log.contains(
        "Open URL: https://play.google.com/store/apps/details?id=com.quillfen.ridgeline"));
    EXPECT_TRUE(log.contains("Open URL: https://play.google.com/store/apps/developer?id=Quillfen"));
}

// ---- graphics quality ----

struct QualityCase {
    const char* button;
    int level;
};

// WithParamInterface rather than TestWithParam, because MenuFixture already derives from
// testing::Test and a second copy of that base would be ambiguous.
class QualityButtons : public MenuFixture, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityButtons, ReachTheRendererAtOnceAreSavedAndMarked) {
    const auto [button, level] = GetParam();
    launch(); // the first launch opens on the settings
    // Starts from a level other than the button's, for example 0 for btnHigh: (2 + 1) % 3.
    // Otherwise btnHigh would pass without doing anything, since 2 is also the default. The second
    // launch below is prepared the same way.
    const int other = (level + 1) % 3;
    QualitySettings::setLevel(other);
    click(button);
    EXPECT_EQ(QualitySettings::level(), level);
    // Compares contents of the preset too, so storing the level number alone is not enough.
    EXPECT_EQ(QualitySettings::current().shadowMapSize,
              QualitySettings::preset(level).shadowMapSize);
    EXPECT_EQ(QualitySettings::current().drawDistance, QualitySettings::preset(level).drawDistance);
    EXPECT_EQ(GameData::readInt(GameData::GraphicSetting), level);
    EXPECT_EQ(setting().markedQuality(), level);

    // The next run applies and marks the saved quality when the settings open.
    QualitySettings::setLevel(other);
    launch();
    click("btnSetting");
    EXPECT_EQ(QualitySettings::level(), level);
    EXPECT_EQ(setting().markedQuality(), level);
}

INSTANTIATE_TEST_SUITE_P(LowMediumHigh, QualityButtons,
                         ::testing::Values(QualityCase{"btnLow", 0}, QualityCase{"btnMedium", 1},
                                           QualityCase{"btnHigh", 2}));

TEST_F(MenuFixture, TheDefaultQualityIsHighAndASavedOneOutsideTheTableChangesNothing) {
    launch();
    EXPECT_EQ(QualitySettings::level(), 2);
    EXPECT_EQ(setting().markedQuality(), 2);

    GameData::writeInt(GameData::GraphicSetting, 7);
    // The saved 7 lies outside the levels 0 to 2. Level 1 is not the default either, so finding it
    // again shows the level was left alone and not reset to 2. The -1 below means that no button
    // is marked.
    QualitySettings::setLevel(1);
    launch();
    click("btnSetting");
    EXPECT_EQ(QualitySettings::level(), 1);
    EXPECT_EQ(setting().markedQuality(), -1);
}

// ---- volume ----

// What the mixer makes of a steady 0.5 signal once the master volume has settled.
float heardLevel(MenuFixture& f) {
    f.frames(3);
    // Anything the menu is playing would be added to the probe's signal.
    f.audio->mixer().stopAll();
    GameObject* object = f.world->createObject("Probe");
    auto* probe = object->addComponent<AudioSource>();
    probe->clip = std::make_shared<AudioClip>();
    probe->clip->sampleRate = Mixer::DefaultSampleRate;
    // One second at the mixer's own rate, so no resampling touches the level, and looped so it
    // cannot run out.
    probe->clip->samples.assign(Mixer::DefaultSampleRate, 0.5f);
    probe->loop = true;
    probe->play();
    f.frames(1);
    // An unchecked cast: this helper needs the fixture to run on the null device, which is
    // advanced by hand.
    auto& device = static_cast<NullAudioDevice&>(f.audio->device());
    device.advance(4096);
    // Two samples to a frame, so this is the first channel of frame 4000, late in the 4096
    // advanced. With the volume at 0.25 it reads 0.5 x 0.25 = 0.125.
    const float level = device.output()[2 * 4000];
    f.world->destroy(object);
    return level;
}

TEST_F(MenuFixture, TheSliderSetsTheMasterVolumeAndBackSavesItForTheNextRun) {
    launch(); // on the settings
    ASSERT_FLOAT_EQ(widget<Slider>("soundSlider").value(), 1.0f);
    widget<Slider>("soundSlider").setValue(0.25f);
    EXPECT_FLOAT_EQ(heardLevel(*this), 0.5f * 0.25f);
    EXPECT_FLOAT_EQ(GameData::readFloat(GameData::SoundVolume), 1.0f) << "only leaving saves it";

    click("btnBackMenu");
    EXPECT_FLOAT_EQ(GameData::readFloat(GameData::SoundVolume), 0.25f);

    // Puts the live volume back to full, so the 0.25 found after the launch has to be the saved
    // one.
    AudioListener::masterVolume = 1.0f;
    launch();
    EXPECT_FLOAT_EQ(widget<Slider>("soundSlider").value(), 0.25f);
    EXPECT_FLOAT_EQ(AudioListener::masterVolume, 0.25f);
    EXPECT_FLOAT_EQ(heardLevel(*this), 0.5f * 0.25f);
}

TEST_F(MenuFixture, ClearingEverythingAsksFirstThenEraseTheStoreAndShowsTheDefaults) {
    launch();
    click("btnLow");
    click("btnLanguage5");
    // With the first launch and the two clicks above, each thing checked at the end now differs
    // from its default.
    GameData::writeInt(GameData::Coins, 900);

    click("btnClearSettings");
    EXPECT_TRUE(shown("clearSettingsPannel"));
    click("btnClearNo");
    EXPECT_FALSE(shown("clearSettingsPannel"));
    EXPECT_EQ(GameData::readInt(GameData::Coins), 900);

    click("btnClearSettings");
    click("btnClearYes");
    EXPECT_FALSE(shown("clearSettingsPannel"));
    // hasKey() tells an erased key from one written back with its default value, which readInt()
    // could not.
    for (const char* key : {"coins", "GraphicSetting", "Language", "GetPlayFirstTime"})
        EXPECT_FALSE(Settings::store().hasKey(key)) << key;
    // The open settings and the running engine follow at once, without another launch.
    EXPECT_EQ(setting().markedQuality(), 2);
    EXPECT_EQ(QualitySettings::level(), 2);
    EXPECT_EQ(setting().markedLanguage(), 0);
    EXPECT_EQ(Localization::of(*world).currentLanguage(), "English");
}

} // namespace

namespace {

// A store that reads but cannot write: the progress shows, and one notice says it is not kept.
TEST(UnsavedProgress, TheMenuSaysOnceThatProgressCannotBeSaved) {
    // The store that can save is the control: the notice must exist there too, but hidden.
    for (const bool canSave : {true, false}) {
        SCOPED_TRACE(canSave);
        // The store is shared by the whole process and has to be in place before the game is
        // assembled on it.
        Settings::use(std::make_unique<MemorySettingsStore>(canSave));
        Settings::store().setInt("GetPlayFirstTime", 1);
        World world;
        assembleGame(world);
        world.loadScene("FPS_Menu");
        world.runFrames(2, 1.0f / 60.0f);
        // The second argument also finds inactive objects; without it the hidden notice would come
        // back as null.
        GameObject* notice = world.find("saveNotice", true);
        ASSERT_NE(notice, nullptr);
        EXPECT_EQ(notice->activeInHierarchy(), !canSave);
        GameObject* text = world.find("saveNoticeText", true);
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->getComponent<Text>()->text, "Progress cannot be saved");
        // Lets go of the store made for this round, so no later test runs on it.
        Settings::use(nullptr);
    }
}

} // namespace
