#pragma once
// The shape kit every procedural mesh is made of. Each face gets its own vertices, so shading
// is flat, and its normal comes from its winding: cross(b - a, c - a) points out of the shape.
// Shapes take a colour and a placement matrix; mirrored placements keep the faces outward.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Mesh.h"

namespace rl {

// Linear RGBA from 0..1 channels.
constexpr Vec4 rgb(float r, float g, float b, float a = 1.0f) {
    return Vec4(r, g, b, a);
}
// Darker (k < 1) or lighter, alpha kept.
inline Vec4 shade(const Vec4& colour, float k) {
    return Vec4(colour.r * k, colour.g * k, colour.b * k, colour.a);
}

// Placement: translate, then Euler degrees (the scene's convention), then scale.
Mat4 place(const Vec3& position, const Vec3& eulerDegrees = Vec3(0.0f),
           const Vec3& scale = Vec3(1.0f));

class MeshBuilder {
public:
    explicit MeshBuilder(std::string name = {});

    // Faces. Points go round the face so that cross(b - a, c - a) faces outwards.
    void triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour);
    void quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d, const Vec4& colour);
    // A convex polygon as a fan.
    void polygon(const std::vector<Vec3>& points, const Vec4& colour);

    // Shapes. Boxes, spheres and wedges are centred on their origin; prisms, cones, tapered
    // boxes and rings stand on y = 0 and rise along +y.
    void box(const Vec3& size, const Vec4& colour, const Mat4& at = Mat4(1.0f));
    // Bottom and top footprints (x, z); the top may be shifted by `topShift` (x, z).
    void taperedBox(const Vec2& bottom, const Vec2& top, float height, const Vec4& colour,
                    const Mat4& at = Mat4(1.0f), const Vec2& topShift = Vec2(0.0f));
    // N-sided prism; topRadius 0 makes a cone.
    void prism(int sides, float bottomRadius, float topRadius, float height, const Vec4& colour,
               const Mat4& at = Mat4(1.0f));
    void cone(int sides, float radius, float height, const Vec4& colour,
              const Mat4& at = Mat4(1.0f)) {
        prism(sides, radius, 0.0f, height, colour, at);
    }
    // Icosphere; 0 subdivisions is the 20-face icosahedron.
    void sphere(float radius, int subdivisions, const Vec4& colour, const Mat4& at = Mat4(1.0f));
    // A box whose top slopes from full height at -z down to nothing at +z.
    void wedge(const Vec3& size, const Vec4& colour, const Mat4& at = Mat4(1.0f));
    // A flat annulus with side walls.
    void ring(int segments, float innerRadius, float outerRadius, float height, const Vec4& colour,
              const Mat4& at = Mat4(1.0f));
    // An N-sided tapered prism from one point to another (limbs, wires, barrels).
    void beam(const Vec3& from, const Vec3& to, float widthFrom, float widthTo, const Vec4& colour,
              int sides = 4);
    // Another mesh, placed; its normals are recomputed from the placed winding.
    void append(const Mesh& other, const Mat4& at = Mat4(1.0f));

    // Varies each face's brightness by up to +-amount, from a fixed seed, so large flat
    // surfaces read as facets.
    void setColourJitter(float amount, uint64_t seed);

    const Mesh& mesh() const { return mesh_; }
    Mesh build() && { return std::move(mesh_); }

private:
    Vec4 faceColour(const Vec4& colour);

    Mesh mesh_;
    float jitter_ = 0.0f;
    uint64_t jitterState_ = 0;
};

// Triangles of an icosphere on the unit sphere, outward winding (for shapes that deform it).
std::vector<Vec3> unitIcosphere(int subdivisions);

} // namespace rl
