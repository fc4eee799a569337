/*
 * Refreshes the mission's HUD every frame by reading the state that other objects keep; nothing is
 * sent to it. Each part looks up its own source and, if that is missing, mostly leaves its widgets
 * as they were. The weapon name and the friendly-fire warning are timed: a change sets an end
 * time, and the widget shows until the clock passes it.
 */
#include "mission/MissionStatusHud.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/ui/Localization.h"
#include "engine/ui/Widgets.h"
#include "fps/PlayerVitals.h"
#include "mission/GameController.h"
#include "mission/LevelController.h"
#include "state/GameStateHandler.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/PlayerWeapons.h"

namespace rl {
namespace {

void setText(const Ref<Text>& text, const std::string& value) {
    if (text) text->text = value;
}

void setShownIf(const Ref<GameObject>& object, bool shown) {
    // Called every frame, so the object is switched only when its state really changes.
    if (object && object->activeSelf() != shown) object->setActive(shown);
}

} // namespace

std::string MissionStatusHud::clockText(float seconds) {
    // Rounding up keeps the clock from showing 0:00 while time is left: 0.3 s gives 0:01 and 59.2
    // s gives 1:00. Negative times show 0:00.
    const int whole = static_cast<int>(std::ceil(std::max(seconds, 0.0f)));
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%d:%02d", whole / 60, whole % 60);
    return buffer;
}

void MissionStatusHud::update() {
    showHealth();
    showLevelTime();
    setText(grenadeText, std::to_string(GlobalConstant::numOfGarnadUsed));
    showWeaponName();
    showFriendlyFire();
    showFailReason();
    showStickWhenUsable();
}

void MissionStatusHud::showStickWhenUsable() {
    // The stick is hidden during the briefing and while the mouse is in relative mode.
    setShownIf(stick, !GlobalConstant::isObjectivePannel && !Input::relativeMouseMode());
}

void MissionStatusHud::showHealth() {
    const PlayerVitals* vitals = world().findObjectOfType<PlayerVitals>();
    if (!vitals) return;
    // A maximum of 0 counts as an empty bar instead of dividing by zero. The colour steps are
    // strict: 50 of 100 is already amber and 25 of 100 already red.
    const float share =
        vitals->maximumHitPoints > 0.0f ? vitals->hitPoints / vitals->maximumHitPoints : 0.0f;
    if (Image* bar = healthBar.get()) {
        bar->fillAmount = std::clamp(share, 0.0f, 1.0f);
        // Green when well, amber when hurt, red near death.
        bar->colour = share > 0.5f    ? Colour{0.35f, 0.85f, 0.35f, 1}
                      : share > 0.25f ? Colour{0.95f, 0.7f, 0.2f, 1}
                                      : Colour{0.95f, 0.2f, 0.15f, 1};
    }
    // Rounded up, so 0.4 points read as 1 and 0 appears only when none are left.
    setText(healthText,
            std::to_string(static_cast<int>(std::ceil(std::max(vitals->hitPoints, 0.0f)))));
}

void MissionStatusHud::showLevelTime() {
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const LevelController* level = container ? container->levelController.get() : nullptr;
    if (level) setText(levelTimeText, clockText(level->remainingTimeForLevel));
}

void MissionStatusHud::showWeaponName() {
    const SceneObjectsContainer* container = SceneObjectsContainer::Instance();
    const PlayerWeapons* weapons = container ? container->playerWeapons.get() : nullptr;
    if (!weapons || !weaponNameText) return;
    // Unscaled time lets the name run out even while game time is slowed or stopped.
    const float now = static_cast<float>(world().clock.unscaledTime);
    const int current = weapons->currentWeapon;
    if (current != shownWeapon_) {
        // A negative shownWeapon_ means no weapon has been named yet; that first name stays up
        // twice as long.
        const bool first = shownWeapon_ < 0;
        shownWeapon_ = current;
        // An index outside the list, or an empty slot, gives no weapon and so an empty name.
        const GameObject* weapon = current >= 0 && current < weapons->weaponCount()
                                       ? weapons->weaponOrder[static_cast<size_t>(current)].get()
                                       : nullptr;
        if (current == 0) {
            localize(*weaponNameText, "hud.holstered");
        } else { // weapons go by their proper names
            // The name is plain text and not a table entry, so the key left by the holstered label
            // is dropped.
            weaponNameText->key.clear();
            weaponNameText->text = weapon ? weapon->name : "";
        }
        // The weapon taken up at the start is named too: the player sees what is in the hands.
        weaponNameUntil_ = now + WeaponNameSeconds * (first ? 2.0f : 1.0f);
    }
    setShownIf(&weaponNameText->gameObject(), now < weaponNameUntil_);
}

void MissionStatusHud::showFriendlyFire() {
    const GameStateHandler* state = GameStateHandler::Instance();
    if (!state) return;
    const float now = static_cast<float>(world().clock.unscaledTime);
    // The hit count is compared with the last one seen, so several hits in one frame give one
    // warning, and a new hit during a warning starts its time again.
    if (state->friendlyFireHits > friendlyHitsSeen_) {
        friendlyHitsSeen_ = state->friendlyFireHits;
        friendlyWarningUntil_ = now + FriendlyFireWarningSeconds;
    }
    setShownIf(friendlyFireWarning, now < friendlyWarningUntil_);
}

void MissionStatusHud::showFailReason() {
    const GameStateHandler* state = GameStateHandler::Instance();
    const GameController* game = GameController::Instance();
    // Both the flag and a reason are needed; a failure without a reason keeps the banner hidden.
    const bool failed =
        state && state->levelFailedCalledFlag && game && game->failReason() != FailReason::None;
    setShownIf(failReasonBanner, failed);
    if (!failed) return;
    const std::string reason = GameController::failReasonKey(game->failReason());
    if (failReasonText) localize(*failReasonText, reason);
    if (gameOverReasonText) localize(*gameOverReasonText, reason);
}

} // namespace rl
