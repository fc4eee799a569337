#include "engine/gl/GlRenderer.h"

#include <SDL.h>
#include <malloc.h>

#include <algorithm>
#include <cstdio>

#include "engine/core/Log.h"
#include "engine/gl/GlApi.h"
#include "engine/gl/GlFrame.h"
#include "engine/gl/GlScenePass.h"
#include "engine/gl/GlScreenPass.h"
#include "engine/gl/GlSpritePass.h"
#include "engine/gl/GlTarget.h"
#include "engine/gl/GlUiPass.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageEffects.h"

namespace rl {

namespace {
constexpr uint64_t CollectMeshesEvery = 300; // frames
constexpr float MaxBlur = 0.95f;

// A software driver fills megabytes of vertex and bin buffers every frame and frees them at
// its end; with the default threshold the heap's top is handed back to the system after each
// frame and faulted in again, page by page, in the next (a quarter of a crowded frame's main
// thread). Keeping up to this much free at the top keeps those pages mapped, and taking
// buffers of up to an eighth of it from the heap, not from mappings of their own, keeps them
// from being unmapped on every free.
constexpr int KeptFreeHeapBytes = 256 << 20;

void keepFreedHeapForTheNextFrame() {
    mallopt(M_TRIM_THRESHOLD, KeptFreeHeapBytes);
    mallopt(M_MMAP_THRESHOLD, KeptFreeHeapBytes / 8);
}

template <class T> T* enabledOn(const Camera& camera) {
    T* effect = camera.gameObject().getComponent<T>();
    return effect && effect->enabled() ? effect : nullptr;
}
} // namespace

struct GlRenderer::Impl {
    explicit Impl(World& w) : world(w) {}

    bool init() { return scene.init() && sprites.init() && screen.init() && ui.init(); }
    void render();
    void renderCamera(Camera& camera);
    void applyEffects(Camera& camera, const gl::View& view, bool hasBackground);
    void showLayersThrough(const gl::View& view, const SeeThroughEffect& seeThrough);
    void motionBlur(Camera& camera, float amount);
    bool copyPictureToScratch();
    void reportGlError();

