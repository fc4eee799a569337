#pragma once
// Every widget of the mission's UI record as a bare object under `canvas`, named after its field,
// for fixtures that build a mission scene in code.
#include <type_traits>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "state/SceneObjectsContainer.h"

namespace rl::test {

template <class W> void makeUiWidget(GameObject& root, Ref<W>& field, const char* name) {
    GameObject* o = root.world().createObject(name, &root.transform());
    o->addComponent<UiRect>();
    if constexpr (std::is_same_v<W, GameObject>)
        field = o;
    else
        field = o->addComponent<W>();
}

inline void makeUiRecordWidgets(GameObject& canvas, UI& ui) {
#define RL_UI_RECORD_WIDGET(kind, name) makeUiWidget(canvas, ui.name, #name);
    RL_UI_FIELDS(RL_UI_RECORD_WIDGET)
#undef RL_UI_RECORD_WIDGET
}

} // namespace rl::test
