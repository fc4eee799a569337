#pragma once
// Showing and hiding scene references that may be missing: a missing one is logged once per
// name in each world and nothing happens, as the game's logic does everywhere.
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/ReportMissing.h"

namespace rl {

void setShown(const Ref<GameObject>& object, bool shown, std::string_view what);
inline void show(const Ref<GameObject>& object, std::string_view what) {
    setShown(object, true, what);
}
inline void hide(const Ref<GameObject>& object, std::string_view what) {
    setShown(object, false, what);
}

template <class C> void setShown(const Ref<C>& component, bool shown, std::string_view what) {
    setShown(component ? Ref<GameObject>(&component->gameObject()) : Ref<GameObject>(), shown,
             what);
}
template <class C> void show(const Ref<C>& c, std::string_view what) {
    setShown(c, true, what);
}
template <class C> void hide(const Ref<C>& c, std::string_view what) {
    setShown(c, false, what);
}

} // namespace rl
