#pragma once
// The store's figures for the weapon being browsed: damage, range, rate of fire and magazine,
// each as a number and as a bar against the best weapon of the store.
#include <array>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class Store;

struct WeaponStats {
    float damage = 0;         // per shot, every pellet counted
    float range = 0;          // metres
    float shotsPerSecond = 0; // as fast as the trigger allows
    float magazine = 0;
};

class WeaponStatsPanel : public Component {
public:
    enum Row { Damage, Range, RateOfFire, Magazine, RowCount };
    struct StatRow {
        Ref<Text> figure;
        Ref<Image> bar; // filled by the figure against the store's highest
    };

    Ref<Store> store;
    std::vector<WeaponStats> stats; // by store index
    std::array<StatRow, RowCount> rows;

    void update() override;

private:
    int shown_ = -1;
};

} // namespace rl
