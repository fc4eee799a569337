#pragma once
// What tells the promotion components apart: their files, their log prefix and the names
// of their update step and close-button field. The code is the same for all of them.
#include <string>

namespace rl {

struct PromoVariant {
    const char* className;        // the component, as scenarios and values name it
    const char* cacheFile;        // the catalogue cache in the data folder
    const char* iconPrefix;       // icon n is <iconPrefix><n>.png
    const char* logPrefix;        // starts every log line of the component
    const char* updateStep;       // the sequence that applies a downloaded catalogue
    const char* closeButtonField; // the close button's field name
};

namespace PromoVariants {
inline constexpr PromoVariant SelfCrossPromotion{
    "SelfCrossPromotionHandler", "Quillfen_SelfCrossPromo.json", "SelfCrossPromo_",
    "SelfCrossPromo: ",          "updateMoreAppsPage",           "closeBtn"};
inline constexpr PromoVariant NativeAds{
    "NativeAdsHandler", "Quillfen_NativeAds.json", "NativeAds_",
    "NativeAds: ",      "updateNativeAds",         "closeButton"};
inline constexpr PromoVariant IconLink{"IconLinkHandler", "icon_Ads.json",   "IconAds_",
                                       "NativeAds: ",     "updateNativeAds", "closeButton"};
inline constexpr PromoVariant GameLink2{
    "GameLink2Handler", "GameLink2_NativeAds.json", "Gamelink2NativeAds_",
    "NativeAds: ",      "updateNativeAds",          "closeButton"};
inline constexpr PromoVariant GameLink3{
    "GameLink3Handler", "GameLink3_NativeAds.json", "Gamelink3NativeAds_",
    "NativeAds: ",      "updateNativeAds",          "closeButton"};
// The list page shares the catalogue handling; it has no close button of its own.
inline constexpr PromoVariant MoreApps{"MoreAppsHandler", "Quillfen_MoreApps.json", "MoreAppIcon_",
                                       "MoreAppsPage: ",  "updateMoreAppsPage",     ""};

inline constexpr const PromoVariant* All[] = {&SelfCrossPromotion, &NativeAds, &IconLink,
                                              &GameLink2,          &GameLink3, &MoreApps};
} // namespace PromoVariants

} // namespace rl
