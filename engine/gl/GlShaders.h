#pragma once
// Shader sources. They use only what GLSL 3.30 core and GLSL ES 3.00 share; the version line
// is added at run time for the context in use.

namespace rl::gl::shaders {

// Both need RL_SHADOW_TAPS defined in front.
extern const char* const MeshVertex;
extern const char* const MeshFragment;
// Put in front of both mesh stages, adds the point and spot lights; without it a frame that has
// none shades as cheaply as before they existed.
extern const char* const LocalLightsOption;
extern const char* const DepthVertex;
extern const char* const DepthFragment;
extern const char* const ScreenVertex; // a full-screen triangle from gl_VertexID
extern const char* const SkyVertex;    // a full-screen triangle at the far plane
extern const char* const SkyFragment;
extern const char* const InvertFragment;
extern const char* const BlendFragment;
extern const char* const SpriteVertex;
extern const char* const SpriteFragment;
extern const char* const UiVertex;
extern const char* const UiFragment;
// Put in front of both UI stages: the quad's alpha comes from the glyph atlas, or its colour is
// multiplied by a sprite; with the radial option it shows only its fill amount.
extern const char* const UiGlyphOption;
extern const char* const UiSpriteOption;
extern const char* const UiRadialOption;

} // namespace rl::gl::shaders
