#pragma once
// The cache file: a header (magic, version, geometry hash, build settings, Detour mesh
// parameters), the tiles as Detour stores them, and an FNV-1a checksum of all of it.
#include "engine/nav/NavBuildSettings.h"
#include "engine/nav/NavTiles.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace rl::nav {

constexpr std::uint32_t MeshFileMagic = 0x4d4e4c52; // "RLNM" read as little-endian bytes
constexpr std::uint32_t MeshFileVersion = 1;

struct MeshFileContents {
    std::uint64_t hash = 0;
    NavBuildSettings settings;
    TileSet tiles;
};

std::vector<unsigned char> encodeMeshFile(const dtNavMesh& mesh, std::uint64_t hash,
                                          const NavBuildSettings& settings);
// Returns why the bytes are not a sound mesh file; empty on success.
std::string decodeMeshFile(std::span<const unsigned char> bytes, MeshFileContents& out);

// Both return an error text, empty on success.
std::string readWholeFile(const std::string& path, std::vector<unsigned char>& out);
// Writes a temporary file next to path and renames it over path.
std::string writeFileReplacing(const std::string& path, std::span<const unsigned char> bytes);

} // namespace rl::nav
