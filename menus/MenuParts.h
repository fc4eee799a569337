#pragma once
// What the menu screens share: showing and hiding scene references the screen builders may
// leave out (a missing one is logged once per world and name, and nothing happens), the
// button sounds, and lists read as scenario values.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Value.h"
#include "engine/ui/Widgets.h"

namespace rl {

class GameData;
class SoundManager;
} // namespace rl

namespace rl::menu {

void reportMissing(std::string_view what);
// The scene's saved-progress component; nullptr, reported like a missing reference, without one.
GameData* savedProgress();

void setShown(const Ref<GameObject>& object, bool shown, std::string_view what);
inline void show(const Ref<GameObject>& object, std::string_view what) {
    setShown(object, true, what);
}
inline void hide(const Ref<GameObject>& object, std::string_view what) {
    setShown(object, false, what);
}
// Every object of the list.
void setAllShown(const std::vector<Ref<GameObject>>& objects, bool shown, std::string_view what);

// The element at `index`, or an empty one when the list is too short (logged).
template <class T> T elementAt(const std::vector<T>& list, int index, std::string_view what) {
    if (index >= 0 && static_cast<size_t>(index) < list.size())
        return list[static_cast<size_t>(index)];
    reportMissing(std::string(what) + "[" + std::to_string(index) + "]");
    return T{};
}

// Presses of the button run `action` on the component while it lives: a member operation such
// as &Store::Buy, or any callable taking the component.
template <class C, class F> Button* bindPress(Button* button, C& component, F action) {
    button->onClick.add([target = Ref<C>(&component), action] {
        if (C* c = target.get()) std::invoke(action, *c);
    });
    return button;
}

void playClick(const Ref<SoundManager>& sounds);
void playGo(const Ref<SoundManager>& sounds);

// Lists as scenario values: numbers and texts as they are, references as object names (null
// when empty).
template <class T> Value listValue(const std::vector<T>& list) {
    Value::Array out;
    for (const T& element : list)
        out.push_back(Value(element));
    return Value(std::move(out));
}
template <class T> Value namesValue(const std::vector<Ref<T>>& list) {
    Value::Array out;
    for (const Ref<T>& element : list)
        out.push_back(element ? Value(element->gameObject().name) : Value());
    return Value(std::move(out));
}
inline Value namesValue(const std::vector<Ref<GameObject>>& list) {
    Value::Array out;
    for (const Ref<GameObject>& element : list)
        out.push_back(element ? Value(element->name) : Value());
    return Value(std::move(out));
}

} // namespace rl::menu
