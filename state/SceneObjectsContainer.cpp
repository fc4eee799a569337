#include "state/SceneObjectsContainer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace rl {
namespace {
Ref<SceneObjectsContainer> g_instance;

GameObject* findByName(GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = findByName(child->gameObject(), name)) return found;
    return nullptr;
}

template <class T> void bind(Ref<T>& field, GameObject& root, std::string_view name) {
    GameObject* object = findByName(root, name);
    if (!object) {
        Log::warning("SceneObjectsContainer: no widget named " + std::string(name));
        return;
    }
    if constexpr (std::is_same_v<T, GameObject>) field = object;
    else field = object->getComponent<T>();
}
} // namespace

SceneObjectsContainer* SceneObjectsContainer::Instance() {
    if (!g_instance) g_instance = World::current().findObjectOfType<SceneObjectsContainer>(true);
    return g_instance.get();
}

void SceneObjectsContainer::onCreate() {
    if (!g_instance) g_instance = this;
}

void SceneObjectsContainer::onDestroy() {
    if (g_instance.get() == this) g_instance.reset();
}

void SceneObjectsContainer::start() {
    if (findControllers) findControllers(*this);
}

void SceneObjectsContainer::bindWidgetsByName(GameObject& root) {
#define RL_UI_BIND(kind, name) bind(ui.name, root, #name);
    RL_UI_FIELDS(RL_UI_BIND)
#undef RL_UI_BIND
}

} // namespace rl
