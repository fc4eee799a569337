#pragma once
// Where this run keeps its progress: the data folder and the settings store in it.
#include <string>

namespace rl {

// Resolves the data folder (DataFolder::resolve), makes it current and opens settings.db in
// it. Empty on success; otherwise why the folder cannot be used. The run then keeps its
// progress in memory only, says once that it cannot be saved, and writes nothing anywhere else
// (never into the current directory).
std::string openDataFolder(const std::string& overrideDir);

} // namespace rl
