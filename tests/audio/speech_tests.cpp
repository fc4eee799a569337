/*
 * Checks that a spoken line is synthesized once and from then on served from a wave file in a
 * cache folder, that a malformed wave is refused, and that the installed voices speak. The cache
 * tests put a counting fake behind the cache, so its call count tells speech from a read. They
 * build a new SpeechClips for each request, so what one request learns can reach the next through
 * the folder alone.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/EspeakSpeech.h"
#include "engine/audio/SpeechClips.h"
#include "engine/audio/WavFile.h"
#include "testkit/TempFolder.h"

using namespace rl;

namespace {

// Says a short tone for known voices and counts what it was asked.
struct CountingSpeech : SpeechSynthesizer {
    std::vector<std::string> voices{"en"};
    int calls = 0;
    std::optional<SpokenPcm> speak(std::string_view voice, std::string_view text) override {
        ++calls;
        if (std::find(voices.begin(), voices.end(), voice) == voices.end()) return std::nullopt;
        SpokenPcm pcm;
        pcm.sampleRate = 16000;
        // A sawtooth of 100 samples per byte of text: the 11 bytes of "Reload now." give 1100.
        // Values run from -15000 to 49 * 600 - 15000 = 14400, inside the 16-bit range.
        for (size_t i = 0; i < text.size() * 100; ++i)
            pcm.samples.push_back(static_cast<int16_t>((i % 50) * 600 - 15000));
        return pcm;
    }
};

// A folder that does not exist counts as empty, since the directory iterator would throw on it.
size_t filesIn(const std::filesystem::path& folder) {
    if (!std::filesystem::exists(folder)) return 0;
    return static_cast<size_t>(std::distance(std::filesystem::directory_iterator(folder), {}));
}

} // namespace

TEST(SpeechClips, ALineIsSpokenOnceAndReadFromTheCacheAfterwardsEvenInANewRun) {
    test::TempFolder temp;
    const auto cache = temp.path() / "speech";
    CountingSpeech speech;
    std::shared_ptr<AudioClip> first = SpeechClips(&speech, cache).clip("en", "Reload now.");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(speech.calls, 1);
    EXPECT_TRUE(std::filesystem::exists(cache / SpeechClips::fileName("en", "Reload now.")));

    // A later run: a fresh cache object over the same folder, and no synthesizer at all.
    std::shared_ptr<AudioClip> again = SpeechClips(nullptr, cache).clip("en", "Reload now.");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(speech.calls, 1) << "read, not spoken again";
    EXPECT_EQ(again->sampleRate, 16000);
    ASSERT_EQ(again->samples.size(), first->samples.size());
    // The cached copy has been rounded to 16 bits, so it is compared within 1/16000, about two
    // steps of 1/32768.
    for (size_t i = 0; i < first->samples.size(); ++i)
        ASSERT_NEAR(again->samples[i], first->samples[i], 1.0f / 16000) << i;

    // Another text or voice is another file.
    EXPECT_NE(SpeechClips::fileName("en", "Reload now."), SpeechClips::fileName("en", "Reload."));
    EXPECT_NE(SpeechClips::fileName("en", "Reload now."),
              SpeechClips::fileName("fr", "Reload now."));
}

TEST(SpeechClips, AVoiceThatCannotSpeakGivesNoClipAndKeepsNothing) {
    test::TempFolder temp;
    CountingSpeech speech;
    EXPECT_EQ(SpeechClips(&speech, temp.path()).clip("xx", "Hello"), nullptr);
    EXPECT_EQ(filesIn(temp.path()), 0u);
    EXPECT_EQ(SpeechClips(nullptr, temp.path()).clip("en", "Hello"), nullptr)
        << "nothing cached and nothing to speak with";
}

TEST(SpeechClips, ABrokenCacheFileIsSpokenAgainAndReplaced) {
    test::TempFolder temp;
    CountingSpeech speech;
    const auto file = temp.path() / SpeechClips::fileName("en", "Go");
    // The stream would fail silently without its folder. The braces below close it, so the bytes
    // are written before the cache looks.
    std::filesystem::create_directories(temp.path());
    { std::ofstream(file) << "not a wave"; }
    ASSERT_NE(SpeechClips(&speech, temp.path()).clip("en", "Go"), nullptr);
    EXPECT_EQ(speech.calls, 1);
    // With nothing to speak with, this clip can come only from the file that the call before
    // rewrote.
    EXPECT_NE(SpeechClips(nullptr, temp.path()).clip("en", "Go"), nullptr);
}

TEST(WavFile, AnythingButSixteenBitPcmIsRefused) {
    AudioClip clip;
    clip.sampleRate = 8000;
    clip.samples = {0.0f, 0.5f, -0.5f};
    std::vector<uint8_t> bytes = encodeWav(clip);
    ASSERT_TRUE(decodeWav(bytes).has_value());
    // Three samples take six data bytes; four are cut off while the header still promises six.
    std::vector<uint8_t> cut(bytes.begin(), bytes.end() - 4); // data shorter than it says
    EXPECT_FALSE(decodeWav(cut).has_value());
    // The bits-per-sample field starts at byte 34 and is little-endian, so changing its low byte
    // turns 16 into 8. The cut above was made on a copy, so these bytes are otherwise whole.
    bytes[34] = 8; // 8 bits per sample
    EXPECT_FALSE(decodeWav(bytes).has_value());
}

// The voices the game's six languages speak with, from the installed espeak-ng data.
TEST(EspeakSpeech, EachOfTheSixVoicesSpeaksAndAnUnknownOneDoesNot) {
    EspeakSpeech speech;
    const struct {
        const char* voice;
        const char* line;
    } lines[] = {{"en", "Reload."},       {"cmn", "换弹。"},  {"ja", "リロード。"},
                 {"ko", "재장전하세요."}, {"es", "Recarga."}, {"fr", "Rechargez."}};
    for (const auto& [voice, line] : lines) {
        std::optional<SpokenPcm> spoken = speech.speak(voice, line);
        ASSERT_TRUE(spoken.has_value()) << voice;
        // At least a tenth of a second, so a result that is present but nearly empty fails too: at
        // 16000 Hz it needs more than 1600 samples.
        EXPECT_GT(spoken->samples.size(), static_cast<size_t>(spoken->sampleRate / 10)) << voice;
    }
    EXPECT_FALSE(speech.speak("no-such-voice", "Hello").has_value());
}
