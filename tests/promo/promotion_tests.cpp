// The promotions against a real catalogue server: first start, later starts, newer catalogues,
// every way the server fails, and what the play button opens.
#include <gmock/gmock.h>

#include "PromoFixture.h"
#include "engine/ui/Sprites.h"
#include "promo/NativeAdsHandler.h"
#include "promo/SelfCrossPromotionHandler.h"

namespace rl::test {
namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The cache's file name in the promotion's data folder. The tests compare this file byte for byte
// with the text the server sent.
constexpr const char* Cache = "Quillfen_SelfCrossPromo.json";
const std::string CataloguePath = "/self.json";

// Icons are numbered by place among the other apps, from 0, and this app takes no number. The name
// ends in .png whatever format the picture has.
std::string icon(int n) {
    return "SelfCrossPromo_" + std::to_string(n) + ".png";
}

// Adds to the fixture what several tests share: a finished first start to build on, and two
// filters that turn the server's request list and the log into lists that can be compared.
class PromotionTest : public PromoFixture {
protected:
    // A run that downloads `apps` as catalogue `version` and shows one of them.
    std::string firstStart(int version, const std::vector<CatalogueApp>& apps) {
        // The served text is returned so that a test can compare the cache with it later. The new
        // world, the forgotten requests and the cleared log make the checks that follow count the
        // next start alone, while the files on disk stay.
        const std::string text = server.serveCatalogue(CataloguePath, version, apps);
        auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
        EXPECT_TRUE(settle(*promotion));
        newWorld();
        server.forgetRequests();
        log.clear();
        return text;
    }

    // Keeps the order in which the server was asked, so comparing with ElementsAre checks the
    // order as well as the set, and an icon asked for twice would show.
    std::vector<std::string> iconRequests() const {
        std::vector<std::string> icons;
        for (const std::string& path : server.requests())
            if (path.starts_with("/icons/")) icons.push_back(path);
        return icons;
    }

    // Opening a page is seen through its log line. "Open URL: " is ten characters long, so
    // substr(10) leaves the bare address.
    std::vector<std::string> openedAddresses() const {
        std::vector<std::string> opened;
        for (const auto& [level, line] : log.lines)
            if (line.starts_with("Open URL: ")) opened.push_back(line.substr(10));
        return opened;
    }
};

TEST_F(PromotionTest, FirstStartDownloadsCachesAndShowsOneOfTheOtherApps) {
    server.setAnswerDelay(std::chrono::milliseconds(30)); // icons asked for at once would overlap
    const std::vector<CatalogueApp> apps = {{"com.quillfen.bass", "Bass Lake", PictureFormat::Png},
                                            {OwnId, "Ridgeline"},
                                            {"com.quillfen.rally", "Rally", PictureFormat::Jpeg},
                                            {"com.quillfen.drift", "Drift", PictureFormat::Bmp}};
    const std::string text = server.serveCatalogue(CataloguePath, 3, apps);
    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));

    EXPECT_EQ(file(Cache), text);
    // This app stands second in the catalogue, yet no request is made for its icon.
    EXPECT_THAT(iconRequests(), ElementsAre("/icons/com.quillfen.bass", "/icons/com.quillfen.rally",
                                            "/icons/com.quillfen.drift"));
    EXPECT_EQ(server.mostAtOnce("/icons/"), 1) << "icons are fetched one after another";
    const std::vector<std::string> others = {"com.quillfen.bass", "com.quillfen.rally",
                                             "com.quillfen.drift"};
    // Here n counts the other apps only: Drift is the fourth entry of the catalogue but has icon
    // 2, because this app is skipped.
    for (int n = 0; n < 3; ++n) {
        SCOPED_TRACE(n);
        // The file holds the bytes exactly as served. Rally's JPEG is stored unconverted under a
        // .png name, so decoding cannot go by the file's ending.
        EXPECT_EQ(file(icon(n)), server.served(CatalogueServer::iconPath(others[n])));
        ASSERT_TRUE(promotion->utils().GetSprite(*world, n)) << "PNG, JPEG and BMP all decode";
        EXPECT_EQ(SpriteLibrary::of(*world).find(icon(n))->width, 64);
    }
    // Three other apps take the numbers 0 to 2. A file numbered 3 would mean that this app had
    // been counted too.
    EXPECT_FALSE(exists(icon(3)));

    // The pick is random, so no fixed app can be expected. Instead the number, the id and the
    // picture must all agree on the same app.
    const int shown = promotion->randomNumberofApps;
    // These two are assertions that end the test, because the number is used as an index into the
    // list just below.
    ASSERT_GE(shown, 0);
    ASSERT_LT(shown, 3);
    EXPECT_EQ(promotion->id, others[static_cast<size_t>(shown)]);
    EXPECT_TRUE(promotion->iconShown());
    EXPECT_EQ(promotion->PromoImage->sprite, icon(shown));
    EXPECT_TRUE(promotion->closeButton->activeSelf());
    EXPECT_TRUE(log.contains(LogLevel::Info, "SelfCrossPromo: First time file load"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "SelfCrossPromo: Descriptor downloaded"));
    EXPECT_TRUE(log.contains(LogLevel::Info,
                             "SelfCrossPromo: data path: " + (data.path() / Cache).string()));

    // A scene reload in the same run shows the cache without a second download; another
    // promotion class keeps files and a download of its own.
    auto* again = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*again));
    EXPECT_TRUE(again->iconShown());
    EXPECT_EQ(server.requestsFor(CataloguePath), 1);
    EXPECT_EQ(downloadsStarted(), 1);
    auto* native = addPromotion<NativeAdsHandler>(CataloguePath);
    ASSERT_TRUE(settle(*native));
    // The count rises although the address is the same as before, so the single download per run
    // is kept for each class and not for each address.
    EXPECT_EQ(downloadsStarted(), 2);
    EXPECT_EQ(file("Quillfen_NativeAds.json"), text);
    EXPECT_TRUE(exists("NativeAds_2.png"));
    EXPECT_TRUE(log.contains(LogLevel::Info, "NativeAds: First time file load"));
}

