// Far boxes drawn together: each must bring exactly the sides that are turned to the eye (or
// the sun), in the world, square to their sides and in their own colours. What is worked out
// here goes by the world's corners alone (their cross products and the box's middle), not by
// the inverse transforms the batch uses.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <ostream>
#include <string>
#include <vector>

#include "engine/gl/GlBoxBatch.h"
#include "engine/render/MeshDetail.h"

namespace rl::gl {
namespace {

GpuShape boxShape() {
    Mesh mesh;
    mesh.positions = {{-0.5f, -1, -0.25f}, {0.5f, -1, -0.25f}, {0.5f, 1, -0.25f},
                      {0.5f, 1, 0.25f},    {-0.5f, -1, 0.25f}, {-0.5f, 1, 0.25f}};
    mesh.normals.assign(mesh.positions.size(), Vec3(0, 0, 1));
    mesh.colours.assign(mesh.positions.size(), Vec4(1.0f));
    mesh.indices = {0, 1, 2, 3, 4, 5};
    GpuShape shape;
    shape.sides = sidesOfBox(boxOfMesh(mesh));
    // Each side its own colour, so that a side drawn in another's place shows.
    for (size_t s = 0; s < shape.sides.size(); ++s)
        shape.sides[s].colour = Vec4(0.1f * float(s + 1), 1.0f - 0.1f * float(s), 0.5f, 1.0f);
    return shape;
}

struct BatchCase {
    const char* name;
    Mat4 model;
    Vec4 eye; // w 1: a point; w 0: the direction towards the eye
    int sidesSeen;
};

void PrintTo(const BatchCase& c, std::ostream* out) {
    *out << c.name;
}

Mat4 placed(Vec3 at, Vec3 eulerDegrees, Vec3 scale) {
    Mat4 m = glm::translate(Mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(eulerDegrees.y), Vec3(0, 1, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.x), Vec3(1, 0, 0));
    m = glm::rotate(m, glm::radians(eulerDegrees.z), Vec3(0, 0, 1));
    return glm::scale(m, scale);
}

class BoxBatchCases : public ::testing::TestWithParam<BatchCase> {};

TEST_P(BoxBatchCases, OnlyTheSidesTurnedToTheEyeAreAddedInTheWorld) {
    const BatchCase& c = GetParam();
    const GpuShape shape = boxShape();
    ASSERT_EQ(shape.sides.size(), 6u);
    const Vec4 tint{0.5f, 0.8f, 1.0f, 1.0f};
    BoxBatch batch;
    batch.add(shape, c.model, tint, c.eye);
    batch.add(shape, c.model, tint, c.eye); // a second copy goes after the first
    ASSERT_EQ(batch.boxes(), 2);

    const Vec3 middle = Vec3(c.model * Vec4(0, 0, 0, 1));
    std::vector<GpuVertex> expected;
    for (const BoxSide& side : shape.sides) {
        std::array<Vec3, 4> world;
        Vec3 sideMiddle{0.0f};
        for (size_t k = 0; k < 4; ++k) {
            world[k] = Vec3(c.model * Vec4(side.corners[k], 1.0f));
            sideMiddle += world[k] * 0.25f;
        }
        Vec3 outward = glm::normalize(glm::cross(world[1] - world[0], world[2] - world[0]));
        if (glm::dot(outward, sideMiddle - middle) < 0.0f) outward = -outward;
        const Vec3 towardsEye = Vec3(c.eye) - sideMiddle * c.eye.w;
        if (glm::dot(outward, towardsEye) <= 0.0f) continue;
        for (const Vec3& corner : world)
            expected.push_back({corner, outward, side.colour * tint});
    }
    ASSERT_EQ(expected.size(), size_t(c.sidesSeen) * 4) << "the sides a viewer there sees";
    const std::vector<GpuVertex>& added = batch.corners();
    ASSERT_EQ(added.size(), expected.size() * 2);
    for (size_t i = 0; i < added.size(); ++i) {
        const GpuVertex& want = expected[i % expected.size()];
        EXPECT_LT(glm::distance(added[i].position, want.position), 1e-4f) << "corner " << i;
        EXPECT_GT(glm::dot(glm::normalize(added[i].normal), want.normal), 0.9999f)
            << "corner " << i << " faces out of its side";
        EXPECT_LT(glm::distance(added[i].colour, want.colour), 1e-6f) << "corner " << i;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Views, BoxBatchCases,
    ::testing::Values(
        BatchCase{"straightOn", Mat4(1.0f), {0, 0, -20, 1}, 1},
        BatchCase{"fromACorner", Mat4(1.0f), {6, 7, -9, 1}, 3},
        BatchCase{"turnedAndMoved", placed({40, 3, 60}, {20, 35, 10}, Vec3(1)), {0, 2, 0, 1}, 3},
        BatchCase{"stretched", placed({-30, 0, 80}, {0, 60, 0}, {4, 0.5f, 2}), {0, 1, 0, 1}, 3},
        // A mirrored box turns its corners' winding: its sides must still face out.
        BatchCase{"mirrored", placed({10, 1, 50}, {0, -30, 0}, {-1, 1, 1}), {0, 1.7f, 0, 1}, 2},
        BatchCase{"levelWithTheTop", placed({0, 0, 30}, {0, 0, 0}, Vec3(1)), {0, 1, 0, 1}, 1},
        BatchCase{"towardsTheSun", placed({5, 0, 5}, {0, 15, 0}, Vec3(2)), {0.3f, 1, -0.4f, 0}, 3},
        BatchCase{"sunOverhead", Mat4(1.0f), {0, 1, 0, 0}, 1}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace rl::gl
