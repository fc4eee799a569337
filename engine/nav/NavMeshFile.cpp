/*
 * Turns a mesh into the bytes of a cache file and back, and moves those bytes to and from disk.
 * Writer and Reader fix the byte order, and encoder and decoder must go through the fields in the
 * same sequence, because the file holds no field names or tags. Decoding goes from broad checks to
 * detailed ones: checksum, magic and version, settings and mesh parameters, then one tile at a
 * time. Errors travel as text, with an empty string for success.
 */
#include "engine/nav/NavMeshFile.h"

#include "engine/nav/NavHash.h"
#include "engine/nav/NavTileCheck.h"

#include <bit>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <type_traits>
#include <unistd.h>

namespace rl::nav {
namespace {

// A tile count and size far above any terrain we bake; they guard allocations against a bad
// header.
constexpr int MaxTilesInFile = 1 << 16;
// 256 MiB, which also keeps a tile's size within the int that copyTile is given.
constexpr std::uint32_t MaxTileBytes = 1u << 28;

class Writer {
public:
    // Low byte first on every machine: 0x01020304 is stored as 04 03 02 01.
    void u32(std::uint32_t v) {
        for (int i = 0; i < 4; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void u64(std::uint64_t v) {
        for (int i = 0; i < 8; ++i)
            bytes.push_back(static_cast<unsigned char>(v >> (8 * i)));
    }
    void i32(std::int32_t v) { u32(static_cast<std::uint32_t>(v)); }
    // Storing the bit pattern keeps the value exact, so checkMeshParams can compare tile sizes
    // with != after a round trip.
    void f32(float v) { u32(std::bit_cast<std::uint32_t>(v)); }
    void raw(const unsigned char* data, int size) { bytes.insert(bytes.end(), data, data + size); }

    std::vector<unsigned char> bytes;
};

// Reads stop at the end of the data; ok() then turns false and values read as zero.
class Reader {
public:
    explicit Reader(std::span<const unsigned char> data) : data_(data) {}

    std::uint32_t u32() { return static_cast<std::uint32_t>(little(4)); }
    std::uint64_t u64() { return little(8); }
    std::int32_t i32() { return static_cast<std::int32_t>(u32()); }
    float f32() { return std::bit_cast<float>(u32()); }
    const unsigned char* take(std::size_t size) {
        if (!has(size)) return nullptr;
        const unsigned char* p = data_.data() + pos_;
        pos_ += size;
        return p;
    }
    bool ok() const { return ok_; }
    bool atEnd() const { return pos_ == data_.size(); }

private:
    // pos_ never passes the end, so the subtraction can't wrap, while pos_ + size could. A failure
    // sticks: with three bytes left a u32 fails, and a one-byte take after it is refused too.
    bool has(std::size_t size) {
        if (data_.size() - pos_ < size) ok_ = false;
        return ok_;
    }
    std::uint64_t little(int size) {
        const unsigned char* p = take(static_cast<std::size_t>(size));
        std::uint64_t v = 0;
        // Each byte is widened before the shift, as the top one of a u64 moves by 56 bits. p is
        // null after a failed take, which leaves v at zero.
        for (int i = 0; p && i < size; ++i)
            v |= static_cast<std::uint64_t>(p[i]) << (8 * i);
        return v;
    }

    std::span<const unsigned char> data_;
    std::size_t pos_ = 0;
    bool ok_ = true;
};

template <class T> constexpr bool isFloat = std::is_same_v<std::remove_cvref_t<T>, float>;

// The order of forEachField is the file layout, four bytes a field. Adding, removing or reordering
// fields changes it, so MeshFileVersion has to change as well.
void writeSettings(Writer& out, const NavBuildSettings& settings) {
    NavBuildSettings::forEachField(settings, [&](const auto& field) {
        if constexpr (isFloat<decltype(field)>)
            out.f32(field);
        else
            out.i32(field);
    });
}

void readSettings(Reader& in, NavBuildSettings& settings) {
    NavBuildSettings::forEachField(settings, [&](auto& field) {
        if constexpr (isFloat<decltype(field)>)
            field = in.f32();
        else
            field = in.i32();
    });
}

std::uint64_t checksum(std::span<const unsigned char> bytes) {
    Fnv1a64 h;
    h.bytes(bytes.data(), bytes.size());
    return h.value();
}

// Each tile is copied into memory Detour may own, then checked there (aligned) before use.
std::string decodeTiles(Reader& in, std::uint32_t count, std::vector<TileBlob>& tiles,
                        const dtNavMeshParams& params) {
    for (std::uint32_t i = 0; i < count; ++i) {
        const std::uint32_t size = in.u32();
        const unsigned char* data = in.take(size);
        // Tested before data is used, because take gives null when the tile runs past the end.
        if (!in.ok()) return "truncated";
        if (size < sizeof(dtMeshHeader) || size > MaxTileBytes)
            return "tile " + std::to_string(i) + " is too small or too large";
        TileBlob tile = copyTile(data, static_cast<int>(size));
        if (!tile.data) return "out of memory";
        if (std::string error = checkTile(tile.data.get(), size, params); !error.empty())
            return "tile " + std::to_string(i) + ": " + error;
        tiles.push_back(std::move(tile));
    }
    return {};
}

} // namespace

std::vector<unsigned char> encodeMeshFile(const dtNavMesh& mesh, std::uint64_t hash,
                                          const NavBuildSettings& settings) {
    Writer out;
    out.u32(MeshFileMagic);
    out.u32(MeshFileVersion);
    out.u64(hash);
    writeSettings(out, settings);
    const dtNavMeshParams* params = mesh.getParams();
    for (float v : params->orig)
        out.f32(v);
    out.f32(params->tileWidth);
    out.f32(params->tileHeight);
    out.i32(params->maxTiles);
    out.i32(params->maxPolys);

    std::vector<const dtMeshTile*> tiles;
    for (int i = 0; i < mesh.getMaxTiles(); ++i) {
        const dtMeshTile* tile = mesh.getTile(i);
        if (tile && tile->header && tile->dataSize > 0) tiles.push_back(tile);
    }
    out.u32(static_cast<std::uint32_t>(tiles.size()));
    for (const dtMeshTile* tile : tiles) {
        out.u32(static_cast<std::uint32_t>(tile->dataSize));
        out.raw(tile->data, tile->dataSize);
    }
    // The argument is worked out before u64 appends its bytes, so the checksum covers everything
    // but itself.
    out.u64(checksum(out.bytes));
    // bytes is a member, so without the move the whole file would be copied.
    return std::move(out.bytes);
}

std::string decodeMeshFile(std::span<const unsigned char> bytes, MeshFileContents& out) {
    if (bytes.size() < 8) return "truncated";
    const auto body = bytes.first(bytes.size() - 8);
    Reader trailer(bytes.last(8));
    if (trailer.u64() != checksum(body)) return "checksum mismatch";

    Reader in(body);
    if (in.u32() != MeshFileMagic) return "not a nav mesh file";
    if (const std::uint32_t version = in.u32(); version != MeshFileVersion)
        return "version " + std::to_string(version) + ", expected " +
               std::to_string(MeshFileVersion);
    out.hash = in.u64();
    readSettings(in, out.settings);
    dtNavMeshParams& params = out.tiles.params;
    for (float& v : params.orig)
        v = in.f32();
    params.tileWidth = in.f32();
    params.tileHeight = in.f32();
    params.maxTiles = in.i32();
    params.maxPolys = in.i32();
    const std::uint32_t tileCount = in.u32();
    // One test is enough for the whole header, since a failed read keeps ok() false.
    if (!in.ok()) return "truncated";
    if (std::string error = out.settings.validate(); !error.empty()) return "settings: " + error;
    // maxTiles is tested as a signed number first: -1 cast to unsigned would be 4294967295 and let
    // every tile count through.
    if (params.maxTiles <= 0 || params.maxTiles > MaxTilesInFile || params.maxPolys <= 0 ||
        tileCount > static_cast<std::uint32_t>(params.maxTiles))
        return "bad mesh parameters";
    if (std::string error = checkMeshParams(params, out.settings); !error.empty()) return error;
    if (std::string error = decodeTiles(in, tileCount, out.tiles.tiles, params); !error.empty())
        return error;
    if (!in.atEnd()) return "trailing bytes";
    return {};
}

std::string readWholeFile(const std::string& path, std::vector<unsigned char>& out) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file) return "cannot open";
    const std::streamoff size = file.tellg();
    if (size < 0) return "cannot read";
    out.resize(static_cast<std::size_t>(size));
    file.seekg(0);
    // An empty file reads as zero bytes and succeeds; decodeMeshFile then calls it truncated.
    if (!file.read(reinterpret_cast<char*>(out.data()), size)) return "cannot read";
    return {};
}

// The rename swaps the file in one step, so a reader finds the old contents or the new, and a
// write that fails halfway leaves the old file alone.
std::string writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path target(path);
    if (target.has_parent_path()) fs::create_directories(target.parent_path(), ec);
    if (ec) return "cannot create folder: " + ec.message();
    // The process id keeps two games baking the same terrain from sharing a temporary file.
    const std::string temp = path + ".tmp." + std::to_string(::getpid());
    {
        std::ofstream file(temp, std::ios::binary | std::ios::trunc);
        file.write(reinterpret_cast<const char*>(bytes.data()),
                   static_cast<std::streamsize>(bytes.size()));
        file.close();
        // Closing first flushes the buffer, so this one test covers a failed open, write or flush.
        if (!file) {
            fs::remove(temp, ec);
            return "cannot write";
        }
    }
    fs::rename(temp, target, ec);
    if (ec) {
        // A second code, so that the clean-up doesn't overwrite the rename error reported below.
        std::error_code ignored;
        fs::remove(temp, ignored);
        return "cannot rename: " + ec.message();
    }
    return {};
}

} // namespace rl::nav