// A start with a filled cache has two stages: the cached app is shown first, then the catalogue is
// fetched to compare versions. The test looks at each stage in turn.
TEST_F(PromotionTest, ALaterStartShowsTheCacheAtOnceAndKeepsItForTheSameVersion) {
    const std::vector<CatalogueApp> apps = {
        {"com.quillfen.bass", "Bass Lake"}, {OwnId, "Ridgeline"}, {"com.quillfen.rally", "Rally"}};
    const std::string text = firstStart(3, apps);
    const auto iconBefore = file(icon(0));

    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    // One frame only, not settle(), which would run on until the download was over and hide the
    // order of the two stages.
    world->step(1.0f / 60.0f);
    EXPECT_TRUE(promotion->iconShown()) << "shown in the first frame, before any answer";
    EXPECT_FALSE(log.contains("SelfCrossPromo: Descriptor downloaded"));

    ASSERT_TRUE(settle(*promotion));
    // The server still offers version 3, the same number as in the cache, and an equal version
    // does not count as new.
    EXPECT_TRUE(log.contains(LogLevel::Info, "SelfCrossPromo: Downloaded version is not new."));
    // The download does take place, since the version is known only once the catalogue has
    // arrived. What is spared is rewriting the cache and fetching the icons.
    EXPECT_EQ(downloadsStarted(), 1);
    EXPECT_EQ(file(Cache), text);
    EXPECT_EQ(file(icon(0)), iconBefore);
    EXPECT_TRUE(iconRequests().empty());
}

TEST_F(PromotionTest, ANewerCatalogueReplacesTheCacheAndItsIconsAndPicksAnew) {
    firstStart(3, {{"com.quillfen.bass", "Bass"},
                   {"com.quillfen.rally", "Rally"},
                   {"com.quillfen.drift", "Drift"},
                   {"com.quillfen.tanks", "Tanks"}});
    // Icon 3 must exist before the update, or its absence afterwards would prove nothing.
    ASSERT_TRUE(exists(icon(3)));
    const std::string newer = server.serveCatalogue(
        CataloguePath, 4, {{"com.quillfen.harbour", "Harbour"}, {"com.quillfen.patrol", "Patrol"}});

    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));
    EXPECT_EQ(file(Cache), newer);
    // The new catalogue has two apps, which take numbers 0 and 1. Icons 2 and 3 belong to the old
    // one and must be deleted, as nothing would overwrite them.
    EXPECT_FALSE(exists(icon(2)));
    EXPECT_FALSE(exists(icon(3)));
    EXPECT_THAT(iconRequests(),
                ElementsAre("/icons/com.quillfen.harbour", "/icons/com.quillfen.patrol"));
    // Numbers 0 and 1 are used by both catalogues, so the contents are compared: a file left from
    // the old one would have the same name.
    EXPECT_EQ(file(icon(0)), server.served("/icons/com.quillfen.harbour"));
    EXPECT_EQ(file(icon(1)), server.served("/icons/com.quillfen.patrol"));
    EXPECT_THAT(promotion->id, ::testing::AnyOf("com.quillfen.harbour", "com.quillfen.patrol"));

    // The first pick's action went with it: the click opens the page of the app shown only.
    promotion->PlayBtn->press();
    // ElementsAre with one address also fails when a second page is opened, which is how a
    // leftover action from the first pick would show.
    EXPECT_THAT(openedAddresses(), ElementsAre(DetailsPage + promotion->id));
}

