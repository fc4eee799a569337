// The more-apps list as the menu builds it: its shipped entries first, then the catalogue's.
#include <gmock/gmock.h>

#include "PromoFixture.h"
#include "content/scenes/PromoWidgets.h"
#include "content/scenes/UiBuilder.h"
#include "promo/ItemLoader.h"
#include "promo/MoreAppsHandler.h"

namespace rl::test {
namespace {

using ::testing::ElementsAreArray;

const std::string CataloguePath = "/more.json";

class MoreAppsTest : public PromoFixture {
protected:
    MoreAppsHandler* addList(const std::vector<ItemLoader::Entry>& entries) {
        GameObject* canvas = UiBuilder(*world).canvas("MenuCanvas", 0);
        MoreAppsHandler* list = addMoreAppsList(*world, *canvas, entries);
        // Set before any frame is stepped, so the download goes to the test's server.
        list->configFileUrl = server.url(CataloguePath);
        return list;
    }
    std::vector<std::string> listed(const MoreAppsHandler& list) const {
        return list.scrollController->names();
    }
    // The lookup gives null when no such button can be pressed, which counts as not shown.
    bool buttonShown() const { return findPressableButton(*world, "btnMoreGames") != nullptr; }
};

TEST_F(MoreAppsTest, ShippedEntriesComeFirstAndTheCatalogueReplacesThemButThisApp) {
    struct Case {
        const char* name;
        std::vector<ItemLoader::Entry> shipped;
        std::vector<CatalogueApp> catalogue;
        std::vector<std::string> atStart, afterCatalogue;
    };
    // This app's own entry is in neither expected list, whether shipped or in the catalogue. In
    // the first case three entries ship and two are listed, then the catalogue's two take their
    // place.
    const Case cases[] = {
        {"both",
         {{"", "Bass Lake", "com.quillfen.bass"},
          {"", "Ridgeline", OwnId},
          {"", "Rally", "com.quillfen.rally"}},
         {{"com.quillfen.drift", "Drift"}, {OwnId, "Ridgeline"}, {"com.quillfen.tanks", "Tanks"}},
         {"Bass Lake", "Rally"},
         {"Drift", "Tanks"}},
        {"only this app in the catalogue",
         {{"", "Bass Lake", "com.quillfen.bass"}},
         {{OwnId, "Ridgeline"}},
         {"Bass Lake"},
         {}},
        {"nothing shipped", {}, {{"com.quillfen.drift", "Drift"}}, {}, {"Drift"}},
        {"nothing at all", {{"", "Ridgeline", OwnId}}, {{OwnId, "Ridgeline"}}, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the folder so that no catalogue or icon cached by the case before can fill the
        // list.
        std::filesystem::remove_all(data.path());
        std::filesystem::create_directories(data.path());
        // A new world also drops the previous case's list and buttons, which the lookup by name
        // could otherwise find.
        newWorld();
        server.serveCatalogue(CataloguePath, 3, c.catalogue);
        MoreAppsHandler* list = addList(c.shipped);

        // After a single frame the shipped entries must be there, without waiting for the server.
        world->step(1.0f / 60.0f);
        EXPECT_THAT(listed(*list), ElementsAreArray(c.atStart));
        EXPECT_EQ(buttonShown(), !c.atStart.empty());
        ASSERT_TRUE(settle(*list));
        EXPECT_THAT(listed(*list), ElementsAreArray(c.afterCatalogue));
        // The button can change either way: a catalogue naming only this app hides it again, and
        // one with another app shows it though nothing shipped.
        EXPECT_EQ(buttonShown(), !c.afterCatalogue.empty());
        // The list keeps every entry: this app's icon is cached too.
        for (size_t n = 0; n < c.catalogue.size(); ++n)
            EXPECT_TRUE(exists("MoreAppIcon_" + std::to_string(n) + ".png")) << n;
        world->runFrames(10);
        EXPECT_EQ(list->gameObject().getComponent<ItemLoader>(), nullptr)
            << "the shipped entries' loader is gone 0.1 s after the start";
    }
    EXPECT_TRUE(log.contains(LogLevel::Info, "MoreAppsPage: First time file load"));
}

TEST_F(MoreAppsTest, AnEntrysButtonOpensItsPageAndTheListScrollsByRows) {
    std::vector<CatalogueApp> apps;
    for (int n = 0; n < 6; ++n)
        apps.push_back({"com.quillfen.app" + std::to_string(n), "App " + std::to_string(n)});
    server.serveCatalogue(CataloguePath, 1, apps);
    // Nothing is shipped, so the rows come from the catalogue alone.
    MoreAppsHandler* list = addList({});
    ASSERT_TRUE(settle(*list));
    ASSERT_EQ(list->scrollController->count(), 6);

    findPressableButton(*world, "btnMoreGames")->press();
    // The row buttons are looked up after the menu button's press, and the assert guards the
    // pointer used next.
    ASSERT_NE(findPressableButton(*world, "btnMoreAppPlay"), nullptr);
    // Of the rows' buttons the lookup gives the top one, hence app0.
    findPressableButton(*world, "btnMoreAppPlay")->press();
    EXPECT_TRUE(log.contains(LogLevel::Info, "Open URL: " + DetailsPage + "com.quillfen.app0"));

    // Four rows are in view; scrolling past the end stops at the last four.
    for (int n = 0; n < 5; ++n)
        findPressableButton(*world, "btnMoreAppsDown")->press();
    // Six entries less four rows in view leave 2 as the furthest first row, so five presses stop
    // there and the top button belongs to app2. The earlier press logged app0, so it cannot
    // satisfy the check below.
    findPressableButton(*world, "btnMoreAppPlay")->press();
    EXPECT_TRUE(log.contains(LogLevel::Info, "Open URL: " + DetailsPage + "com.quillfen.app2"));
}

} // namespace
} // namespace rl::test
