#pragma once
// The running game: objects in scenes, the clock, the frame loop, delayed calls and the
// engine systems (physics, rendering, input) that hook into the frame.
//
// Frame order: input -> pending scene loads -> fixed steps (fixed update, physics) while the
// scaled-time accumulator allows -> start + update -> sequences and due calls -> late update
// -> render -> destroy what was destroyed.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Services.h"

namespace rl {

// An engine subsystem that takes part in the frame.
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    virtual void beginFrame() {}            // input
    virtual void fixedStep(float /*dt*/) {} // after the fixed updates of one step
    virtual void render() {}
    virtual void sceneUnloading(Scene&) {} // before a scene's objects are destroyed
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    // The live world: the newest one still alive. Destroying a world nested in another
    // makes the outer one current again.
    static World& current();
    static World* currentOrNull();

    Clock clock;
    // The services installed by the game and the state kept per world (Services.h).
    Services services;

    // Objects
    GameObject* createObject(std::string name = "GameObject", Transform* parent = nullptr,
                             bool active = true);
    void destroy(GameObject* object, float delaySeconds = 0.0f);
    void destroy(Component* component, float delaySeconds = 0.0f);
    void dontDestroyOnLoad(GameObject* object);
    bool survivesSceneChanges(const GameObject* object) const;

    // The first active object by name, or by path ("Root/Child").
    GameObject* find(std::string_view nameOrPath, bool includeInactive = false) const;
    GameObject* findWithTag(std::string_view tag) const;
    std::vector<GameObject*> findObjectsWithTag(std::string_view tag) const;
    template <class T> T* findObjectOfType(bool includeInactive = false) const {
        for (Component* c : componentsOfType<T>())
            if (isFindable(*c, includeInactive)) return dynamic_cast<T*>(c);
        return nullptr;
    }
    template <class T> std::vector<T*> findObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : componentsOfType<T>())
            if (isFindable(*c, includeInactive)) out.push_back(dynamic_cast<T*>(c));
        return out;
    }
    // Bumped whenever an object changes parent, so systems can skip re-checking ownership.
    uint64_t hierarchyVersion() const { return hierarchyVersion_; }
    void hierarchyChanged() { ++hierarchyVersion_; }
    // Every live component, in creation order (may hold empty slots during a frame).
    const std::vector<Component*>& components() const { return components_; }
    size_t objectCount() const;

    // Scenes. The build's scene list numbers them in the order they were first registered,
    // from 0.
    void registerScene(std::string name, SceneBuilder builder);
    bool hasSceneBuilder(std::string_view name) const;
    const std::vector<std::string>& sceneBuildOrder() const { return buildOrder_; }
    // The name at `buildIndex` of the scene list; empty when there is none.
    std::string sceneNameAt(int buildIndex) const;
    // Queued: the load happens at the next frame's scene-load step.
    void loadScene(std::string name, LoadMode mode = LoadMode::Single);
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string name, LoadMode mode = LoadMode::Single);
    // The scene at `buildIndex` of the scene list (logged when there is none).
    void loadSceneAt(int buildIndex, LoadMode mode = LoadMode::Single);
    void unloadScene(Scene* scene);
    Scene* activeScene() const { return activeScene_; }
    bool setActiveScene(Scene* scene);
    Scene* sceneByName(std::string_view name) const;
    std::vector<Scene*> loadedScenes() const;
    bool hasPendingLoads() const { return !pendingLoads_.empty(); }
    Event<Scene&, LoadMode> sceneLoaded;

    // Systems
    template <class T> T* addSystem(std::unique_ptr<T> system) {
        T* raw = system.get();
        systems_.push_back(std::move(system));
        return raw;
    }
    // The first system that is a T. Systems are only ever added, so each type's answer is
    // looked for once, and again only while none was found and more were added since.
    template <class T> T* system() const {
        const std::size_t slot = detail::serviceTypeNumber<T>();
        if (slot >= foundSystems_.size()) foundSystems_.resize(slot + 1);
        FoundSystem& found = foundSystems_[slot];
        if (!found.system && found.scanned < systems_.size()) {
            for (std::size_t i = found.scanned; i < systems_.size() && !found.system; ++i)
                found.system = dynamic_cast<T*>(systems_[i].get());
            found.scanned = systems_.size();
        }
        return static_cast<T*>(found.system);
    }

    // The frame
    void step(float realDeltaSeconds);
    void runFrames(int count, float realDeltaSeconds = 1.0f / 60.0f);

    // Delayed and repeating calls (used through Component::invoke).
    void scheduleCall(Component& target, std::string name, float delay, float rate);
    void cancelCalls(const Component& target, std::string_view name);
    bool hasScheduledCall(const Component& target, std::string_view name) const;

