/*
 * Speaks a line of text into 16-bit samples in memory. The library is opened on the first call,
 * and its callback appends audio to the vector that speak() passes along as user data. Failure at
 * any step yields nullopt.
 */
#include "engine/audio/EspeakSpeech.h"

#include <espeak-ng/speak_lib.h>

#include <string>

#include "engine/core/Log.h"

namespace rl {
namespace {

// The library's sample rate, or 0 when it could not be opened (no voice data installed).
int openLibrary() {
    // Runs once per process; a failed opening is remembered as 0 and not tried again.
    static const int rate = [] {
        const int opened =
            espeak_Initialize(AUDIO_OUTPUT_SYNCHRONOUS, 0, nullptr, espeakINITIALIZE_DONT_EXIT);
        if (opened <= 0) {
            Log::warning("EspeakSpeech: espeak-ng could not be opened");
            return 0;
        }
        espeak_SetSynthCallback([](short* wav, int count, espeak_EVENT* events) {
            auto* out = static_cast<std::vector<int16_t>*>(events ? events->user_data : nullptr);
            if (out && wav && count > 0) out->insert(out->end(), wav, wav + count);
            return 0; // go on
        });
        return opened;
    }();
    return rate;
}

} // namespace

std::optional<SpokenPcm> EspeakSpeech::speak(std::string_view voice, std::string_view text) {
    const int rate = openLibrary();
    if (rate <= 0) return std::nullopt;
    const std::string voiceName(voice);
    if (espeak_SetVoiceByName(voiceName.c_str()) != EE_OK) return std::nullopt;
    const std::string line(text);
    SpokenPcm pcm;
    pcm.sampleRate = rate;
    // The size counts the terminating null, and the pointer to pcm.samples comes back to the
    // callback as user_data.
    const espeak_ERROR said = espeak_Synth(line.c_str(), line.size() + 1, 0, POS_CHARACTER, 0,
                                           espeakCHARS_UTF8, nullptr, &pcm.samples);
    if (said != EE_OK || espeak_Synchronize() != EE_OK) return std::nullopt;
    return pcm;
}

} // namespace rl
