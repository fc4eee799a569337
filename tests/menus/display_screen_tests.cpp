// The display screen on the menu scene the game builds: each choice shown at once through the
// window's output and saved, the resolution list stepped round, and the choices marked again on
// the next launch.
#include "MenuFixture.h"

#include <memory>
#include <vector>

#include "menus/DisplayMenu.h"
#include "menus/DisplayOutput.h"

using namespace rl;
using namespace rl::test;

namespace {

// Stands for the window: what it was last told, and the sizes its screen offers.
struct RecordingOutput final : DisplayOutput {
    // Points at the test's own list, which the output does not own, so the test can read and clear
    // what apply() recorded while the output sits in the world's services.
    std::vector<DisplaySettings>* applied;
    explicit RecordingOutput(std::vector<DisplaySettings>& log) : applied(&log) {}
    void apply(const DisplaySettings& settings) override { applied->push_back(settings); }
    // The order matters to the stepping tests: a step of +1 moves down this list, from 1600x900 to
    // 1280x720.
    std::vector<Resolution> resolutions() const override {
        return {{1920, 1080}, {1600, 900}, {1280, 720}};
    }
    // Deliberately absent from resolutions(), so a window of 1000x600 can only have come from
    // here.
    Resolution windowedSize() const override { return {1000, 600}; }
    // A window opens as the saved settings say.
    DisplaySettings shown() const override {
        // With nothing applied yet, the saved settings answer. Clearing the list therefore makes
        // the output behave like a newly opened window.
        return applied->empty() ? DisplaySettings::load() : applied->back();
    }
};

// Opens the display screen over a recorded window and reads its marks. The list belongs to the
// test and not to a world, so it carries over from one launch to the next unless it is cleared.
struct DisplayScreenTest : MenuFixture {
    std::vector<DisplaySettings> applied;

