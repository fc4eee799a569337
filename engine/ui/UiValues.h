#pragma once

namespace rl {
// "ui.<object name>.active", ".text", ".value" and ".interactable" for widgets of any scene,
// shown or hidden.
void registerUiValues();
} // namespace rl
