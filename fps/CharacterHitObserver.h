#pragma once
// What a character's damage receiver tells the game about the hits it takes: a hit of the
// player's that the character survives, and the body part a located hit struck. Nothing
// installed: nobody is told.
#include "fps/BodyPart.h"

namespace rl {

class CharacterHitObserver {
public:
    virtual ~CharacterHitObserver() = default;
    // The player's hit took hit points and left the character alive (a backstab does not count).
    virtual void playerHitCharacter() = 0;
    // A located hit struck `part`, on a character that shows a health bar.
    virtual void bodyPartHit(BodyPart part) = 0;
    // The player's hit struck the player's own partner (tag "NPC").
    virtual void playerHitFriend() {}
};

} // namespace rl
