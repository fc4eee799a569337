/*
 * Owns the scenes, and through them objects and components, and advances them frame by frame. step
 * sets the clock, then runs loads, fixed steps, starts, updates, sequences and due calls, late
 * updates, rendering and finally queued destroys. Game code's requests to load, unload or destroy
 * are only queued and take effect at those points. Destruction has two stages: destroyNow runs
 * callbacks and marks with doomed_, then compactComponents drops the raw pointers and frees the
 * memory. Component lists stay sorted by serial_, the creation order, which the binary searches
 * here depend on.
 */
#include "engine/core/World.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace rl {
namespace {

// Live worlds, oldest first; the last is the current one.
std::vector<World*>& liveWorlds() {
    static std::vector<World*> worlds;
    return worlds;
}
// While two worlds live, the newer one is current; the older becomes current again once the newer
// is gone.
World* currentWorld() {
    return liveWorlds().empty() ? nullptr : liveWorlds().back();
}
// Slack in seconds for times summed from many rounded steps: something due at 1.0 still fires when
// the clock shows 0.9999999.
constexpr double TimeTolerance = 1e-6;
constexpr int MaxFixedStepsPerFrame = 100;

// The frame passes visit components that lie apart in memory: the loads for the next few are
// started early so that their misses overlap.
constexpr size_t PrefetchAhead = 4;

// Lists parents before their children in a flat copy, so destroyNow can run callbacks that change
// the hierarchy without disturbing its own walk.
void collectSubtree(GameObject* object, std::vector<GameObject*>& out) {
    out.push_back(object);
    for (Transform* child : object->transform().children())
        collectSubtree(&child->gameObject(), out);
}

} // namespace

const Clock& sequenceClock() {
    // With no world alive the caller still gets a valid reference, to a clock that does not
    // advance.
    static const Clock idle;
    World* current = currentWorld();
    return current ? current->clock : idle;
}

// The persistent scene is kept out of scenes_. That is why Single loads leave it alone, and why
// searches and counts visit it separately.
World::World() : persistentScene_(std::make_unique<Scene>("DontDestroyOnLoad", 0)) {
    persistentScene_->loaded_ = true;
    liveWorlds().push_back(this);
}

World::~World() {
    // Tear down with callbacks so components can release what they hold.
    std::vector<GameObject*> all;
    // Roots are gathered before the first callback runs, since callbacks may create objects. The
    // pointers hold until compactComponents, because destroyNow marks objects without freeing
    // them.
    for (auto& scene : scenes_)
        for (GameObject* root : scene->rootObjects())
            all.push_back(root);
    for (GameObject* root : persistentScene_->rootObjects())
        all.push_back(root);
    for (GameObject* root : all)
        destroyNow(root);
    compactComponents();
    scenes_.clear();
    persistentScene_.reset();
    foundSystems_.clear();
    systems_.clear();
    foundSystems_.clear();
    services.clear();
    // Done last, so that callbacks during the teardown still reach this world through
    // World::current() if it is the newest. Erasing by value lets worlds end in any order.
    std::erase(liveWorlds(), this);
}

World& World::current() {
    // Precondition: at least one World is alive. Use currentOrNull where that is not certain.
    return *currentWorld();
}
World* World::currentOrNull() {
    return currentWorld();
}

// ---- objects ----

Scene& World::sceneForNewObjects() {
    // A scene being built comes before the active one, so a load that leaves the active scene in
    // place still fills its own scene.
    if (buildingScene_) return *buildingScene_;
    if (activeScene_) return *activeScene_;
    auto scene = std::make_unique<Scene>("Untitled", nextSceneHandle_++);
    scene->loaded_ = true;
    activeScene_ = scene.get();
    scenes_.push_back(std::move(scene));
    return *activeScene_;
}

GameObject* World::createObject(std::string name, Transform* parent, bool active) {
    // A child goes into its parent's scene, whichever scene is active or being built. The scene's
    // list owns the object; the returned pointer does not.
    Scene& scene = parent && parent->gameObject().scene() ? *parent->gameObject().scene()
                                                          : sceneForNewObjects();
    auto object = std::make_unique<GameObject>(*this, std::move(name));
    GameObject* raw = object.get();
    raw->scene_ = &scene;
    raw->active_ = active;
    scene.objects_.push_back(std::move(object));
    if (parent) raw->transform().setParent(parent, false);
    return raw;
}

