#pragma once
// Speech from libespeak-ng, spoken in this thread into memory. The library keeps one state per
// process, so every EspeakSpeech shares it; it is opened on first use.
#include "engine/audio/SpeechSynthesizer.h"

namespace rl {

class EspeakSpeech : public SpeechSynthesizer {
public:
    std::optional<SpokenPcm> speak(std::string_view voice, std::string_view text) override;
};

} // namespace rl
