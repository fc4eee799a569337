#include "content/ContentPaths.h"

#include <cstdlib>
#include <system_error>

namespace rl {
namespace fs = std::filesystem;
namespace {
fs::path& overrideDir() {
    static fs::path dir;
    return dir;
}

// An installed game keeps its content beside its executable, under the prefix's share folder,
// wherever the prefix was put.
fs::path installedDir() {
    std::error_code ec;
    const fs::path executable = fs::read_symlink("/proc/self/exe", ec);
    if (ec) return {};
    const fs::path dir =
        (executable.parent_path() / RIDGELINE_INSTALLED_CONTENT_DIR).lexically_normal();
    return fs::is_directory(dir, ec) ? dir : fs::path();
}
} // namespace

fs::path contentDir() {
    if (!overrideDir().empty()) return overrideDir();
    if (const char* env = std::getenv("RIDGELINE_CONTENT_DIR"); env && *env) return env;
    static const fs::path installed = installedDir();
    if (!installed.empty()) return installed;
    return RIDGELINE_SOURCE_CONTENT_DIR;
}

void setContentDir(const fs::path& folder) {
    overrideDir() = folder;
}

} // namespace rl
