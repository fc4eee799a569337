#pragma once
// The shipped level files' numbers, as the player counts them, in order.
#include <algorithm>
#include <filesystem>
#include <regex>
#include <string>
#include <vector>

namespace rl::test {

inline std::vector<int> levelNumbers(const std::filesystem::path& contentDir) {
    std::vector<int> numbers;
    static const std::regex pattern(R"(level([1-9][0-9]*)\.json)");
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "levels")) {
        std::smatch match;
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, match, pattern)) numbers.push_back(std::stoi(match[1]));
    }
    std::sort(numbers.begin(), numbers.end());
    return numbers;
}

} // namespace rl::test
