#pragma once
// The weapon store: the player browses the weapons, buys the ones not owned with coins and
// chooses the one for the next mission. Owned weapons and the choice live in the saved
// progress; the store keeps only its browsing position.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Colour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Widgets.h"

namespace rl {

class Animator;
class SoundManager;

class Store : public Component {
public:
    // By store index; the length of Items is the number of weapons.
    std::vector<Ref<GameObject>> Items; // the displayed weapons
    std::vector<std::string> ItemName;
    std::vector<int32_t> price;
    std::vector<std::string> sprit_Detail; // detail pictures, by sprite name
    std::vector<int32_t> ammunition;       // rounds each weapon brings into a mission
    std::vector<Ref<Image>> allGunsBtnImage;
    // The weapon buttons' looks, chosen and not chosen.
    Colour hoverImageGunBtn{0.95f, 0.72f, 0.2f, 1.0f};
    Colour normalImageGunBtn{0.15f, 0.18f, 0.22f, 0.85f};
    int32_t index = 0; // the browsing position

    Ref<GameObject> buyButton;
    Ref<GameObject> pricePannel;
    Ref<GameObject> selectButton;
    Ref<Text> priceText;
    Ref<Text> totalCoins;
    Ref<Text> item_name;
    Ref<Text> ammo;
    Ref<Image> imageDetail;
    Ref<GameObject> errorPannel; // not enough coins
    Ref<Slider> Xpbar;           // the saved unlock level
    Ref<Animator> currentImageAnim;
    Ref<GameObject> WatchVideoPannel;
    Ref<GameObject> gunStor; // the store's own panel
    Ref<GameObject> weaponMenu;
    Ref<GameObject> levelSelection;
    Ref<GameObject> MainControl; // the main menu's buttons
    Ref<Image> mainBg;
    std::string gunSlectionBg; // the picture mainBg gets when the store closes
    Ref<SoundManager> soundmanager;

    std::vector<int32_t> purcaseItemindexList; // working copy while adding to the owned list
    std::vector<int32_t> purchasedItemList;    // the owned list as last read
    int32_t unlockGunDefult = 1;               // granted at the first start

    void onCreate() override;
    void onEnable() override;
    void update() override;

    // Shows the weapon and makes it the next mission's weapon.
    void SelectedGun(int gunItem);
    void Buy();
    void CancelBtn();
    void WatchVideo();
    void SelectBtn();
    void Close();
    void ResetItem();
    void ShowSelectGun();
    void HideSelectGun();

    int weaponCount() const { return static_cast<int>(Items.size()); }
    bool owns(int gunItem) const;

    // "Store.<field>"; lists read as JSON arrays.
    static void registerValues();

private:
    void firstShowing();
    void grantFirstWeapon();
    void showGun(int gunItem);
    void showOwnedState();
    void showBuyOffer();
    void highlightButton(int gunItem);
    void readOwnedList();

    bool shownBefore_ = false;
};

} // namespace rl
