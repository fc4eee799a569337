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
        if (entry) world().destroy(entry);
        return;
    }
    entry->transform().setLocalScale(Vec3(1.0f));
    if (auto* rect = entry->getComponent<UiRect>())
        rect->anchoredPosition.y = -rowHeight * static_cast<float>(count_);
    if (view->button) view->button->onClick.add(std::move(action));
    if (view->nameText) view->nameText->text = name;
    if (view->icon) view->icon->sprite = iconSprite;
    ++count_;
}

void MoreAppsScrollController::clear() {
    if (content)
        for (Transform* child : content->transform().children())
            world().destroy(&child->gameObject());
    count_ = 0;
    scrollBy(-scrolled_);
}

void MoreAppsScrollController::scrollBy(float rows) {
    const float last = static_cast<float>(std::max(0, count_ - visibleRows));
    scrolled_ = std::clamp(scrolled_ + rows, 0.0f, last);
    if (UiRect* rect = content ? content->getComponent<UiRect>() : nullptr)
        rect->anchoredPosition.y = scrolled_ * rowHeight;
}

std::vector<std::string> MoreAppsScrollController::names() const {
    std::vector<std::string> out;
    if (!content) return out;
    for (const Transform* child : content->transform().children()) {
        const GameObject& entry = child->gameObject();
        const ItemView* view = entry.getComponent<ItemView>();
        if (entry.destroyRequested() || !view) continue;
        out.push_back(view->nameText ? view->nameText->text : std::string());
    }
    return out;
}

} // namespace rl
