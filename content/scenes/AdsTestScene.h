#pragma once
namespace rl {
class World;
class Scene;
// "AdsTest": the ad-test screen, outside the game's flow (reached with --scene AdsTest).
void buildAdsTestScene(World& world, Scene& scene);
} // namespace rl
