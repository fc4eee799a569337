/*
 * Gives a tile's bytes a single owner: copyTile allocates through Detour and DetourFree returns
 * the memory to it.
 */
#include "engine/nav/NavTiles.h"

#include <DetourAlloc.h>
#include <cstring>

namespace rl::nav {

void DetourFree::operator()(unsigned char* data) const {
    dtFree(data);
}

TileBlob copyTile(const unsigned char* bytes, int size) {
    TileBlob blob;
    blob.data.reset(
        static_cast<unsigned char*>(dtAlloc(static_cast<std::size_t>(size), DT_ALLOC_PERM)));
    // When allocation fails, the blob stays empty with size 0.
    if (blob.data) {
        std::memcpy(blob.data.get(), bytes, static_cast<std::size_t>(size));
        blob.size = size;
    }
    return blob;
}

} // namespace rl::nav
