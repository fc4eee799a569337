#pragma once
// A pickup. Health kits and money packs (what kills drop) are collected by themselves 5 s
// after they appear; briefcases and video items are collected when the player walks in.
#include "engine/core/Component.h"

namespace rl {

enum class ItemType { Health = 0, MoneyBriefcase = 1, MoneyPack = 2, ShowRewardedVideo = 3 };

class Items : public Component {
public:
    ItemType itemType = ItemType::Health;
    bool itemPickedUp = false;

    static constexpr float SelfCollectSeconds = 5.0f;
    static constexpr int BriefcaseCoins = 5000;
    static constexpr int MoneyPackCoins = 2000;

    void onCreate() override;
    void start() override;
    void onTriggerEnter(Collider& other) override;

    void PickUp();

private:
    bool collectsItself() const;
    void destroyTriggers();
};

} // namespace rl
