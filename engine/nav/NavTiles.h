#pragma once
// Baked Detour tiles, owned until they are handed to a dtNavMesh. Shared by the baker, the
// cache file reader and NavMesh; not part of the public API.
#include <DetourNavMesh.h>

#include <memory>
#include <vector>

namespace rl::nav {

struct DetourFree {
    void operator()(unsigned char* data) const;
};

struct TileBlob {
    std::unique_ptr<unsigned char, DetourFree> data;
    int size = 0;
};

struct TileSet {
    dtNavMeshParams params{};
    std::vector<TileBlob> tiles;
};

// A copy of size bytes in memory Detour may free.
TileBlob copyTile(const unsigned char* bytes, int size);

} // namespace rl::nav
