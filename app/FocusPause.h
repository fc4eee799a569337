#pragma once
// When the window loses the keyboard focus a running mission pauses, as if the player pressed
// its pause button; the menus, a briefing and an ended mission have no such button up and go on.
namespace rl {

class World;

// Presses the mission's pause button when a player could press it now; true when it did.
bool pauseForLostFocus(World& world);

} // namespace rl
