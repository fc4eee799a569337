/*
 * Plays the mission's instructions one after another. start() turns the keys, if there are some,
 * into clips through speakKeys() and then sets a repeating timer that calls PlayInstruction() by
 * its exposed name. Each turn hands an index to play(), which sounds the clip of that index and
 * shows the key of the same index as a subtitle, so the two lists must stay in step. The state
 * flags in GlobalConstant both skip turns and, through update(), mute a clip that is already
 * running.
 */
#include "mission/InstructionController.h"

#include <algorithm>
#include <array>
#include <utility>

#include "engine/audio/SpeechClips.h"
#include "engine/audio/SpeechSynthesizer.h"
#include "engine/core/Log.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// Languages already told to have no voice in this world: said once, not every mission.
struct VoicelessLanguages {
    std::vector<std::string> told;
};

void tellVoiceless(World& world, const std::string& language) {
    auto& told = world.services.local<VoicelessLanguages>().told;
    if (std::find(told.begin(), told.end(), language) != told.end()) return;
    told.push_back(language);
    Log::warning("InstructionController: no voice for " + language +
                 "; the instructions are shown as subtitles only");
}

} // namespace

std::string InstructionController::voiceOf(std::string_view language) {
    static constexpr std::array<std::pair<std::string_view, std::string_view>, 6> Voices{{
        {"English", "en"},
        {"Chinese", "cmn"},
        {"Japanese", "ja"},
        {"Korean", "ko"},
        {"Spanish", "es"},
        {"French", "fr"},
    }};
    for (const auto& [name, voice] : Voices)
        if (name == language) return std::string(voice);
    // speakKeys() reads the empty string as "no voice" and then asks for no clips at all.
    return {};
}

void InstructionController::onCreate() {
    expose("PlayInstruction", [this] { PlayInstruction(); });
}

void InstructionController::start() {
    // Without keys the clips already in instructionclip are kept, since speakKeys() would clear
    // them.
    if (!instructionKeys.empty()) speakKeys();
    invokeRepeating("PlayInstruction", FirstDelaySeconds, RepeatSeconds);
}

// Each line is synthesised once and kept in the data folder; a missing voice leaves the clip
// empty and the subtitle alone.
void InstructionController::speakKeys() {
    Localization& words = Localization::of(world());
    const std::string language = words.currentLanguage();
    const std::string voice = voiceOf(language);
    SpeechClips speech(world().services.find<SpeechSynthesizer>(), DataFolder::inside("speech"));
    instructionclip.clear();
    bool voiceless = voice.empty();
    for (const std::string& key : instructionKeys) {
        // After the first clip that fails, voiceless stays true and the remaining keys are not
        // tried. The empty clip is still pushed, so that clip i goes on belonging to key i.
        std::shared_ptr<AudioClip> clip = voiceless ? nullptr : speech.clip(voice, words.text(key));
        voiceless = voiceless || !clip;
        instructionclip.push_back(std::move(clip));
    }
    if (voiceless) tellVoiceless(world(), language);
}

bool InstructionController::silenced() {
    return GlobalConstant::isSuccess || GlobalConstant::isGameOver || GlobalConstant::isPause ||
           GlobalConstant::isPartnerDie;
}

void InstructionController::update() {
    // Only the volume changes here; the clip is not stopped.
    if (source) source->volume = silenced() ? 0.0f : Volume;
}

int InstructionController::turns() const {
    // The longer list counts, so a key without a clip and a clip without a key both get their
    // turn.
    return static_cast<int>(std::max(instructionclip.size(), instructionKeys.size()));
}

// Past the last clip the count goes back to 0 and clip 0 plays without advancing, so after a
// wrap the first clip is heard on two turns in a row.
void InstructionController::PlayInstruction() {
    if (silenced() || turns() == 0) return;
    // With three turns the indexes played are 0, 1, 2, 0, 0, 1, 2, 0, 0 and so on.
    if (playclip >= turns()) {
        playclip = 0;
        play(0);
        return;
    }
    play(static_cast<size_t>(playclip));
    playclip += 1;
}

void InstructionController::play(size_t index) {
    const std::shared_ptr<AudioClip> clip =
        index < instructionclip.size() ? instructionclip[index] : nullptr;
    if (clip && source) {
        source->clip = clip;
        source->play();
    }
    if (index >= instructionKeys.size() || !subtitle) return;
    // A clip of 2.5 s leaves its line up for 4 s, one of 7 s for 7 s.
    const float seconds = std::max(SubtitleMinimumSeconds, clip ? clip->length() : 0.0f);
    // The previous line's sequence must end first, or its last step would hide the panel while the
    // new line is showing.
    stopSequence("Subtitle");
    startSequence("Subtitle",
                  showSubtitle(Localization::of(world()).text(instructionKeys[index]), seconds));
}

// The line is taken by value because the coroutine may outlive the caller's string.
Sequence InstructionController::showSubtitle(std::string line, float seconds) {
    if (subtitle) subtitle->text = std::move(line);
    if (subtitlePanel) subtitlePanel->setActive(true);
    co_await wait(seconds);
    if (subtitlePanel) subtitlePanel->setActive(false);
}

void InstructionController::registerValues() {
    FieldTable<InstructionController>()
        .field("playclip", &InstructionController::playclip)
        .registerAs("InstructionController");
}

} // namespace rl
