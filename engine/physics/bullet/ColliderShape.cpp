#include "engine/physics/bullet/ColliderShape.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/CollisionShapes/btHeightfieldTerrainShape.h>
#include <BulletCollision/CollisionShapes/btScaledBvhTriangleMeshShape.h>

#include "engine/physics/bullet/BulletMath.h"

namespace rl::physics {
namespace {

// Bullet misbehaves on zero-sized shapes; a millimetre is as small as anything gets.
constexpr float MinSize = 0.001f;
// Bullet rounds box edges by the margin (4 cm by default); keep them sharper for queries.
constexpr float BoxMargin = 0.01f;

struct MeshShape : ColliderShape {
    ~MeshShape() override { shape.reset(); } // the scaled wrapper points at `mesh`
    std::vector<btScalar> vertices;
    std::vector<int> indices;
    std::unique_ptr<btTriangleIndexVertexArray> triangles;
    std::unique_ptr<btBvhTriangleMeshShape> mesh;
};

struct HeightFieldShape : ColliderShape {
    ~HeightFieldShape() override { shape.reset(); } // the field reads `heights`
    std::vector<float> heights;
};

Vec3 absolute(const Vec3& v) {
    return glm::abs(v);
}

} // namespace

std::unique_ptr<ColliderShape> makeBoxShape(const Vec3& halfExtents, const Vec3& offset) {
    const Vec3 half = glm::max(absolute(halfExtents), Vec3(MinSize));
    auto box = std::make_unique<btBoxShape>(toBt(half));
    box->setMargin(std::min(BoxMargin, 0.1f * std::min({half.x, half.y, half.z})));
    return std::make_unique<ColliderShape>(std::move(box), offset);
}

std::unique_ptr<ColliderShape> makeSphereShape(float radius, const Vec3& offset) {
    return std::make_unique<ColliderShape>(
        std::make_unique<btSphereShape>(std::max(std::abs(radius), MinSize)), offset);
}

std::unique_ptr<ColliderShape> makeCapsuleShape(float radius, float height, CapsuleAxis axis,
                                                const Vec3& offset) {
    const float r = std::max(std::abs(radius), MinSize);
    const float cylinder =
        std::max(std::abs(height) - 2.0f * r, 0.0f); // Bullet's height has no caps
    std::unique_ptr<btCollisionShape> shape;
    switch (axis) {
    case CapsuleAxis::X:
        shape = std::make_unique<btCapsuleShapeX>(r, cylinder);
        break;
    case CapsuleAxis::Y:
        shape = std::make_unique<btCapsuleShape>(r, cylinder);
        break;
    case CapsuleAxis::Z:
        shape = std::make_unique<btCapsuleShapeZ>(r, cylinder);
        break;
    }
    return std::make_unique<ColliderShape>(std::move(shape), offset);
}

std::unique_ptr<ColliderShape> makeMeshShape(const std::vector<Vec3>& positions,
                                             const std::vector<std::uint32_t>& indices,
                                             const Vec3& scale) {
    if (indices.size() < 3 || positions.empty()) return nullptr;
    auto out = std::make_unique<MeshShape>();
    out->vertices.reserve(positions.size() * 3);
    for (const Vec3& p : positions)
        out->vertices.insert(out->vertices.end(), {p.x, p.y, p.z});
    out->indices.assign(indices.begin(), indices.end());
    out->triangles = std::make_unique<btTriangleIndexVertexArray>(
        static_cast<int>(out->indices.size() / 3), out->indices.data(),
        static_cast<int>(3 * sizeof(int)), static_cast<int>(positions.size()), out->vertices.data(),
        static_cast<int>(3 * sizeof(btScalar)));
    out->mesh = std::make_unique<btBvhTriangleMeshShape>(out->triangles.get(), true, true);
    out->shape =
        std::make_unique<btScaledBvhTriangleMeshShape>(out->mesh.get(), toBt(absolute(scale)));
    return out;
}

std::unique_ptr<ColliderShape> makeHeightFieldShape(int columns, int rows, float spacing,
                                                    const std::vector<float>& heights,
                                                    const Vec3& scale) {
    if (columns < 2 || rows < 2 || heights.size() != std::size_t(columns) * std::size_t(rows))
        return nullptr;
    auto out = std::make_unique<HeightFieldShape>();
    out->heights = heights;
    const auto [low, high] = std::minmax_element(out->heights.begin(), out->heights.end());
    auto field = std::make_unique<btHeightfieldTerrainShape>(columns, rows, out->heights.data(),
                                                             *low, *high, 1, false);
    const Vec3 s = absolute(scale);
    field->setLocalScaling(btVector3(spacing * s.x, s.y, spacing * s.z));
    // Each chunk's height range, so a long ray (a soldier's sight over the land) skips the
    // chunks it passes above instead of testing every cell under it.
    field->buildAccelerator();
    // Bullet centres the field on its bounds; the collider's origin is the first sample.
    out->offset = Vec3(float(columns - 1) * spacing * 0.5f, (*low + *high) * 0.5f,
                       float(rows - 1) * spacing * 0.5f);
    out->shape = std::move(field);
    return out;
}

} // namespace rl::physics
