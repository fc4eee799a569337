#pragma once
// A loaded scene: the objects its builder made. Scenes are built by named builder functions
// registered with the World.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class GameObject;
class World;
class Scene;

enum class LoadMode { Single, Additive };

using SceneBuilder = std::function<void(World&, Scene&)>;

class Scene {
public:
    Scene(std::string name, int handle) : name_(std::move(name)), handle_(handle) {}
    const std::string& name() const { return name_; }
    int handle() const { return handle_; }
    bool isLoaded() const { return loaded_; }
    std::vector<GameObject*> rootObjects() const;
    const std::vector<std::unique_ptr<GameObject>>& objects() const { return objects_; }

private:
    friend class World;
    std::string name_;
    int handle_;
    bool loaded_ = false;
    std::vector<std::unique_ptr<GameObject>> objects_;
};

// A background load: progress rises over later frames; the scene is built when it completes.
struct SceneLoad {
    std::string name;
    LoadMode mode = LoadMode::Single;
    bool background = false;
    float progress = 0.0f;
    bool isDone = false;
    bool allowSceneActivation = true; // held at 0.9 while false
    Scene* scene = nullptr;
};

} // namespace rl
