// Languages: choosing one saves its number and applies it by name; the string tables have
// every key in every language; no screen shows a raw key; keyed widgets follow a switch.
#include <gtest/gtest.h>

#include "content/ContentPaths.h"
#include "content/scenes/PromoWidgets.h"

#include <algorithm>
#include <cctype>
#include <fstream>
#include <functional>
#include <set>

#include "content/ContentPaths.h"
#include "content/scenes/LevelSelectScreen.h"
#include "content/scenes/StoreScreen.h"
#include "engine/core/Log.h"
#include "engine/input/KeyBindings.h"
#include "engine/render/Utf8.h"
#include "engine/ui/Localization.h"
#include "fps/PlayerInput.h"
#include "fps/PlayerVitals.h"
#include "menus/LanguageDDController.h"
#include "menus/Languages.h"
#include "menus/LevelSelectionController.h"
#include "state/GameData.h"
#include "state/SceneObjectsContainer.h"
#include "tests/menus/MenuFixture.h"
#include "weapons/PlayerWeapons.h"

using namespace rl;
using namespace rl::test;

namespace {

TEST_F(MenuFixture, FrenchInTheSettingsSavesFiveAndAppliesFrenchToTheScreenAtOnce) {
    launch(); // on the settings
    click("btnLanguage5");
    EXPECT_EQ(GameData::readInt(GameData::Language), 5);
    EXPECT_EQ(Localization::of(*world).currentLanguage(), "French");
    EXPECT_EQ(widget<Text>("settingsTitle").text, "PARAMÈTRES");
    EXPECT_EQ(widget<Text>("btnPlayLabel").text, "JOUER") << "hidden screens follow too";
    EXPECT_EQ(setting().markedLanguage(), 5);
}

TEST_F(MenuFixture, TheDropDownSavesAndAppliesItsFiveEntriesAndNothingPastThem) {
    launchAfterFirstTime();
    Dropdown& dropdown = widget<Dropdown>("languageDropDown");
    ASSERT_EQ(dropdown.options.size(), 5u);
    for (int entry = 0; entry <= LanguageDDController::LastEntry; ++entry) {
        dropdown.onValueChanged.raise(entry);
        EXPECT_EQ(GameData::readInt(GameData::Language), entry);
        EXPECT_EQ(Localization::of(*world).currentLanguage(), *languageName(entry));
    }
    GameData::writeInt(GameData::Language, 1);
    Localization::of(*world).setCurrentLanguage("Chinese");
    for (int entry : {5, 6, -1}) {
        dropdown.onValueChanged.raise(entry);
        EXPECT_EQ(GameData::readInt(GameData::Language), 1) << entry;
        EXPECT_EQ(Localization::of(*world).currentLanguage(), "Chinese") << entry;
    }
}

TEST_F(MenuFixture, ASavedLanguageIsAppliedAtLaunchAndTheDropDownNeverWritesItBack) {
    launchAfterFirstTime();
    GameData::writeInt(GameData::Language, 5); // French, which the drop-down does not offer
    launch();
    EXPECT_EQ(Localization::of(*world).currentLanguage(), "French");
    EXPECT_EQ(widget<Text>("btnPlayLabel").text, "JOUER");
    EXPECT_EQ(GameData::readInt(GameData::Language), 5);
    EXPECT_EQ(world->findObjectOfType<LanguageDDController>()->selectLanage, 5);

    // The settings' choice shows in the drop-down when the main menu shows again.
    click("btnSetting");
    click("btnLanguage3");
    click("btnBackMenu");
    EXPECT_EQ(widget<Dropdown>("languageDropDown").value(), 3);
}

TEST(StringTables, EveryLanguageHasEveryKeyAndNoEmptyText) {
    const auto folder = contentDir() / "lang";
    std::string error;
    const StringTable english = readStringTable(folder / "English.json", error);
    ASSERT_TRUE(error.empty()) << error;
    ASSERT_FALSE(english.empty());
    for (std::string_view language : LanguageNames) {
        const StringTable table =
            readStringTable(folder / (std::string(language) + ".json"), error);
        ASSERT_TRUE(error.empty()) << error;
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            ASSERT_NE(it, table.end()) << language << " lacks " << key;
            EXPECT_FALSE(it->second.empty()) << language << ": " << key;
            EXPECT_NE(it->second, key) << language << " shows the key " << key;
        }
        for (const auto& [key, text] : table)
            EXPECT_TRUE(english.contains(key)) << language << " has a stray " << key;
    }
}

