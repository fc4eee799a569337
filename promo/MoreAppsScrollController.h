#pragma once
// The more-apps list: entries made from a template, one row each, in the content area. Only
// the rows in view are shown; scrolling moves which ones those are.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"

namespace rl {

class MoreAppsScrollController : public Component {
public:
    // Scene data: the entry template (an object with an ItemView) and where entries go.
    Prefab itemTemplate;
    Ref<GameObject> content;
    float rowHeight = 100.0f; // reference pixels; rows run down from where the first one sits
    int visibleRows = 4;

    // Adds an entry showing `iconSprite` and `name` whose button runs `action`.
    void addItem(const std::string& iconSprite, const std::string& name,
                 std::function<void()> action);
    // Destroys every entry of the content area.
    void clear();
    // Moves the view by `rows` (positive: further down the list), within the list.
    void scrollBy(int rows);

    int count() const { return count_; }
    // The names of the entries listed, top to bottom.
    std::vector<std::string> names() const;

private:
    std::vector<GameObject*> entries() const; // listed, top to bottom
    void layoutRows();

    int count_ = 0;
    int scrolled_ = 0; // rows scrolled past the top
};

} // namespace rl
