#pragma once
// The mission scene's registry of the objects, widgets and templates other components need.
#include <memory>

#include "engine/audio/Audio.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "state/SoundManager.h"
#include "state/TemplatesContainer.h"
#include "state/UI.h"

namespace rl {

class LevelController;
class GameController;
class PlayerInput;
class PlayerWeapons;
class LookControl;
class Animator;
class MoneyCounterAdd;
class ImpactEffects;
class FollowTarget;
class ColorInvertFilter;
class SeeThroughEffect;

class SceneObjectsContainer : public Component {
public:
    UI ui;
    Ref<GameObject> environment;
    Ref<LevelController> levelController;
    Ref<GameController> gameController;
    Ref<GameObject> player;
    Ref<GameObject> FpsMain;
    Ref<PlayerInput> inputControl;
    Ref<PlayerWeapons> playerWeapons;
    Ref<LookControl> playerCameraSmoothMouseLookScript;
    std::shared_ptr<TemplatesContainer> templatesContainer;
    Ref<AudioSource> timeBombAudioSource;
    Ref<Animator> timeBombAnimator;
    Ref<SoundManager> soundManager;
    Ref<MoneyCounterAdd> moneyCounterAddScript;
    Ref<GameObject> lastPickUpWeapon;
    Ref<GameObject> mapCanvasController;
    Ref<ImpactEffects> weaponEffects;
    Ref<AudioSource> pickUpAudioSource;
    Ref<GameObject> particleRewardOnHealthPickUp;
    Ref<GameObject> particleRewardOnMoneyPackPickUp;
    Ref<GameObject> particleRewardOnMoneyBriefcasePickUp;
    Ref<GameObject> particleMoneyOnKill;
    Ref<GameObject> particleMoneyUpwords;
    Ref<GameObject> rainEffectsObject;
    Ref<GameObject> lastMoneyBriefCaseCollided;
    Ref<FollowTarget> objectiveFollowCamera;
    Ref<ColorInvertFilter> objectiveCameraFilterScript;
    Ref<SeeThroughEffect> objectCameraSeeThrough;

    // The current world's container; when none is set, its first one, active or not. Never
    // makes one. The mission's controllers enter themselves above as they are made.
    static SceneObjectsContainer* Instance();

    void onCreate() override;
    void onDestroy() override;

    // Fills every `ui` field with the object of the same name under `root`.
    void bindWidgetsByName(GameObject& root);
};

} // namespace rl
