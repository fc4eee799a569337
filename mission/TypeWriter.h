#pragma once
// A bomb's screen: types one of ten codes, a character every half second, on its 3-D text, then
// lets the bomb drop: its animation's "IsDrop" and a bomb model at the player's feet.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"

namespace rl {

class Animator;
class SegmentText;

class TypeWriter : public Component {
public:
    Ref<SegmentText> txt;
    std::string story;
    Ref<Animator> anim;
    std::vector<std::string> numberList{"243678091", "443778091", "573678094", "743678080",
                                        "843678088", "554367800", "943698099", "113618011",
                                        "343673031", "044678090"};
    Prefab C4Model; // none: only the animation drops

    static constexpr float TypingStepSeconds = 0.5f;

    // The screen types from when it is made (or shown again).
    void onEnable() override;

    static void registerValues();

private:
    void pickStory();
    Sequence typeStory();
    void drop();
};

} // namespace rl
