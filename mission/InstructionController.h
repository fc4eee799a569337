#pragma once
// Spoken instructions while the mission runs: from 6 s after the start, every 12 s, the next
// clip, silent while the mission is paused, won, lost or the partner is dead. The clips are the
// localized lines of `instructionKeys` in the current language's voice; each line is also shown
// as a subtitle, and is all there is when the language has no voice.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class Text;

class InstructionController : public Component {
public:
    std::vector<std::shared_ptr<AudioClip>> instructionclip;
    Ref<AudioSource> source;
    int playclip = 0;

    std::vector<std::string> instructionKeys; // language keys, one per clip
    Ref<Text> subtitle;
    Ref<GameObject> subtitlePanel;

    static constexpr float FirstDelaySeconds = 6.0f;
    static constexpr float RepeatSeconds = 12.0f;
    static constexpr float Volume = 0.7f;
    static constexpr float SubtitleMinimumSeconds = 4.0f;

    void onCreate() override;
    void start() override;
    void update() override;

    // One turn: the next clip, unless the mission is paused, won, lost or the partner is dead.
    void PlayInstruction();
    static bool silenced();
    // The speech synthesizer's voice for a language's English name; empty when there is none.
    static std::string voiceOf(std::string_view language);

    static void registerValues();

private:
    void speakKeys();
    void play(size_t index);
    int turns() const;
    Sequence showSubtitle(std::string line, float seconds);
};

} // namespace rl