void World::destroy(GameObject* object, float delaySeconds) {
    // Only queues the request: the object stays usable until flushDestroys at the end of the
    // frame. The due time is in scaled time, so a call at time 10 with delay 2 is due at 12, and a
    // timeScale of 0 holds it back. A negative delay counts as 0.
    if (!object || object->doomed_) return;
    if (delaySeconds <= 0.0f) object->destroyRequested_ = true;
    pendingDestroys_.push_back({Ref<Object>(object), clock.time + std::max(delaySeconds, 0.0f)});
}

void World::destroy(Component* component, float delaySeconds) {
    if (!component || component->doomed_) return;
    if (delaySeconds <= 0.0f) component->destroyRequested_ = true;
    pendingDestroys_.push_back({Ref<Object>(component), clock.time + std::max(delaySeconds, 0.0f)});
}

void World::dontDestroyOnLoad(GameObject* object) {
    if (!object) return;
    // The whole hierarchy moves, even when a child is passed in, since parent and children are
    // kept in one scene.
    GameObject* root = &object->transform().root()->gameObject();
    if (root->scene_ != persistentScene_.get()) moveToScene(root, *persistentScene_);
}

bool World::survivesSceneChanges(const GameObject* object) const {
    return object && object->scene_ == persistentScene_.get();
}

std::unique_ptr<GameObject> World::takeFromScene(GameObject* object) {
    auto& list = object->scene_->objects_;
    // The search goes by address through the list; the object itself does not move in memory, so
    // pointers to it stay valid when ownership passes on.
    auto it =
        std::find_if(list.begin(), list.end(), [&](const auto& o) { return o.get() == object; });
    if (it == list.end()) return nullptr;
    std::unique_ptr<GameObject> owned = std::move(*it);
    list.erase(it);
    return owned;
}

void World::moveToScene(GameObject* object, Scene& scene) {
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    for (GameObject* o : subtree) {
        if (o->scene_ == &scene) continue;
        if (auto owned = takeFromScene(o)) {
            o->scene_ = &scene;
            scene.objects_.push_back(std::move(owned));
        }
    }
}

size_t World::objectCount() const {
    size_t n = persistentScene_->objects_.size();
    for (const auto& s : scenes_)
        n += s->objects_.size();
    return n;
}

bool World::isFindable(const Component& c, bool includeInactive) const {
    // A doomed component, or one on a doomed object, may still be listed until compactComponents
    // runs, so searches have to filter it out here.
    if (c.doomed_ || !c.owner_ || c.owner_->doomed_) return false;
    return includeInactive || c.owner_->activeInHierarchy();
}

GameObject* World::find(std::string_view nameOrPath, bool includeInactive) const {
    // Without a slash, npos makes first the whole name, and an object at any depth can match. For
    // "Car/Wheel", first is "Car", only roots named so are considered, and the rest is looked up
    // below them. If one "Car" has no such child, the search goes on to the next.
    const size_t slash = nameOrPath.find('/');
    const std::string_view first = nameOrPath.substr(0, slash);
    auto search = [&](const Scene& scene) -> GameObject* {
        for (const auto& o : scene.objects_) {
            if (o->doomed_ || o->name != first) continue;
            if (!includeInactive && !o->activeInHierarchy()) continue;
            if (slash == std::string_view::npos) return o.get();
            if (o->transform().parent()) continue; // a path starts at a root
            Transform* t = o->transform().find(nameOrPath.substr(slash + 1));
            if (t && (includeInactive || t->gameObject().activeInHierarchy()))
                return &t->gameObject();
        }
        return nullptr;
    };
    // Loaded scenes are searched in list order and the persistent scene last, so on equal names an
    // object in a loaded scene wins.
    for (const auto& scene : scenes_)
        if (GameObject* o = search(*scene)) return o;
    return search(*persistentScene_);
}

GameObject* World::findWithTag(std::string_view tag) const {
    auto objects = findObjectsWithTag(tag);
    return objects.empty() ? nullptr : objects.front();
}

