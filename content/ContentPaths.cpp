#include "content/ContentPaths.h"

#include <cstdlib>

namespace rl {
namespace {
std::filesystem::path& overrideDir() {
    static std::filesystem::path dir;
    return dir;
}
} // namespace

std::filesystem::path contentDir() {
    if (!overrideDir().empty()) return overrideDir();
    if (const char* env = std::getenv("RIDGELINE_CONTENT_DIR"); env && *env) return env;
    return RIDGELINE_SOURCE_CONTENT_DIR;
}

void setContentDir(const std::filesystem::path& folder) {
    overrideDir() = folder;
}

} // namespace rl
