/*
 * Checks that a baked nav mesh is stored on disk, reused for the same input, and baked again when
 * the input changes or the file can't be used. The geometry and build settings are hashed into the
 * file name, so a test can damage exactly the file that the next load will open. The damaged
 * copies start from a good file, and the checksum is recomputed where a later check is the one
 * under test. A captured log then shows which check refused the file.
 */
#include "engine/core/Log.h"
#include "engine/nav/NavHash.h"
#include "engine/nav/NavMesh.h"
#include "tests/nav/NavScene.h"

#include <DetourNavMesh.h>
#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <iterator>

namespace rl {
namespace {

using Bytes = std::vector<unsigned char>;

// A file that can't be opened gives an empty result, which is why the tests check the size or the
// header before relying on the bytes.
Bytes readBytes(const std::string& path) {
    std::ifstream file(path, std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(file), {});
}

void writeBytes(const std::string& path, const Bytes& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<long>(bytes.size()));
}

// Replaces the trailing checksum so only the change under test is wrong.
void resealChecksum(Bytes& bytes) {
    // The sum covers everything but the last 8 bytes, where it is stored. The buffer must hold at
    // least 8 bytes, or the subtraction wraps around.
    Fnv1a64 h;
    h.bytes(bytes.data(), bytes.size() - 8);
    const std::uint64_t sum = h.value();
    // Writes the sum with its lowest byte first.
    for (int i = 0; i < 8; ++i)
        bytes[bytes.size() - 8 + static_cast<std::size_t>(i)] =
            static_cast<unsigned char>(sum >> (8 * i));
}

std::size_t cacheFileCount(const std::string& folder) {
    std::size_t count = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.path().extension() == ".bin") ++count;
    return count;
}

class NavCacheTest : public ::testing::Test {
protected:
    test::TempFolder folder;
    NavGeometry geometry = test::wallScene();
    NavBuildSettings settings;
    // Uses the fixture's own geometry and settings; a mesh baked from others lands under a
    // different name.
    std::string cachePath() const {
        return NavMesh::cacheFilePath(folder.path().string(), geometry.hash(settings));
    }
};

TEST_F(NavCacheTest, SecondLoadOfTheSameGeometryUsesTheCache) {
    const auto first = NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string());
    ASSERT_TRUE(first.mesh.has_value());
    EXPECT_FALSE(first.fromCache);
    EXPECT_TRUE(std::filesystem::exists(cachePath()));

    const auto second = NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string());
    ASSERT_TRUE(second.mesh.has_value());
    EXPECT_TRUE(second.fromCache);
    const Vec3 start(-10.0f, 0.0f, 1.0f);
    const Vec3 goal(10.0f, 0.0f, -1.0f);
    // Equal paths show that the mesh read from disk answers queries like the freshly baked one,
    // not merely that it loaded.
    EXPECT_EQ(second.mesh->findPath(start, goal), first.mesh->findPath(start, goal));
    EXPECT_EQ(cacheFileCount(folder.path().string()), 1u);
}

TEST_F(NavCacheTest, ChangedGeometryOrSettingsBakeAgain) {
    ASSERT_TRUE(NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string()).mesh);
    test::Box movedWall = test::Wall;
    movedWall.centre.x += 3.0f;
    NavBuildSettings widerAgent = settings;
    widerAgent.agentRadius = 0.6f;
    const struct {
        const char* change;
        NavGeometry geometry;
        NavBuildSettings settings;
    } cases[] = {
        {"moved wall", test::wallScene(movedWall), settings},
        {"wider agent", geometry, widerAgent},
    };
    // The bake above left one file. Each changed input adds its own without replacing the others,
    // so the count goes to 2 and then 3.
    std::size_t files = 1;
    for (const auto& c : cases) {
        const auto result =
            NavMesh::bakeOrLoadCached(c.geometry, c.settings, folder.path().string());
        ASSERT_TRUE(result.mesh.has_value()) << c.change;
        EXPECT_FALSE(result.fromCache) << c.change;
        EXPECT_EQ(cacheFileCount(folder.path().string()), ++files) << c.change;
    }
}