std::vector<GameObject*> World::findObjectsWithTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto collect = [&](const Scene& scene) {
        for (const auto& o : scene.objects_)
            if (!o->doomed_ && o->tag == tag && o->activeInHierarchy()) out.push_back(o.get());
    };
    for (const auto& scene : scenes_)
        collect(*scene);
    collect(*persistentScene_);
    return out;
}

// ---- scenes ----

void World::registerScene(std::string name, SceneBuilder builder) {
    // Tested before the builder is stored: registering a name again replaces its builder but keeps
    // its build index.
    if (!hasSceneBuilder(name)) buildOrder_.push_back(name);
    builders_[std::move(name)] = std::move(builder);
}

std::string World::sceneNameAt(int buildIndex) const {
    if (buildIndex < 0 || buildIndex >= static_cast<int>(buildOrder_.size())) return {};
    return buildOrder_[static_cast<size_t>(buildIndex)];
}

void World::loadSceneAt(int buildIndex, LoadMode mode) {
    const std::string name = sceneNameAt(buildIndex);
    if (name.empty()) {
        Log::error("Scene " + std::to_string(buildIndex) +
                   " couldn't be loaded: the scene list has " + std::to_string(buildOrder_.size()) +
                   " scenes");
        return;
    }
    loadScene(name, mode);
}

bool World::hasSceneBuilder(std::string_view name) const {
    return builders_.contains(name);
}

void World::loadScene(std::string name, LoadMode mode) {
    // Refusing unknown names here is what allows performLoad to use the builder lookup without a
    // check. The load itself waits for processPendingLoads in a later step.
    if (!hasSceneBuilder(name)) {
        Log::error("Scene \"" + name +
                   "\" couldn't be loaded: no scene is registered by that name");
        return;
    }
    auto load = std::make_shared<SceneLoad>();
    load->name = std::move(name);
    load->mode = mode;
    pendingLoads_.push_back(std::move(load));
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name = name;
    load->mode = mode;
    load->background = true;
    if (!hasSceneBuilder(name)) {
        Log::error("Scene \"" + name +
                   "\" couldn't be loaded: no scene is registered by that name");
        // The caller still gets an object to poll, but it is not queued, so its isDone is never
        // set here.
        return load; // never completes
    }
    pendingLoads_.push_back(load);
    return load;
}

void World::unloadScene(Scene* scene) {
    // Only queued, like a load, so a component may ask for the unload of the scene it lives in
    // while its own code is running.
    if (!scene || scene == persistentScene_.get()) return;
    auto load = std::make_shared<SceneLoad>();
    load->name = scene->name();
    load->scene = scene; // an unload request: a load entry that names an existing scene
    pendingLoads_.push_back(std::move(load));
}

bool World::setActiveScene(Scene* scene) {
    // The persistent scene cannot become active, so objects created without a parent do not end up
    // there by default.
    if (!scene || !scene->loaded_ || scene == persistentScene_.get()) return false;
    activeScene_ = scene;
    return true;
}

Scene* World::sceneByName(std::string_view name) const {
    for (const auto& s : scenes_)
        if (s->name() == name) return s.get();
    return nullptr;
}

std::vector<Scene*> World::loadedScenes() const {
    std::vector<Scene*> out;
    for (const auto& s : scenes_)
        out.push_back(s.get());
    return out;
}

void World::processPendingLoads() {
    // Loads requested while these run (a level loading its terrain) wait for the
    // next frame.
    const std::vector<std::shared_ptr<SceneLoad>> batch = pendingLoads_;
    for (const auto& load : batch) {
        // A background load takes at least two passes: requested in an update of frame 5, it
        // reports 0.5 in frame 6 and is performed in frame 7 at the earliest. While activation is
        // held back it stays queued at 0.9.
        if (load->background && load->progress < 0.5f) {
            load->progress = 0.5f;
            continue;
        }
        if (load->background && !load->allowSceneActivation) {
            load->progress = 0.9f;
            continue;
        }
        // Taken off the queue before it runs, because the builder may queue further loads. The
        // batch's shared pointer keeps the entry alive meanwhile.
        std::erase(pendingLoads_, load);
        performLoad(*load);
    }
}

