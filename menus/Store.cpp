/*
 * Runs the weapon store's browsing, buying and choosing. Showing a weapon goes through showGun,
 * which limits the index, swaps the displayed weapon, rereads the owned list and then offers
 * either the select button or the price and buy button. The local owned list is only a snapshot of
 * the saved progress, so Buy, SelectBtn and ResetItem refresh it before they decide anything.
 * Buttons reach these methods by the names exposed in onCreate, and update keeps the coin, name
 * and ammunition texts current.
 */
#include "menus/Store.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "menus/MenuParts.h"
#include "state/GameData.h"
#include "state/GlobalConstant.h"
#include "state/SoundManager.h"

namespace rl {

void Store::onCreate() {
    expose("SelectedGun",
           [this](const Value& gunItem) { SelectedGun(static_cast<int>(gunItem.asInt())); });
    expose("Buy", [this] { Buy(); });
    expose("CancelBtn", [this] { CancelBtn(); });
    expose("WatchVideo", [this] { WatchVideo(); });
    expose("SelectBtn", [this] { SelectBtn(); });
    expose("Close", [this] { Close(); });
    expose("ResetItem", [this] { ResetItem(); });
    expose("ShowSelectGun", [this] { ShowSelectGun(); });
    expose("HideSelectGun", [this] { HideSelectGun(); });
    // A manager set beforehand is kept; the search runs only when the field is empty.
    if (!soundmanager) soundmanager = world().findObjectOfType<SoundManager>();
}

// Reopening the store drops the earlier browsing position and returns to the saved choice.
void Store::onEnable() {
    showGun(GameData::readInt(GameData::SelectedGun));
    if (!shownBefore_) {
        shownBefore_ = true;
        firstShowing();
    }
}

// Once per menu-scene load, right after the first showing of the saved choice. Its steps leave
// the name on weapon 0 while the displayed weapon stays on the saved one; showing the saved
// choice again (weapon 0 when it is not owned) makes them agree.
void Store::firstShowing() {
    grantFirstWeapon();
    // Filling the slider from the save is not a player's change, so it is set without notifying.
    if (Xpbar)
        Xpbar->setValueWithoutNotify(static_cast<float>(GameData::readInt(GameData::UnlockLevel)));
    else
        menu::reportMissing("Store.Xpbar");
    index = 0;
    if (item_name) item_name->text = menu::elementAt(ItemName, 0, "Store.ItemName");
    if (imageDetail) imageDetail->sprite = menu::elementAt(sprit_Detail, 0, "Store.sprit_Detail");
    if (totalCoins) totalCoins->text = std::to_string(GameData::readInt(GameData::Coins));
    readOwnedList();
    if (!owns(0))
        showGun(0);
    else
        showOwnedState();

    const int saved = GameData::readInt(GameData::SelectedGun);
    showGun(owns(saved) ? saved : 0);
}

// The grant runs while the saved GetDefultGun is 0 and sets it to 1, so it is not repeated on
// later loads. An owned list that already holds the number is left as it is, without a duplicate.
void Store::grantFirstWeapon() {
    GameData* saved = menu::savedProgress();
    if (!saved || saved->GetDefultGun() != 0) return;
    saved->SetDefultGun(1);
    std::vector<int32_t> owned = saved->GetPurchaseItemList();
    if (std::find(owned.begin(), owned.end(), unlockGunDefult) == owned.end()) {
        owned.push_back(unlockGunDefult);
        saved->SetPurchasedItemList(owned);
    }
}

void Store::update() {
    // The store can be reached from a rewarded-video screen that paused the game.
    if (world().clock.timeScale <= 0.0f) world().clock.timeScale = 1.0f;
    if (totalCoins) totalCoins->text = std::to_string(GameData::readInt(GameData::Coins));
    // With no weapons weaponCount() is 0 and every index fails here, so the lookups below do not
    // run on an empty store.
    if (index < 0 || index >= weaponCount()) return;
    if (item_name) item_name->text = menu::elementAt(ItemName, index, "Store.ItemName");
    if (ammo) ammo->text = std::to_string(menu::elementAt(ammunition, index, "Store.ammunition"));
}

void Store::SelectedGun(int gunItem) {
    showGun(gunItem);
    menu::playClick(soundmanager);
}

// SelectedGun without its click: the store's own showings are silent, so opening the store
// does not stack clicks on the button that opened it.
void Store::showGun(int gunItem) {
    if (currentImageAnim) currentImageAnim->setTrigger("Click");
    // Also protects the clamp below: with no weapons its upper bound would be -1, under its lower
    // bound, which std::clamp does not allow.
    if (weaponCount() == 0) return menu::reportMissing("Store.Items");
    // A number past either end shows the nearest weapon, so everything shown stays in step.
    index = std::clamp(gunItem, 0, weaponCount() - 1);
    // This position is saved counting from 1, so store index 0 is written as 1; SelectBtn passes
    // its index unshifted.
    if (GameData* saved = menu::savedProgress()) saved->SetCurrentGunIndex(index + 1);

    if (imageDetail)
        imageDetail->sprite = menu::elementAt(sprit_Detail, index, "Store.sprit_Detail");
    // Hiding all of them first leaves one weapon visible whichever was shown before. The clamp
    // above keeps the subscript below in range.
    menu::setAllShown(Items, false, "Store.Items");
    menu::show(Items[static_cast<size_t>(index)], "Store.Items");
    highlightButton(index);
    if (item_name) item_name->text = menu::elementAt(ItemName, index, "Store.ItemName");

    readOwnedList();
    if (owns(index))
        showOwnedState();
    else
        showBuyOffer();
}

// Repaints every button rather than just the two that change, so no earlier highlight can linger.
// Empty references are skipped, and a number past the list's end highlights none.
void Store::highlightButton(int gunItem) {
    for (size_t i = 0; i < allGunsBtnImage.size(); ++i)
        if (Image* image = allGunsBtnImage[i].get())
            image->colour = static_cast<int>(i) == gunItem ? hoverImageGunBtn : normalImageGunBtn;
}

void Store::showOwnedState() {
    menu::hide(buyButton, "Store.buyButton");
    menu::hide(pricePannel, "Store.pricePannel");
    menu::show(selectButton, "Store.selectButton");
}

// The reverse of showOwnedState. The price is looked up at index, so index must be set before this
// is called.
void Store::showBuyOffer() {
    menu::show(buyButton, "Store.buyButton");
    menu::show(pricePannel, "Store.pricePannel");
    if (priceText) priceText->text = std::to_string(menu::elementAt(price, index, "Store.price"));
    menu::hide(selectButton, "Store.selectButton");
}

// Without saved progress the previous list stays, so owns goes on answering from the last
// successful read, or from an empty list if there was none.
void Store::readOwnedList() {
    if (GameData* saved = menu::savedProgress()) purchasedItemList = saved->GetPurchaseItemList();
}

// Looks only in the list as last read; call readOwnedList first when the answer must be current.
bool Store::owns(int gunItem) const {
    return std::find(purchasedItemList.begin(), purchasedItemList.end(), gunItem) !=
           purchasedItemList.end();
}

void Store::Buy() {
    // Only a weapon on offer can be bought: a second purchase would take the coins again.
    readOwnedList();
    if (index < 0 || index >= weaponCount() || owns(index)) return;
    GameData* saved = menu::savedProgress();
    if (!saved) return;
    const int32_t cost = menu::elementAt(price, index, "Store.price");
    // Exactly enough coins will do: at a cost of 500, a balance of 499 opens the error panel,
    // while 500 buys and leaves 0.
    if (saved->GetCoins() < cost) {
        menu::show(errorPannel, "Store.errorPannel");
    } else {
        saved->SetCoins(saved->GetCoins() - cost);
        // Together with the select button shown below, this gives the same state as
        // showOwnedState.
        menu::hide(buyButton, "Store.buyButton");
        menu::hide(pricePannel, "Store.pricePannel");
        saved->SetGuns(index);
        menu::show(selectButton, "Store.selectButton");
        // The new list starts from the saved one, so earlier purchases are kept, and the owns
        // check above stops a second entry. With {0, 1} owned, buying weapon 3 saves {0, 1, 3}.
        purcaseItemindexList = saved->GetPurchaseItemList();
        purcaseItemindexList.push_back(index);
        saved->SetPurchasedItemList(purcaseItemindexList);
        // The snapshot predates the purchase; rereading it lets owns(index) see the new weapon at
        // once.
        readOwnedList();
    }
    menu::playClick(soundmanager);
}

void Store::CancelBtn() {
    menu::hide(errorPannel, "Store.errorPannel");
    menu::playClick(soundmanager);
}

void Store::WatchVideo() {
    menu::hide(errorPannel, "Store.errorPannel");
    menu::show(WatchVideoPannel, "Store.WatchVideoPannel");
    GlobalConstant::isGunStor = true; // leaving the video screen comes back here
    menu::hide(gunStor, "Store.gunStor");
    menu::playClick(soundmanager);
}

void Store::SelectBtn() {
    // The select button shows only for owned weapons; a mission never starts with another.
    readOwnedList();
    // For a weapon not owned, the store stays open and there is no click.
    if (!owns(index)) return;
    if (GameData* saved = menu::savedProgress()) saved->SetSelectedGun(index);
    menu::hide(weaponMenu, "Store.weaponMenu");
    menu::show(levelSelection, "Store.levelSelection");
    menu::playClick(soundmanager);
}

// Closing stores nothing itself: showGun, Buy and SelectBtn have already written what they change.
void Store::Close() {
    menu::show(world().find("mainMenuEnv", true), "mainMenuEnv");
    menu::setAllShown(Items, false, "Store.Items");
    menu::hide(weaponMenu, "Store.weaponMenu");
    menu::show(MainControl, "Store.MainControl");
    if (mainBg)
        mainBg->sprite = gunSlectionBg;
    else
        menu::reportMissing("Store.mainBg");
    menu::playClick(soundmanager);
}

// Checks the browsed weapon against a fresh owned list: an owned one stays with its select button,
// one not owned gives way to weapon 0.
void Store::ResetItem() {
    readOwnedList();
    if (!owns(index))
        showGun(0);
    else
        showOwnedState();
}

// Touches only the displayed weapon. index and the buttons stay as they are, so calling this after
// HideSelectGun brings the same weapon back.
void Store::ShowSelectGun() {
    menu::show(menu::elementAt(Items, index, "Store.Items"), "Store.Items");
}

void Store::HideSelectGun() {
    menu::hide(menu::elementAt(Items, index, "Store.Items"), "Store.Items");
}

// Plain fields are registered by member pointer, while the lists go through a function that turns
// them into a value.
void Store::registerValues() {
    FieldTable<Store>()
        .field("index", &Store::index)
        .field("unlockGunDefult", &Store::unlockGunDefult)
        .field("gunSlectionBg", &Store::gunSlectionBg)
        .computed("Items", [](Store& s) { return menu::namesValue(s.Items); })
        .computed("ItemName", [](Store& s) { return menu::listValue(s.ItemName); })
        .computed("price", [](Store& s) { return menu::listValue(s.price); })
        .computed("sprit_Detail", [](Store& s) { return menu::listValue(s.sprit_Detail); })
        .computed("ammunition", [](Store& s) { return menu::listValue(s.ammunition); })
        .computed("allGunsBtnImage", [](Store& s) { return menu::namesValue(s.allGunsBtnImage); })
        .computed("purcaseItemindexList",
                  [](Store& s) { return menu::listValue(s.purcaseItemindexList); })
        .computed("purchasedItemList",
                  [](Store& s) { return menu::listValue(s.purchasedItemList); })
        .registerAs("Store");
}

} // namespace rl
