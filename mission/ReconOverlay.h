#pragma once
// The briefing's inverted view, framed as what it is: a recon camera's live feed. While the
// briefing is up and its camera inverts colours (levels that ask for head or heart shots),
// the overlay shows its frame, label and scan lines, the sweep line running down the screen.
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace rl {

class UiRect;

class ReconOverlay : public Component {
public:
    Ref<GameObject> frame; // everything the overlay draws, shown and hidden as one
    Ref<UiRect> sweep;     // a bright line moved from the top of the screen to the bottom
    float sweepSeconds = 3.0f;

    void update() override;
    // Whether the briefing's camera shows the inverted view now.
    static bool reconViewShown();
};

} // namespace rl