// Letters of the game's scripts; signs such as arrows, stars and dots are not words, nor are a
// keyboard key's name on a button ("R") and the pause sign ("II"): two capitals at most.
bool hasLetters(const std::string& text) {
    if (text.size() <= 2 && std::all_of(text.begin(), text.end(), [](char c) {
            return std::isupper(static_cast<unsigned char>(c)) ||
                   !std::isalpha(static_cast<unsigned char>(c));
        }))
        return false;
    const std::vector<uint32_t> codes = decodeUtf8(text);
    return std::any_of(codes.begin(), codes.end(), [](uint32_t c) {
        return (c < 0x80 && std::isalpha(static_cast<int>(c))) || (c >= 0xC0 && c <= 0x24F) ||
               (c >= 0x3040 && c <= 0x30FF) || (c >= 0x3400 && c <= 0x9FFF) ||
               (c >= 0xAC00 && c <= 0xD7AF);
    });
}

// Texts without a key that may show words all the same, read after each language switch once
// `showAgain` has shown the screens as a player would.
struct UnkeyedWords {
    std::function<void()> showAgain;
    std::function<bool(const Text&, const StringTable&)> allowed;
};

// Every keyed text of the scene, shown or hidden, and every drop-down entry, in every language,
// shows its language's text; with `allWordsKeyed`, a text without a key shows no words either,
// unless `unkeyed` allows it.
void expectNoRawKeys(World& world, const std::string& scene, bool allWordsKeyed = true,
                     const UnkeyedWords& unkeyed = {}) {
    Localization& localization = Localization::of(world);
    for (std::string_view language : LanguageNames) {
        localization.setCurrentLanguage(language);
        if (unkeyed.showAgain) unkeyed.showAgain();
        const StringTable* table = localization.table(language);
        ASSERT_NE(table, nullptr) << language;
        auto expectFromTable = [&](const std::string& key, const std::string& shown,
                                   const std::string& where) {
            auto it = table->find(key);
            ASSERT_NE(it, table->end())
                << scene << ", " << language << ": " << where << " has the unknown key " << key;
            EXPECT_EQ(shown, it->second) << scene << ", " << language << ": " << where;
        };
        for (Text* text : world.findObjectsOfType<Text>(true)) {
            const std::string where = text->gameObject().path();
            if (text->key.empty()) {
                if (allWordsKeyed && !(unkeyed.allowed && unkeyed.allowed(*text, *table))) {
                    EXPECT_FALSE(hasLetters(text->text))
                        << scene << ", " << language << ": " << where
                        << " shows words without a key: " << text->text;
                }
                continue;
            }
            expectFromTable(text->key, text->text, where);
        }
        for (Dropdown* dropdown : world.findObjectsOfType<Dropdown>(true)) {
            ASSERT_EQ(dropdown->options.size(), dropdown->optionKeys.size())
                << dropdown->gameObject().path();
            for (size_t i = 0; i < dropdown->options.size(); ++i)
                expectFromTable(dropdown->optionKeys[i], dropdown->options[i],
                                dropdown->gameObject().path());
        }
    }
}

void expectNoLocalizationWarnings(const CapturingSink& log) {
    for (const auto& [level, line] : log.lines)
        EXPECT_EQ(line.rfind("Localization:", 0), std::string::npos) << line;
}

// The proper names the content files give: the weapons' and those of the publisher's other apps.
std::set<std::string> properNames(World& world) {
    std::set<std::string> texts;
    for (const ItemLoader::Entry& app :
         shippedMoreAppsEntries(world, contentDir() / "config" / "more_apps.json"))
        texts.insert(app.name);
    for (const StoreItem& item : shippedStoreItems())
        texts.insert(item.name);
    return texts;
}

