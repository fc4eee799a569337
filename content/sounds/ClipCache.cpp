/*
 * Looks a clip up by name and builds it if absent, holding the lock throughout, so make must not
 * call cached() itself.
 */
#include "content/sounds/ClipCache.h"

#include <map>
#include <mutex>

namespace rl::sounds {

Clip cached(const std::string& name, const std::function<Clip()>& make) {
    static std::mutex mutex;
    static std::map<std::string, Clip, std::less<>> clips;
    std::lock_guard lock(mutex);
    auto it = clips.find(name);
    if (it == clips.end()) it = clips.emplace(name, make()).first;
    return it->second;
}

} // namespace rl::sounds
