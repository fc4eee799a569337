#pragma once
// Stand-in for the remote-configuration service: a fetch reads a local JSON object file while
// the network is reported up; getters answer from the last values fetched, or the caller's
// default for a key that is missing or of another type. The source and the fetched values are
// the current world's.
#include <filesystem>
#include <string>

namespace rl::RemoteConfig {

void setSourceFile(std::filesystem::path file);
const std::filesystem::path& sourceFile();

// False (keeping the earlier values) when offline, when no file is set or when it cannot be
// read; read errors are logged.
bool fetch();

int getInt(const std::string& key, int defaultValue);
bool getBool(const std::string& key, bool defaultValue);

} // namespace rl::RemoteConfig
