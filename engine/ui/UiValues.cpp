/*
 * Gives access by name to the state of widgets through the value registry. The resolver splits a
 * name into object and property and returns a getter and a setter for it. Both look the object up
 * again at each use, in the world current at that moment, so no widget pointer is held between
 * uses. When the object or component is not found, the getter gives an empty Value and the setter
 * returns false.
 */
#include "engine/ui/UiValues.h"

#include "engine/core/ValueRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Widgets.h"

namespace rl {
namespace {

std::optional<ValueAccess> widgetValue(std::string_view name) {
    // Relies on the prefix given in registerUiValues: the 3 is its length, and the two must change
    // together. A name shorter than that would be undefined behaviour here.
    name.remove_prefix(3); // "ui."
    // Splits at the last dot, so object names may contain dots: "ui.menu.play.text" means property
    // "text" of "menu.play". A name with no second dot is not resolved.
    const size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) return std::nullopt;
    // Copied into a string because the closures below keep it, while `name` is only a view of the
    // caller's text.
    const std::string objectName(name.substr(0, dot));
    const std::string_view property = name.substr(dot + 1);
    auto object = [objectName] { return World::current().find(objectName, true); };

    // The getter reports activity including the parents, so an object set active under an inactive
    // parent can still read false.
    if (property == "active")
        return ValueAccess{[object] {
                               GameObject* o = object();
                               return o ? Value(o->activeInHierarchy()) : Value();
                           },
                           [object](const Value& v) {
                               GameObject* o = object();
                               if (!o) return false;
                               o->setActive(v.asBool());
                               return true;
                           }};
    if (property == "text")
        return ValueAccess{[object] {
                               GameObject* o = object();
                               Text* t = o ? o->getComponent<Text>() : nullptr;
                               return t ? Value(t->text) : Value();
                           },
                           [object](const Value& v) {
                               GameObject* o = object();
                               Text* t = o ? o->getComponent<Text>() : nullptr;
                               if (!t || !v.isString()) return false;
                               // Leaves the widget's localization key alone, so on a keyed text
                               // the next relabelling overwrites this.
                               t->text = v.asString();
                               return true;
                           }};
    if (property == "value")
        return ValueAccess{[object]() -> Value {
                               GameObject* o = object();
                               if (!o) return {};
                               // The first component found decides: an object with both a Slider
                               // and an Image reports the slider's value. An image's fill can be
                               // read but not set, as the setter has no case for it.
                               if (auto* s = o->getComponent<Slider>()) return s->value();
                               if (auto* d = o->getComponent<Dropdown>()) return d->value();
                               if (auto* i = o->getComponent<Image>()) return i->fillAmount;
                               return {};
                           },
                           [object](const Value& v) {
                               GameObject* o = object();
                               if (!o || !v.isNumber()) return false;
                               if (auto* s = o->getComponent<Slider>()) {
                                   // Goes through setValue, so the number is clamped and listeners
                                   // hear of a change. The result is true even if clamping altered
                                   // the number.
                                   s->setValue(static_cast<float>(v.asNumber()));
                                   return true;
                               }
                               if (auto* d = o->getComponent<Dropdown>()) {
                                   d->setValue(static_cast<int>(v.asInt()));
                                   return true;
                               }
                               return false;
                           }};
    if (property == "interactable")
        return ValueAccess{[object] {
                               GameObject* o = object();
                               Selectable* s = o ? o->getComponent<Selectable>() : nullptr;
                               return s ? Value(s->interactable) : Value();
                           },
                           [object](const Value& v) {
                               GameObject* o = object();
                               Selectable* s = o ? o->getComponent<Selectable>() : nullptr;
                               if (!s) return false;
                               s->interactable = v.asBool();
                               return true;
                           }};
    return std::nullopt;
}

} // namespace

void registerUiValues() {
    values().addResolver("ui.", widgetValue);
}

} // namespace rl
