#pragma once
// The more-apps list's entries shipped with the scene, shown until a catalogue replaces them.
#include <string>
#include <vector>

#include "engine/core/Component.h"

namespace rl {

class ItemLoader : public Component {
public:
    struct Entry {
        std::string icon; // a sprite name
        std::string name;
        std::string id; // the package identifier in the app store
    };
    std::vector<Entry> entries; // scene data, for this platform
};

} // namespace rl