void World::performLoad(SceneLoad& load) {
    // The order matters: systems hear of the unload while the objects still exist, then the
    // objects are torn down, and compactComponents clears the raw component pointers before the
    // scene that owns the components is erased.
    auto unload = [this](Scene* scene) {
        for (auto& s : systems_)
            s->sceneUnloading(*scene);
        for (GameObject* root : scene->rootObjects())
            destroyNow(root);
        compactComponents();
        std::erase_if(scenes_, [&](const auto& s) { return s.get() == scene; });
        if (activeScene_ == scene) activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    };

    if (load.scene) { // unload request
        // Looked up by address without dereferencing, since an earlier entry in the same batch,
        // such as a Single load, may already have freed the scene.
        const bool stillLoaded = std::any_of(scenes_.begin(), scenes_.end(),
                                             [&](const auto& s) { return s.get() == load.scene; });
        if (stillLoaded) unload(load.scene);
        load.isDone = true;
        return;
    }
    if (load.mode == LoadMode::Single) {
        // Copied first, because each unload erases from scenes_.
        std::vector<Scene*> old;
        for (auto& s : scenes_)
            old.push_back(s.get());
        for (Scene* s : old)
            unload(s);
    }

    auto owned = std::make_unique<Scene>(load.name, nextSceneHandle_++);
    Scene* scene = owned.get();
    scene->loaded_ = true;
    scenes_.push_back(std::move(owned));
    // Set before the builder runs, so the builder already sees the new scene as active.
    if (load.mode == LoadMode::Single || !activeScene_) activeScene_ = scene;
    if (load.mode == LoadMode::Single) clock.sceneLoadTime = clock.time;

    // Saved and restored instead of reset to null, so an enclosing build, if there is one, gets
    // its scene back.
    Scene* previousBuilding = buildingScene_;
    buildingScene_ = scene;
    builders_.find(load.name)->second(*this, *scene);
    buildingScene_ = previousBuilding;

    load.progress = 1.0f;
    // The entry is completed before listeners are told, so they see a finished load.
    load.isDone = true;
    load.scene = scene;
    sceneLoaded.raise(*scene, load.mode);
}

// ---- destruction ----

void World::destroyNow(GameObject* object) {
    if (!object || object->doomed_) return;
    std::vector<GameObject*> subtree;
    collectSubtree(object, subtree);
    // Callbacks may add components or objects: walk snapshots.
    std::vector<Component*> components;
    for (GameObject* o : subtree)
        for (const auto& c : o->components_)
            components.push_back(c.get());
    // Teardown goes in rounds over the whole subtree: every onDisable runs before the first
    // onDestroy, so no component is disabled after a neighbour was destroyed. The flag is cleared
    // before the callback so that a nested teardown does not call onDisable twice.
    for (Component* c : components) {
        if (c->doomed_ || !c->enabledCalled_) continue;
        c->enabledCalled_ = false;
        c->onDisable();
    }
    for (Component* c : components) {
        if (c->doomed_) continue;
        // A component whose creation callback never ran gets no onDestroy either.
        if (c->created_) c->onDestroy();
        c->stopAllSequences();
        c->doomed_ = true;
    }
    for (GameObject* o : subtree) {
        for (const auto& c : o->components_)
            c->doomed_ = true; // added by a callback meanwhile
        o->doomed_ = true;
    }
    // A parent that lives on must drop its link, or its child list would point at freed memory
    // after compactComponents. A doomed parent goes away itself.
    if (Transform* parent = object->transform().parent(); parent && !parent->gameObject().doomed_)
        parent->detachChild(&object->transform());
    object->transform().parent_ = nullptr;
    GameObject::activationChanged();
    componentsDirty_ = true;
}

void World::destroyComponentNow(Component* c) {
    if (!c || c->doomed_) return;
    // Same order as in destroyNow, for one component: disable, destroy, stop sequences, mark. The
    // memory is freed later by compactComponents.
    if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        c->onDisable();
    }
    if (c->created_) c->onDestroy();
    c->stopAllSequences();
    c->doomed_ = true;
    componentsDirty_ = true;
}

