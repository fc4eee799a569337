/*
 * Gives every prop a plain box as its look, sized from its collider so that what is seen roughly
 * matches what blocks. Boxes are built once per size and colour and shared from then on.
 */
#include "content/PropLooks.h"

#include <map>
#include <tuple>

namespace rl {

MeshPtr boxMesh(const Vec3& size, const Vec4& colour) {
    using Key = std::tuple<float, float, float, float, float, float, float>;
    // Kept for the life of the process. Callers asking for equal size and colour get the same
    // mesh, so changing one changes it for all.
    static std::map<Key, MeshPtr> cache;
    const Key key{size.x, size.y, size.z, colour.r, colour.g, colour.b, colour.a};
    if (auto it = cache.find(key); it != cache.end()) return it->second;
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "Box";
    const Vec3 h = size * 0.5f;
    // Raised by half the height to stand on the origin: a box 2 m tall reaches from y = 0 to y =
    // 2.
    const Vec3 c{0, h.y, 0};
    const Vec3 normals[6] = {{1, 0, 0}, {-1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, 1}, {0, 0, -1}};
    for (const Vec3& n : normals) {
        // Two axes across the face, ordered so the winding faces along the normal.
        const Vec3 u = std::abs(n.y) > 0.5f ? Vec3(1, 0, 0) : Vec3(0, 1, 0);
        const Vec3 v = glm::cross(n, u);
        const Vec3 centre = c + n * h;
        const Vec3 du = u * h, dv = v * h;
        // Every face gets four vertices of its own, 24 in all, because corners shared between
        // faces could not hold the separate normals flat shading needs.
        const auto base = static_cast<uint32_t>(mesh->positions.size());
        for (const Vec3& corner : {centre - du - dv, centre + du - dv, centre + du + dv, centre - du + dv}) {
            mesh->positions.push_back(corner);
            mesh->normals.push_back(n);
            mesh->colours.push_back(colour);
        }
        for (uint32_t i : {0u, 2u, 1u, 0u, 3u, 2u}) mesh->indices.push_back(base + i);
    }
    cache[key] = mesh;
    return mesh;
}

MeshPtr propMesh(PropKind kind, const Vec3&) {
    const PropCollider& shape = propInfo(kind).collider;
    // Shapes other than a box become a square column as wide as the collider's diameter.
    const Vec3 size = shape.shape == ColliderShape::Box ? shape.halfExtents * 2.0f
                                                        : Vec3(shape.radius * 2, shape.height, shape.radius * 2);
    // Indexed by the value of PropKind, so the order must match the enum and a new kind needs its
    // colour here.
    static const Vec4 colours[] = {{0.5f, 0.48f, 0.45f, 1}, {0.25f, 0.5f, 0.2f, 1}, {0.15f, 0.35f, 0.2f, 1},
                                   {0.3f, 0.55f, 0.25f, 1}, {0.75f, 0.6f, 0.45f, 1}, {0.65f, 0.55f, 0.45f, 1},
                                   {0.55f, 0.4f, 0.25f, 1}, {0.5f, 0.38f, 0.25f, 1}};
    return boxMesh(size, colours[static_cast<size_t>(kind)]);
}

} // namespace rl
