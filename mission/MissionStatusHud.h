#pragma once
// The HUD's live readouts beside the controller's counters: the player's health as a bar and
// a number, the level time as minutes and seconds, the grenades left, the weapon's name for a
// moment after a switch, a warning when the player's shot hits the partner, and, once the
// mission has failed, why (at once on the HUD, then on the game-over panel).
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class Image;
class Text;

class MissionStatusHud : public Component {
public:
    Ref<Image> healthBar; // filled by the share of hit points left
    Ref<Text> healthText;
    Ref<Text> levelTimeText;
    Ref<Text> grenadeText;
    Ref<Text> weaponNameText;
    Ref<GameObject> friendlyFireWarning;
    Ref<GameObject> failReasonBanner; // over the HUD while the failure slows the world
    Ref<Text> failReasonText;
    Ref<Text> gameOverReasonText; // on the game-over panel
    // The on-screen stick: drawn in play while something can use it (a touch, or the mouse
    // while the pointer is free), not while the pointer is captured for looking.
    Ref<GameObject> stick;

    static constexpr float WeaponNameSeconds = 1.5f;
    static constexpr float FriendlyFireWarningSeconds = 2.5f;

    void update() override;

    // "3:07"; a time below zero shows as "0:00".
    static std::string clockText(float seconds);

private:
    void showHealth();
    void showLevelTime();
    void showWeaponName();
    void showFriendlyFire();
    void showFailReason();
    void showStickWhenUsable();

    int shownWeapon_ = -1;
    float weaponNameUntil_ = -1.0f;
    int friendlyHitsSeen_ = 0;
    float friendlyWarningUntil_ = -1.0f;
};

} // namespace rl
