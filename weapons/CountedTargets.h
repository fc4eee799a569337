#pragma once
// Which characters the mission counts toward its objective; only their last kill may get the
// slow-motion bullet. The characters' library installs it on the world (content/Game.cpp);
// with none installed no character is counted.
namespace rl {

class NpcBrain;

class CountedTargets {
public:
    virtual ~CountedTargets() = default;
    virtual bool isCounted(const NpcBrain& character) const = 0;
};

} // namespace rl
