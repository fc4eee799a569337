#pragma once
// Turns a line of text into speech. The game installs an implementation on the World; without
// one there is nothing to hear and the lines are only read.
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace rl {

struct SpokenPcm {
    int sampleRate = 22050;
    std::vector<int16_t> samples; // mono
};

class SpeechSynthesizer {
public:
    virtual ~SpeechSynthesizer() = default;
    // `text` (UTF-8) spoken by the voice of `voice` ("en", "cmn", "ja", ...); nullopt when there
    // is no such voice or it could not speak.
    virtual std::optional<SpokenPcm> speak(std::string_view voice, std::string_view text) = 0;
};

} // namespace rl
