/*
 * Builds the full-screen ad from engine widgets and runs its countdown until the show ends. open
 * assembles the objects and wires the close button; update then counts down each frame. The close
 * button, a lost network and a scripted outcome all end in AdStandIn::endShow, which destroys the
 * overlay and tells the owner. The overlay itself never calls the owner.
 */
#include "ads/standins/AdOverlay.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"

namespace rl {
namespace {

UiRect& placeWidget(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rect = object.addComponent<UiRect>();
    // Both anchors and the pivot share one point, so the widget keeps its given size and the
    // position is an offset from that point of the parent. The close button at {1, 1} with {-24,
    // -24} therefore sits 24 units inside the corner.
    rect->anchorMin = rect->anchorMax = rect->pivot = anchor;
    rect->anchoredPosition = position;
    rect->sizeDelta = size;
    return *rect;
}

GameObject& child(World& world, GameObject& parent, const std::string& name) {
    return *world.createObject(name, &parent.transform());
}

Text& addText(GameObject& object, const std::string& value, float fontSize) {
    auto* text = object.addComponent<Text>();
    text->text = value;
    text->fontSize = fontSize;
    return *text;
}

} // namespace

AdOverlay& AdOverlay::open(World& world, const std::string& kind, float seconds,
                           std::optional<AdStandIn::Outcome> scripted) {
    GameObject* root = world.createObject("AdOverlay");
    world.dontDestroyOnLoad(root);
    root->addComponent<UiRect>()->stretchToParent();
    root->addComponent<Canvas>()->sortOrder = SortOrder;

    GameObject& backdrop = child(world, *root, "AdOverlayBackdrop");
    backdrop.addComponent<UiRect>()->stretchToParent();
    backdrop.addComponent<Image>()->colour = {0.05f, 0.06f, 0.08f, 1.0f};

    const Vec2 centre{0.5f, 0.5f};
    GameObject& title = child(world, *root, "AdOverlayTitle");
    placeWidget(title, centre, {0, 80}, {900, 60});
    addText(title, "Advertisement", 44);
    GameObject& kindLine = child(world, *root, "AdOverlayKind");
    placeWidget(kindLine, centre, {0, 20}, {900, 40});
    addText(kindLine, kind, 26).colour = {0.75f, 0.78f, 0.82f, 1};

    GameObject& countdown = child(world, *root, "AdOverlayCountdown");
    placeWidget(countdown, centre, {0, -60}, {200, 80});
    Text& countdownText = addText(countdown, "", 56);

    GameObject& close = child(world, *root, CloseButtonName);
    placeWidget(close, {1, 1}, {-24, -24}, {140, 56}).pivot = {1, 1};
    close.addComponent<Image>()->colour = {0.2f, 0.22f, 0.26f, 0.95f};
    auto* button = close.addComponent<Button>();
    GameObject& label = child(world, close, "btnCloseAdLabel");
    label.addComponent<UiRect>()->stretchToParent();
    Text& closeLabel = addText(label, "", 26);

    auto* overlay = root->addComponent<AdOverlay>();
    overlay->secondsLeft_ = seconds;
    overlay->scripted_ = scripted;
    overlay->countdownText_ = &countdownText;
    overlay->closeLabel_ = &closeLabel;
    // Fills the two texts created empty above, so the first number and "Skip" are there before the
    // first update. Both references have to be set by now.
    overlay->showCountdown();
    // The handler keeps a Ref and tests it, since the overlay may already be gone when the click
    // arrives.
    Ref<AdOverlay> self = overlay;
    button->onClick.add([self] {
        if (self) AdStandIn::endShow(self->closeOutcome());
    });
    return *overlay;
}

AdStandIn::Outcome AdOverlay::closeOutcome() const {
    // The scripted outcome plays no part here: a press during the countdown skips the ad even when
    // Finished was scripted.
    return countdownOver() ? AdStandIn::Outcome::Finished : AdStandIn::Outcome::Skipped;
}

void AdOverlay::update() {
    // Tested before the countdown, so a network lost on the last frame gives Failed. endShow
    // destroys this overlay's object, hence the immediate return.
    if (!AppInfo::networkReachable()) return AdStandIn::endShow(AdStandIn::Outcome::Failed);
    secondsLeft_ = std::max(0.0f, secondsLeft_ - world().clock.unscaledDeltaTime);
    showCountdown();
    // Without a script nothing happens at zero: the ad stays up until the button is pressed.
    if (countdownOver() && scripted_) AdStandIn::endShow(*scripted_);
}

void AdOverlay::showCountdown() {
    // Rounds up, so 4.2 seconds show as 5 and 0.3 as 1; the number disappears exactly when closing
    // starts to count as finished.
    if (countdownText_)
        countdownText_->text =
            countdownOver() ? "" : std::to_string(static_cast<int>(std::ceil(secondsLeft_)));
    if (closeLabel_) closeLabel_->text = countdownOver() ? "Close" : "Skip";
}

} // namespace rl
