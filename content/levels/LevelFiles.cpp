/*
 * Finds the numbered level files in a folder and parses them in number order, turning an
 * unreadable folder or a gap in the numbers into a failed result instead of stopping.
 */
#include "content/levels/LevelFiles.h"

#include <map>
#include <regex>

namespace rl {

std::vector<LevelParseResult> readLevelFiles(const std::filesystem::path& folder) {
    std::map<int, std::filesystem::path> files;
    std::error_code error;
    // One to four digits without a leading zero: level7.json matches, level07.json does not, and
    // std::stoi cannot overflow.
    static const std::regex pattern(R"(level([1-9][0-9]{0,3})\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, pattern)) files[std::stoi(match[1])] = entry.path();
    }
    std::vector<LevelParseResult> levels;
    if (error) {
        levels.push_back(
            {std::nullopt, folder.string() + ": cannot be read (" + error.message() + ")"});
        return levels;
    }
    // With files 1, 2 and 4 the loop runs to 4 and the third result reads as missing, so index N -
    // 1 stays level N.
    const int highest = files.empty() ? 0 : files.rbegin()->first;
    for (int number = 1; number <= highest; ++number) {
        auto it = files.find(number);
        if (it == files.end())
            levels.push_back(
                {std::nullopt,
                 (folder / ("level" + std::to_string(number) + ".json")).string() + ": missing"});
        else {
            levels.push_back(readLevelFile(it->second.string()));
            // The file name decides the number, whatever the parser set.
            if (levels.back().level) levels.back().level->number = number;
        }
    }
    return levels;
}

} // namespace rl
