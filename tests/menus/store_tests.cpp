/*
 * Drives the store menu through named buttons and compares registered values, saved progress and
 * shown widgets with what should follow. A table of cases runs through one parameterised body:
 * saved values are written first, the menu is loaded on top of them, the buttons are pressed in
 * order and the outcome is checked. Further tests call the store's operations directly, or feed
 * pointer input frame by frame to turn the displayed weapon. Input is shared static state, so the
 * pointer tests reset it when they finish.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "StoreFixture.h"
#include "app/ValueJson.h"
#include "engine/input/Input.h"

using namespace rl;
using namespace rl::test;
using nlohmann::ordered_json;

namespace {

// A case names only what differs from the defaults, in the order the fields are declared, as
// designated initialisers require. An empty expect checks no value, but weaponsShown is checked
// every time, so a case that ends with the store closed has to say 0.
struct StoreCase {
    const char* name = "";
    ordered_json saved = ordered_json::object(); // saved progress before the menu loads
    // 0 gives exactly the price and -1 leaves one coin short. Left empty, the coins stay as
    // loading the menu left them.
    std::optional<int> coinsOverPrice{};         // coins given: the price of weapon 2 plus this
    std::vector<std::string> actions{}; // buttons pressed in order; "@reload" loads the menu again
    ordered_json expect = ordered_json::object(); // registered values afterwards
    int weaponsShown = 1;                         // displayed weapons left shown
    std::optional<int> priceShownOf{};            // the weapon whose price the price text shows
    // Covers the last action alone; earlier actions in the same case may save.
    bool lastPressSavesNothing = false;
};

// GoogleTest finds this by argument lookup and uses it in failure messages; without it the
// parameter would be printed as raw bytes.
void PrintTo(const StoreCase& c, std::ostream* os) {
    *os << c.name;
}

struct StoreTest : StoreFixture, ::testing::WithParamInterface<StoreCase> {
    // Goes through the registered "prefs." values for the keys GameData lists, so a key added
    // there joins the comparison without a change here.
    ordered_json savedProgress() const {
        ordered_json all;
        for (const SavedKey& key : GameData::keys())
            all[key.key] = toJson(value(std::string("prefs.") + key.key));
        return all;
    }
    int weaponsShown() const {
        // An empty reference counts as not shown, and each active weapon adds one through the
        // conversion from bool.
        int count = 0;
        for (const Ref<GameObject>& item : store().Items)
            count += item && item->activeSelf();
        return count;
    }
    // While the store shows: the browsing position, the displayed weapon, the highlighted button
    // and the name all name the same weapon.
    void expectTheStoreAgrees() const {
        const Store& s = store();
        for (int g = 0; g < s.weaponCount(); ++g) {
            const size_t i = static_cast<size_t>(g);
            EXPECT_EQ(s.Items[i]->activeSelf(), g == s.index) << "displayed weapon " << g;
            // Only red, green and blue are compared, so a difference in alpha does not fail the
            // check.
            const Colour look = s.allGunsBtnImage[i]->colour;
            const Colour want = g == s.index ? s.hoverImageGunBtn : s.normalImageGunBtn;
            EXPECT_TRUE(look.r == want.r && look.g == want.g && look.b == want.b) << "button " << g;
        }
        EXPECT_EQ(object("item_name").getComponent<Text>()->text,
                  s.ItemName[static_cast<size_t>(s.index)]);
    }
};

TEST_P(StoreTest, BrowsesBuysAndChooses) {
    const StoreCase& c = GetParam();
    // This has to come before loadMenu(), because the cases test what the menu makes of progress
    // it finds at loading.
    for (const auto& [key, v] : c.saved.items())
        set("prefs." + key, fromJson(v));
    loadMenu();
    // Stops the test here on a wrong count, since the lines below index the price list by weapon
    // number.
    ASSERT_EQ(store().weaponCount(), 8);
    // The price is read from the loaded store, so the coins can only be set after loading. This
    // keeps the cases valid when prices change.
    if (c.coinsOverPrice) set("prefs.coins", store().price[2] + *c.coinsOverPrice);

    ordered_json before;
    for (const std::string& action : c.actions) {
        // Taken anew before each action, so after the loop it holds the progress just before the
        // last one. In the one-coin-short case that is after btnGun2 and before btnBuy.
        before = savedProgress();
        if (action == "@reload") {
            loadMenu();
        } else {
            // A button that cannot be pressed ends the case at once; going on would check the
            // results of a different sequence.
            ASSERT_TRUE(press(action)) << "no pressable " << action;
        }
    }
    for (const auto& [name, want] : c.expect.items())
        EXPECT_TRUE(sameValue(want, toJson(value(name))))
            << name << ": want " << want << ", got " << toJson(value(name));
    EXPECT_EQ(weaponsShown(), c.weaponsShown);
    if (c.priceShownOf) {
        EXPECT_EQ(object("priceText").getComponent<Text>()->text,
                  std::to_string(store().price[static_cast<size_t>(*c.priceShownOf)]));
    }
    if (c.lastPressSavesNothing) {
        EXPECT_EQ(savedProgress(), before);
    }
    // Skipped once the menu is closed: no weapon is displayed then, while the agreement check
    // wants the one at the browsing index active.
    if (shown("weaponMenu")) expectTheStoreAgrees();
}

// prefs.currentGun runs one ahead of Store.index: browsing to weapon 5 expects 6, and opening on
// weapon 0 expects 1. Browsing alone leaves prefs.SelectedGun as it was; pressing btnSelect on an
// owned weapon changes it. The closing lambda turns each case name into the test's name, so names
// must be unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Cases, StoreTest,
    ::testing::Values(
        StoreCase{.name = "AFreshInstallOwnsThePistolAndTheRifle",
                  .expect = {{"prefs.PurchasedItem", {0, 1}},
                             {"prefs.gunDefult", 1},
                             {"Store.index", 0},
                             {"prefs.currentGun", 1},
                             {"ui.btnSelect.active", true},
                             {"ui.btnBuy.active", false}}},
        StoreCase{.name = "TheGrantIsNotRepeatedOnLaterStarts",
                  .actions = {"@reload", "@reload"},
                  .expect = {{"prefs.PurchasedItem", {0, 1}}, {"prefs.gunDefult", 1}}},
        StoreCase{.name = "TheGrantFlagIsHonoured",
                  .saved = {{"gunDefult", 1}},
                  .expect = {{"prefs.PurchasedItem", {0}}}},
        StoreCase{.name = "ExactlyThePriceBuysAndLeavesNothing",
                  .coinsOverPrice = 0,
                  .actions = {"btnGun2", "btnBuy"},
                  .expect = {{"prefs.coins", 0},
                             {"prefs.PurchasedItem", {0, 1, 2}},
                             {"prefs.Guns", 2},
                             {"prefs.currentGun", 3},
                             {"ui.btnSelect.active", true},
                             {"ui.btnBuy.active", false},
                             {"ui.pricePannel.active", false},
                             {"ui.errorPannel.active", false}}},
        StoreCase{.name = "OneCoinShortShowsThePanelAndSavesNothing",
                  .coinsOverPrice = -1,
                  .actions = {"btnGun2", "btnBuy"},
                  .expect = {{"ui.errorPannel.active", true},
                             {"ui.btnBuy.active", true},
                             {"ui.btnSelect.active", false},
                             {"prefs.PurchasedItem", {0, 1}},
                             {"prefs.Guns", -1}},
                  .lastPressSavesNothing = true},
        StoreCase{.name = "CancelClosesTheNotEnoughCoinsPanel",
                  .coinsOverPrice = -1,
                  .actions = {"btnGun2", "btnBuy", "btnErrorCancel"},
                  .expect = {{"ui.errorPannel.active", false}, {"ui.btnBuy.active", true}}},
        StoreCase{.name = "BrowsingToAnUnownedWeaponMakesItTheNextMissionsButOnlyOffersIt",
                  .actions = {"btnGun5"},
                  .expect = {{"Store.index", 5},
                             {"prefs.currentGun", 6},
                             {"prefs.SelectedGun", 0},
                             {"ui.btnBuy.active", true},
                             {"ui.pricePannel.active", true},
                             {"ui.btnSelect.active", false}},
                  .priceShownOf = 5},
        StoreCase{.name = "ClosingHidesEveryDisplayedWeapon",
                  .actions = {"btnGun3", "btnStoreBack"},
                  .expect = {{"ui.weaponMenu.active", false}},
                  .weaponsShown = 0},
        StoreCase{.name = "TheStoreOpensOnTheSavedChoice",
                  .saved = {{"SelectedGun", 1}},
                  .expect = {{"Store.index", 1},
                             {"prefs.currentGun", 2},
                             {"ui.item_name.text", "Hunting rifle"},
                             {"ui.btnSelect.active", true}}},
        StoreCase{
            .name = "AnUnownedSavedChoiceOpensOnTheFirstWeapon",
            .saved = {{"SelectedGun", 4}},
            .expect = {{"Store.index", 0}, {"prefs.currentGun", 1}, {"ui.btnSelect.active", true}}},
        StoreCase{.name = "SelectingSavesTheChoiceAndOpensLevelSelection",
                  .actions = {"btnGun1", "btnSelect"},
                  .expect = {{"prefs.SelectedGun", 1},
                             {"prefs.currentGun", 2},
                             {"ui.levelSelection.active", true},
                             {"ui.weaponMenu.active", false}}}),
    [](const auto& info) { return std::string(info.param.name); });

// A call by name cannot buy an owned weapon again nor take an unowned one into a mission.
TEST_F(StoreFixture, TheStoresOperationsByNameKeepItsRules) {
    // The calls below bypass the buttons, so a hidden or inactive button cannot be what prevents
    // the purchase or the selection.
    loadMenu();
    set("prefs.coins", 100000);
    Store& s = store();
    // With 100000 coins at hand, a second purchase would show up as a smaller balance or a
    // repeated entry in the list.
    s.SelectedGun(1); // owned since the first start
    s.Buy();
    EXPECT_TRUE(sameValue(100000, toJson(value("prefs.coins"))));
    EXPECT_TRUE(sameValue(ordered_json{0, 1}, toJson(value("prefs.PurchasedItem"))));
    s.SelectedGun(99); // past the last weapon: the last one, all of it
    EXPECT_EQ(s.index, 7);
    // One more than the index of 7, so the clamped number has reached the saved value too, not
    // just the index.
    EXPECT_TRUE(sameValue(8, toJson(value("prefs.currentGun"))));
    EXPECT_TRUE(shown("Items7"));
    // Weapon 7 is displayed but not owned, so the menu stays open and the saved choice remains 0.
    s.SelectBtn();
    EXPECT_TRUE(shown("weaponMenu")) << "an unowned weapon is not taken into a mission";
    EXPECT_TRUE(sameValue(0, toJson(value("prefs.SelectedGun"))));
}

} // namespace

namespace {

// Turning the displayed weapon: a drag across its view turns it about the vertical by the
// pointer's travel, and once let go it eases back to where it rested.
TEST_F(StoreFixture, DraggingTurnsTheDisplayedWeaponAndLettingGoEasesItBack) {
    loadMenu();
    Transform& turntable = object("weaponTurntable").transform();
    const Quat resting = turntable.rotation();
    // Runs one frame of input: beginFrame() opens it, the pointer and button are set, and the
    // world step then sees them. Setting them after the step would delay them by a frame.
    auto frame = [&](Vec2 pointer, bool held) {
        Input::beginFrame();
        Input::setPointerPosition(pointer);
        Input::setMouseButton(MouseButton::Left, held);
        world.step(Frame);
    };
    // The button goes down before the pointer moves, so the travel that follows is exactly ten
    // steps of 10 pixels, from 500 to 600.
    frame({500, 360}, true);
    for (int i = 1; i <= 10; ++i)
        frame({500.0f + 10.0f * static_cast<float>(i), 360}, true);
    // 100 pixels to the right are an axis of 10: -(10 * 200 * 0.0174533) degrees about the
    // vertical.
    EXPECT_NEAR(math::angle(resting, turntable.rotation()), 34.9f, 0.5f);
    // The angle between two rotations has no sign, so 34.9 would also fit a turn the other way;
    // the forward axis tells the direction.
    EXPECT_LT(turntable.forward().x, 0.0f) << "a negative turn about the vertical";
    // The pointer stays at 600 from here on, so any further change comes from the easing and not
    // from travel.
    frame({600, 360}, false);
    for (int i = 0; i < 180; ++i)
        frame({600, 360}, false);
    EXPECT_LT(math::angle(resting, turntable.rotation()), 0.5f);
    // Otherwise the pointer position would carry over into the next test in this process.
    Input::reset();
}

// A press outside the weapon's view (on the weapon list, say) turns nothing.
TEST_F(StoreFixture, APressOutsideTheWeaponsViewDoesNotTurnIt) {
    loadMenu();
    Transform& turntable = object("weaponTurntable").transform();
    const Quat resting = turntable.rotation();
    // The same steps of 10 pixels at the same height as the drag above, but pressed at 100 and
    // ending at 200, so only the starting place differs.
    for (int i = 0; i <= 10; ++i) {
        Input::beginFrame();
        Input::setPointerPosition({100.0f + 10.0f * static_cast<float>(i), 360});
        Input::setMouseButton(MouseButton::Left, true);
        world.step(Frame);
    }
    EXPECT_LT(math::angle(resting, turntable.rotation()), 0.01f);
    // The button is still held at this point, and the next test must not start with it down.
    Input::reset();
}

} // namespace
