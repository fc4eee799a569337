#pragma once
// The weapon store screen of the menu scene: the weapon list, the displayed weapon turned by
// dragging, its figures and price, the buy and select buttons and the not-enough-coins panel.
#include <vector>

#include "content/weapons/WeaponCatalog.h"

namespace rl {

class World;
class Transform;
class GameObject;
class Store;

struct StoreScreen {
    GameObject* weaponMenu = nullptr; // the screen; built hidden
    Store* store = nullptr;           // its main-menu links (MainControl, WatchVideoPannel,
                                      // mainBg) are left to the scene's main menu
};

// The store's items from content/weapons.json (none, logged, when it cannot be read).
std::vector<StoreItem> shippedStoreItems();

StoreScreen addStoreScreen(World& world, Transform& canvas, const std::vector<StoreItem>& items);

} // namespace rl
