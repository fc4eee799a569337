/*
 * Finds or makes the clip for a spoken line. clip() derives a file name from the voice and the
 * text's hash, tries readCached(), and on a miss asks the synthesizer, converts its samples to
 * float and hands the clip to writeCached(). A failed read leads to speaking again, and a failed
 * write is logged while the new clip is still returned.
 */
#include "engine/audio/SpeechClips.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <system_error>
#include <vector>

#include "engine/audio/WavFile.h"
#include "engine/core/Log.h"

namespace rl {
namespace {

// FNV-1a: stable across runs and machines, so the cache outlives the process.
uint64_t textHash(std::string_view text) {
    uint64_t hash = 1469598103934665603ull;
    for (const char c : text) {
        // Where char is signed, a UTF-8 byte such as 0xC3 would sign-extend without the cast and
        // flip the upper hash bits, so file names would differ between platforms.
        hash ^= static_cast<uint8_t>(c);
        hash *= 1099511628211ull;
    }
    return hash;
}

AudioClip toClip(const SpokenPcm& pcm, std::string name) {
    AudioClip clip;
    clip.name = std::move(name);
    clip.sampleRate = pcm.sampleRate;
    clip.channels = 1;
    clip.samples.reserve(pcm.samples.size());
    // Dividing by 32768 maps -32768 to exactly -1, while 32767 stays just below 1.
    for (const int16_t s : pcm.samples)
        clip.samples.push_back(static_cast<float>(s) / 32768.0f);
    return clip;
}

} // namespace

SpeechClips::SpeechClips(SpeechSynthesizer* synthesizer, std::filesystem::path cacheFolder)
    : synthesizer_(synthesizer), folder_(std::move(cacheFolder)) {}

std::string SpeechClips::fileName(std::string_view voice, std::string_view text) {
    char hex[17];
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(textHash(text)));
    return std::string(voice) + "-" + hex + ".wav";
}

std::shared_ptr<AudioClip> SpeechClips::clip(std::string_view voice, std::string_view text) {
    const std::string name = fileName(voice, text);
    // An empty path stands for no cache and skips both the read and the write below.
    const std::filesystem::path file = folder_.empty() ? std::filesystem::path() : folder_ / name;
    if (!file.empty())
        if (std::shared_ptr<AudioClip> cached = readCached(file)) return cached;
    if (!synthesizer_) return nullptr;
    std::optional<SpokenPcm> spoken = synthesizer_->speak(voice, text);
    // Empty speech counts as a failure, so no silent file is cached and a later request asks
    // again.
    if (!spoken || spoken->samples.empty()) return nullptr;
    auto made = std::make_shared<AudioClip>(toClip(*spoken, name));
    if (!file.empty()) writeCached(file, *made);
    return made;
}

std::shared_ptr<AudioClip> SpeechClips::readCached(const std::filesystem::path& file) const {
    std::ifstream in(file, std::ios::binary);
    // A file that can't be opened is the ordinary miss, so it goes unlogged, unlike one that opens
    // but doesn't decode.
    if (!in) return nullptr;
    const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in),
                                     std::istreambuf_iterator<char>()};
    std::optional<AudioClip> clip = decodeWav(bytes);
    if (!clip) {
        Log::warning("SpeechClips: " + file.string() + " is not a readable WAV; speaking again");
        return nullptr;
    }
    // decodeWav() leaves the name unset; taking it from the file gives the same name as a newly
    // spoken clip has.
    clip->name = file.filename().string();
    return std::make_shared<AudioClip>(std::move(*clip));
}

// Written next to the target and renamed over it, so a reader never sees half a file.
void SpeechClips::writeCached(const std::filesystem::path& file, const AudioClip& clip) const {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::filesystem::path temporary = file.string() + ".tmp";
    const std::vector<uint8_t> bytes = encodeWav(clip);
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()),
                  static_cast<std::streamsize>(bytes.size()));
        if (!out) {
            Log::warning("SpeechClips: cannot write " + temporary.string());
            std::filesystem::remove(temporary, error);
            return;
        }
    }
    std::filesystem::rename(temporary, file, error);
    if (error) Log::warning("SpeechClips: cannot keep " + file.string() + ": " + error.message());
}

} // namespace rl
