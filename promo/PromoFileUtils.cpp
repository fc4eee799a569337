/*
 * Stores one promotion's catalogue text and numbered icons in the data folder, under names taken
 * from its variant. No result is kept between calls, so each answer reflects the files as they are
 * at that moment.
 */
#include "promo/PromoFileUtils.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "engine/platform/PictureDecoder.h"
#include "engine/ui/Sprites.h"

namespace rl {
namespace {

// An icon 80 pixels wide therefore spans 2 units.
constexpr float IconPixelsPerUnit = 40.0f;

Sprite spriteFrom(Picture picture) {
    Sprite sprite;
    sprite.width = picture.width;
    sprite.height = picture.height;
    sprite.rgba = std::move(picture.rgba);
    sprite.pivot = {0.5f, 0.5f};
    sprite.pixelsPerUnit = IconPixelsPerUnit;
    return sprite;
}

} // namespace

std::filesystem::path PromoFileUtils::GetSettingsFilePath() const {
    return Files::inDataFolder().folder() / variant_.cacheFile;
}

bool PromoFileUtils::ConfigFileExists() const {
    return Files::inDataFolder().exists(variant_.cacheFile);
}

std::optional<std::string> PromoFileUtils::readConfig() const {
    return Files::inDataFolder().readText(variant_.cacheFile);
}

bool PromoFileUtils::writeConfig(const std::string& text) const {
    return Files::inDataFolder().writeText(variant_.cacheFile, text);
}

// The prefix alone keeps the variants' icons apart: icon 3 of SelfCrossPromotion is
// SelfCrossPromo_3.png. GetSprite uses the same name as the sprite's key.
std::string PromoFileUtils::imageFileName(int n) const {
    return variant_.iconPrefix + std::to_string(n) + ".png";
}

std::filesystem::path PromoFileUtils::GetImagePath(int n) const {
    return Files::inDataFolder().folder() / imageFileName(n);
}

bool PromoFileUtils::imageExists(int n) const {
    return Files::inDataFolder().exists(imageFileName(n));
}

bool PromoFileUtils::writeImage(int n, std::span<const std::uint8_t> bytes) const {
    return Files::inDataFolder().writeBytes(imageFileName(n), bytes);
}

// An icon that was never saved is passed over, since a catalogue can count apps whose download
// failed.
void PromoFileUtils::deleteImage(int n) const {
    const Files files = Files::inDataFolder();
    if (files.exists(imageFileName(n))) files.remove(imageFileName(n));
}

std::optional<std::string> PromoFileUtils::GetSprite(World& world, int n) const {
    const std::string name = imageFileName(n);
    const auto bytes = Files::inDataFolder().readBytes(name);
    // This reason stands when the file cannot be read; otherwise decodePicture receives the string
    // for its own.
    std::string error = "no such file";
    std::optional<Picture> picture = bytes ? decodePicture(*bytes, error) : std::nullopt;
    if (!picture) {
        Log::error(variant_.logPrefix +
                   ("Could not load the icon " + GetImagePath(n).string() + ": " + error));
        return std::nullopt;
    }
    SpriteLibrary::of(world).put(name, spriteFrom(std::move(*picture)));
    return name;
}

} // namespace rl
