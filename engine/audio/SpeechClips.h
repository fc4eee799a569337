#pragma once
// Spoken lines as clips, each synthesised once: the first request speaks the line and keeps it
// as a WAV file in the cache folder (named by voice and a hash of the text); later requests,
// in this run or the next, read that file.
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "engine/audio/Audio.h"
#include "engine/audio/SpeechSynthesizer.h"

namespace rl {

class SpeechClips {
public:
    // No synthesizer: only cached lines are found. An empty folder keeps nothing on disk.
    SpeechClips(SpeechSynthesizer* synthesizer, std::filesystem::path cacheFolder);

    // The clip of `text` in `voice`, or nullptr when it is neither cached nor speakable.
    std::shared_ptr<AudioClip> clip(std::string_view voice, std::string_view text);

    // "<voice>-<16 hex digits of the text's hash>.wav"
    static std::string fileName(std::string_view voice, std::string_view text);

private:
    std::shared_ptr<AudioClip> readCached(const std::filesystem::path& file) const;
    void writeCached(const std::filesystem::path& file, const AudioClip& clip) const;

    SpeechSynthesizer* synthesizer_;
    std::filesystem::path folder_;
};

} // namespace rl
