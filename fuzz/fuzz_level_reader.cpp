// The level reader: any text gives a level within the documented ranges or an error that names
// the file, never an exception or a crash.
#include <cmath>

#include "content/levels/LevelData.h"
#include "fuzz/FuzzCheck.h"

using namespace rl;

namespace {

// The comparisons are written so that NaN fails them too. An absent y is checked as 0, which
// passes.
void requirePlace(const Place& p) {
    for (float v : {p.x, p.z, p.y.value_or(0.0f)})
        fuzz::require(std::abs(v) <= 10000, "positions are within 10 km");
    fuzz::require(std::abs(p.heading) <= 360 && std::abs(p.aboveGround) <= 1000,
                  "headings and heights are in range");
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // The name given here is the prefix that a refusal's message must start with.
    const LevelParseResult parsed = parseLevel(fuzz::text(data, size), "fuzz.json");
    if (!parsed.level) {
        fuzz::requirePrintable(parsed.error);
        fuzz::require(parsed.error.starts_with("fuzz.json: "), "the error names the file");
        return 0;
    }
    const LevelData& level = *parsed.level;
    // The lower bound is exclusive, so a limit of 0 fails.
    fuzz::require(level.remainingTimeForLevel > 0 && level.remainingTimeForLevel <= 86400,
                  "the time limit is in range");
    // Each special count is held against the total by itself, not their sum: 5 kills with 5 head
    // and 5 heart shots passes.
    fuzz::require(level.animalsToKillWithHeadShoot <= level.animalsTokill &&
                      level.animalsToKillWithHeartShoot <= level.animalsTokill,
                  "no more special kills than kills");
    fuzz::require(level.navmeshAgentSpeed > 0, "the walk speed is positive");
    requirePlace(level.playerPosition);
    // Routes are checked point by point, under the same limits as the places characters start
    // from.
    for (const CharacterData& c : level.characters) {
        requirePlace(c.place);
        for (const Place& p : c.route)
            requirePlace(p);
    }
    return 0;
}
