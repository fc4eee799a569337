// The nav cache reader: any file (its checksum made right, so the fuzzer gets past it) loads as
// a mesh Detour can query or is refused, never a crash inside Detour.
#include <sys/mman.h>
#include <unistd.h>

#include "engine/nav/NavHash.h"
#include "engine/nav/NavMesh.h"
#include "fuzz/FuzzCheck.h"

using namespace rl;

namespace {

int cacheFile = -1; // in memory; read back through /proc/self/fd

void reseal(std::vector<unsigned char>& bytes) {
    Fnv1a64 h;
    h.bytes(bytes.data(), bytes.size() - 8);
    const std::uint64_t sum = h.value();
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<size_t>(i)] =
            static_cast<unsigned char>(sum >> (8 * i));
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::quietLogs();
    cacheFile = memfd_create("navcache", 0);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::vector<unsigned char> bytes(data, data + size);
    if (bytes.size() >= 8) reseal(bytes);
    fuzz::require(ftruncate(cacheFile, 0) == 0 && pwrite(cacheFile, bytes.data(), bytes.size(),
                                                         0) == static_cast<ssize_t>(bytes.size()),
                  "the cache file is written");
    const auto mesh = NavMesh::load("/proc/self/fd/" + std::to_string(cacheFile));
    if (!mesh) return 0;
    // Queries walk the tiles' polygons, links, detail meshes and bounding volumes.
    const Vec3 a(-4.0f, 0.0f, -4.0f), b(4.0f, 0.0f, 4.0f);
    (void)mesh->findPath(a, b);
    (void)mesh->nearestPoint(a, 10.0f);
    (void)mesh->raycast(a, b);
    return 0;
}
