/*
 * Logs a missing object once per world by remembering its name in that world's services; with no
 * current world, nothing is remembered and each call logs.
 */
#include "state/ReportMissing.h"

#include <set>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {
namespace {

struct ReportedNames {
    std::set<std::string, std::less<>> names;
};

bool firstReport(std::string_view what) {
    World* world = World::currentOrNull();
    if (!world) return true;
    return world->services.local<ReportedNames>().names.insert(std::string(what)).second;
}

} // namespace

void reportMissing(std::string_view what) {
    if (firstReport(what)) Log::warning(std::string(what) + " is missing");
}

} // namespace rl
