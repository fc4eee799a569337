/*
 * Keeps one promotion's catalogue and icons current and hands them to the subclass to draw. A
 * download runs through DownloadJsonDescriptor, updateCatalogue and updateUI, each awaiting the
 * next, while a cached catalogue goes from loadConfig straight to updateUI. The steps meet in
 * _currentDesc, which has to be set before updateUI runs. A per-world record of class names tells
 * later components of the same class that a download was already started.
 */
#include "promo/PromoCatalogHandler.h"

#include <set>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/platform/AppInfo.h"
#include "engine/platform/HttpAddress.h"
#include "engine/platform/UrlOpener.h"
#include "promo/PromoDownloads.h"
#include "promo/PromoSettings.h"

namespace rl {
namespace {

// The classes whose download has started, in one world: scene reloads do not download again.
struct UpdatesChecked {
    // The transparent comparator lets a class name held as a plain C string be looked up without
    // building a std::string.
    std::set<std::string, std::less<>> classes;
};

// The lambda holds its own shared pointer, so the request stays alive for as long as something
// waits on it.
WaitAwaiter answerOf(const std::shared_ptr<HttpRequest>& request) {
    return waitUntil([request] { return request->done(); });
}

// Downloaded text quoted in a log line: one line, of bounded length.
std::string inQuotes(std::string_view text) {
    // A 250-character text is cut to its first 200 and ends in three dots. The cast below matters
    // where char is signed: without it, bytes from 0x80 up would be negative and turn into
    // question marks, spoiling UTF-8 text.
    constexpr std::size_t MaxShown = 200;
    std::string out = "\"";
    for (char c : text.substr(0, MaxShown))
        out += static_cast<unsigned char>(c) < 0x20 || c == 0x7f ? '?' : c;
    return out + (text.size() > MaxShown ? "...\"" : "\"");
}

} // namespace

// Both members keep a reference to the variant, so it must outlive the component; the constants in
// PromoVariants do.
PromoCatalogHandler::PromoCatalogHandler(const PromoVariant& variant)
    : variant_(variant), utils_(variant) {
    exposeOperations();
}

// Runs in the constructor, where updateUI is still pure virtual. That works because the lambdas
// are only stored here and call it later.
void PromoCatalogHandler::exposeOperations() {
    expose("checkForUpdates", [this] { checkForUpdates(); });
    expose("loadConfig", [this] { loadConfig(); });
    expose("updateUI", [this](const Value& forceReplace) {
        startSequence("updateUI", updateUI(forceReplace.asBool()));
    });
    expose(variant_.updateStep, [this](const Value& responseJson) {
        startSequence(variant_.updateStep, updateCatalogue(responseJson.asString()));
    });
}

bool PromoCatalogHandler::updatesChecked() const {
    const auto* checked = world().services.localIfMade<UpdatesChecked>();
    return checked && checked->classes.contains(variant_.className);
}

void PromoCatalogHandler::markUpdatesChecked() {
    world().services.local<UpdatesChecked>().classes.insert(variant_.className);
}

void PromoCatalogHandler::info(std::string_view line) const {
    if (logOn) Log::info(variant_.logPrefix + std::string(line));
}

void PromoCatalogHandler::error(std::string_view line) const {
    Log::error(variant_.logPrefix + std::string(line));
}

// prepareStart() comes first so that whatever a subclass sets there is in place before the cache
// is read or a download begins.
void PromoCatalogHandler::start() {
    prepareStart();
    if (utils_.ConfigFileExists()) {
        loadConfig();
        startSequence("updateUI", updateUI(false));
    } else {
        checkForUpdates();
    }
    info("data path: " + utils_.GetSettingsFilePath().string());
}

// The mark is set before the outcome is known, so a failed download counts too. It also stops a
// loop: after a first download updateUI(false) runs, and PromotionHandler would start another
// download if the class were still unmarked.
void PromoCatalogHandler::checkForUpdates() {
    markUpdatesChecked();
    startSequence("DownloadJsonDescriptor", DownloadJsonDescriptor());
}

// An unreadable or unparsable cache clears _currentDesc instead of leaving the earlier catalogue
// in place.
void PromoCatalogHandler::loadConfig() {
    const std::optional<std::string> text = utils_.readConfig();
    _currentDesc = text ? parseResponse(*text) : std::nullopt;
}

std::optional<CrossPromoDescriptor>
PromoCatalogHandler::parseResponse(const std::string& json) const {
    std::string why;
    auto descriptor =
        CrossPromoDescriptor::parse(json, keepsOwnApp() ? "" : AppInfo::kIdentifier, why);
    if (!descriptor) error("Json parse error");
    return descriptor;
}

// The address is built now, not at the click, so later changes to the settings do not affect an
// action already handed out.
std::function<void()> PromoCatalogHandler::getBtnAction(const std::string& id) const {
    return [address = PromoSettings::current().storeDetailsPage + UrlOpener::percentEncode(id)] {
        UrlOpener::open(address);
    };
}

bool PromoCatalogHandler::isOwnApp(const std::string& id) const {
    return id == AppInfo::kIdentifier;
}

Sequence PromoCatalogHandler::DownloadJsonDescriptor() {
    if (configFileUrl.empty()) {
        error("WWW error: no catalogue address is set");
        co_return;
    }
    PromoDownloads& downloads = PromoDownloads::of(world());
    auto request = downloads.get(configFileUrl, CatalogueByteCap, timeoutSeconds);
    // Counts attempts, whatever their outcome; a missing address ends the sequence before this.
    ++downloads.cataloguesStarted;
    co_await answerOf(request);
    if (!request->ok) {
        error("WWW error: " + request->error);
        co_return;
    }
    info("Descriptor downloaded");
    co_await updateCatalogue(request->text());
}

// The text is taken by value so that it lives in the coroutine's frame, independent of the
// caller's string.
Sequence PromoCatalogHandler::updateCatalogue(std::string responseJson) {
    std::optional<CrossPromoDescriptor> downloaded = parseResponse(responseJson);
    if (!downloaded) {
        error("Error parsing downloaded descriptor file");
        co_return;
    }
    bool forceReplace = false;
    if (utils_.ConfigFileExists()) {
        // A cache that could not be read counts as older than anything downloaded.
        if (_currentDesc && _currentDesc->Version >= downloaded->Version) {
            info("Downloaded version is not new.");
            co_return;
        }
        // Icons are numbered by position, so a shorter catalogue leaves files over: going from 5
        // apps to 3 deletes icons 3 and 4.
        const int cachedCount = _currentDesc ? _currentDesc->AppsCount : 0;
        for (int n = downloaded->AppsCount; n < cachedCount; ++n)
            utils_.deleteImage(n);
        // Icons 0 to 2 in that example exist on disk but may belong to other apps now, so they
        // must be fetched again.
        forceReplace = true;
    } else {
        info("First time file load");
    }
    utils_.writeConfig(responseJson); // a failure is logged; the new catalogue is used anyway
    _currentDesc = std::move(downloaded);
    co_await updateUI(forceReplace);
}

Sequence PromoCatalogHandler::downloadImage(int index, SequenceWithResult<bool>::Yield yield) {
    // Tested on each call because the catalogue can change while sequences wait. With 3 items,
    // indexes 0 to 2 are listed and 3 is not. The address is then copied, so it no longer depends
    // on Items.
    const bool listed =
        _currentDesc && index >= 0 && index < static_cast<int>(_currentDesc->Items.size());
    const std::string url = listed ? _currentDesc->Items[static_cast<size_t>(index)].IconUrl : "";
    if (!isHttpAddress(url)) {
        error("WWW error: refused the icon address " + inQuotes(url) +
              ": only http and https addresses are downloaded");
        yield(false);
        co_return;
    }
    auto request = PromoDownloads::of(world()).get(url, IconByteCap, timeoutSeconds);
    co_await answerOf(request);
    if (!request->ok) {
        error("WWW error: " + request->error);
        yield(false);
        co_return;
    }
    // The result is that of the file write: an icon that arrives but cannot be saved yields false.
    yield(utils_.writeImage(index, request->bytes));
}

Sequence PromoCatalogHandler::ensureIcon(int index, bool forceReplace) {
    if (!forceReplace && utils_.imageExists(index)) co_return;
    SequenceWithResult<bool> icon(*this, "downloadImage", [this, index](auto yield) {
        return downloadImage(index, std::move(yield));
    });
    co_await icon.wait();
    // Also reached when the nested sequence was stopped, as the result then keeps its initial
    // false. The error is only logged, so the caller goes on to the next icon.
    if (!icon.result()) error("Failded to load image");
}

} // namespace rl
