/*
 * Each text is stored once per language it carries, all under one key built from the level number,
 * and callers get keys back instead of words.
 */
#include "content/levels/LevelTexts.h"

#include "engine/ui/Localization.h"

namespace rl {
namespace {

std::string addText(Localization& localization, std::string key, const LevelText& text) {
    for (const auto& [language, words] : text.byLanguage)
        localization.addText(language, key, words);
    // The key comes back even when byLanguage is empty and nothing was added.
    return key;
}

} // namespace

LevelTextKeys addLevelTexts(World& world, int number, const LevelText& objective,
                            const LevelText& description) {
    Localization& localization = Localization::of(world);
    const std::string level = "level" + std::to_string(number);
    return {addText(localization, level + ".objective", objective),
            addText(localization, level + ".description", description)};
}

} // namespace rl
