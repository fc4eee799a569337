#pragma once
// Many copies of a mesh in one draw: each copy's model matrix, colour and switches go into a
// buffer uploaded once per pass, and each run of copies of one mesh is one instanced draw.
#include <array>
#include <vector>

#include "engine/core/Math.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlMeshCache.h"

namespace rl::gl {

// What the mesh shaders read per instance (attribute locations 3 to 7). The model matrix goes
// as its top three rows: a software vertex fetch pays for every attribute.
struct Instance {
    std::array<Vec4, 3> rows{Vec4(1, 0, 0, 0), Vec4(0, 1, 0, 0), Vec4(0, 0, 1, 0)};
    Vec4 colour{1.0f};
    Vec4 switches{0.0f}; // x: unlit, y: receives shadows

    void setModel(const Mat4& m) {
        for (int i = 0; i < 3; ++i)
            rows[static_cast<size_t>(i)] = Vec4(m[0][i], m[1][i], m[2][i], m[3][i]);
    }
};

// How an item is drawn: its shape, and whether the faces it turns away may be left out (a
// closed shape wholly in front of the eye, not mirrored).
struct RunKey {
    const GpuShape* shape = nullptr;
    bool cullBackFaces = false;
    bool operator==(const RunKey&) const = default;
};

// A run of instances drawn alike, from `first` on in the uploaded list.
struct InstanceRun {
    RunKey key;
    int first = 0;
    int count = 0;
};

// Orders items for drawing in runs drawn alike: `order` gets the items' indices as drawn and
// `runs` their runs (firsts index into `order`). With `anyOrder` every item joins the run of the
// first item drawn like it, and runs keep the order of their first items; otherwise only items
// that follow each other share a run.
void orderInRuns(const std::vector<RunKey>& keys, bool anyOrder, std::vector<int>& order,
                 std::vector<InstanceRun>& runs);

class InstanceBuffer {
public:
    InstanceBuffer() = default;
    ~InstanceBuffer();
    InstanceBuffer(const InstanceBuffer&) = delete;
    InstanceBuffer& operator=(const InstanceBuffer&) = delete;

    // Replaces what the buffer holds.
    void upload(const std::vector<Instance>& instances);
    // One draw of the run's instances of its shape, into the bound framebuffer; face culling is
    // switched on or off as the run says.
    void draw(const InstanceRun& run);

private:
    GLuint buffer_ = 0;
    size_t capacity_ = 0; // instances the buffer's store holds
};

} // namespace rl::gl
