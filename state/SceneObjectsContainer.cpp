/*
 * Fills the `ui` widget fields by searching an object tree for their names, and ties the container
 * to its world's single-instance slot: creation claims it, destruction releases it, and Instance()
 * reads it.
 */
#include "state/SceneObjectsContainer.h"

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "state/WorldInstance.h"

namespace rl {
namespace {

// Depth-first, parent before children and `root` included, so among duplicate names the first one
// met wins.
GameObject* findByName(GameObject& root, std::string_view name) {
    if (root.name == name) return &root;
    for (Transform* child : root.transform().children())
        if (GameObject* found = findByName(child->gameObject(), name)) return found;
    return nullptr;
}

// T comes from the field: GameObject fields take the object itself, others its component. A
// missing name leaves the field unchanged.
template <class T> void bind(Ref<T>& field, GameObject& root, std::string_view name) {
    GameObject* object = findByName(root, name);
    if (!object) {
        Log::warning("SceneObjectsContainer: no widget named " + std::string(name));
        return;
    }
    if constexpr (std::is_same_v<T, GameObject>)
        field = object;
    else
        field = object->getComponent<T>();
}
} // namespace

SceneObjectsContainer* SceneObjectsContainer::Instance() {
    return WorldInstance<SceneObjectsContainer>::getOrFirst();
}

void SceneObjectsContainer::onCreate() {
    WorldInstance<SceneObjectsContainer>::claim(*this);
}

void SceneObjectsContainer::onDestroy() {
    WorldInstance<SceneObjectsContainer>::release(*this);
}

void SceneObjectsContainer::bindWidgetsByName(GameObject& root) {
#define RL_UI_BIND(kind, name) bind(ui.name, root, #name);
    RL_UI_FIELDS(RL_UI_BIND)
#undef RL_UI_BIND
}

} // namespace rl