TEST_F(NavCacheTest, UnusableCacheFileIsLoggedAndBakedAgain) {
    ASSERT_TRUE(NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string()).mesh);
    const Bytes good = readBytes(cachePath());
    ASSERT_GT(good.size(), 100u);
    test::Box movedWall = test::Wall;
    movedWall.centre.z += 2.0f;
    const NavGeometry otherGeometry = test::wallScene(movedWall);

    // The cases follow the order of the checks: length, checksum, file mark, version, geometry.
    // The contents are functions, so each damaged copy is made from good only when its turn comes.
    const struct {
        const char* reason;
        std::function<Bytes()> contents;
    } cases[] = {
        {"truncated",
         [] {
             return Bytes{1, 2, 3};
         }},
        {"checksum mismatch", [&] { return Bytes(good.begin(), good.begin() + good.size() / 2); }},
        {"checksum mismatch",
         [&] {
             Bytes b = good;
             // Flipping one bit is sure to change the byte, and the checksum is left as it was.
             b[b.size() / 2] ^= 0x40;
             return b;
         }},
        {"not a nav mesh file",
         [&] {
             Bytes b = good;
             b[0] = 'X';
             // Without a matching checksum the load would stop there and never report the wrong
             // file mark.
             resealChecksum(b);
             return b;
         }},
        {"version 9, expected 1",
         [&] {
             Bytes b = good;
             // The version follows the 4-byte file mark, so index 4 is its first byte.
             b[4] = 9;
             resealChecksum(b);
             return b;
         }},
        {"made for other geometry",
         [&] {
             // This file is sound in itself but was baked from another scene. It is written under
             // the name of the expected one, so only the hash stored inside gives it away.
             const auto other = NavMesh::bake(otherGeometry, settings);
             test::TempFolder scratch;
             other->save(scratch.path().string() + "/other.bin");
             return readBytes(scratch.path().string() + "/other.bin");
         }},
    };
    for (const auto& c : cases) {
        writeBytes(cachePath(), c.contents());
        // A new sink for each case, so the count of one line below covers this load alone.
        CapturingSink log;
        const auto result = NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string());
        ASSERT_TRUE(result.mesh.has_value()) << c.reason;
        EXPECT_FALSE(result.fromCache) << c.reason;
        EXPECT_TRUE(log.contains(LogLevel::Error, "NavMesh: cache file " + cachePath() +
                                                      " is unusable (" + c.reason +
                                                      "); baking again"))
            << c.reason;
        EXPECT_EQ(log.lines.size(), 1u) << c.reason;
        // The bad file was replaced by a good one.
        EXPECT_TRUE(NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string()).fromCache)
            << c.reason;
    }
}

// Where the first tile's Detour header starts in a cache file: after the magic, the version,
// the hash, the build settings, the mesh parameters, the tile count and the tile's size.
std::size_t firstTileOffset() {
    std::size_t settingsBytes = 0;
    const NavBuildSettings settings;
    // Each setting takes 4 bytes in the file. Walking the fields keeps the offset right when a
    // setting is added, as long as it is also stored in 4 bytes.
    NavBuildSettings::forEachField(settings, [&](const auto&) { settingsBytes += 4; });
    return 4 + 4 + 8 + settingsBytes + 4 * 7 + 4 + 4;
}

std::int32_t headerField(const Bytes& bytes, std::size_t field) {
    std::int32_t v = 0;
    // Copied instead of read through a cast pointer, since the offset need not be aligned for an
    // int.
    std::memcpy(&v, bytes.data() + firstTileOffset() + field, sizeof v);
    return v;
}

// A cache whose checksum is right but whose tile header lies about its arrays: Detour would
// read and write past the tile. Each is rejected before Detour sees it and baked again.
TEST_F(NavCacheTest, ATileHeaderThatLiesIsRejectedAndBakedAgain) {
    ASSERT_TRUE(NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string()).mesh);
    const Bytes good = readBytes(cachePath());
    // Guards the computed offset: if the file layout moved, the cases below would change the wrong
    // bytes, and this stops the test first.
    ASSERT_EQ(headerField(good, offsetof(dtMeshHeader, magic)), DT_NAVMESH_MAGIC);
    const struct {
        const char* field;
        std::size_t offset;
        std::int32_t value; // added to the true one
        const char* reason;
    } cases[] = {
        {"maxLinkCount", offsetof(dtMeshHeader, maxLinkCount), 100000, "the header's counts need"},
        {"maxLinkCount", offsetof(dtMeshHeader, maxLinkCount), -100000, "a negative count"},
        {"vertCount", offsetof(dtMeshHeader, vertCount), 7, "the header's counts need"},
        {"offMeshConCount", offsetof(dtMeshHeader, offMeshConCount), 1,
         "offMeshBase and offMeshConCount do not add up to polyCount"},
        {"polyCount", offsetof(dtMeshHeader, polyCount), 1 << 20, "polyCount out of range"},
        {"detailTriCount", offsetof(dtMeshHeader, detailTriCount), 3, "the header's counts need"},
        {"bvNodeCount", offsetof(dtMeshHeader, bvNodeCount), -1000000, "a negative count"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.field);
        Bytes lying = good;
        // The change is relative to the real count, so 7 means seven vertices more than the tile
        // holds, and the large negative values push a count below 0.
        const std::int32_t value = headerField(good, c.offset) + c.value;
        std::memcpy(lying.data() + firstTileOffset() + c.offset, &value, sizeof value);
        resealChecksum(lying);
        writeBytes(cachePath(), lying);

        CapturingSink log;
        const auto result = NavMesh::bakeOrLoadCached(geometry, settings, folder.path().string());
        ASSERT_TRUE(result.mesh.has_value());
        EXPECT_FALSE(result.fromCache);
        ASSERT_EQ(log.lines.size(), 1u);
        // Only the start is compared, because for some cases the message goes on with more detail
        // after the reason.
        EXPECT_THAT(log.lines[0].second,
                    ::testing::StartsWith("NavMesh: cache file " + cachePath() +
                                          " is unusable (tile 0: " + c.reason));
        EXPECT_THAT(log.lines[0].second, ::testing::EndsWith("; baking again"));
        // Comparing every byte also requires that baking the same input twice gives the same file.
        EXPECT_EQ(readBytes(cachePath()), good) << "the good bake replaced it";
    }
}

} // namespace
} // namespace rl