// What the keys and the pad's buttons have printed on them, as the controls screen shows them.
std::set<std::string> keyCapNames() {
    std::set<std::string> names;
    for (int k = 1; k < static_cast<int>(Key::Count); ++k)
        names.emplace(keyInputName(KeyInput::of(static_cast<Key>(k))));
    for (int b = 0; b < static_cast<int>(MouseButton::Count); ++b)
        names.emplace(keyInputName(KeyInput::of(static_cast<MouseButton>(b))));
    for (int b = 0; b < static_cast<int>(GamepadButton::Count); ++b)
        names.emplace(padInputName(PadInput::of(static_cast<GamepadButton>(b))));
    for (GamepadAxis trigger : {GamepadAxis::LeftTrigger, GamepadAxis::RightTrigger})
        names.emplace(padInputName(PadInput::ofTrigger(trigger)));
    return names;
}

// On the menu, words may also be proper names, key caps or the level selection's texts with
// numbers, which must show their key's text in the current language, the numbers filled in.
UnkeyedWords menuUnkeyedWords(LevelSelectionController& levels) {
    auto allowed = [&levels, names = properNames(levels.world()),
                    keyCaps = keyCapNames()](const Text& text, const StringTable& table) {
        if (names.contains(text.text) || keyCaps.contains(text.text)) return true;
        for (const auto& numbered : levels.numberedTexts) {
            if (numbered.text != &text) continue;
            auto format = table.find(numbered.key);
            return format != table.end() && text.text == LevelSelectionController::fillNumbers(
                                                             format->second, numbered.numbers);
        }
        return false;
    };
    auto showAgain = [&levels] {
        GameObject& screen = levels.gameObject();
        const bool wasShown = screen.activeSelf();
        screen.setActive(true);
        screen.setActive(wasShown);
    };
    return {showAgain, allowed};
}

TEST_F(MenuFixture, NoScreenOfTheMenuOrTheSplashShowsARawKeyInAnyLanguage) {
    CapturingSink log;
    launch("FPS_Menu");
    auto* levels = world->findObjectOfType<LevelSelectionController>(true);
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->numberedTexts.empty());
    expectNoRawKeys(*world, "FPS_Menu", true, menuUnkeyedWords(*levels));
    launch("Splash");
    expectNoRawKeys(*world, "Splash");
    expectNoLocalizationWarnings(log);
}

// The mission's screens, and the texts the mission writes as it goes (the level's objective,
// the weapon in the hands, why it failed), show words only from the tables, but for the
// weapons' names. Each moment is looked at in every language.
TEST_F(MenuFixture, TheMissionScreensAndWhatTheMissionWritesShowEveryLanguage) {
    CapturingSink log;
    launch("GamePlay");
    ASSERT_NE(world->find("gameWinTitle", true), nullptr);
    const UnkeyedWords weaponNames{
        nullptr, [names = properNames(*world)](const Text& text, const StringTable&) {
            return names.contains(text.text);
        }};
    const std::function<void()> moments[] = {
        [] {}, // the briefing
        [this] {
            click("btnStartMission");
            frames(120); // the first draw is done
            PlayerInput::setSignal(InputSignal::Holster, true);
            frames(2);
            PlayerInput::setSignal(InputSignal::Holster, false);
            frames(120);
            ASSERT_EQ(SceneObjectsContainer::Instance()->playerWeapons->currentWeapon, 0);
        },
        [this] {
            SceneObjectsContainer::Instance()->player->getComponent<PlayerVitals>()->ApplyDamage(
                1e4f);
            frames(3);
            ASSERT_TRUE(shown("failReasonBanner"));
        }};
    for (const auto& moment : moments) {
        moment();
        expectNoRawKeys(*world, "GamePlay", true, weaponNames);
    }
    EXPECT_EQ(widget<Text>("btnStartMissionLabel").text, "LANCER LA MISSION")
        << "the last language, French";
    EXPECT_EQ(widget<Text>("objectiveText").text,
              "Abattez 3 insurgés, dont au moins 1 d’un tir à la tête");
    EXPECT_EQ(widget<Text>("failReasonText").text, "VOUS AVEZ ÉTÉ TUÉ");
    EXPECT_EQ(widget<Text>("weaponNameText").text, "ARME RANGÉE");
    expectNoLocalizationWarnings(log);
}

