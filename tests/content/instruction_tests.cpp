#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "content/ContentPaths.h"
#include "content/scenes/Instructions.h"

using namespace rl;

// Every spoken line is in the string tables (the tables' own test holds all six languages to
// the English keys), and each list the game asks for has its lines.
TEST(Instructions, EachListHasItsLinesAndEveryLineIsInTheStringTables) {
    std::ifstream in(contentDir() / "lang" / "English.json");
    const nlohmann::json english = nlohmann::json::parse(in);
    const struct {
        const char* list;
        size_t lines;
    } lists[] = {{"Training", 8}, {"1", 3}, {"9", 3}, {"17", 3}, {"2", 0}};
    for (const auto& [list, lines] : lists) {
        const std::vector<std::string> keys = instructionKeys(list);
        EXPECT_EQ(keys.size(), lines) << list;
        for (const std::string& key : keys)
            EXPECT_TRUE(english.contains(key)) << list << ": " << key;
    }
}
