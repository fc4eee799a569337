#include "mission/SegmentText.h"

#include <algorithm>
#include <array>

#include "engine/core/GameObject.h"
#include "engine/render/MeshRenderer.h"

namespace rl {
namespace {

// A box from `low` to `high`, each face with its own outward normal (flat shading).
void addBox(Mesh& mesh, Vec3 low, Vec3 high, Colour colour) {
    const Vec4 c{colour.r, colour.g, colour.b, colour.a};
    struct Face {
        Vec3 normal, a, b, d; // corners a, b, (b + d - a), d
    };
    const Vec3 l = low, h = high;
    const std::array<Face, 6> faces{{
        {{0, 0, -1}, {l.x, l.y, l.z}, {l.x, h.y, l.z}, {h.x, l.y, l.z}},
        {{0, 0, 1}, {h.x, l.y, h.z}, {h.x, h.y, h.z}, {l.x, l.y, h.z}},
        {{-1, 0, 0}, {l.x, l.y, h.z}, {l.x, h.y, h.z}, {l.x, l.y, l.z}},
        {{1, 0, 0}, {h.x, l.y, l.z}, {h.x, h.y, l.z}, {h.x, l.y, h.z}},
        {{0, 1, 0}, {l.x, h.y, l.z}, {l.x, h.y, h.z}, {h.x, h.y, l.z}},
        {{0, -1, 0}, {l.x, l.y, h.z}, {l.x, l.y, l.z}, {h.x, l.y, h.z}},
    }};
    for (const Face& f : faces) {
        const auto first = static_cast<uint32_t>(mesh.positions.size());
        for (const Vec3& p : {f.a, f.b, f.b + f.d - f.a, f.d}) {
            mesh.positions.push_back(p);
            mesh.normals.push_back(f.normal);
            mesh.colours.push_back(c);
        }
        for (uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
            mesh.indices.push_back(first + i);
    }
}

} // namespace

unsigned SegmentText::segmentsOf(char character) {
    // Bits a..g from the lowest up.
    static constexpr std::array<unsigned, 10> Digits{0x3F, 0x06, 0x5B, 0x4F, 0x66,
                                                     0x6D, 0x7D, 0x07, 0x7F, 0x6F};
    if (character >= '0' && character <= '9') return Digits[static_cast<size_t>(character - '0')];
    if (character == '-') return 0x40;
    return 0;
}

Mesh SegmentText::build(const std::string& text, int columns, float height, Colour ink,
                        Colour plate) {
    Mesh mesh;
    mesh.name = "SegmentText";
    const float width = height * 0.55f, pitch = height * 0.8f, bar = height * 0.12f;
    const int count = std::max(columns, static_cast<int>(text.size()));
    const float margin = height * 0.3f;
    const float plateWidth = static_cast<float>(count) * pitch + margin;
    // The plate faces the screen's forward (+z); the segments stand just in front of it.
    addBox(mesh, {-plateWidth * 0.5f, -height * 0.5f - margin * 0.5f, 0.0f},
           {plateWidth * 0.5f, height * 0.5f + margin * 0.5f, 0.01f}, plate);
    const float z0 = 0.01f, z1 = 0.018f, half = height * 0.5f;
    for (size_t i = 0; i < text.size(); ++i) {
        const unsigned lit = segmentsOf(text[i]);
        const float left = -plateWidth * 0.5f + margin * 0.5f + static_cast<float>(i) * pitch;
        const float right = left + width;
        // Each segment as (x0, y0, x1, y1) in the glyph's box.
        const std::array<std::array<float, 4>, 7> segments{{
            {left, half - bar, right, half},        // a
            {right - bar, 0.0f, right, half},       // b
            {right - bar, -half, right, 0.0f},      // c
            {left, -half, right, -half + bar},      // d
            {left, -half, left + bar, 0.0f},        // e
            {left, 0.0f, left + bar, half},         // f
            {left, -bar * 0.5f, right, bar * 0.5f}, // g
        }};
        // Read from in front of the screen (looking along -z), +x is on the reader's left.
        for (size_t s = 0; s < segments.size(); ++s)
            if (lit & (1u << s))
                addBox(mesh, {-segments[s][2], segments[s][1], z0},
                       {-segments[s][0], segments[s][3], z1}, ink);
    }
    return mesh;
}

void SegmentText::onEnable() {
    if (!gameObject().getComponent<MeshRenderer>()) gameObject().addComponent<MeshRenderer>();
    rebuild();
}

void SegmentText::lateUpdate() {
    if (!built_ || text != shown_) rebuild();
}

void SegmentText::rebuild() {
    auto* renderer = gameObject().getComponent<MeshRenderer>();
    if (!renderer) return;
    renderer->mesh = std::make_shared<Mesh>(build(text, columns, glyphHeight, ink, plate));
    renderer->castShadows = false;
    shown_ = text;
    built_ = true;
}

} // namespace rl