void World::compactComponents() {
    // Must not run while a pass walks these lists: runHook fixes its length up front and
    // runSequences expects to find its component again. Erasing keeps the remaining entries in
    // serial order.
    if (!componentsDirty_) return;
    componentsDirty_ = false;
    // Reads the flags through the raw pointers, so the lists have to be purged before freeDoomed
    // releases the components. calls_ needs no purge because it refers to its targets through Ref.
    auto gone = [](Component* c) { return c->doomed_ || c->owner_->doomed_; };
    for (auto* list :
         {&components_, &unstarted_, &updaters_, &lateUpdaters_, &fixedUpdaters_, &sequenced_})
        std::erase_if(*list, gone);
    for (auto& [type, found] : typeMatches_)
        std::erase_if(found.components, gone);
    auto freeDoomed = [](Scene& scene) {
        for (auto& o : scene.objects_)
            if (!o->doomed_)
                std::erase_if(o->components_, [](const auto& c) { return c->doomed_; });
        std::erase_if(scene.objects_, [](const auto& o) { return o->doomed_; });
    };
    for (auto& s : scenes_)
        freeDoomed(*s);
    freeDoomed(*persistentScene_);
}

void World::flushDestroys() {
    // Destroy callbacks may destroy more; keep going until nothing due is left.
    for (bool again = true; again;) {
        again = false;
        std::vector<Object*> due;
        // A target queued twice can land in due twice; the second destroy finds it doomed and
        // returns. The pointers in due hold for the whole round, as nothing is freed before
        // compactComponents at the end.
        for (auto& p : pendingDestroys_) {
            Object* target = p.target.get();
            if (!target || target->doomed_) continue;
            if (p.due <= clock.time + TimeTolerance) due.push_back(target);
        }
        // The queue is trimmed before callbacks run, so requests they add are kept and looked at
        // in the next round.
        std::erase_if(pendingDestroys_, [&](const PendingDestroy& p) {
            Object* t = p.target.get();
            return !t || t->doomed_ || std::find(due.begin(), due.end(), t) != due.end();
        });
        for (Object* target : due) {
            again = true;
            if (auto* object = dynamic_cast<GameObject*>(target))
                destroyNow(object);
            else if (auto* component = dynamic_cast<Component*>(target))
                destroyComponentNow(component);
        }
    }
    compactComponents();
}

// ---- the frame ----

void World::step(float realDeltaSeconds) {
    // A negative scale would run time backwards, so it becomes 0, which pauses scaled time. With
    // maxFrameTime 0.1 and timeScale 0.5, a hitch of 0.5 s advances unscaled time by 0.1 and
    // scaled time by 0.05.
    clock.timeScale = std::max(clock.timeScale, 0.0f);
    clock.unscaledDeltaTime = std::clamp(realDeltaSeconds, 0.0f, clock.maxFrameTime);
    clock.deltaTime = clock.unscaledDeltaTime * clock.timeScale;
    clock.unscaledTime += clock.unscaledDeltaTime;
    clock.time += clock.deltaTime;
    ++clock.frameCount;

    for (auto& s : systems_)
        s->beginFrame();
    // Loads come before starts, so components of a freshly built scene can start and update in the
    // same frame. Fixed steps come before starts too, so a component gets its first fixedUpdate in
    // a later frame than its start.
    processPendingLoads();
    runFixedSteps();
    runStarts();
    runUpdates();
    runSequencesAndCalls();
    runLateUpdates();
    for (auto& s : systems_)
        s->render();
    // Last, so what was destroyed during the frame is still there for the passes and the rendering
    // before it.
    flushDestroys();
}

void World::runFrames(int count, float realDeltaSeconds) {
    for (int i = 0; i < count; ++i)
        step(realDeltaSeconds);
}

void World::runFixedSteps() {
    // Hooks in a fixed step read clock.deltaTime as the fixed step, so the frame's own value is
    // kept here and put back after each step.
    const float frameDelta = clock.deltaTime;
    fixedAccumulator_ += frameDelta;
    // Whole steps are taken and the remainder carries over: with a step of 0.02, a frame of 0.05
    // runs two steps and leaves 0.01. A step length of 0 runs none.
    for (int steps = 0; clock.fixedDeltaTime > 0.0f &&
                        fixedAccumulator_ + TimeTolerance >= clock.fixedDeltaTime;) {
        if (++steps > MaxFixedStepsPerFrame) { // too far behind: drop the rest
            fixedAccumulator_ = 0.0;
            break;
        }
        // Copied because a hook may change fixedDeltaTime; this step is then still booked with the
        // length it ran with.
        const float dt = clock.fixedDeltaTime;
        clock.inFixedStep = true;
        clock.deltaTime = dt;
        runHook(fixedUpdaters_, &Component::fixedUpdate);
        for (auto& s : systems_)
            s->fixedStep(dt);
        clock.fixedTime += dt;
        fixedAccumulator_ -= dt;
        clock.inFixedStep = false;
        clock.deltaTime = frameDelta;
    }
}

