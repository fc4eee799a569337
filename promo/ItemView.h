#pragma once
// One entry of the more-apps list: the app's icon, its name and the button that opens its page.
#include "engine/core/Component.h"
#include "engine/ui/Widgets.h"

namespace rl {

class ItemView : public Component {
public:
    Ref<Image> icon;
    Ref<Text> nameText;
    Ref<Button> button;
};

} // namespace rl
