/*
 * Keeps one mesh per key for the life of the process and hands later callers the same shared
 * pointer.
 */
#include "content/meshes/MeshCache.h"

#include <memory>
#include <mutex>
#include <unordered_map>

namespace rl {

MeshPtr cachedMesh(const std::string& key, const std::function<Mesh()>& build) {
    // Background scene loads may build meshes too.
    static std::mutex mutex;
    static std::unordered_map<std::string, MeshPtr> meshes;
    // Held while `build` runs, so `build` must not call cachedMesh() itself: the mutex isn't
    // recursive.
    std::lock_guard lock(mutex);
    if (auto it = meshes.find(key); it != meshes.end()) return it->second;
    auto mesh = std::make_shared<Mesh>(build());
    mesh->name = key;
    return meshes[key] = std::move(mesh);
}

} // namespace rl
