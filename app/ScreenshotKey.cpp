/*
 * Saves the rendered frame as a PNG under a name not yet taken and puts a short notice over the
 * game. saveScreenshotToPictures() picks the path, writes the file, and only then builds the
 * notice, so a failed save shows none. The notice is made of ordinary world objects, and a
 * component on its canvas removes it again.
 */
#include "app/ScreenshotKey.h"

#include <array>
#include <ctime>
#include <system_error>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/DataFolder.h"
#include "engine/sdl/SdlWindow.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"

namespace rl {
namespace {

constexpr float NoticeSeconds = 3.0f;
constexpr int NoticeSortOrder = 1000; // over every screen of the game

// Goes away by real time, so a paused game does not keep it up.
class TimedNotice : public Component {
public:
    float secondsLeft = NoticeSeconds;
    void update() override {
        // The unscaled delta keeps counting when game time is slowed or stopped.
        secondsLeft -= world().clock.unscaledDeltaTime;
        if (secondsLeft <= 0) world().destroy(&gameObject());
    }
};

// Makes an object that fills its parent; a null parent makes it a root, as the notice's canvas
// needs.
GameObject* stretched(World& world, const std::string& name, GameObject* parent) {
    GameObject* object = world.createObject(name, parent ? &parent->transform() : nullptr);
    object->addComponent<UiRect>()->stretchToParent();
    return object;
}

void showNotice(World& world, const std::filesystem::path& file) {
    // A second shot within the three seconds replaces the earlier notice, so the text names the
    // newest file and its time starts afresh.
    if (auto* old = world.findObjectOfType<TimedNotice>()) world.destroy(&old->gameObject());
    GameObject* canvas = stretched(world, "screenshotNotice", nullptr);
    canvas->addComponent<Canvas>()->sortOrder = NoticeSortOrder;
    canvas->addComponent<TimedNotice>();
    GameObject* strip = world.createObject("screenshotNoticeStrip", &canvas->transform());
    auto* rect = strip->addComponent<UiRect>();
    // Anchors and pivot share one point halfway across the canvas, so the strip keeps the fixed
    // size set below.
    rect->anchorMin = rect->anchorMax = rect->pivot = {0.5f, 0.0f};
    rect->anchoredPosition = {0, 24};
    rect->sizeDelta = {900, 44};
    auto* shade = strip->addComponent<Image>();
    shade->colour = {0, 0, 0, 0.7f};
    // Keeps the strip from catching clicks meant for the screen beneath it.
    shade->raycastTarget = false;
    GameObject* words = stretched(world, "screenshotNoticeText", strip);
    auto* text = words->addComponent<Text>();
    text->fontSize = 20;
    text->colour = {1, 1, 1, 1};
    text->text = Localization::of(world).text("screenshot.saved") + " " + file.filename().string();
}

std::string timeStamp() {
    std::array<char, 32> stamp{};
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // Gives 15 characters, such as 20261225-135501, well within the buffer; names in this form
    // sort by time.
    std::strftime(stamp.data(), stamp.size(), "%Y%m%d-%H%M%S", &local);
    return stamp.data();
}

} // namespace

std::filesystem::path nextScreenshotPath() {
    const std::filesystem::path folder = DataFolder::picturesFolder();
    std::error_code ec;
    // A failure is not reported here; it shows when the file cannot be written.
    std::filesystem::create_directories(folder, ec);
    const std::string stem = "ridgeline-" + timeStamp();
    std::filesystem::path path = folder / (stem + ".png");
    // With the error code, exists() returns false on an error instead of throwing, so the search
    // ends there too.
    for (int n = 2; std::filesystem::exists(path, ec); ++n)
        path = folder / (stem + "-" + std::to_string(n) + ".png");
    return path;
}

std::optional<std::filesystem::path> saveScreenshotToPictures(const SdlWindow& window,
                                                              World& world) {
    const std::filesystem::path path = nextScreenshotPath();
    if (!window.saveScreenshot(path.string())) return std::nullopt;
    Log::info("screenshot saved: " + path.string());
    // Made after the save, so the notice is not in the picture it announces.
    showNotice(world, path);
    return path;
}

} // namespace rl