// Each fault is tried on a start of its own over the same cache, and every case must leave that
// cache, its icon and the shown app unchanged.
TEST_F(PromotionTest, EveryServerFailureLeavesTheCacheAsItWasAndTheGameGoesOn) {
    const std::string cached = firstStart(3, {{"com.quillfen.bass", "Bass"}, {OwnId, "Ridgeline"}});
    const auto cachedIcon = file(icon(0));
    struct Case {
        Fault fault;
        const char* line; // the start of the error line
        const char* part; // and what it holds
        // Enough time for the cases that get an answer. The stalled one sets 0.3 seconds, so that
        // its timeout comes quickly.
        float timeoutSeconds = 5.0f;
    };
    const Case cases[] = {
        {Fault::NotFound, "SelfCrossPromo: WWW error: ", "HTTP status 404"},
        {Fault::ServerError, "SelfCrossPromo: WWW error: ", "HTTP status 500"},
        {Fault::Reset, "SelfCrossPromo: WWW error: ", "closed"},
        {Fault::Stall, "SelfCrossPromo: WWW error: ", "timed out", 0.3f},
        {Fault::Oversized, "SelfCrossPromo: WWW error: ", "response larger than 1048576 bytes"},
        {Fault::NotJson, "SelfCrossPromo: Error parsing downloaded descriptor file", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.fault));
        // What the server would send if it worked is newer, so only the failure keeps the cache.
        server.serveCatalogue(CataloguePath, 4, {{"com.quillfen.patrol", "Patrol"}});
        server.fail(CataloguePath, c.fault);
        // A new world makes this case a new start, and the cleared log makes the count of one
        // error line below belong to this case only.
        newWorld();
        log.clear();
        auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath, c.timeoutSeconds);
        ASSERT_TRUE(settle(*promotion));
        // Exactly one line: the failure is neither passed over in silence nor reported again and
        // again.
        EXPECT_EQ(logged(LogLevel::Error, c.line, c.part), 1);
        EXPECT_EQ(file(Cache), cached);
        EXPECT_EQ(file(icon(0)), cachedIcon);
        EXPECT_TRUE(promotion->iconShown()) << "the cached catalogue stays in use";
        // The cache lists one app besides this one, so the random pick can only be Bass.
        EXPECT_EQ(promotion->id, "com.quillfen.bass");
    }
    // The log was last cleared at the start of the final case, so this line comes from the answer
    // that was not JSON.
    EXPECT_TRUE(log.contains(LogLevel::Error, "SelfCrossPromo: Json parse error"));
}

TEST_F(PromotionTest, IconFailuresAreLoggedAndTheNextIconsStillCome) {
    // Four of the five icons go wrong, each in its own way: 0 is not found, 1 is not a picture, 2
    // has a file address and 4 is too large. Number 3 is good and stands between failures, so it
    // arrives only if the queue goes on after an error.
    server.serveCatalogue(
        CataloguePath, 3,
        {{"com.quillfen.bass", "Bass"},
         {"com.quillfen.rally", "Rally"},
         {"com.quillfen.drift", "Drift", PictureFormat::Png, "file:///etc/passwd"},
         {"com.quillfen.tanks", "Tanks"},
         {"com.quillfen.big", "Big"}});
    server.fail("/icons/com.quillfen.bass", Fault::NotFound);
    server.fail("/icons/com.quillfen.rally", Fault::NotPicture);
    server.fail("/icons/com.quillfen.big", Fault::Oversized);
    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));

    EXPECT_EQ(logged(LogLevel::Error, "SelfCrossPromo: WWW error: ", "HTTP status 404"), 1);
    EXPECT_EQ(logged(LogLevel::Error, "SelfCrossPromo: WWW error: refused the icon address ",
                     "\"file:///etc/passwd\""),
              1);
    EXPECT_EQ(logged(LogLevel::Error,
                     "SelfCrossPromo: WWW error: ", "response larger than 2097152 bytes"),
              1);
    // Three and not four: numbers 0, 2 and 4 were never stored. Number 1 did download, and fails
    // only later when it is decoded.
    EXPECT_EQ(log.count("SelfCrossPromo: Failded to load image"), 3);
    // Drift is missing from the list, because its address is refused before any request is sent.
    EXPECT_THAT(iconRequests(),
                ElementsAre("/icons/com.quillfen.bass", "/icons/com.quillfen.rally",
                            "/icons/com.quillfen.tanks", "/icons/com.quillfen.big"));
    EXPECT_FALSE(exists(icon(0)));
    EXPECT_FALSE(exists(icon(2)));
    EXPECT_FALSE(exists(icon(4)));
    // The download stores the bytes without checking that they are a picture. The fault comes out
    // when a sprite is wanted: GetSprite gives nothing, and one error line names the file.
    EXPECT_EQ(file(icon(1)), "these bytes are no picture");
    EXPECT_TRUE(promotion->utils().GetSprite(*world, 3));
    EXPECT_FALSE(promotion->utils().GetSprite(*world, 1));
    EXPECT_EQ(logged(LogLevel::Error,
                     "SelfCrossPromo: Could not load the icon " + (data.path() / icon(1)).string()),
              1);
    EXPECT_TRUE(promotion->closeButton->activeSelf()) << "an app was picked all the same";
}