void World::registerComponent(Component* c, unsigned frameHooks) {
    // Serials only grow and new components go to the back, so every list filled here is sorted by
    // serial. A component without a hook's bit is not visited by that pass.
    c->serial_ = nextSerial_++;
    components_.push_back(c);
    unstarted_.push_back(c);
    if (frameHooks & UpdateHook) updaters_.push_back(c);
    if (frameHooks & LateUpdateHook) lateUpdaters_.push_back(c);
    if (frameHooks & FixedUpdateHook) fixedUpdaters_.push_back(c);
}

// Only the components made since the last look at this type are tested:
// components_ is in creation order, so they are its tail.
const std::vector<Component*>& World::componentsMatching(std::type_index type,
                                                         bool (*matches)(Component*)) const {
    TypeMatches& found = typeMatches_[type];
    auto fresh =
        std::lower_bound(components_.begin(), components_.end(), found.scannedTo,
                         [](const Component* c, uint64_t serial) { return c->serial_ < serial; });
    for (; fresh != components_.end(); ++fresh)
        if (matches(*fresh)) found.components.push_back(*fresh);
    // The next serial to be handed out: with serials up to 5 made, the next look starts at 6. The
    // cached list may hold doomed components until compactComponents runs.
    found.scannedTo = nextSerial_;
    return found.components;
}

// Kept in creation order, as the sequence pass has always visited components.
void World::listForSequences(Component& c) {
    // The flag mirrors membership in sequenced_ and keeps a component from being listed, and so
    // ticked, twice.
    if (c.listedForSequences_) return;
    c.listedForSequences_ = true;
    auto at =
        std::upper_bound(sequenced_.begin(), sequenced_.end(), c.serial_,
                         [](uint64_t serial, const Component* o) { return serial < o->serial_; });
    sequenced_.insert(at, &c);
}

// The object's start (its type, for the call) and what the passes test, which may lie on the
// next cache line.
void World::prefetchFlags(const Component& c) {
    __builtin_prefetch(&c);
    __builtin_prefetch(&c.started_);
    __builtin_prefetch(&c.sequences_);
}

// Components made during a pass wait for the next frame; destroyed ones are
// skipped.
void World::runHook(const std::vector<Component*>& list, void (Component::*hook)()) {
    // The length is fixed up front to leave out components made by the hooks. Access goes by index
    // because their registration may reallocate the list.
    const size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        if (i + PrefetchAhead < n) prefetchFlags(*list[i + PrefetchAhead]);
        Component* c = list[i];
        if (c->started_ && c->enabledCalled_ && !c->doomed_) (c->*hook)(); // active and enabled
    }
}

void World::runStarts() {
    // Components made by a start join this pass too; ones made later start next
    // frame. Ones that cannot start yet leave the list until they are enabled.
    for (startCursor_ = 0; startCursor_ < unstarted_.size(); ++startCursor_) {
        Component* c = unstarted_[startCursor_];
        if (!c->started_ && c->isActiveAndEnabled()) {
            // Set before the call, so that start runs once even if it leads back here.
            c->started_ = true;
            c->start();
        }
    }
    startCursor_ = NotStarting;
    // Off the list go started components and those waiting to be enabled. Others, such as one
    // enabled behind the cursor, stay for the next pass.
    std::erase_if(unstarted_, [](Component* c) {
        c->awaitingEnable_ = !c->started_ && !c->enabledCalled_ && !c->isActiveAndEnabled();
        return c->started_ || c->awaitingEnable_;
    });
}

