#pragma once
// The game's languages by number, as saved under "Language": 0 English, 1 Chinese, 2 Japanese,
// 3 Korean, 4 Spanish, 5 French. The localization service takes them by English name.
#include <array>
#include <optional>
#include <string_view>

namespace rl {

class World;

inline constexpr std::array<std::string_view, 6> LanguageNames{"English", "Chinese", "Japanese",
                                                               "Korean",  "Spanish", "French"};

// The English name of language `number`, or nothing outside 0..5.
std::optional<std::string_view> languageName(int number);

// Saves `number` under "Language" and makes it the world's current language; false (and
// nothing changes) outside 0..5.
bool chooseLanguage(World& world, int number);

// Makes the saved language current; a saved number outside 0..5 changes nothing.
void applySavedLanguage(World& world);

} // namespace rl
