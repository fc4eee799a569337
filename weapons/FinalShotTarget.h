#pragma once
// What the final shot's bullet does to the character it strikes before the kill lands: the
// character starts its death animation although the shot froze it, and stops walking. The
// characters' library knows which object animates a character and installs this on the world
// (content/Game.cpp); with none installed the character is left as it stands.
namespace rl {

class NpcBrain;

class FinalShotTarget {
public:
    virtual ~FinalShotTarget() = default;
    virtual void startDeathAnimation(NpcBrain& character) = 0;
};

} // namespace rl