// A cache file that exists but cannot be parsed is not treated like a missing one: there is no
// first download to replace it.
TEST_F(PromotionTest, ACachedFileThatIsNotJsonShowsNothingAndDownloadsNothing) {
    // The text breaks off in the middle of a key, as a half-written file would.
    ASSERT_TRUE(Files(data.path()).writeText(Cache, "{\"Version\": 3, \"AppsList-Andr"));
    // A newer catalogue is on offer, so the empty request list below shows that nobody asked, not
    // that there was nothing to get.
    server.serveCatalogue(CataloguePath, 4, {{"com.quillfen.bass", "Bass"}});
    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));
    // Thirty more frames give a download that starts late the chance to show itself before the
    // count is checked.
    world->runFrames(30);

    EXPECT_TRUE(log.contains(LogLevel::Error, "SelfCrossPromo: Json parse error"));
    EXPECT_TRUE(log.contains(LogLevel::Error, "SelfCrossPromo: desciptor is NULL"));
    EXPECT_EQ(downloadsStarted(), 0);
    EXPECT_TRUE(server.requests().empty());
    EXPECT_FALSE(promotion->closeButton->activeSelf());
    EXPECT_FALSE(promotion->PromoImage->enabled());
}

TEST_F(PromotionTest, ACatalogueOfOnlyThisAppPicksNothing) {
    server.serveCatalogue(CataloguePath, 3, {{OwnId, "Ridgeline"}});
    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));

    // The catalogue was downloaded and stored as usual, so the hidden promotion comes from having
    // no other app to pick and not from a failed download.
    ASSERT_TRUE(exists(Cache));
    EXPECT_EQ(promotion->id, "");
    EXPECT_FALSE(promotion->closeButton->activeSelf());
    EXPECT_FALSE(promotion->PromoImage->enabled());
    // With no app picked the button is given no action at all, so pressing it would open nothing.
    EXPECT_EQ(promotion->PlayBtn->onClick.size(), 0u);
}

TEST_F(PromotionTest, ThePlayButtonOpensTheShownAppsPageWithItsIdPercentEncoded) {
    // The id holds characters with a meaning in an address (&, = and /), a space, and an e with an
    // acute accent written as its two UTF-8 bytes.
    const std::string id = "com.quillfen.hunt&x=1 \xC3\xA9/..";
    server.serveCatalogue(CataloguePath, 1, {{id, "Hunt"}});
    auto* promotion = addPromotion<SelfCrossPromotionHandler>(CataloguePath);
    ASSERT_TRUE(settle(*promotion));
    // The id is kept as the catalogue gave it. Encoding happens only when the address is built.
    ASSERT_EQ(promotion->id, id);

    promotion->PlayBtn->press();
    // & becomes %26, = becomes %3D, the space %20, the two bytes of the accented letter %C3%A9 and
    // the slash %2F, while dots and letters stay. Left bare, the & would end the id and begin
    // another parameter.
    EXPECT_THAT(openedAddresses(),
                ElementsAre(DetailsPage + "com.quillfen.hunt%26x%3D1%20%C3%A9%2F.."));
}

} // namespace
} // namespace rl::test
