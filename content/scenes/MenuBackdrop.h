#pragma once
namespace rl {
class World;
class GameObject;
struct TerrainDescription;
// The main menu's 3-D backdrop: a camera over the green hunting ground under its sky, with
// clouds drifting across. Returns `mainMenuEnv`, the part the menu hides while other screens
// show (the camera and the sky stay, so those screens sit over the open sky).
GameObject* buildMenuBackdrop(World& world);
// The ground under it, made once per run (on any thread).
const TerrainDescription& menuBackdropTerrain();
} // namespace rl
