/*
 * Turns the frame's mesh renderers into instanced draws: a depth map seen from the sun, lit opaque
 * and see-through surfaces, and chosen layers drawn over a finished picture. place() comes first
 * and fills placed_, which the passes cull for their own view or light box. Items, including those
 * kept in transparent_, point into that list, so it must not change between a view's draws.
 * renderShadows() leaves the map, its matrix and shadowsReady_ for the shading that follows.
 * drawOpaque() must precede drawTransparent() for the same view, because it resets the counters,
 * picks the lights and sets aside the see-through items.
 */
#include "engine/gl/GlScenePass.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>
#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gl/GlShaders.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"

namespace rl::gl {

namespace {

struct Sphere {
    Vec3 centre;
    float radius;
};

// The matrix's first three columns are the model's axes in the world, so their lengths are its
// scales. Taking the largest keeps a bounding sphere big enough under uneven scaling: scales 1, 3
// and 2 turn a radius of 2 into 6.
float largestScale(const Mat4& model) {
    return std::max(
        {glm::length(Vec3(model[0])), glm::length(Vec3(model[1])), glm::length(Vec3(model[2]))});
}

// The frustum's planes from a view-projection matrix (normals point inwards).
std::array<Vec4, 6> frustumPlanes(const Mat4& m) {
    // glm stores columns, so transposing makes t[i] the matrix's row i. A point is inside when -w
    // <= x <= w, and likewise for y and z, which gives row 3 plus or minus each other row. The
    // order matters: pastNearPlane() takes index 4 as the near plane.
    const Mat4 t = glm::transpose(m);
    std::array<Vec4, 6> planes = {t[3] + t[0], t[3] - t[0], t[3] + t[1],
                                  t[3] - t[1], t[3] + t[2], t[3] - t[2]};
    // With normals of unit length, the dot product plus w is a distance in world units and can be
    // compared with a sphere's radius.
    for (Vec4& p : planes)
        p /= glm::length(Vec3(p));
    return planes;
}

// Rejects a sphere once it lies wholly behind one plane. One just outside a corner can still pass,
// which costs a needless draw but loses nothing visible.
bool inFrustum(const std::array<Vec4, 6>& planes, const Sphere& s) {
    for (const Vec4& p : planes)
        if (glm::dot(Vec3(p), s.centre) + p.w < -s.radius) return false;
    return true;
}

// Wholly on the far side of the near plane (the frustum's fifth): the eye is outside it and
// nothing of it is clipped away there, so a closed mesh in it shows only faces turned to the eye.
bool pastNearPlane(const std::array<Vec4, 6>& planes, const Sphere& s) {
    const Vec4& near = planes[4];
    // With a radius of 2, a centre 5 past the plane passes, while one 1.5 past it fails because
    // the sphere still reaches through.
    return glm::dot(Vec3(near), s.centre) + near.w > s.radius;
}

// An open mesh can show its back faces, a mirrored one has its winding reversed, and one cut by
// the near plane can show its inside. Culling would leave holes in all three.
bool cullable(const GpuShape& shape, bool mirrored, bool pastNear) {
    return shape.closed && !mirrored && pastNear;
}

// Which way a face turned to an eye `ahead` metres in front of it winds on screen, for faces
// wound counter-clockwise round their normals by the right hand: the cameras see the world
// left-handed, the sun's box right-handed.
GLenum frontFaceFor(const Mat4& viewProjection, const Vec3& eye, const Vec3& forward, float ahead) {
    // Looking almost straight up or down, the cross product with the Y axis would shrink towards
    // zero and could not be normalised, so Z stands in.
    const Vec3 up = std::abs(forward.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    Vec3 side = glm::normalize(glm::cross(up, forward)) * 0.1f;
    Vec3 rise = glm::normalize(glm::cross(forward, side)) * 0.1f;
    // The test triangle must face the eye, so its normal, side x rise, has to oppose forward.
    // Looking along +Z, side is +X and rise +Y, whose product is +Z; after the swap, Y x X gives
    // -Z.
    if (glm::dot(glm::cross(side, rise), forward) > 0.0f) std::swap(side, rise);
    const Vec3 middle = eye + forward * ahead;
    std::array<Vec2, 3> onScreen;
    for (size_t i = 0; i < 3; ++i) {
        const Vec3 corner = middle + (i == 1 ? side : i == 2 ? rise : Vec3(0.0f));
        const Vec4 clip = viewProjection * Vec4(corner, 1.0f);
        // The division needs a positive w, so under a perspective view `ahead` must put the
        // triangle in front of the eye.
        onScreen[i] = Vec2(clip) / clip.w;
    }
    const Vec2 u = onScreen[1] - onScreen[0], v = onScreen[2] - onScreen[0];
    // The sign of the 2-D cross product gives the winding: u = (1, 0) and v = (0, 1) give 1, which
    // is counter-clockwise.
    return u.x * v.y - u.y * v.x > 0.0f ? GL_CCW : GL_CW;
}

constexpr float ShadowDepthBias = 1.5f; // polygon offset units
constexpr float ShadowNormalOffsetTexels = 1.5f;

// The instance of the view's box batch: its corners are in the world, and what goes into it is
// lit and takes shadows.
Instance litAndShadowed() {
    Instance instance;
    // The same layout as drawItems() writes: x is 1 for unlit, y is 1 for taking shadows.
    instance.switches = Vec4(0.0f, 1.0f, 0.0f, 0.0f);
    return instance;
}

} // namespace

// Builds just the plain variant, since no shadow map is ready yet, and the depth program. The
// other variants are built when a view first needs them, so their failure shows up there.
bool ScenePass::init() {
    return shadingFor(false) &&
           depth_.build("shadow", shaders::DepthVertex, shaders::DepthFragment);
}

Program* ScenePass::shadingFor(bool withLocalLights) {
    // Rounds the preset's taps to a filter the shaders are built for: 2 to 4 become 4, and 5 or
    // more become 9. Without a ready map it is 0, whatever the preset says.
    const int taps = shadowsReady_ ? (shadowTaps_ <= 1 ? 1 : shadowTaps_ <= 4 ? 4 : 9) : 0;
    const int filter = taps == 0 ? 0 : taps == 1 ? 1 : taps == 4 ? 2 : 3;
    // Two slots per filter: 4 taps is filter 2, so with local lights it takes slot 2 * 2 + 1 = 5.
    std::unique_ptr<Program>& program = shading_[static_cast<size_t>(filter * 2 + withLocalLights)];
    // A program that failed to build stays in its slot, so it is not compiled again every frame;
    // valid() below turns it into nullptr.
    if (!program) {
        program = std::make_unique<Program>();
        const std::string options = "#define RL_SHADOW_TAPS " + std::to_string(taps) + "\n" +
                                    (withLocalLights ? shaders::LocalLightsOption : "");
        const std::string name = "mesh, " + std::to_string(taps) + " shadow taps" +
                                 (withLocalLights ? ", local lights" : "");
        program->build(name, options + shaders::MeshVertex, options + shaders::MeshFragment);
    }
    return program->valid() ? program.get() : nullptr;
}

void ScenePass::place(const FrameScene& frame) {
    placed_.clear();
    for (const MeshRenderer* r : frame.renderers) {
        if (!r->visible) continue;
        const GpuMesh* mesh = meshes_.get(r->mesh);
        if (!mesh) continue;
        const Mat4 model = r->transform().localToWorld();
        const float scale = largestScale(model);
        // A negative determinant means an odd number of flipped axes. Scale (-1, 1, 1) is
        // mirrored, while (-1, -1, 1) is a half turn and keeps its winding.
        const bool mirrored = glm::determinant(glm::mat3(model)) < 0.0f;
        // Each piece gets its own world sphere, so parts of a large mesh are culled and given
        // their level of detail separately.
        for (const GpuPiece& piece : mesh->pieces)
            if (piece.indexCount() > 0)
                placed_.push_back({r, &piece, model, Vec3(model * Vec4(piece.centre, 1.0f)),
                                   piece.radius * scale, scale, mirrored});
    }
}

const GpuShape& ScenePass::shapeAt(const Placed& placed, float distance, const View& view,
                                   float pixels) {
    // The distance is to the sphere's surface and goes negative when the eye is inside it, so it
    // is held at the near clip or more.
    const float metres = pixels * view.pixelMetres * std::max(distance, view.camera->nearClip);
    // The allowed error goes from metres to the mesh's own units: 0.05 m on a model scaled by 2 is
    // 0.025. A zero scale asks for an error of 0 instead of dividing by it.
    return placed.piece->levelFor(placed.scale > 0.0f ? metres / placed.scale : 0.0f);
}

std::vector<ScenePass::Item> ScenePass::visible(const FrameScene& frame, const View& view,
                                                const Frustum& planes, std::uint32_t layers) {
    std::vector<Item> items;
    for (const Placed& p : placed_) {
        const MeshRenderer* r = p.renderer;
        const int layer = r->gameObject().layer;
        // The mask keeps the shift below 32, so layer 33 tests the same bit as layer 1.
        if (!view.camera->drawsLayer(layer) || !((layers >> (layer & 31)) & 1u)) continue;
        const float distance = glm::distance(p.centre, view.position);
        // Measured to the sphere's nearest point: a centre at 110 with radius 20 is still drawn at
        // a draw distance of 100.
        if (distance - p.radius > view.drawDistance || !inFrustum(planes, {p.centre, p.radius}))
            continue;
        if (r->detail && distance - p.radius > frame.quality.detailDistance) continue;
        const GpuShape& shape =
            shapeAt(p, distance - p.radius, view, frame.quality.coarseDetailPixels);
        // The centre's distance is kept for sorting, although the limits and the level of detail
        // above use the surface's.
        items.push_back({&p, &shape, distance, pastNearPlane(planes, {p.centre, p.radius})});
    }
    return items;
}

void ScenePass::renderShadows(const FrameScene& frame, const View& view) {
    const QualityPreset& q = frame.quality;
    // Cleared before the early return, so a view without a map shades with the 0-tap program
    // instead of reading an old one.
    shadowsReady_ = false;
    casters_ = 0;
    if (q.shadowMapSize <= 0 || !frame.environment.sunShadows ||
        !shadowMap_.ensure(q.shadowMapSize, q.shadowFilterTaps > 1))
        return;
    const Vec3 light = frame.environment.sunDirection;
    // Half the box's width. A shadow distance of 80 gives a box 80 wide centred 40 ahead of the
    // eye, so it reaches from the eye to 80 along the view.
    const float radius = q.shadowDistance * 0.5f;
    const Vec3 up = std::abs(light.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
    // Move the box in whole texels so shadow edges do not crawl as the camera moves.
    const float texel = 2.0f * radius / static_cast<float>(q.shadowMapSize);
    // Looks from the world's origin, not from the camera, so the texel grid stays fixed in the
    // world while the sun keeps its direction.
    const Mat4 facing = glm::lookAt(Vec3(0.0f), light, up);
    Vec3 centre = Vec3(facing * Vec4(view.position + view.forward * radius, 1.0f));
    // With texels of 0.05, x = 1.23 becomes 1.20. Depth is not rounded, as it does not move
    // anything across the map.
    centre.x = std::floor(centre.x / texel) * texel;
    centre.y = std::floor(centre.y / texel) * texel;
    centre = Vec3(glm::inverse(facing) * Vec4(centre, 1.0f));
    // The sun's eye stands three radii back from the centre and the box is six deep, so casters
    // well outside the view on the sun's side still reach the map.
    const Mat4 lightView = glm::lookAt(centre - light * radius * 3.0f, centre, up);
    const Mat4 lightProjection = glm::ortho(-radius, radius, -radius, radius, 0.0f, radius * 6.0f);
    lightViewProjection_ = lightProjection * lightView;
    shadowTaps_ = q.shadowFilterTaps;
    shadowTexelMetres_ = texel;

    shadowMap_.bind();
    Enable(GL_DEPTH_TEST);
    DepthMask(GL_TRUE);
    Clear(GL_DEPTH_BUFFER_BIT);
    Enable(GL_POLYGON_OFFSET_FILL);
    FrontFace(frontFaceFor(lightViewProjection_, centre - light * radius * 3.0f, light, radius));
    // Pushes the stored depths slightly away from the sun, more on steep slopes, so lit surfaces
    // do not shadow themselves.
    PolygonOffset(1.1f, ShadowDepthBias);
    depth_.use();
    depth_.set("u_lightViewProjection", lightViewProjection_);
    // Only what lies in the light's box can darken anything in it.
    const Frustum box = frustumPlanes(lightViewProjection_);
    std::vector<RunKey> keys;
    std::vector<const Mat4*> models;
    shadowBoxes_.clear();
    for (const Placed& p : placed_) {
        const Sphere s{p.centre, p.radius};
        if (!p.renderer->castShadows || !inFrustum(box, s)) continue;
        // A shadow is softer than the surface that casts it: it takes coarser copies.
        const float distance = glm::distance(p.centre, view.position) - p.radius;
        const GpuShape& shape = shapeAt(p, distance, view, 2.0f * q.coarseDetailPixels);
        // The nearest faces to the sun are the ones turned to it, so a closed caster's others
        // leave the map as it is.
        const bool oneSided = cullable(shape, p.mirrored, pastNearPlane(box, s));
        if (oneSided && !shape.sides.empty()) {
            // A w of 0 makes this a direction towards the sun; drawItems() passes the eye's
            // position with w = 1.
            shadowBoxes_.add(shape, p.model, Vec4(1.0f), Vec4(-light, 0.0f));
            continue;
        }
        keys.push_back({&shape, oneSided});
        models.push_back(&p.model);
    }
    std::vector<int> order;
    // Order is free here because the depth test keeps the nearest surface whichever comes first,
    // so copies can be gathered from the whole list.
    orderInRuns(keys, true, order, runs_);
    instanceData_.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i)
        instanceData_[i].setModel(*models[static_cast<size_t>(order[i])]);
    addBoxRun(shadowBoxes_, Instance{});
    shadowInstances_.upload(instanceData_);
    for (const InstanceRun& run : runs_)
        shadowInstances_.draw(run);
    casters_ = static_cast<int>(order.size()) + shadowBoxes_.boxes();
    BindVertexArray(0);
    Disable(GL_CULL_FACE);
    Disable(GL_POLYGON_OFFSET_FILL);
    // Set last, once the map, its matrix and its tap count all belong together.
    shadowsReady_ = true;
}

void ScenePass::setEnvironment(const Environment& env, const View& view) {
    Program& lit = *current_;
    lit.use();
    lit.set("u_viewProjection", view.viewProjection);
    lit.set("u_cameraPosition", view.position);
    lit.set("u_sunDirection", env.sunDirection);
    lit.set("u_sunColour", env.sunColour);
    lit.set("u_ambientSky", env.ambientSky);
    lit.set("u_ambientGround", env.ambientGround);
    lit.set("u_fogColour", env.fogColour);
    lit.set("u_fogRange", env.fogRange);
    lit.set("u_shadowMap", 0);
    ActiveTexture(GL_TEXTURE0);
    BindTexture(GL_TEXTURE_2D, shadowMap_.depth());
    const bool shadows = shadowsReady_ && shadowMap_.size() > 0;
    lit.set("u_lightViewProjection", lightViewProjection_);
    const float texel = shadows ? 1.0f / static_cast<float>(shadowMap_.size()) : 0.0f;
    lit.set("u_shadowTexel", texel);
    // The offset follows the texel's size in the world: a box 60 wide on a 2048 map has texels of
    // about 0.029, giving an offset of about 0.044.
    lit.set("u_normalOffset", shadows ? shadowTexelMetres_ * ShadowNormalOffsetTexels : 0.0f);
}

// The lights whose reach the view sees, nearest to the camera first, as many as the shader takes.
void ScenePass::chooseLocalLights(const FrameScene& frame, const View& view,
                                  const Frustum& frustum) {
    struct Candidate {
        const LocalLight* light;
        float distance;
    };
    std::vector<Candidate> seen;
    for (const LocalLight& l : frame.localLights) {
        const float distance = glm::distance(l.position, view.position);
        if (distance - l.range <= view.drawDistance && inFrustum(frustum, {l.position, l.range}))
            seen.push_back({&l, distance});
    }
    const size_t used = std::min(seen.size(), static_cast<size_t>(MaxLocalLights));
    // Sorts no more than the lights that are kept; the rest stay in no particular order.
    std::partial_sort(
        seen.begin(), seen.begin() + static_cast<std::ptrdiff_t>(used), seen.end(),
        [](const Candidate& a, const Candidate& b) { return a.distance < b.distance; });
    LocalLightUniforms& u = localLights_;
    for (size_t i = 0; i < used; ++i) {
        const LocalLight& l = *seen[i].light;
        u.positions[i] = Vec4(l.position, 1.0f / (l.range * l.range));
        u.colours[i] = l.colour;
        u.directions[i] = l.direction;
        u.cones[i] = l.cone;
    }
    // Entries past the count may hold an earlier view's lights; setLocalLights() uploads just the
    // first `count`.
    u.count = static_cast<int>(used);
}

void ScenePass::setLocalLights() {
    const LocalLightUniforms& u = localLights_;
    // With no lights useShading() has picked the variant built without them, so there is nothing
    // to set.
    if (u.count == 0) return;
    Program& lit = *current_;
    lit.set("u_localLightCount", u.count);
    lit.set("u_localLightPosition", u.positions.data(), u.count);
    lit.set("u_localLightColour", u.colours.data(), u.count);
    lit.set("u_localLightDirection", u.directions.data(), u.count);
    lit.set("u_localLightCone", u.cones.data(), u.count);
}

bool ScenePass::useShading(const FrameScene& frame, const View& view) {
    // The light count selects the program, so chooseLocalLights() must have run for this view. The
    // uniforms are then set afresh, as this may be another program than the last draw used.
    current_ = shadingFor(localLights_.count > 0);
    if (!current_) return false;
    setEnvironment(frame.environment, view);
    setLocalLights();
    return true;
}

void ScenePass::addBoxRun(BoxBatch& boxes, const Instance& identity) {
    boxes.upload();
    if (boxes.shape().indexCount == 0) return;
    // The run's first instance is the one pushed next: after 40 instances it is number 40. Callers
    // must therefore fill runs_ and instanceData_ before this and upload after it. Culling is off
    // because the batch already leaves out the sides turned away.
    runs_.push_back({{&boxes.shape(), false}, static_cast<int>(instanceData_.size()), 1});
    instanceData_.push_back(identity);
}

bool ScenePass::goesInBoxBatch(const Item& item, bool oneSided) {
    const MeshRenderer& r = item.renderer();
    // The batch's one instance is lit and takes shadows, like nearly everything far away.
    return oneSided && !item.shape->sides.empty() && !r.material.unlit && r.receiveShadows;
}

void ScenePass::drawItems(const std::vector<Item>& items, bool anyOrder, bool cull,
                          InstanceBuffer& instances, const Vec3* batchSeenFrom) {
    std::vector<RunKey> keys;
    std::vector<const Item*> instanced;
    keys.reserve(items.size());
    instanced.reserve(items.size());
    if (batchSeenFrom) viewBoxes_.clear();
    for (const Item& item : items) {
        const bool oneSided =
            cull && cullable(*item.shape, item.placed->mirrored, item.inFrontOfEye);
        coarse_ += item.shape->cell > 0.0f;
        oneSided_ += oneSided;
        if (batchSeenFrom && goesInBoxBatch(item, oneSided)) {
            const Colour c = item.renderer().material.finalColour();
            viewBoxes_.add(*item.shape, item.placed->model, Vec4(c.r, c.g, c.b, c.a),
                           Vec4(*batchSeenFrom, 1.0f));
            continue;
        }
        // Batched items are skipped, so positions in keys no longer match those in items;
        // `instanced` leads from a key back to its item.
        keys.push_back({item.shape, oneSided});
        instanced.push_back(&item);
    }
    std::vector<int> order;
    // For meshes A, B, A, any order gives two runs, A twice and B once; keeping the order gives
    // three.
    orderInRuns(keys, anyOrder, order, runs_);
    instanceData_.resize(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const Item& item = *instanced[static_cast<size_t>(order[i])];
        const MeshRenderer& r = item.renderer();
        const Colour c = r.material.finalColour();
        Instance& instance = instanceData_[i];
        instance.setModel(item.placed->model);
        instance.colour = Vec4(c.r, c.g, c.b, c.a);
        instance.switches =
            Vec4(r.material.unlit ? 1.0f : 0.0f, r.receiveShadows ? 1.0f : 0.0f, 0.0f, 0.0f);
    }
    // Far boxes last: the nearer meshes drawn before hide what they cover.
    if (batchSeenFrom) addBoxRun(viewBoxes_, litAndShadowed());
    instances.upload(instanceData_);
    for (const InstanceRun& run : runs_) {
        instances.draw(run);
        triangles_ += static_cast<long>(run.key.shape->indexCount / 3) * run.count;
    }
    // Counts batched items too, while draws_ below counts the whole batch as one run.
    drawn_ += static_cast<int>(items.size());
    draws_ += static_cast<int>(runs_.size());
    BindVertexArray(0);
    Disable(GL_CULL_FACE);
}

void ScenePass::drawOpaque(const FrameScene& frame, const View& view) {
    // The counters start again here and drawTransparent() adds to them, so they cover both halves
    // of a view.
    drawn_ = draws_ = coarse_ = oneSided_ = 0;
    triangles_ = 0;
    const Frustum frustum = frustumPlanes(view.viewProjection);
    std::vector<Item> items = visible(frame, view, frustum);
    auto transparent = std::stable_partition(items.begin(), items.end(), [](const Item& i) {
        return !i.renderer().material.isTransparent();
    });
    // Saved before the erase below and before shading can fail, so drawTransparent() never sees
    // another view's items.
    transparent_.assign(transparent, items.end());
    items.erase(transparent, items.end());
    std::sort(items.begin(), items.end(),
              [](const Item& a, const Item& b) { return a.distance < b.distance; });
    chooseLocalLights(frame, view, frustum);
    if (!useShading(frame, view)) return;
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    DepthMask(GL_TRUE);
    // The test triangle must lie beyond the near plane: a near clip of 0.1 puts it 1 ahead, and
    // one of 3 puts it 6 ahead.
    FrontFace(frontFaceFor(view.viewProjection, view.position, view.forward,
                           std::max(1.0f, 2.0f * view.camera->nearClip)));
    drawItems(items, true, true, opaqueInstances_, &view.position);
}

void ScenePass::drawTransparent(const FrameScene& frame, const View& view) {
    // Blending mixes with what is already there, so farther surfaces must be in the picture first.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const Item& a, const Item& b) { return a.distance > b.distance; });
    if (transparent_.empty() || !useShading(frame, view)) return;
    Enable(GL_DEPTH_TEST);
    DepthFunc(GL_LEQUAL);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // The depth test still hides what is behind opaque meshes, but see-through surfaces write no
    // depth and so do not cut each other out.
    DepthMask(GL_FALSE);
    // Must keep the sorted order, so copies share a draw just where they are neighbours. Nothing
    // is culled, as back faces can show through.
    drawItems(transparent_, false, false, overInstances_);
    // Turned back on because glClear leaves the depth buffer untouched while the mask is off.
    DepthMask(GL_TRUE);
    Disable(GL_BLEND);
}

void ScenePass::drawLayersOver(const FrameScene& frame, const View& view, std::uint32_t layers) {
    // Overwrites the view's counters and, below, its chosen lights, so a caller that wants the
    // figures of the main draws must read them first.
    drawn_ = draws_ = coarse_ = oneSided_ = 0;
    triangles_ = 0;
    const Frustum frustum = frustumPlanes(view.viewProjection);
    // Neither sorted nor split by transparency: with the depth test off, later items blend over
    // earlier ones in placed_ order.
    const std::vector<Item> items = visible(frame, view, frustum, layers);
    chooseLocalLights(frame, view, frustum);
    if (!useShading(frame, view)) return;
    // Has to follow useShading(), which has just written the environment's own fog range.
    current_->set("u_fogRange", Vec2(1.0f, 0.0f));
    Disable(GL_DEPTH_TEST);
    DepthMask(GL_FALSE);
    Disable(GL_CULL_FACE);
    Enable(GL_BLEND);
    BlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawItems(items, false, false, overInstances_);
    Disable(GL_BLEND);
    DepthMask(GL_TRUE);
    Enable(GL_DEPTH_TEST);
}

} // namespace rl::gl
