#pragma once
namespace rl {
class World;
class GameObject;
class SceneObjectsContainer;
class StartMissionObjective;
// The mission screen: every widget of the UI record, named after its field, bound into the
// container; and the briefing panel with its "btnStartMission" button.
GameObject* buildMissionHud(World& world, SceneObjectsContainer& container);
StartMissionObjective* buildBriefingPanel(World& world, GameObject& canvas);
} // namespace rl
