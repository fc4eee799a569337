/*
 * Turns simple shapes into flat-shaded triangle lists. Shapes are laid out in local space, and
 * their faces go through face(), which fixes the winding, applies the placement and hands the
 * corners to polygon(). There the normal, the jittered colour, the vertices and the indices are
 * written, so the mesh's arrays grow together. The builder's state is the mesh and a jitter
 * counter that moves on with each coloured face, which makes the order of calls part of the
 * result.
 */
#include "content/meshes/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/geometric.hpp>
#include <glm/matrix.hpp>
#include <map>
#include <utility>

#include "content/terrain/Pcg32.h"

namespace rl {

namespace {

// Compared with a cross product, so it bounds twice a triangle's area, not the area itself.
constexpr float AreaEpsilon = 1e-12f;

// A placement, and whether it mirrors (which turns windings inside out).
struct Frame {
    Mat4 m;
    bool mirrored;
    // A negative determinant means an odd number of flipped axes: scale {1, 1, -1} gives -1, while
    // flipping two axes is just a rotation and gives +1.
    explicit Frame(const Mat4& at) : m(at), mirrored(glm::determinant(Mat4(at)) < 0.0f) {}
    Vec3 operator()(const Vec3& p) const { return Vec3(m * Vec4(p, 1.0f)); }
};

// Newell's normal: robust for any planar polygon, sized by its area.
Vec3 polygonNormal(const std::vector<Vec3>& points) {
    Vec3 n(0.0f);
    for (size_t i = 0; i < points.size(); ++i) {
        const Vec3& p = points[i];
        const Vec3& q = points[(i + 1) % points.size()];
        // The sum's length is twice the area, and its direction agrees with cross(b - a, c - a):
        // corners (0,0,0), (1,0,0), (0,1,0) give (0, 0, 1) for an area of 0.5.
        n += Vec3((p.y - q.y) * (p.z + q.z), (p.z - q.z) * (p.x + q.x), (p.x - q.x) * (p.y + q.y));
    }
    return n;
}

// The plain average of the corners. The list must not be empty, since its size is the divisor.
Vec3 centroid(const std::vector<Vec3>& points) {
    Vec3 c(0.0f);
    for (const Vec3& p : points)
        c += p;
    return c / static_cast<float>(points.size());
}

// Emits a face given in local space, turned so that it faces along `outward`.
void face(MeshBuilder& b, const Frame& f, std::vector<Vec3> points, const Vec3& outward,
          const Vec4& colour) {
    // This test has to come before the points are placed, because `outward` is in local space too.
    // Callers may therefore list corners in either direction round the face.
    if (glm::dot(polygonNormal(points), outward) < 0.0f) std::reverse(points.begin(), points.end());
    // A mirroring matrix reverses the winding once more, so it is reversed here beforehand and
    // comes out right after placement.
    if (f.mirrored) std::reverse(points.begin(), points.end());
    for (Vec3& p : points)
        p = f(p);
    b.polygon(points, colour);
}

// A face of a convex shape whose centre is `centre`.
void convexFace(MeshBuilder& b, const Frame& f, std::vector<Vec3> points, const Vec3& centre,
                const Vec4& colour) {
    // The direction from an inner point to the face's middle points outwards only if the shape is
    // convex and `centre` lies inside it; a hollow shape such as ring() must give its own
    // directions.
    const Vec3 outward = centroid(points) - centre;
    face(b, f, std::move(points), outward, colour);
}

std::vector<Vec3> circle(int sides, float radius, float y) {
    std::vector<Vec3> points;
    // Half a step of turn: with 4 sides the corners fall at 45, 135, 225 and 315 degrees, so the
    // flats face the axes. `radius` reaches to the corners, not the flats.
    const float offset = math::Pi / static_cast<float>(sides); // a square prism sits square
    for (int i = 0; i < sides; ++i) {
        const float a =
            offset + 2.0f * math::Pi * static_cast<float>(i) / static_cast<float>(sides);
        points.emplace_back(radius * std::cos(a), y, radius * std::sin(a));
    }
    return points;
}

} // namespace

Mat4 place(const Vec3& position, const Vec3& eulerDegrees, const Vec3& scale) {
    return math::trs(position, math::euler(eulerDegrees), scale);
}

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

void MeshBuilder::setColourJitter(float amount, uint64_t seed) {
    // Affects only faces added afterwards, so call it before the shapes. An amount of 0 leaves
    // colours untouched.
    jitter_ = amount;
    jitterState_ = seed;
}

Vec4 MeshBuilder::faceColour(const Vec4& colour) {
    if (jitter_ <= 0.0f) return colour;
    // Each face gets its own generator from the running counter, so its brightness depends on how
    // many faces came before it. Adding a face early in a model re-tints all the later ones.
    Pcg32 random(jitterState_++, 7);
    // One factor for all three channels changes the brightness and, unless a channel is clamped,
    // keeps the hue: an amount of 0.05 gives 0.95 to 1.05.
    const float k = 1.0f + random.range(-jitter_, jitter_);
    return Vec4(glm::clamp(Vec3(colour) * k, Vec3(0.0f), Vec3(1.0f)), colour.a);
}

void MeshBuilder::polygon(const std::vector<Vec3>& points, const Vec4& colour) {
    if (points.size() < 3) return;
    const Vec3 n = polygonNormal(points);
    const float length = glm::length(n);
    // Faces with practically no area have no usable normal. Leaving before faceColour() means they
    // don't advance the jitter counter either.
    if (length < 1e-9f) return;
    const Vec3 normal = n / length;
    const Vec4 c = faceColour(colour);
    // Indices are relative to the whole mesh, so the fan starts from the vertex count before this
    // face is added.
    const auto base = static_cast<uint32_t>(mesh_.positions.size());
    for (const Vec3& p : points) {
        mesh_.positions.push_back(p);
        mesh_.normals.push_back(normal);
        mesh_.colours.push_back(c);
    }
    // The fan pivots on corner 0: a quad becomes (0, 1, 2) and (0, 2, 3). It covers the face
    // properly only if the polygon is convex.
    for (uint32_t i = 1; i + 1 < points.size(); ++i) {
        const Vec3 area = glm::cross(points[i] - points[0], points[i + 1] - points[0]);
        // When two corners coincide, the empty triangle is dropped and the rest of the face is
        // kept.
        if (glm::dot(area, normal) <= AreaEpsilon) continue; // a collapsed corner
        mesh_.indices.insert(mesh_.indices.end(), {base, base + i, base + i + 1});
    }
}

void MeshBuilder::triangle(const Vec3& a, const Vec3& b, const Vec3& c, const Vec4& colour) {
    polygon({a, b, c}, colour);
}

void MeshBuilder::quad(const Vec3& a, const Vec3& b, const Vec3& c, const Vec3& d,
                       const Vec4& colour) {
    polygon({a, b, c, d}, colour);
}

void MeshBuilder::box(const Vec3& size, const Vec4& colour, const Mat4& at) {
    // A tapered box stands on y = 0, so it is lowered by half its height. That shift is on the
    // right of `at` and thus applied first, which makes rotations in `at` turn the box about its
    // centre.
    taperedBox(Vec2(size.x, size.z), Vec2(size.x, size.z), size.y, colour,
               at * place(Vec3(0.0f, -0.5f * size.y, 0.0f)));
}

void MeshBuilder::taperedBox(const Vec2& bottom, const Vec2& top, float height, const Vec4& colour,
                             const Mat4& at, const Vec2& topShift) {
    const Frame f(at);
    const Vec2 hb = bottom * 0.5f, ht = top * 0.5f;
    // Corners in order round the footprint, bottom then top.
    const std::array<Vec2, 4> round{Vec2(-1, -1), Vec2(1, -1), Vec2(1, 1), Vec2(-1, 1)};
    std::vector<Vec3> lo, hi;
    for (const Vec2& s : round) {
        lo.emplace_back(s.x * hb.x, 0.0f, s.y * hb.y);
        hi.emplace_back(s.x * ht.x + topShift.x, height, s.y * ht.y + topShift.y);
    }
    // Averaging both footprints keeps the centre inside the shape even when topShift makes it
    // lean.
    const Vec3 centre = (centroid(lo) + centroid(hi)) * 0.5f;
    convexFace(*this, f, lo, centre, colour);
    convexFace(*this, f, hi, centre, colour);
    for (size_t i = 0; i < 4; ++i) {
        const size_t j = (i + 1) % 4;
        convexFace(*this, f, {lo[i], lo[j], hi[j], hi[i]}, centre, colour);
    }
}

void MeshBuilder::prism(int sides, float bottomRadius, float topRadius, float height,
                        const Vec4& colour, const Mat4& at) {
    // Fewer than three sides would enclose nothing.
    sides = std::max(sides, 3);
    const Frame f(at);
    const std::vector<Vec3> lo = circle(sides, bottomRadius, 0.0f);
    const std::vector<Vec3> hi = circle(sides, topRadius, height);
    const Vec3 centre(0.0f, 0.5f * height, 0.0f);
    face(*this, f, lo, Vec3(0, -1, 0), colour);
    if (topRadius > 0.0f) face(*this, f, hi, Vec3(0, 1, 0), colour);
    for (size_t i = 0; i < lo.size(); ++i) {
        const size_t j = (i + 1) % lo.size();
        std::vector<Vec3> side{lo[i], lo[j], hi[j], hi[i]};
        // At a cone's tip all the upper corners coincide, so the sides are triangles and the top
        // face is skipped.
        if (topRadius <= 0.0f) side = {lo[i], lo[j], hi[i]};
        convexFace(*this, f, side, centre, colour);
    }
}

void MeshBuilder::sphere(float radius, int subdivisions, const Vec4& colour, const Mat4& at) {
    const Frame f(at);
    const std::vector<Vec3> tris = unitIcosphere(subdivisions);
    // Three points make one face. Their sum points away from the sphere's centre, which serves as
    // the outward direction without any scaling.
    for (size_t i = 0; i + 2 < tris.size(); i += 3)
        face(*this, f, {tris[i] * radius, tris[i + 1] * radius, tris[i + 2] * radius},
             tris[i] + tris[i + 1] + tris[i + 2], colour);
}

void MeshBuilder::wedge(const Vec3& size, const Vec4& colour, const Mat4& at) {
    const Frame f(at);
    const Vec3 h = size * 0.5f;
    const Vec3 b0(-h.x, -h.y, -h.z), b1(h.x, -h.y, -h.z), b2(h.x, -h.y, h.z), b3(-h.x, -h.y, h.z);
    const Vec3 t0(-h.x, h.y, -h.z), t1(h.x, h.y, -h.z);
    // The average of the six corners, not the origin: the sloping face passes through the origin,
    // so measured from there it would have no outward direction. This point lies a third of the
    // half-size below and behind it.
    const Vec3 centre = (b0 + b1 + b2 + b3 + t0 + t1) / 6.0f;
    convexFace(*this, f, {b0, b1, b2, b3}, centre, colour);
    convexFace(*this, f, {b0, b1, t1, t0}, centre, colour);
    convexFace(*this, f, {t0, t1, b2, b3}, centre, colour);
    convexFace(*this, f, {b0, t0, b3}, centre, colour);
    convexFace(*this, f, {b1, b2, t1}, centre, colour);
}

void MeshBuilder::ring(int segments, float innerRadius, float outerRadius, float height,
                       const Vec4& colour, const Mat4& at) {
    segments = std::max(segments, 3);
    const Frame f(at);
    const std::vector<Vec3> inLo = circle(segments, innerRadius, 0.0f);
    const std::vector<Vec3> inHi = circle(segments, innerRadius, height);
    const std::vector<Vec3> outLo = circle(segments, outerRadius, 0.0f);
    const std::vector<Vec3> outHi = circle(segments, outerRadius, height);
    for (size_t i = 0; i < inLo.size(); ++i) {
        const size_t j = (i + 1) % inLo.size();
        // The middle of the outer edge gives the direction away from the axis. The outer wall
        // faces along it and the inner wall against it, towards the hole.
        const Vec3 radial = centroid({outLo[i], outLo[j]});
        face(*this, f, {inHi[i], outHi[i], outHi[j], inHi[j]}, Vec3(0, 1, 0), colour);
        face(*this, f, {inLo[i], outLo[i], outLo[j], inLo[j]}, Vec3(0, -1, 0), colour);
        face(*this, f, {outLo[i], outLo[j], outHi[j], outHi[i]}, radial, colour);
        face(*this, f, {inLo[i], inLo[j], inHi[j], inHi[i]}, -radial, colour);
    }
}

void MeshBuilder::beam(const Vec3& from, const Vec3& to, float widthFrom, float widthTo,
                       const Vec4& colour, int sides) {
    const float length = glm::length(to - from);
    // Guards the division by `length` below; a beam between equal points adds nothing.
    if (length < 1e-6f) return;
    sides = std::max(sides, 3);
    // Circumradius that gives the asked width across the flats.
    const float toRadius = 0.5f / std::cos(math::Pi / static_cast<float>(sides));
    // prism() rises from the origin along +y, so the shape is turned from up to the beam's
    // direction and then moved to `from`.
    const Quat turn = math::fromToRotation(math::Up, (to - from) / length);
    prism(sides, widthFrom * toRadius, widthTo * toRadius, length, colour,
          math::trs(from, turn, Vec3(1.0f)));
}

void MeshBuilder::append(const Mesh& other, const Mat4& at) {
    const Frame f(at);
    // Triangles are copied one by one through polygon(), so they get new vertices, and this
    // builder's jitter is applied on top of colours that `other` may already have varied. `other`
    // must not be this builder's own mesh, which grows during the loop.
    for (size_t i = 0; i + 2 < other.indices.size(); i += 3) {
        const uint32_t a = other.indices[i], b = other.indices[i + 1], c = other.indices[i + 2];
        // The first corner's colour stands for the whole triangle; a mesh without colours becomes
        // white.
        const Vec4 colour = a < other.colours.size() ? other.colours[a] : Vec4(1.0f);
        Vec3 pa = f(other.positions[a]), pb = f(other.positions[b]), pc = f(other.positions[c]);
        // Unlike face(), there is no outward direction to test here, so the source's winding is
        // trusted and only the mirroring is undone.
        if (f.mirrored) std::swap(pb, pc);
        polygon({pa, pb, pc}, colour);
    }
}

std::vector<Vec3> unitIcosphere(int subdivisions) {
    // The golden ratio: the twelve corners below are those of three golden rectangles at right
    // angles to each other.
    const float t = (1.0f + std::sqrt(5.0f)) * 0.5f;
    std::vector<Vec3> v{{-1, t, 0},  {1, t, 0},  {-1, -t, 0}, {1, -t, 0}, {0, -1, t},  {0, 1, t},
                        {0, -1, -t}, {0, 1, -t}, {t, 0, -1},  {t, 0, 1},  {-t, 0, -1}, {-t, 0, 1}};
    for (Vec3& p : v)
        p = glm::normalize(p);
    std::vector<std::array<uint32_t, 3>> faces{
        {0, 11, 5},  {0, 5, 1},  {0, 1, 7},  {0, 7, 10}, {0, 10, 11}, {1, 5, 9}, {5, 11, 4},
        {11, 10, 2}, {10, 7, 6}, {7, 1, 8},  {3, 9, 4},  {3, 4, 2},   {3, 2, 6}, {3, 6, 8},
        {3, 8, 9},   {4, 9, 5},  {2, 4, 11}, {6, 2, 10}, {8, 6, 7},   {9, 8, 1}};
    // Each level turns one face into four: 20, 80, 320, 1280, and 5120 at the limit of 4.
    for (int level = 0; level < std::clamp(subdivisions, 0, 4); ++level) {
        std::map<std::pair<uint32_t, uint32_t>, uint32_t> midpoints;
        auto midpoint = [&](uint32_t a, uint32_t b) {
            // The key is sorted because the two faces sharing an edge walk it in opposite
            // directions; both must find the same midpoint.
            const auto key = std::minmax(a, b);
            if (auto it = midpoints.find(key); it != midpoints.end()) return it->second;
            // Normalising pushes the midpoint from the flat edge out onto the sphere.
            v.push_back(glm::normalize(v[a] + v[b]));
            return midpoints[key] = static_cast<uint32_t>(v.size() - 1);
        };
        std::vector<std::array<uint32_t, 3>> next;
        for (const auto& [a, b, c] : faces) {
            const uint32_t ab = midpoint(a, b), bc = midpoint(b, c), ca = midpoint(c, a);
            // Three corner triangles and the middle one, wound like their parent.
            next.insert(next.end(), {{a, ab, ca}, {b, bc, ab}, {c, ca, bc}, {ab, bc, ca}});
        }
        faces = std::move(next);
    }
    std::vector<Vec3> tris;
    for (const auto& [a, b, c] : faces) {
        Vec3 pa = v[a], pb = v[b], pc = v[c];
        // On a sphere about the origin the corners' sum points outwards, so a face whose normal
        // opposes it is flipped.
        if (glm::dot(glm::cross(pb - pa, pc - pa), pa + pb + pc) < 0.0f) std::swap(pb, pc);
        tris.insert(tris.end(), {pa, pb, pc});
    }
    return tris;
}

} // namespace rl