    void openDisplayScreen(bool withWindow = true) {
        launchAfterFirstTime();
        // The output goes into the services of the world just launched, so it is installed after
        // each launch and before the clicks that open the screen. Without it the screen runs with
        // no window at all.
        if (withWindow) world->services.install<DisplayOutput, RecordingOutput>(applied);
        click("btnSetting");
        click("btnDisplay");
        ASSERT_TRUE(shown("displayPannel"));
        ASSERT_FALSE(shown("settingPannel"));
    }
    DisplayMenu& display() const { return *world->findObjectOfType<DisplayMenu>(true); }
    // Asks the menu's pressImage whether the button's image is in its on state, which is how the
    // screen marks a choice.
    bool chosen(const std::string& button) const {
        return display().pressImage.isOn(widget<Image>(button));
    }
};

TEST_F(DisplayScreenTest, EachChoiceIsShownAtOnceSavedAndMarkedOnTheNextLaunch) {
    openDisplayScreen();
    // The marks before any choice is made: windowed, vsync on and the scale of button 2.
    EXPECT_TRUE(chosen("btnWindowed"));
    EXPECT_TRUE(chosen("btnVsyncOn"));
    EXPECT_TRUE(chosen("btnUiScale2"));

    click("btnFullscreen");
    ASSERT_EQ(applied.size(), 1u);
    EXPECT_EQ(applied.back().mode, DisplayMode::Fullscreen);
    click("btnResolutionNext"); // 1280x720 is last on the list: round to the first
    EXPECT_EQ(applied.back().resolution, (Resolution{1920, 1080}));
    click("btnVsyncOff");
    EXPECT_FALSE(applied.back().vsync);
    click("btnUiScale1");
    EXPECT_FLOAT_EQ(applied.back().uiScale, 0.85f);
    // The four are fullscreen, the resolution step, vsync and the scale; a larger number would
    // mean that a click applied twice.
    EXPECT_EQ(applied.size(), 4u) << "one change, one apply";
    EXPECT_EQ(widget<Text>("resolutionValue").text, "1920 x 1080");

    // Without this the new output's shown() would answer with the last run's final apply, and the
    // marks below would not prove that anything was saved.
    applied.clear();
    launch();
    world->services.install<DisplayOutput, RecordingOutput>(applied);
    click("btnSetting");
    click("btnDisplay");
    const DisplaySettings saved = DisplaySettings::load();
    EXPECT_EQ(saved.mode, DisplayMode::Fullscreen);
    EXPECT_EQ(saved.resolution, (Resolution{1920, 1080}));
    EXPECT_FALSE(saved.vsync);
    EXPECT_FLOAT_EQ(saved.uiScale, 0.85f);
    for (const char* button : {"btnVsyncOff", "btnUiScale1"})
        EXPECT_TRUE(chosen(button)) << button;
    EXPECT_FALSE(chosen("btnUiScale2"));
    EXPECT_EQ(widget<Text>("resolutionValue").text, "1920 x 1080");

    click("btnWindowed");
    EXPECT_EQ(applied.back().resolution, (Resolution{1000, 600}))
        << "back from fullscreen the window takes the size it had";

    click("btnDisplayBack");
    EXPECT_TRUE(shown("settingPannel"));
    EXPECT_FALSE(shown("displayPannel"));
}

// With the sizes at places 0 to 2, 1600x900 is at 1 and steps to 2 or 0, while 1920x1080 at 0
// steps back round to 2. A size that is not listed has no place, so +1 gives 0 and -1 gives 2.
TEST_F(DisplayScreenTest, TheResolutionStepsRoundTheOfferedSizesFromWhereverItStarts) {
    struct Case {
        Resolution saved;
        int step;
        Resolution expected;
    };
    for (const Case& c :
         {Case{{1600, 900}, +1, {1280, 720}}, Case{{1600, 900}, -1, {1920, 1080}},
          Case{{1920, 1080}, -1, {1280, 720}},
          // not on the list: the first step lands at an end
          Case{{1000, 700}, +1, {1920, 1080}}, Case{{1000, 700}, -1, {1280, 720}}}) {
        // The size is saved before the launch, so a store has to be in use already, over the file
        // that the launched game reads.
        Settings::use(std::make_unique<SqliteSettingsStore>(data.path()));
        DisplaySettings settings;
        settings.resolution = c.saved;
        settings.save();
        // Drops the step of the case before; otherwise shown() would start from that size and not
        // from c.saved.
        applied.clear();
        openDisplayScreen();
        display().stepResolution(c.step);
        // Stops the test here if nothing was applied, because back() on an empty vector is
        // undefined.
        ASSERT_FALSE(applied.empty());
        EXPECT_EQ(applied.back().resolution, c.expected) << c.saved.text() << " stepped " << c.step;
    }
}

// No DisplayOutput is installed, so the store is the only place where a choice can be seen, and
// the list of sizes cannot come from a window.
TEST_F(DisplayScreenTest, WithoutAWindowChoicesAreSavedAndTheCommonSizesOffered) {
    openDisplayScreen(false);
    EXPECT_FALSE(display().resolutions().empty());
    click("btnBorderless");
    click("btnUiScale0");
    EXPECT_EQ(DisplaySettings::load().mode, DisplayMode::Borderless);
    EXPECT_FLOAT_EQ(DisplaySettings::load().uiScale, 0.7f);
}

TEST_F(DisplayScreenTest, SavedValuesOutOfRangeCountAsUnset) {
    // Writes the raw entries one by one, so the store can hold values that the screen's own
    // choices would not give.
    Settings::use(std::make_unique<SqliteSettingsStore>(data.path()));
    SettingsStore& store = Settings::store();
    store.setInt(DisplaySettings::ModeKey, 7);
    // A width of 20 is refused although 720 is a usable height, and the size then falls back as a
    // pair rather than keeping one side.
    store.setInt(DisplaySettings::WidthKey, 20);
    store.setInt(DisplaySettings::HeightKey, 720);
    store.setFloat(DisplaySettings::UiScaleKey, 3.0f);
    store.setInt(DisplaySettings::WindowXKey, 40); // a place needs both sides
    const DisplaySettings loaded = DisplaySettings::load();
    const DisplaySettings defaults;
    EXPECT_EQ(loaded.mode, defaults.mode);
    EXPECT_EQ(loaded.resolution, defaults.resolution);
    EXPECT_FLOAT_EQ(loaded.uiScale, defaults.uiScale);
    EXPECT_FALSE(loaded.windowX || loaded.windowY);
}

} // namespace
