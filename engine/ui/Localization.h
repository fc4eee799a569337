#pragma once
// The texts a player reads, by key, in the current language. Each language has a string table:
// a JSON object of key -> UTF-8 text in <folder>/<English name>.json ("English.json",
// "Japanese.json", ...). The game points every world at its folder when it assembles it.
//
// A screen adopts it like this:
//   - a Text widget holds a key, not a text:      localize(*text, "settings.title");
//     its `text` is then written from the table now and at every language switch;
//   - a drop-down's entries likewise:             localize(*dropdown, {"lang.english", ...});
//   - texts that are not words (counters, numbers) keep an empty key and are written directly;
//   - the language is chosen by its English name: Localization::of(world).setCurrentLanguage(
//     "French"); every keyed widget of the world, shown or hidden, is re-labelled at once.
// A key the current language lacks shows its English text; one English lacks too shows the
// key itself. Each is logged once per world. The current language's script tells the renderer
// which font comes first: Chinese and Japanese draw with the fallback font (Han), Korean with
// the Hangul font, whose glyphs and line metrics suit those scripts.
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class World;
class Text;
class Dropdown;

using StringTable = std::map<std::string, std::string, std::less<>>;

enum class Script { Latin, Han, Hangul };

class Localization {
public:
    static constexpr const char* BaseLanguage = "English";

    // This world's localization (made on first use, English, no folder yet).
    static Localization& of(const World& world);

    // Where the tables are; tables read from an earlier folder are dropped.
    void setFolder(std::filesystem::path folder);
    const std::filesystem::path& folder() const { return folder_; }

    // Makes `englishName` current and re-labels the world. A language without a table is still
    // made current (logged once): its texts show in English.
    void setCurrentLanguage(std::string_view englishName);
    const std::string& currentLanguage() const { return current_; }
    Script script() const;

    // The text of `key` in the current language, falling back as the header says.
    std::string text(std::string_view key);
    // The table of a language, read on first use; nullptr when it has none or it is unreadable.
    const StringTable* table(std::string_view englishName);
    // Adds a text that comes with the game's content (a level's objective) to a language's
    // table under its own key; it stays through a change of folder. A language's table file
    // must exist for its added texts to show.
    void addText(std::string_view englishName, std::string key, std::string text);

    // Writes every keyed Text and drop-down of the world in the current language.
    void relabel();

private:
    void warnOnce(const std::string& message);

    const World* world_ = nullptr;
    std::filesystem::path folder_;
    std::string current_ = BaseLanguage;
    std::map<std::string, StringTable, std::less<>> tables_;
    std::map<std::string, StringTable, std::less<>> added_; // by addText, per language
    std::set<std::string, std::less<>> missingTables_;
    std::set<std::string, std::less<>> warned_;
};

// Gives the widget its key(s) and writes it in its world's current language.
Text& localize(Text& text, std::string key);
Dropdown& localize(Dropdown& dropdown, std::vector<std::string> keys);

// Reads one table file: the key -> text pairs, or an error naming the file, where and what was
// expected (`error` set, table empty).
StringTable readStringTable(const std::filesystem::path& file, std::string& error);

} // namespace rl
