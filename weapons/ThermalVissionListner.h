#pragma once
// A character's thermal look: while thermal vision is on (isThermalEffect) its body and head
// renderers give way to their thermal versions, and back when it goes off. It only acts on a
// change, so whatever else shows or hides those renderers meanwhile is left alone.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

class MeshRenderer;

class ThermalVissionListner : public Component {
public:
    // A character is made of parts, so each look is the renderers of its parts.
    std::vector<Ref<MeshRenderer>> body, head, body_thermal, head_thermal;
    bool isMaterialChange = false; // the thermal renderers are showing

    void update() override;

private:
    void showThermal(bool on);
};

} // namespace rl
