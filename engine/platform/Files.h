#pragma once
// Files inside one folder (normally the data folder). Names are relative to it and may come
// from downloaded data, so absolute names and ".." parts are refused (logged, nothing done).
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace rl {

class Files {
public:
    explicit Files(std::filesystem::path folder) : folder_(std::move(folder)) {}
    // Files in DataFolder::current(); when there is none, every use is refused (logged).
    static Files inDataFolder();

    bool exists(std::string_view name) const;
    // Missing files read as nullopt without a log line; other failures are logged.
    std::optional<std::string> readText(std::string_view name) const;
    std::optional<std::vector<std::uint8_t>> readBytes(std::string_view name) const;
    // Writes a temporary file next to the target and renames it over, so a reader never
    // sees half a file. Makes missing parent folders.
    bool writeText(std::string_view name, std::string_view text) const;
    bool writeBytes(std::string_view name, std::span<const std::uint8_t> bytes) const;
    bool remove(std::string_view name) const;

    static bool isSafeName(std::string_view name);
    const std::filesystem::path& folder() const { return folder_; }

private:
    std::optional<std::filesystem::path> resolve(std::string_view name) const;
    std::optional<std::string> readRaw(std::string_view name) const;
    bool writeRaw(std::string_view name, const char* data, std::size_t size) const;

    std::filesystem::path folder_;
    bool usable_ = true;
};

} // namespace rl
