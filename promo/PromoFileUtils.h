#pragma once
// A promotion's files in the data folder: its catalogue cache and its icons. The cache holds
// the downloaded text exactly, each icon the downloaded bytes exactly; both are written to a
// temporary file and renamed, so a crash never leaves half a file.
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "promo/PromoVariant.h"

namespace rl {

class World;

class PromoFileUtils {
public:
    explicit PromoFileUtils(const PromoVariant& variant) : variant_(variant) {}

    std::filesystem::path GetSettingsFilePath() const;
    bool ConfigFileExists() const;
    std::optional<std::string> readConfig() const;
    bool writeConfig(const std::string& text) const;

    // The file name of icon n, and its path in the data folder.
    std::string imageFileName(int n) const;
    std::filesystem::path GetImagePath(int n) const;
    bool imageExists(int n) const;
    bool writeImage(int n, std::span<const std::uint8_t> bytes) const;
    void deleteImage(int n) const;

    // Decodes icon n into `world`'s sprites (pivot at the centre, 40 pixels per unit) and
    // gives the sprite's name; on any error logs it with the variant's prefix and gives
    // nothing.
    std::optional<std::string> GetSprite(World& world, int n) const;

private:
    const PromoVariant& variant_;
};

} // namespace rl