private:
    friend class GameObject;
    friend class Component;

    struct PendingDestroy {
        Ref<Object> target;
        double due;
    };
    struct ScheduledCall {
        Ref<Component> target;
        std::string name;
        double due;
        float rate; // <= 0: once
        uint64_t scheduledFrame;
        bool done = false;
    };

    // The components that are a T, in creation order, destroyed ones included until the
    // frame's end. Remembered per type, so each component is tested once per type asked for.
    template <class T> const std::vector<Component*>& componentsOfType() const {
        return componentsMatching(std::type_index(typeid(T)),
                                  [](Component* c) { return dynamic_cast<T*>(c) != nullptr; });
    }
    const std::vector<Component*>& componentsMatching(std::type_index type,
                                                      bool (*matches)(Component*)) const;
    void registerComponent(Component* c, unsigned frameHooks);
    void listForSequences(Component& c);
    void relistUnstarted(Component& c); // a parked unstarted component was enabled
    bool isFindable(const Component& c, bool includeInactive) const;
    Scene& sceneForNewObjects();
    void processPendingLoads();
    void performLoad(SceneLoad& load);
    void runFixedSteps();
    static void prefetchFlags(const Component& c);
    void runHook(const std::vector<Component*>& list, void (Component::*hook)());
    void runStarts();
    void runUpdates();
    void runSequencesAndCalls();
    void runSequences();
    void runDueCalls();
    void runLateUpdates();
    void flushDestroys();
    void destroyNow(GameObject* object);
    void destroyComponentNow(Component* component);
    void moveToScene(GameObject* object, Scene& scene);
    std::unique_ptr<GameObject> takeFromScene(GameObject* object);
    void compactComponents();

    std::map<std::string, SceneBuilder, std::less<>> builders_;
    std::vector<std::string> buildOrder_;
    std::vector<std::unique_ptr<Scene>> scenes_; // loaded scenes, in load order
    std::unique_ptr<Scene> persistentScene_;     // objects that survive scene changes
    Scene* activeScene_ = nullptr;
    Scene* buildingScene_ = nullptr;
    int nextSceneHandle_ = 1;
    std::vector<std::shared_ptr<SceneLoad>> pendingLoads_;

    std::vector<Component*> components_;
    // Subsets of components_, in the same (creation) order: the ones not started yet, the ones
    // whose type overrides each frame hook, and the ones that ran sequences this frame.
    std::vector<Component*> unstarted_;
    static constexpr size_t NotStarting = ~size_t{0};
    size_t startCursor_ = NotStarting; // the start pass's place in unstarted_
    std::vector<Component*> updaters_;
    std::vector<Component*> lateUpdaters_;
    std::vector<Component*> fixedUpdaters_;
    std::vector<Component*> sequenced_;
    uint64_t nextSerial_ = 0;
    struct TypeMatches {
        std::vector<Component*> components;
        uint64_t scannedTo = 0; // serials below this have been tested
    };
    mutable std::map<std::type_index, TypeMatches> typeMatches_;
    bool componentsDirty_ = false;
    std::vector<PendingDestroy> pendingDestroys_;
    std::vector<ScheduledCall> calls_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    struct FoundSystem {
        void* system = nullptr;  // the T, cast from its WorldSystem
        std::size_t scanned = 0; // systems_ before this were not a T
    };
    mutable std::vector<FoundSystem> foundSystems_; // by detail::serviceTypeNumber
    double fixedAccumulator_ = 0.0;
    uint64_t hierarchyVersion_ = 0;
};

// Shorthands for game code.
inline World& world() {
    return World::current();
}
inline void destroy(GameObject* object, float delay = 0.0f) {
    World::current().destroy(object, delay);
}
inline void destroy(Component* component, float delay = 0.0f) {
    World::current().destroy(component, delay);
}

} // namespace rl
