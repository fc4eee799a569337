/*
 * Builds list rows from a template under the content object and shows a window of them. The
 * content's children are the list itself, read again for each layout, while the count and the
 * scroll offset are kept beside them. Adding and scrolling both end in a new layout, which sets
 * each row's visibility and height.
 */
#include "promo/MoreAppsScrollController.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/ui/Widgets.h"
#include "promo/ItemView.h"
#include "state/ReportMissing.h"

namespace rl {

void MoreAppsScrollController::addItem(const std::string& iconSprite, const std::string& name,
                                       std::function<void()> action) {
    if (!content) {
        reportMissing("MoreAppsScrollController.content");
        return;
    }
    GameObject* entry = instantiate(itemTemplate, {&content->transform()});
    ItemView* view = entry ? entry->getComponent<ItemView>() : nullptr;
    if (!view) {
        reportMissing("MoreAppsScrollController.itemTemplate's ItemView");
        // An entry without a view could not be listed or cleared later, so it is removed and the
        // count stays as it was.
        if (entry) world().destroy(entry);
        return;
    }
    entry->transform().setLocalScale(Vec3(1.0f));
    if (view->button) view->button->onClick.add(std::move(action));
    if (view->nameText) view->nameText->text = name;
    if (view->icon) view->icon->sprite = iconSprite;
    ++count_;
    layoutRows();
}

void MoreAppsScrollController::clear() {
    // Entries marked for destruction are skipped by later listings, so rows added straight after a
    // clear start again at the top.
    for (GameObject* entry : entries())
        world().destroy(entry);
    count_ = 0;
    scrolled_ = 0;
}

void MoreAppsScrollController::scrollBy(int rows) {
    // With 10 entries and 4 visible rows the offset stays within 0 to 6. With 3 entries the inner
    // maximum turns -1 into 0, keeping the clamp's upper bound from falling below its lower one.
    scrolled_ = std::clamp(scrolled_ + rows, 0, std::max(0, count_ - visibleRows));
    layoutRows();
}

void MoreAppsScrollController::layoutRows() {
    int row = 0;
    for (GameObject* entry : entries()) {
        // Scrolled by 2, row 0 gets place -2 and is hidden, row 2 sits at the top, and row 5 gets
        // place 3, the last one shown of 4; at a height of 100 its y is -300.
        const int place = row++ - scrolled_;
        entry->setActive(place >= 0 && place < visibleRows);
        if (auto* rect = entry->getComponent<UiRect>())
            rect->anchoredPosition.y = -rowHeight * static_cast<float>(place);
    }
}

std::vector<GameObject*> MoreAppsScrollController::entries() const {
    std::vector<GameObject*> out;
    if (!content) return out;
    // Children without an ItemView are not entries, so other objects under the content are neither
    // moved nor cleared.
    for (Transform* child : content->transform().children())
        if (!child->gameObject().destroyRequested() && child->gameObject().getComponent<ItemView>())
            out.push_back(&child->gameObject());
    return out;
}

std::vector<std::string> MoreAppsScrollController::names() const {
    std::vector<std::string> out;
    for (const GameObject* entry : entries()) {
        const ItemView* view = entry->getComponent<ItemView>();
        // A row without a name text still adds an empty string, so positions in the result match
        // the rows, hidden ones included.
        out.push_back(view->nameText ? view->nameText->text : std::string());
    }
    return out;
}

} // namespace rl