    World& world;
    gl::FrameScene frame;
    gl::ScenePass scene;
    gl::SpritePass sprites;
    gl::ScreenPass screen;
    gl::UiPass ui;
    gl::Target picture, scratch, background, history;
    Ref<Camera> historyOwner;
    uint64_t historyFrame = 0; // the frame the history was last written in
    int width = 0, height = 0;
    uint64_t frames = 0;
    bool errorReported = false;
    FrameStats stats;
};

void GlRenderer::Impl::render() {
    SDL_Window* window = SDL_GL_GetCurrentWindow();
    if (!window) return;
    int windowWidth = 0, windowHeight = 0;
    SDL_GL_GetDrawableSize(window, &windowWidth, &windowHeight);
    if (windowWidth <= 0 || windowHeight <= 0) return;
    frame.gather(world);
    scene.place(frame);
    // The 3-D picture at the preset's scale; filtered down to the window at the end.
    const float scale = std::clamp(frame.quality.renderScale, 0.5f, 2.0f);
    width = static_cast<int>(std::lround(windowWidth * scale));
    height = static_cast<int>(std::lround(windowHeight * scale));
    if (!picture.ensure(width, height, true)) return;
    stats = FrameStats{};
    stats.cameras = static_cast<int>(frame.cameras.size());

    picture.bind();
    gl::Disable(GL_SCISSOR_TEST);
    gl::ClearColor(0.0f, 0.0f, 0.0f, 1.0f);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    for (Camera* camera : frame.cameras)
        renderCamera(*camera);

    gl::Disable(GL_SCISSOR_TEST);
    gl::scaleColour(picture.framebuffer(), width, height, 0, windowWidth, windowHeight);
    ui.draw(world, windowWidth, windowHeight);
    stats.uiQuads = ui.lastQuadCount();
    if (++frames % CollectMeshesEvery == 0) scene.collectUnused();
    reportGlError();
}

void GlRenderer::Impl::reportGlError() {
    const GLenum error = gl::GetError();
    if (error == GL_NO_ERROR || errorReported) return;
    errorReported = true; // once: a broken state repeats every frame
    char code[16];
    std::snprintf(code, sizeof code, "0x%04x", error);
    Log::error(std::string("OpenGL error ") + code + " while drawing a frame");
}

void GlRenderer::Impl::renderCamera(Camera& camera) {
    const gl::View view = gl::makeView(camera, width, height, frame.quality);
    const bool sky = camera.clearMode == CameraClear::Skybox;
    if (sky) {
        scene.renderShadows(frame, view);
        stats.shadowCasters += scene.lastShadowCasterCount();
    }
    // Made before the picture is bound: creating a target leaves another framebuffer bound.
    const SeeThroughEffect* seeThrough = enabledOn<SeeThroughEffect>(camera);
    const bool hasBackground = seeThrough && seeThrough->layers == 0 &&
                               seeThrough->transparency > 0.0f &&
                               background.ensure(width, height, false);
    picture.bind();
    const gl::PixelRect& r = view.viewport;
    gl::Viewport(r.x, r.y, r.width, r.height);
    gl::Scissor(r.x, r.y, r.width, r.height);
    gl::Enable(GL_SCISSOR_TEST);
    gl::DepthMask(GL_TRUE);
    gl::Clear(GL_DEPTH_BUFFER_BIT);

    // The sky goes in after the opaque meshes, where they left the far plane, unless the
    // see-through effect needs it alone as its background.
    if (sky && hasBackground) screen.drawSky(frame.environment, view, false);
    if (hasBackground)
        gl::copyColour(picture.framebuffer(), background.framebuffer(), width, height);

    picture.bind();
    gl::Viewport(r.x, r.y, r.width, r.height);
    scene.drawOpaque(frame, view);
    if (sky && !hasBackground) screen.drawSky(frame.environment, view, true);
    scene.drawTransparent(frame, view);
    sprites.draw(frame, view);
    stats.meshesDrawn += scene.lastDrawCount();
    stats.drawCalls += scene.lastDrawCallCount();
    stats.triangles += scene.lastTriangleCount();
    stats.coarseMeshes += scene.lastCoarseCount();
    stats.oneSided += scene.lastOneSidedCount();
    stats.localLights += scene.lastLocalLightCount();
    stats.particles += sprites.lastParticleCount();
    applyEffects(camera, view, hasBackground);
    gl::Disable(GL_SCISSOR_TEST);
}

// The scratch copy is made when an effect first needs it: most cameras have none, and a
// picture-sized target costs its first frame a good deal on a software renderer.
bool GlRenderer::Impl::copyPictureToScratch() {
    if (!scratch.ensure(width, height, false)) return false;
    gl::copyColour(picture.framebuffer(), scratch.framebuffer(), width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer());
    return true;
}

void GlRenderer::Impl::applyEffects(Camera& camera, const gl::View& view, bool hasBackground) {
    if (hasBackground && copyPictureToScratch()) {
        const float t = std::clamp(enabledOn<SeeThroughEffect>(camera)->transparency, 0.0f, 1.0f);
        screen.blend(scratch.colour(), background.colour(), t);
    }
    if (const auto* invert = enabledOn<ColorInvertFilter>(camera);
        invert && invert->fade > 0.0f && copyPictureToScratch()) {
        const Colour& t = invert->tint;
        screen.invert(scratch.colour(), std::clamp(invert->fade, 0.0f, 1.0f),
                      std::clamp(invert->grey, 0.0f, 1.0f), Vec3(t.r, t.g, t.b));
    }
    if (const auto* through = enabledOn<SeeThroughEffect>(camera);
        through && through->layers != 0 && through->transparency > 0.0f)
        showLayersThrough(view, *through);
    if (const auto* blur = enabledOn<MotionBlur>(camera); blur && frame.quality.motionBlur)
        motionBlur(camera, std::clamp(blur->blurAmount, 0.0f, MaxBlur));
}

// The layers' objects are drawn over a copy of the finished picture, which is then mixed in.
void GlRenderer::Impl::showLayersThrough(const gl::View& view, const SeeThroughEffect& seeThrough) {
    if (!background.ensure(width, height, false) || !copyPictureToScratch()) return;
    gl::copyColour(picture.framebuffer(), background.framebuffer(), width, height);
    background.bind();
    const gl::PixelRect& r = view.viewport;
    gl::Viewport(r.x, r.y, r.width, r.height);
    scene.drawLayersOver(frame, view, seeThrough.layers);
    picture.bind();
    gl::Viewport(r.x, r.y, r.width, r.height);
    screen.blend(scratch.colour(), background.colour(),
                 std::clamp(seeThrough.transparency, 0.0f, 1.0f));
}

void GlRenderer::Impl::motionBlur(Camera& camera, float amount) {
    const bool fresh = !history.framebuffer() || history.width() != width ||
                       history.height() != height || historyOwner.get() != &camera ||
                       historyFrame + 1 != frames; // a gap: the old picture is stale
    if (!history.ensure(width, height, false)) return;
    if (!fresh && copyPictureToScratch()) screen.blend(scratch.colour(), history.colour(), amount);
    gl::copyColour(picture.framebuffer(), history.framebuffer(), width, height);
    gl::BindFramebuffer(GL_FRAMEBUFFER, picture.framebuffer());
    historyOwner = &camera;
    historyFrame = frames;
}

GlRenderer::GlRenderer(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
GlRenderer::~GlRenderer() = default;

std::unique_ptr<GlRenderer> GlRenderer::create(World& world) {
    if (!SDL_GL_GetCurrentContext()) {
        Log::error("renderer: no OpenGL context");
        return nullptr;
    }
    if (!gl::loaded() && !gl::load()) return nullptr;
    keepFreedHeapForTheNextFrame();
    auto impl = std::make_unique<Impl>(world);
    if (!impl->init()) {
        Log::error("renderer: shaders failed to build");
        return nullptr;
    }
    return std::unique_ptr<GlRenderer>(new GlRenderer(std::move(impl)));
}

void GlRenderer::render() {
    impl_->render();
}

const GlRenderer::FrameStats& GlRenderer::lastFrame() const {
    return impl_->stats;
}

} // namespace rl