// Back in creation order, as if it had never left; one enabled by a start before it in the
// list waits for the next frame, like the others behind the pass.
void World::relistUnstarted(Component& c) {
    c.awaitingEnable_ = false;
    if (c.started_) return;
    auto at =
        std::upper_bound(unstarted_.begin(), unstarted_.end(), c.serial_,
                         [](uint64_t serial, const Component* o) { return serial < o->serial_; });
    // An insertion at or before the cursor shifts the component now starting, so the cursor moves
    // along. With serials 3, 7, 9 and 7 starting at index 1, relisting 5 puts it at index 1 and
    // the cursor at 2, still on 7. Relisting 8 leaves the cursor alone, and 8 starts in this pass.
    if (startCursor_ != NotStarting && static_cast<size_t>(at - unstarted_.begin()) <= startCursor_)
        ++startCursor_;
    unstarted_.insert(at, &c);
}

void World::runUpdates() {
    runHook(updaters_, &Component::update);
}

void World::runLateUpdates() {
    runHook(lateUpdaters_, &Component::lateUpdate);
}

void World::runSequencesAndCalls() {
    runSequences();
    runDueCalls();
}

void World::runSequences() {
    // Sequences may start sequences on other components: those made before the
    // one ticking slot in behind it and wait for the next frame, later ones still
    // tick in this pass.
    const uint64_t end = nextSerial_;
    // The size is read again each time because ticking may insert entries. Components made during
    // the pass have serials from end upward and wait for the next frame.
    for (size_t i = 0; i < sequenced_.size() && sequenced_[i]->serial_ < end; ++i) {
        if (i + PrefetchAhead < sequenced_.size()) prefetchFlags(*sequenced_[i + PrefetchAhead]);
        Component* c = sequenced_[i];
        if (c->sequences_.empty() || c->doomed_) continue;
        c->tickSequences();
        // Finds the ticked component again after insertions before it. With serials 4 and 8, if 8
        // starts a sequence on 6, then 8 moves from index 1 to 2; without this step it would tick
        // twice. Nothing is erased until the pass is over, so the search ends.
        while (sequenced_[i] != c)
            ++i;
    }
    std::erase_if(sequenced_, [](Component* c) {
        if (!c->sequences_.empty() && !c->doomed_) return false;
        c->listedForSequences_ = false;
        return true;
    });
}

void World::runDueCalls() {
    const size_t callCount = calls_.size();
    for (size_t i = 0; i < callCount; ++i) {
        if (calls_[i].done) continue;
        Component* target = calls_[i].target.get();
        if (!target || target->doomed_) {
            calls_[i].done = true;
            continue;
        }
        // A call runs in a later frame than the one that scheduled it, even with delay 0.
        if (clock.frameCount <= calls_[i].scheduledFrame ||
            clock.time + TimeTolerance < calls_[i].due)
            continue;
        // Settled before the call, so the operation can cancel or schedule itself again. The rate
        // is added to the due time, not to the current time, so repeats do not drift: due at 1.0
        // with rate 0.1 and run at 1.5, the next is due at 1.1 and runs in the next frame, one
        // call per frame until caught up.
        if (calls_[i].rate > 0.0f)
            calls_[i].due += calls_[i].rate;
        else
            calls_[i].done = true;
        const std::string name = calls_[i].name; // calls_ may grow during the call
        // On an inactive object the turn is used up without a call.
        if (target->gameObject().activeInHierarchy()) target->call(name);
    }
    std::erase_if(calls_, [](const ScheduledCall& c) { return c.done; });
}

void World::scheduleCall(Component& target, std::string name, float delay, float rate) {
    // Unknown operations are refused when scheduling, with a warning, not when due. A rate of 0 or
    // less means a single call.
    if (!target.hasOperation(name)) {
        Log::warning(target.typeName() + " cannot invoke \"" + name + "\": no such operation");
        return;
    }
    calls_.push_back({Ref<Component>(&target), std::move(name), clock.time + std::max(delay, 0.0f),
                      rate, clock.frameCount});
}

void World::cancelCalls(const Component& target, std::string_view name) {
    // Only marks the entries, since an operation called by runDueCalls may cancel while that loop
    // is indexing calls_. An empty name cancels every call on the target.
    for (auto& call : calls_)
        if (call.target.get() == &target && (name.empty() || call.name == name)) call.done = true;
}

bool World::hasScheduledCall(const Component& target, std::string_view name) const {
    return std::any_of(calls_.begin(), calls_.end(), [&](const ScheduledCall& c) {
        return !c.done && c.target.get() == &target && (name.empty() || c.name == name);
    });
}

} // namespace rl
