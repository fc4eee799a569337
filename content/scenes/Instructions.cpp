/*
 * Reads lists of language keys from a JSON file and sets up what speaks them and shows them as
 * subtitles. addLevelInstructions joins the two halves: it looks up the list for the selected
 * level and passes the keys to addInstructions, which builds the widgets, the audio source and the
 * controller. The file is read again on each lookup.
 */
#include "content/scenes/Instructions.h"

#include <nlohmann/json.hpp>

#include "content/ContentErrors.h"
#include "content/ContentPaths.h"
#include "content/scenes/UiBuilder.h"
#include "engine/audio/Audio.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/Files.h"
#include "mission/InstructionController.h"
#include "state/GlobalConstant.h"

namespace rl {
namespace {

// Keeps the order of the list. Anything but an array gives no keys, and entries that are not
// strings are skipped.
std::vector<std::string> keysIn(const nlohmann::json& list) {
    std::vector<std::string> keys;
    if (!list.is_array()) return keys;
    for (const nlohmann::json& key : list)
        if (key.is_string()) keys.push_back(key.get<std::string>());
    return keys;
}

} // namespace

std::vector<std::string> instructionKeys(const std::string& list) {
    const std::filesystem::path folder = contentDir() / "instructions";
    const std::optional<std::string> text = Files(folder).readText("instructions.json");
    if (!text) { // a content folder may come without instructions: nothing is spoken
        Log::warning("instructions/instructions.json: missing; no instructions are spoken");
        return {};
    }
    // The last argument turns exceptions off: bad JSON comes back as a discarded value, which the
    // next test catches.
    const nlohmann::json document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_discarded() || !document.is_object()) {
        reportContentError("instructions/instructions.json: not a JSON object");
        return {};
    }
    // A list at the top level wins over one of the same name under "levels". The contains test has
    // to come first, as [] on a const document needs an existing key.
    if (document.contains(list)) return keysIn(document[list]);
    const auto levels = document.find("levels");
    if (levels != document.end() && levels->is_object() && levels->contains(list))
        return keysIn((*levels)[list]);
    return {};
}

InstructionController* addInstructions(World& world, std::vector<std::string> keys) {
    UiBuilder ui(world);
    GameObject* canvas = ui.canvas("InstructionCanvas", 0);
    GameObject* panel = ui.panel(*canvas, "instructionSubtitlePanel",
                                 {Anchor::Top, {0, -200}, {900, 56}}, {0, 0, 0, 0.6f}, false);
    Text* line = ui.text(*panel, "instructionSubtitle", "", {Anchor::Stretch, {0, 0}, {-24, 0}}, 22,
                         {1, 1, 0.9f, 1});
    GameObject* holder = world.createObject("InstructionController");
    auto* voice = holder->addComponent<AudioSource>();
    auto* instructions = holder->addComponent<InstructionController>();
    instructions->source = voice;
    instructions->instructionKeys = std::move(keys);
    instructions->subtitle = line;
    instructions->subtitlePanel = panel;
    return instructions;
}

void addLevelInstructions(World& world) {
    // selectedlevel counts from 0 and the lists from 1, so a value of 8 asks for "9".
    std::vector<std::string> keys =
        instructionKeys(std::to_string(GlobalConstant::selectedlevel + 1));
    // With no keys, neither canvas nor controller is created.
    if (!keys.empty()) addInstructions(world, std::move(keys));
}

} // namespace rl
