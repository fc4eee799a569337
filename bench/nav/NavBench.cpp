// Nav mesh costs on a 300 x 300 m bumpy terrain with buildings, trees and rocks: bake, cached
// load, path queries next to the same queries made on Detour directly, and crowd updates.
#include "engine/core/Log.h"
#include "engine/nav/NavCrowd.h"
#include "engine/nav/NavMesh.h"
#include "testkit/TempFolder.h"

#include <DetourNavMesh.h>
#include <DetourNavMeshQuery.h>
#include <benchmark/benchmark.h>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <random>
#include <vector>

namespace rl {
namespace {

constexpr float TerrainSize = 300.0f;
constexpr int QueryPairs = 256;
constexpr int DetourNodes = 8192; // as many as NavMesh's own query has
constexpr int MaxPolys = 2048;

// Three waves added together, never more than 2.5 + 0.6 + 0.25 = 3.35 m from zero. Obstacles and
// query points take their height from here too, so they agree with the height field.
float groundHeight(float x, float z) {
    return 2.5f * std::sin(x * 0.05f) * std::cos(z * 0.04f) +
           0.6f * std::sin(x * 0.23f + z * 0.17f) + 0.25f * std::cos(z * 0.61f - x * 0.11f);
}

void addObstacle(NavGeometry& g, std::mt19937& rng, float halfWidth, float halfDepth,
                 float height) {
    // Centres stay 5 m inside the terrain, though a building with a half width of up to 8 m can
    // still reach past the edge.
    std::uniform_real_distribution<float> position(5.0f, TerrainSize - 5.0f);
    std::uniform_real_distribution<float> turn(0.0f, 6.28f);
    const float x = position(rng);
    const float z = position(rng);
    // Sunk half a metre so the base is buried on slopes.
    const Vec3 centre(x, groundHeight(x, z) - 0.5f + height * 0.5f, z);
    // The turn applies before the move, so the box spins about its own centre. A building 5 m high
    // has its centre 2 m above the ground and spans from 0.5 m below it to 4.5 m above.
    const Mat4 placed = glm::rotate(glm::translate(Mat4(1.0f), centre), turn(rng), Vec3(0, 1, 0));
    g.addBox(placed, Vec3(halfWidth, height * 0.5f, halfDepth));
}

NavGeometry makeTerrain() {
    NavGeometry g;
    // 300 cells of one metre need 301 samples along each side.
    constexpr int Samples = static_cast<int>(TerrainSize) + 1;
    std::vector<float> heights;
    heights.reserve(Samples * Samples);
    // Row by row along x: sample (x, z) lies at index z * 301 + x.
    for (int z = 0; z < Samples; ++z)
        for (int x = 0; x < Samples; ++x)
            heights.push_back(groundHeight(static_cast<float>(x), static_cast<float>(z)));
    g.addHeightField(Vec3(0.0f), Samples, Samples, 1.0f, heights);

    // The fixed seed gives one build the same obstacles in every run, so its timings can be
    // compared. Adding or reordering draws moves every obstacle placed after them.
    std::mt19937 rng(1234);
    std::uniform_real_distribution<float> unit(0.0f, 1.0f);
    // These are half sizes, so the footprints run from 8 x 8 m up to 16 x 14 m.
    for (int i = 0; i < 15; ++i) // buildings
        addObstacle(g, rng, 4.0f + 4.0f * unit(rng), 4.0f + 3.0f * unit(rng), 5.0f);
    for (int i = 0; i < 300; ++i) // tree trunks
        addObstacle(g, rng, 0.3f, 0.3f, 7.0f);
    for (int i = 0; i < 150; ++i) // rocks
        addObstacle(g, rng, 0.5f + 1.5f * unit(rng), 0.5f + 1.5f * unit(rng),
                    1.0f + 2.0f * unit(rng));
    return g;
}

// Made on first use and then shared, so the benchmarks here work on one and the same geometry.
const NavGeometry& terrain() {
    static const NavGeometry geometry = makeTerrain();
    return geometry;
}

// Baked once, by whichever benchmark asks first; callers ask before their timed loop, so the bake
// stays out of their figures. Without a mesh there is nothing to measure, so a failed bake ends
// the program.
NavMesh& terrainMesh() {
    static std::optional<NavMesh> mesh = NavMesh::bake(terrain());
    if (!mesh) std::abort();
    return *mesh;
}

struct QueryPair {
    Vec3 start;
    Vec3 end;
};

// Points spread over the terrain that are connected, so both sides do a full search.
const std::vector<QueryPair>& queryPairs() {
    // Draws random pairs and keeps those whose two ends land on the mesh with a path between them.
    // The loop ends only once 256 have been found, so a mesh with few connected places would keep
    // it drawing. The fixed seed makes the choice repeatable.
    static const std::vector<QueryPair> pairs = [] {
        std::mt19937 rng(99);
        std::uniform_real_distribution<float> coord(2.0f, TerrainSize - 2.0f);
        const NavMesh& mesh = terrainMesh();
        std::vector<QueryPair> found;
        while (found.size() < QueryPairs) {
            const float ax = coord(rng), az = coord(rng), bx = coord(rng), bz = coord(rng);
            const auto a = mesh.nearestPoint(Vec3(ax, groundHeight(ax, az), az), 3.0f);
            const auto b = mesh.nearestPoint(Vec3(bx, groundHeight(bx, bz), bz), 3.0f);
            if (a && b && !mesh.findPath(*a, *b).empty()) found.push_back({*a, *b});
        }
        return found;
    }();
    return pairs;
}

void BM_Bake(benchmark::State& state) {
    const NavGeometry& geometry = terrain();
    int polygons = 0;
    for (auto _ : state) {
        auto mesh = NavMesh::bake(geometry);
        // A failed bake reports 0 polygons; otherwise the counter shows the last pass's mesh.
        polygons = mesh ? mesh->polygonCount() : 0;
        benchmark::DoNotOptimize(polygons);
    }
    state.counters["triangles"] = static_cast<double>(geometry.triangleCount());
    state.counters["polygons"] = polygons;
}
BENCHMARK(BM_Bake)->Unit(benchmark::kMillisecond)->Iterations(3);

// What a second load of the same terrain costs: hashing the geometry plus reading the file.
void BM_LoadCached(benchmark::State& state) {
    test::TempFolder folder;
    const NavGeometry& geometry = terrain();
    // Untimed first call: it writes the cache file that the loop then loads. The temporary folder
    // starts without one.
    NavMesh::bakeOrLoadCached(geometry, {}, folder.path());
    bool fromCache = true;
    for (auto _ : state) {
        auto cached = NavMesh::bakeOrLoadCached(geometry, {}, folder.path());
        // One miss is enough to keep this false to the end, since a single bake among the loads
        // would distort the average.
        fromCache = fromCache && cached.fromCache;
        benchmark::DoNotOptimize(cached.mesh);
    }
    if (!fromCache) state.SkipWithError("the cache was not used");
}
BENCHMARK(BM_LoadCached)->Unit(benchmark::kMillisecond);

void BM_FindPath_NavMesh(benchmark::State& state) {
    const NavMesh& mesh = terrainMesh();
    const auto& pairs = queryPairs();
    std::size_t i = 0;
    for (auto _ : state) {
        // Walks the pairs in order and wraps round, query 256 using pair 0 again. The Detour
        // benchmark does the same, so the two times compare like with like.
        const QueryPair& q = pairs[i++ % pairs.size()];
        auto path = mesh.findPath(q.start, q.end);
        benchmark::DoNotOptimize(path.data());
    }
}
BENCHMARK(BM_FindPath_NavMesh)->Unit(benchmark::kMicrosecond);

// The same three Detour calls NavMesh makes, with buffers kept between queries.
void BM_FindPath_Detour(benchmark::State& state) {
    const NavMesh& mesh = terrainMesh();
    const auto& pairs = queryPairs();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    // The query runs on the mesh's own Detour data, so both benchmarks search the same polygons.
    query->init(mesh.detourMesh(), DetourNodes);
    const dtQueryFilter filter;
    const Vec3 extents = mesh.searchExtents();
    std::vector<dtPolyRef> polys(MaxPolys);
    // Three floats for each corner, with room for two corners more than there are polygons: 2050
    // corners, or 6150 floats.
    std::vector<float> corners(static_cast<std::size_t>(MaxPolys + 2) * 3);
    std::size_t i = 0;
    for (auto _ : state) {
        const QueryPair& q = pairs[i++ % pairs.size()];
        dtPolyRef startRef = 0;
        dtPolyRef endRef = 0;
        float startPos[3];
        float endPos[3];
        // Detour takes a point as a pointer to three floats, so this relies on x, y and z lying
        // next to each other in Vec3. The ends are looked up again for every query because that is
        // part of the cost being compared.
        query->findNearestPoly(&q.start.x, &extents.x, &filter, &startRef, startPos);
        query->findNearestPoly(&q.end.x, &extents.x, &filter, &endRef, endPos);
        int polyCount = 0;
        query->findPath(startRef, endRef, startPos, endPos, &filter, polys.data(), &polyCount,
                        MaxPolys);
        int cornerCount = 0;
        // The limit of polyCount + 2 fits the corners buffer because findPath stores at most
        // MaxPolys polygons. The two null pointers leave out the corner flags and polygon
        // references, which are not needed here.
        query->findStraightPath(startPos, endPos, polys.data(), polyCount, corners.data(), nullptr,
                                nullptr, &cornerCount, polyCount + 2);
        benchmark::DoNotOptimize(cornerCount);
    }
    // Memory from dtAllocNavMeshQuery has to go back through Detour's own function, not delete.
    dtFreeNavMeshQuery(query);
}
BENCHMARK(BM_FindPath_Detour)->Unit(benchmark::kMicrosecond);

void BM_CrowdUpdate(benchmark::State& state) {
    NavMesh& mesh = terrainMesh();
    const auto& pairs = queryPairs();
    // The crowd is set up once and carries on from pass to pass, so the loop times agents at
    // changing points of their journeys, not the same first frame repeated.
    NavCrowd crowd(mesh);
    std::vector<NavAgentId> agents;
    for (int a = 0; a < state.range(0); ++a) {
        // With 16 or 64 agents each gets its own pair; beyond 256 they would start to share them.
        const QueryPair& q = pairs[static_cast<std::size_t>(a) % pairs.size()];
        agents.push_back(crowd.addAgent(q.start));
        crowd.setDestination(agents.back(), q.end);
    }
    for (auto _ : state)
        crowd.update(1.0f / 60.0f);
    state.counters["agents"] = static_cast<double>(agents.size());
}
BENCHMARK(BM_CrowdUpdate)->Arg(16)->Arg(64)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace rl

// Written out in place of BENCHMARK_MAIN so that the log level is set before anything runs, which
// keeps lesser messages out of the results.
int main(int argc, char** argv) {
    rl::Log::setStderrMinimumLevel(rl::LogLevel::Error);
    benchmark::Initialize(&argc, argv);
    // Initialize removes the flags it knows from argv, so whatever is left over is a mistake and
    // ends the run with 1.
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
