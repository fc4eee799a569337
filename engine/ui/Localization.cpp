/*
 * Looks up the game's texts by key in per-language JSON tables and rewrites labels and dropdowns
 * when the language changes. Tables are read on first use and kept, with texts added from code
 * laid over those from the file. A lookup tries the current language, then the base language, then
 * falls back to the key itself, and each distinct warning is logged once. The localize functions
 * store the keys on the widget, which is what lets relabel find and refresh it later.
 */
#include "engine/ui/Localization.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace rl {
namespace {

// Appended piece by piece: GCC 12 at -O3 reports a false -Wrestrict for "\"" + std::string.
std::string quoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    out.append(1, '"').append(text).append(1, '"');
    return out;
}

} // namespace

Localization& Localization::of(const World& world) {
    Localization& localization = world.services.local<Localization>();
    // relabel does nothing until world_ is set, so reaching the object through here is what lets a
    // language change update widgets.
    localization.world_ = &world;
    return localization;
}

void Localization::setFolder(std::filesystem::path folder) {
    folder_ = std::move(folder);
    // Drops loaded tables and remembered failures, so each language is read again from the new
    // folder. Texts in added_ stay and are merged back in on that read. Widgets keep their old
    // texts until relabel runs.
    tables_.clear();
    missingTables_.clear();
}

void Localization::setCurrentLanguage(std::string_view englishName) {
    current_ = std::string(englishName);
    if (!table(current_))
        warnOnce("Localization: no string table for " + current_ + "; its texts show in English");
    // Runs even when the table is missing, so labels move to the fallback texts.
    relabel();
}

Script Localization::script() const {
    if (current_ == "Chinese" || current_ == "Japanese") return Script::Han;
    if (current_ == "Korean") return Script::Hangul;
    return Script::Latin;
}

const StringTable* Localization::table(std::string_view englishName) {
    if (auto it = tables_.find(englishName); it != tables_.end()) return &it->second;
    // A language that failed once is not read again until setFolder, which spares a file read and
    // an error line on every lookup.
    if (missingTables_.contains(englishName) || folder_.empty()) return nullptr;
    std::string error;
    StringTable read = readStringTable(folder_ / (std::string(englishName) + ".json"), error);
    if (!error.empty()) {
        Log::error(error);
        missingTables_.emplace(englishName);
        return nullptr;
    }
    // Added texts go in after the file's, so they win where both have the same key.
    if (auto added = added_.find(englishName); added != added_.end())
        for (const auto& [key, text] : added->second)
            read.insert_or_assign(key, text);
    // The pointer leads into tables_, so it must not be kept past a setFolder call.
    return &tables_.emplace(std::string(englishName), std::move(read)).first->second;
}

void Localization::addText(std::string_view englishName, std::string key, std::string text) {
    // A loaded table is updated at once, while the copy in added_ serves tables read later. key
    // and text are copied here because the next statement moves them away.
    if (auto loaded = tables_.find(englishName); loaded != tables_.end())
        loaded->second.insert_or_assign(key, text);
    added_[std::string(englishName)].insert_or_assign(std::move(key), std::move(text));
}

std::string Localization::text(std::string_view key) {
    if (const StringTable* own = table(current_))
        if (auto it = own->find(key); it != own->end()) return it->second;
    if (const StringTable* base = table(BaseLanguage))
        if (auto it = base->find(key); it != base->end()) {
            // In the base language itself this lookup only repeats the first, so no fallback is
            // reported.
            if (current_ != BaseLanguage)
                warnOnce("Localization: no " + quoted(key) + " in " + current_ +
                         "; showing the English text");
            return it->second;
        }
    warnOnce("Localization: no text for " + quoted(key));
    return std::string(key);
}

void Localization::relabel() {
    if (!world_) return;
    for (Text* label : world_->findObjectsOfType<Text>(true))
        if (!label->key.empty()) label->text = text(label->key);
    for (Dropdown* dropdown : world_->findObjectsOfType<Dropdown>(true)) {
        // Dropdowns without keys hold plain options, which clearing would lose.
        if (dropdown->optionKeys.empty()) continue;
        dropdown->options.clear();
        for (const std::string& key : dropdown->optionKeys)
            dropdown->options.push_back(text(key));
    }
}

void Localization::warnOnce(const std::string& message) {
    if (warned_.insert(message).second) Log::warning(message);
}

Text& localize(Text& label, std::string key) {
    label.key = std::move(key);
    // Reads label.key, since key has just been moved from.
    label.text = Localization::of(label.world()).text(label.key);
    return label;
}

Dropdown& localize(Dropdown& dropdown, std::vector<std::string> keys) {
    dropdown.optionKeys = std::move(keys);
    Localization& localization = Localization::of(dropdown.world());
    dropdown.options.clear();
    for (const std::string& key : dropdown.optionKeys)
        dropdown.options.push_back(localization.text(key));
    return dropdown;
}

// Leaves error untouched on success, so the caller passes it in empty and tests it afterwards. One
// value that is not a string rejects the whole file rather than giving a partial table.
StringTable readStringTable(const std::filesystem::path& file, std::string& error) {
    const std::string name = file.string();
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = name + ": cannot be read";
        return {};
    }
    std::stringstream content;
    content << in.rdbuf();
    nlohmann::json document;
    try {
        document = nlohmann::json::parse(content.str());
    } catch (const nlohmann::json::parse_error& e) {
        const std::string what = e.what();
        // Cuts the library's bracketed exception tag from the front, so the message starts at
        // "parse error"; if that phrase is absent the whole text is kept.
        const size_t detail = what.find("parse error");
        error = name + ": " + (detail == std::string::npos ? what : what.substr(detail));
        return {};
    }
    if (!document.is_object()) {
        error = name + ": at /: expected an object of keys and texts";
        return {};
    }
    StringTable table;
    for (const auto& [key, value] : document.items()) {
        if (!value.is_string()) {
            error = name + ": at /" + key + ": expected a text";
            return {};
        }
        table.emplace(key, value.get<std::string>());
    }
    return table;
}

} // namespace rl
