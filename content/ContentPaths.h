#pragma once
// Where the game's data files are: the --content-dir folder, else RIDGELINE_CONTENT_DIR when
// set, else the installed content beside the executable (<prefix>/share/ridgeline/content), else
// the source tree's content folder this build was made from.
#include <filesystem>

namespace rl {
std::filesystem::path contentDir();
void setContentDir(const std::filesystem::path& folder); // --content-dir
} // namespace rl