// ---- the mechanism, on tables of its own ----

struct SmallTables : ::testing::Test {
    TempFolder folder;
    World world;
    SmallTables() {
        write("English", R"({"title": "Settings", "back": "Back"})");
        write("French", R"({"title": "Paramètres"})");
        Localization::of(world).setFolder(folder.path());
    }
    void write(const std::string& language, const std::string& json) const {
        std::ofstream(folder.path() / (language + ".json")) << json;
    }
    Text& keyedText(const std::string& key, bool active = true) {
        GameObject* object = world.createObject(key, nullptr, active);
        return localize(*object->addComponent<Text>(), key);
    }
};

TEST_F(SmallTables, ASwitchRelabelsShownAndHiddenTextsAtOnce) {
    Text& shown = keyedText("title");
    Text& hidden = keyedText("title", false);
    EXPECT_EQ(shown.text, "Settings");
    Localization::of(world).setCurrentLanguage("French");
    EXPECT_EQ(shown.text, "Paramètres");
    EXPECT_EQ(hidden.text, "Paramètres");
    EXPECT_EQ(keyedText("title").text, "Paramètres") << "a text keyed after the switch";
}

TEST_F(SmallTables, AMissingKeyFallsBackToEnglishAndIsLoggedOncePerWorld) {
    CapturingSink log;
    Localization::of(world).setCurrentLanguage("French");
    const std::string warning = "Localization: no \"back\" in French; showing the English text";
    EXPECT_EQ(keyedText("back").text, "Back");
    EXPECT_EQ(keyedText("back").text, "Back");
    EXPECT_EQ(log.count(warning), 1);
    EXPECT_EQ(keyedText("nowhere").text, "nowhere");
    EXPECT_EQ(log.count("Localization: no text for \"nowhere\""), 1);
    {
        World another;
        Localization::of(another).setFolder(folder.path());
        Localization::of(another).setCurrentLanguage("French");
        EXPECT_EQ(Localization::of(another).text("back"), "Back");
    }
    EXPECT_EQ(log.count(warning), 2) << "a new world warns again";
}

TEST_F(SmallTables, ALanguageWithoutATableShowsEnglishAndABrokenTableNamesItsFile) {
    CapturingSink log;
    write("Korean", R"({"title": 5})");
    Localization::of(world).setCurrentLanguage("Korean");
    EXPECT_EQ(Localization::of(world).currentLanguage(), "Korean");
    EXPECT_EQ(Localization::of(world).script(), Script::Hangul);
    EXPECT_EQ(keyedText("title").text, "Settings");
    EXPECT_TRUE(log.contains(LogLevel::Error, (folder.path() / "Korean.json").string() +
                                                  ": at /title: expected a text"));
    write("Spanish", R"({"title": "Ajustes",)");
    std::string error;
    EXPECT_TRUE(readStringTable(folder.path() / "Spanish.json", error).empty());
    EXPECT_NE(error.find("Spanish.json: parse error"), std::string::npos) << error;
}

TEST(LanguageScripts, ChineseAndJapaneseDrawWithTheHanFontKoreanWithTheHangulOne) {
    World world;
    Localization& localization = Localization::of(world);
    const std::pair<const char*, Script> cases[] = {
        {"English", Script::Latin}, {"Chinese", Script::Han},   {"Japanese", Script::Han},
        {"Korean", Script::Hangul}, {"Spanish", Script::Latin}, {"French", Script::Latin}};
    for (const auto& [language, script] : cases) {
        localization.setCurrentLanguage(language);
        EXPECT_EQ(localization.script(), script) << language;
    }
}

} // namespace
