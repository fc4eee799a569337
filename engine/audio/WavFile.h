#pragma once
// 16-bit PCM WAV files: how spoken lines are kept in the data folder.
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "engine/audio/Audio.h"

namespace rl {

std::vector<uint8_t> encodeWav(const AudioClip& clip);
// nullopt for anything but a 16-bit PCM WAV with at least one channel.
std::optional<AudioClip> decodeWav(std::span<const uint8_t> bytes);

} // namespace rl
