#pragma once
// Far box copies of many meshes in one draw. A software driver pays for every instance it
// draws and for every corner it shades, and a closed box seen from outside shows at most three
// of its sides: so each pass writes the sides of its boxes that are turned to the eye (or the
// sun), already in the world, into one buffer, and draws them at once.
#include <vector>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlMeshCache.h"

namespace rl::gl {

class BoxBatch {
public:
    BoxBatch() = default;
    ~BoxBatch();
    BoxBatch(const BoxBatch&) = delete;
    BoxBatch& operator=(const BoxBatch&) = delete;

    void clear();
    // Adds the sides of `box` (a shape with sides) placed by `model`, in `colour`, that are
    // turned to `eye`: a point when w is 1, a direction towards the eye when w is 0.
    void add(const GpuShape& box, const Mat4& model, const Vec4& colour, const Vec4& eye);
    // Sends what was added; afterwards shape() draws it with an instance that leaves it where
    // it is (the identity). Nothing to draw when shape().indexCount is 0.
    void upload();
    const GpuShape& shape() const { return shape_; }
    const std::vector<GpuVertex>& corners() const { return corners_; } // four a side added
    int boxes() const { return boxes_; }

private:
    std::vector<GpuVertex> corners_;
    GpuShape shape_;
    size_t vertexCapacity_ = 0, sideCapacity_ = 0; // what the buffers' stores hold
    int boxes_ = 0;
};

} // namespace rl::gl
