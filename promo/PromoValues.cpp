/*
 * Publishes the promotion components' state as named values. catalogueFields makes the table
 * shared by the promotions and the list page; registerPromotion and registerMoreApps extend it and
 * register it under the class name. The computed values are worked out by lambdas when called, so
 * they follow the live components.
 */
#include "promo/PromoValues.h"

#include <algorithm>

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "promo/MoreAppsHandler.h"
#include "promo/PromoDownloads.h"
#include "promo/PromotionHandler.h"

namespace rl {
namespace {

Value idsOf(const std::vector<AppItem>& items) {
    Value::Array ids;
    for (const AppItem& item : items)
        ids.emplace_back(item.Id);
    return ids;
}

// Works for handlers derived from PromoCatalogHandler. The first three fields are members of that
// base, so the value type is spelled out for the member pointers. The descriptor's version, count
// and items give an empty Value while no catalogue is loaded, which keeps "none" distinct from a
// count of 0.
template <class C> FieldTable<C> catalogueFields() {
    FieldTable<C> table;
    table.template field<bool>("logOn", &C::logOn)
        .template field<std::string>("configFileUrl", &C::configFileUrl)
        .template field<float>("timeoutSeconds", &C::timeoutSeconds)
        .computed("_updatesChecked", [](C& c) { return c.updatesChecked(); })
        .computed("_currentDesc",
                  [](C& c) { return c._currentDesc.has_value(); }) // absent until loaded
        .computed("_currentDesc.Version",
                  [](C& c) { return c._currentDesc ? Value(c._currentDesc->Version) : Value(); })
        .computed("_currentDesc.AppsCount",
                  [](C& c) { return c._currentDesc ? Value(c._currentDesc->AppsCount) : Value(); })
        .computed("_currentDesc.Items",
                  [](C& c) { return c._currentDesc ? idsOf(c._currentDesc->Items) : Value(); });
    return table;
}

// The first active component of class C made with the variant named `className`.
template <class C> C* firstOf(const std::string& className) {
    // The type alone is not enough, because several variants run as PromotionHandler. Having a
    // std::string on one side makes this a comparison of text, not of pointers.
    for (C* c : World::current().findObjectsOfType<C>())
        if (c->variant().className == className) return c;
    return nullptr;
}

void registerPromotion(const PromoVariant& variant) {
    FieldTable<PromotionHandler> table = catalogueFields<PromotionHandler>();
    table.field("randomNumberofApps", &PromotionHandler::randomNumberofApps)
        .field("id", &PromotionHandler::id)
        .computed(variant.closeButtonField,
                  [](PromotionHandler& h) {
                      // An unset button gives an empty Value, while a button that is hidden,
                      // itself or through a parent, gives false.
                      return h.closeButton ? Value(h.closeButton->activeInHierarchy()) : Value();
                  })
        .computed("PromoImage.sprite",
                  [](PromotionHandler& h) { return h.PromoImage ? h.PromoImage->sprite : ""; })
        .computed("iconShown", [](PromotionHandler& h) { return h.iconShown(); });
    // Copied into a string that the lambda captures by value, as the lookup outlives this call.
    const std::string className = variant.className;
    table.registerAs(className, [className] { return firstOf<PromotionHandler>(className); });
}

// The finder by variant name is not needed here, since MoreApps is the one variant that uses this
// handler type.
void registerMoreApps() {
    FieldTable<MoreAppsHandler> table = catalogueFields<MoreAppsHandler>();
    table.computed("moreAppsButton", [](MoreAppsHandler& h) {
        return h.moreAppsButton ? Value(h.moreAppsButton->activeInHierarchy()) : Value();
    });
    table.registerAs(PromoVariants::MoreApps.className);

    FieldTable<MoreAppsScrollController> list;
    list.computed("count", [](MoreAppsScrollController& c) { return c.count(); })
        .computed("names", [](MoreAppsScrollController& c) {
            Value::Array names;
            for (const std::string& name : c.names())
                names.emplace_back(name);
            return Value(std::move(names));
        });
    list.registerAs("MoreAppsScrollController");
}

} // namespace

void registerPromoValues() {
    // Comparing addresses is enough: the variants are inline constants, so each has one address in
    // the whole program, and All points at those same objects.
    for (const PromoVariant* variant : PromoVariants::All)
        if (variant != &PromoVariants::MoreApps) registerPromotion(*variant);
    registerMoreApps();
    // The world is looked up inside the lambda, so a read after a world change reports the new
    // world's count.
    values().add(
        "promo.downloadsStarted",
        {[] { return Value(PromoDownloads::of(World::current()).cataloguesStarted); }, nullptr});
    values().add("promo.iconShown",
                 {[] {
                      // With no promotion found, any_of gives false.
                      auto shown = World::current().findObjectsOfType<PromotionHandler>();
                      return Value(std::any_of(shown.begin(), shown.end(),
                                               [](PromotionHandler* h) { return h->iconShown(); }));
                  },
                  nullptr});
}

} // namespace rl
