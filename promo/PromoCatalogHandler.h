#pragma once
// What every promotion shares: the catalogue download, the version check, the cache and the
// icons. A subclass says how a catalogue is shown (updateUI); the variant it is made with
// gives its files, its log prefix and the names of its update step and close button.
//
// Start: a cached catalogue is shown at once and a newer one is looked for afterwards; with
// no cache the catalogue is downloaded first. Each class downloads at most once per world.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "promo/CrossPromoDescriptor.h"
#include "promo/PromoFileUtils.h"
#include "promo/PromoVariant.h"
#include "promo/SequenceWithResult.h"

namespace rl {

class PromoCatalogHandler : public Component {
public:
    // Downloads larger than these are errors.
    static constexpr std::size_t CatalogueByteCap = std::size_t{1} << 20;
    static constexpr std::size_t IconByteCap = std::size_t{2} << 20;

    bool logOn = true;
    std::string configFileUrl;
    float timeoutSeconds = 15.0f; // for each download, from the request to the last byte
    std::optional<CrossPromoDescriptor> _currentDesc;

    const PromoVariant& variant() const { return variant_; }
    const PromoFileUtils& utils() const { return utils_; }
    // `_updatesChecked`: this class has started its catalogue download in this world.
    bool updatesChecked() const;

    void checkForUpdates();
    void loadConfig();
    std::optional<CrossPromoDescriptor> parseResponse(const std::string& json) const;
    // Opens the store's details page of the app `id` (percent-encoded into the address).
    std::function<void()> getBtnAction(const std::string& id) const;
    // True for this app's own package identifier.
    bool isOwnApp(const std::string& id) const;

    Sequence DownloadJsonDescriptor();
    // The variant's update step: applies a downloaded catalogue when it is newer.
    Sequence updateCatalogue(std::string responseJson);
    virtual Sequence updateUI(bool forceReplace) = 0;
    // Yields true once icon `index` is saved, false on a download error.
    Sequence downloadImage(int index, SequenceWithResult<bool>::Yield yield);

protected:
    explicit PromoCatalogHandler(const PromoVariant& variant);
    void start() override;
    // Runs first in the start step.
    virtual void prepareStart() {}
    // The list page keeps this app's own entry in Items; the promotions leave it out.
    virtual bool keepsOwnApp() const { return false; }

    // Downloads icon `index` when it is missing or `forceReplace`, one at a time.
    Sequence ensureIcon(int index, bool forceReplace);
    void info(std::string_view line) const; // only with logOn
    void error(std::string_view line) const;

private:
    void exposeOperations();
    void markUpdatesChecked();

    const PromoVariant& variant_;
    PromoFileUtils utils_;
};

} // namespace rl
