/*
 * Checks a language number against LanguageNames before it is used, so the saved number and the
 * current language change together or not at all.
 */
#include "menus/Languages.h"

#include "engine/ui/Localization.h"
#include "state/GameData.h"

namespace rl {

std::optional<std::string_view> languageName(int number) {
    if (number < 0 || number >= static_cast<int>(LanguageNames.size())) return std::nullopt;
    return LanguageNames[static_cast<size_t>(number)];
}

bool chooseLanguage(World& world, int number) {
    const auto name = languageName(number);
    if (!name) return false;
    GameData::writeInt(GameData::Language, number);
    Localization::of(world).setCurrentLanguage(*name);
    return true;
}

void applySavedLanguage(World& world) {
    Localization& localization = Localization::of(world);
    // name is tested before it is dereferenced, and a language that is already current is not set
    // again.
    if (const auto name = languageName(GameData::readInt(GameData::Language));
        name && *name != localization.currentLanguage())
        localization.setCurrentLanguage(*name);
}

} // namespace rl
