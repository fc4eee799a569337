/*
 * Each enabling picks a random code and types it onto the text in a timed sequence that ends by
 * starting the drop. The pick comes first so that the sequence types the new code.
 */
#include "mission/TypeWriter.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "mission/SegmentText.h"
#include "state/ReportMissing.h"

namespace rl {

void TypeWriter::onEnable() {
    pickStory();
    // Ends a run that is still typing, so two sequences never append to the same text.
    stopSequence("TypeStory");
    startSequence("TypeStory", typeStory());
}

void TypeWriter::pickStory() {
    if (numberList.empty()) return reportMissing("TypeWriter.numberList");
    story = numberList[static_cast<size_t>(Random::range(0, static_cast<int>(numberList.size())))];
    if (txt) txt->text.clear();
}

Sequence TypeWriter::typeStory() {
    // A copy, because story is a public field that may change during the waits while the loop
    // walks the characters.
    const std::string code = story;
    for (const char character : code) {
        if (txt) txt->text += character;
        // The wait follows each character, so a nine-character code takes 4.5 seconds up to the
        // drop.
        co_await wait(TypingStepSeconds);
    }
    drop();
}

void TypeWriter::drop() {
    if (anim)
        anim->setBool("IsDrop", true);
    else
        reportMissing("TypeWriter.anim");
    if (!C4Model) return;
    GameObject* player = world().findWithTag("Player");
    if (!player) return reportMissing("the object tagged Player");
    instantiate(C4Model, {nullptr, player->transform().position(), Quat{1, 0, 0, 0}});
}

void TypeWriter::registerValues() {
    FieldTable<TypeWriter>().field("story", &TypeWriter::story).registerAs("TypeWriter");
}

} // namespace rl
