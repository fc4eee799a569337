/*
 * Holds the GLSL text of the mesh, shadow depth, screen, sky, sprite and UI programs. The stages
 * of a program meet through matching in and out names, and the attribute locations must agree with
 * the vertex layouts the C++ side sets up. Defines put in front of the text choose which inputs,
 * outputs and steps are compiled, so both stages of a mesh or UI program need the same ones. The
 * mesh and sprite fragment stages share their fog through a macro.
 */
#include "engine/gl/GlShaders.h"

#include "engine/gl/GlFrame.h"

namespace rl::gl::shaders {

// The shader text spells its array sizes as a literal 8, which the C++ constant cannot reach
// inside a raw string. Changing MaxLocalLights stops the build here until the four u_localLight
// arrays are changed with it. The shader loop runs to u_localLightCount without a clamp, so that
// count must not exceed 8 either.
static_assert(MaxLocalLights == 8, "the light arrays of MeshFragment hold MaxLocalLights");

// Joined in front of a fragment body as plain text, so a shader that uses it must not declare
// these uniforms again. Fog starts at u_fogRange.x and is full at y: with a range of (50, 150), a
// point at distance 75 gets f = 25 / 100 = 0.25, a quarter of the fog colour. A range that does
// not end past its start means no fog, and returning early also avoids a division by zero.
// Distance is measured straight from the camera, not along its view axis, so turning the camera
// does not change the fog on a point.
#define RL_FOG_FUNCTION                                                                            \
    "uniform vec3 u_cameraPosition;\n"                                                             \
    "uniform vec3 u_fogColour;\n"                                                                  \
    "uniform vec2 u_fogRange;\n"                                                                   \
    "vec3 applyFog(vec3 colour, vec3 world) {\n"                                                   \
    "    if (u_fogRange.y <= u_fogRange.x) return colour;\n"                                       \
    "    float d = distance(world, u_cameraPosition);\n"                                           \
    "    float f = clamp((d - u_fogRange.x) / (u_fogRange.y - u_fogRange.x), 0.0, 1.0);\n"         \
    "    return mix(colour, u_fogColour, f);\n"                                                    \
    "}\n"

// Drawn instanced: each instance brings its model matrix, colour and switches.
// Every mesh is flat-shaded, so the sun and the sky light a face alike all over: they are
// worked out here, per corner, and the pixels only add the shadow, the local lights and the fog.
// A software rasteriser sets up every output of every triangle, so there are as few as the
// preset needs (RL_SHADOW_TAPS and RL_LOCAL_LIGHTS are defined in front, as for MeshFragment).
const char* const MeshVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec4 i_row0; // the model matrix's top three rows
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
layout(location = 6) in vec4 i_colour;
layout(location = 7) in vec2 i_switches; // x: unlit, y: receives shadows
uniform mat4 u_viewProjection;
uniform mat4 u_lightViewProjection; // the sun's box is orthographic: w stays 1
uniform float u_normalOffset;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
out vec3 v_world;
out vec4 v_colour; // all but the sun's direct light (all of it without shadows); a: alpha
#if RL_SHADOW_TAPS > 0
out vec3 v_sun;   // the sun's direct light where nothing shadows it
out vec3 v_light; // where the surface is in the shadow map, 0..1; z past 1 takes no shadow
#endif
#ifdef RL_LOCAL_LIGHTS
out vec3 v_normal;
out vec3 v_albedo; // what the local lights' light is multiplied by
#endif
void main() {
    vec4 p = vec4(a_position, 1.0);
    vec4 world = vec4(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p), 1.0);
    // The inverse transpose of a rotation and scale is the matrix over the squared scales
    // (its columns' squared lengths).
    vec3 squaredScale = max(i_row0.xyz * i_row0.xyz + i_row1.xyz * i_row1.xyz +
                            i_row2.xyz * i_row2.xyz, vec3(1e-12));
    vec3 s = a_normal / squaredScale;
    vec3 n = normalize(vec3(dot(i_row0.xyz, s), dot(i_row1.xyz, s), dot(i_row2.xyz, s)));
    vec4 base = a_colour * i_colour;
    float lit = 1.0 - i_switches.x;
    vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
    // Vertex colours are albedo: keep lit ground near its colour instead of washing it out.
    vec3 sun = base.rgb * u_sunColour * (max(dot(n, -u_sunDirection), 0.0) * 0.7 * lit);
    v_world = world.xyz;
    v_colour = vec4(base.rgb * (ambient * (0.45 * lit) + i_switches.x), base.a);
#if RL_SHADOW_TAPS > 0
    v_sun = sun;
    // Sampling the shadow a little off the surface keeps lit faces free of acne.
    vec3 light = (u_lightViewProjection * vec4(world.xyz + n * u_normalOffset, 1.0)).xyz;
    v_light = i_switches.y > 0.5 ? light * 0.5 + 0.5 : vec3(0.5, 0.5, 2.0);
#else
    v_colour.rgb += sun;
#endif
#ifdef RL_LOCAL_LIGHTS
    v_normal = n;
    v_albedo = base.rgb * (0.7 * lit);
#endif
    gl_Position = u_viewProjection * world;
}
)";

// Each preset gets a shader that does only its own shadow filtering (RL_SHADOW_TAPS 0, 1, 4
// or 9), since a software rasteriser pays for every branch it is handed.
const char* const MeshFragment = RL_FOG_FUNCTION R"(
in vec3 v_world;
in vec4 v_colour;
#if RL_SHADOW_TAPS > 0
in vec3 v_sun;
in vec3 v_light;
uniform sampler2DShadow u_shadowMap;
uniform float u_shadowTexel;
#endif
#ifdef RL_LOCAL_LIGHTS
in vec3 v_normal;
in vec3 v_albedo;
// Point and spot lights, nearest to the camera first.
uniform int u_localLightCount;
uniform vec4 u_localLightPosition[8]; // w: 1 / range squared
uniform vec3 u_localLightColour[8];
uniform vec3 u_localLightDirection[8];
uniform vec2 u_localLightCone[8];     // cosines of the outer and inner half-angles
#endif
out vec4 o_colour;

#if RL_SHADOW_TAPS > 0
float sunVisibility() {
    vec3 p = v_light;
    float t = u_shadowTexel;
#if RL_SHADOW_TAPS == 1
    float sum = texture(u_shadowMap, p);
#elif RL_SHADOW_TAPS == 4
    float sum = 0.25 * (texture(u_shadowMap, vec3(p.xy + vec2(-0.5, -0.5) * t, p.z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(0.5, -0.5) * t, p.z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(-0.5, 0.5) * t, p.z)) +
                        texture(u_shadowMap, vec3(p.xy + vec2(0.5, 0.5) * t, p.z)));
#else
    float sum = 0.0;
    for (int y = -1; y <= 1; ++y)
        for (int x = -1; x <= 1; ++x)
            sum += texture(u_shadowMap, vec3(p.xy + vec2(float(x), float(y)) * t, p.z));
    sum /= 9.0;
#endif
    // Fade out toward the edge of the shadowed area instead of ending in a hard line; nothing
    // past the far side of the shadowed box.
    vec2 edge = abs(p.xy - 0.5) * 2.0;
    float outside = max(smoothstep(0.85, 1.0, max(edge.x, edge.y)), step(1.0, p.z));
    return mix(sum, 1.0, outside);
}
#endif

#ifdef RL_LOCAL_LIGHTS
// Fades smoothly to nothing at each light's range, and across a spot's soft edge.
vec3 localLighting(vec3 n) {
    vec3 sum = vec3(0.0);
    for (int i = 0; i < u_localLightCount; ++i) {
        vec3 toLight = u_localLightPosition[i].xyz - v_world;
        float d2 = dot(toLight, toLight);
        float reach = clamp(1.0 - d2 * u_localLightPosition[i].w, 0.0, 1.0);
        vec3 l = toLight * inversesqrt(max(d2, 1e-8));
        float cone = smoothstep(u_localLightCone[i].x, u_localLightCone[i].y,
                                dot(-l, u_localLightDirection[i]));
        sum += u_localLightColour[i] * (max(dot(n, l), 0.0) * reach * reach * cone);
    }
    return sum;
}
#endif

void main() {
    vec3 colour = v_colour.rgb;
#if RL_SHADOW_TAPS > 0
    colour += v_sun * sunVisibility();
#endif
#ifdef RL_LOCAL_LIGHTS
    colour += v_albedo * localLighting(normalize(v_normal));
#endif
    o_colour = vec4(applyFog(colour, v_world), v_colour.a);
}
)";

// The newline at the end matters: without it the next piece of source would run into the
// directive. A fragment stage built with this alone would read v_normal and v_albedo, which the
// vertex stage writes only under the same define. A light's w is 1 / range squared, which saves a
// square root per pixel in the falloff: at range 10 and distance 5, reach is 1 - 25 * 0.01 = 0.75,
// and its square dims the light to about 0.56.
const char* const LocalLightsOption = "#define RL_LOCAL_LIGHTS\n";

// Rebuilds the world position from the matrix rows just as MeshVertex does: the row (1, 0, 0, 5)
// and the point (2, 0, 0) give x = 2 + 5 = 7. The two must keep the same transform, or shadows
// come away from the meshes that cast them. The attribute locations are the same as well, so one
// vertex array can serve both. The offset along the normal is left to MeshVertex, on the receiving
// side.
const char* const DepthVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 3) in vec4 i_row0;
layout(location = 4) in vec4 i_row1;
layout(location = 5) in vec4 i_row2;
uniform mat4 u_lightViewProjection;
void main() {
    vec4 p = vec4(a_position, 1.0);
    gl_Position = u_lightViewProjection * vec4(dot(i_row0, p), dot(i_row1, p), dot(i_row2, p), 1.0);
}
)";

// Empty because the rasteriser writes depth by itself and there is no colour to output. The stage
// still has to exist, since OpenGL ES does not link a program without a fragment shader.
const char* const DepthFragment = R"(
void main() {}
)";

// Vertex ids 0, 1 and 2 give p = (0, 0), (2, 0) and (0, 2), so the clip-space corners are (-1,
// -1), (3, -1) and (-1, 3). Clipping leaves exactly the screen, with v_uv running from 0 to 1
// across it. Two triangles would meet in a diagonal whose pixels are partly shaded twice. The
// depth is a middling value with no meaning, so these passes must be drawn with the depth test
// off.
const char* const ScreenVertex = R"(
out vec2 v_uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 0.0, 1.0);
}
)";

// At the far plane, so that drawn after the opaque meshes it shades only what they left.
// Directions are linear across the screen, so the vertices work them out.
const char* const SkyVertex = R"(
uniform mat4 u_inverseViewProjection;
out vec3 v_direction;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    vec4 farPoint = u_inverseViewProjection * vec4(p, 1.0, 1.0);
    vec4 nearPoint = u_inverseViewProjection * vec4(p, -1.0, 1.0);
    v_direction = farPoint.xyz / farPoint.w - nearPoint.xyz / nearPoint.w;
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

// Both branches give u_skyHorizon at dir.y = 0, so no seam shows there. The power 0.6 makes the
// sky leave the horizon colour quickly: dir.y = 0.1 is already about a quarter of the way to
// u_skyTop. Below, the ground colour is full from dir.y = -1/6 down. u_sunDirection is the way the
// light travels, hence the minus, and must have unit length because the high powers magnify any
// error. They add a small disc and a wide glow: 5 degrees off the sun the first has fallen to
// about 3% of its peak, the second only to 94%.
const char* const SkyFragment = R"(
in vec3 v_direction;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_ground;
uniform vec3 u_sunDirection;
uniform vec3 u_sunColour;
out vec4 o_colour;
void main() {
    vec3 dir = normalize(v_direction);
    vec3 colour = dir.y >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(dir.y, 0.6))
                               : mix(u_skyHorizon, u_ground, clamp(-dir.y * 6.0, 0.0, 1.0));
    float sun = max(dot(dir, -u_sunDirection), 0.0);
    colour += u_sunColour * (pow(sun, 900.0) * 0.8 + pow(sun, 16.0) * 0.12);
    o_colour = vec4(colour, 1.0);
}
)";

// The grey weights add up to 1, so a pixel that is already grey keeps its brightness. With a white
// tint and full fade, pure red turns into (0, 1, 1) at u_grey 0, but into an even 0.701 at u_grey
// 1, from 1 - 0.299. The fade starts from the untouched c, so u_fade 0 returns the source colour
// whatever the other settings are.
const char* const InvertFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform float u_fade;
uniform float u_grey;
uniform vec3 u_tint;
out vec4 o_colour;
void main() {
    vec3 c = texture(u_source, v_uv).rgb;
    vec3 toInvert = mix(c, vec3(dot(c, vec3(0.299, 0.587, 0.114))), u_grey);
    o_colour = vec4(mix(c, (vec3(1.0) - toInvert) * u_tint, u_fade), 1.0);
}
)";

// Both pictures are read with the same v_uv, so ones of different sizes are each stretched over
// the whole target. The samplers need separate texture units, which ScreenPass::blend assigns.
// Alpha is written as 1, not taken from either picture.
const char* const BlendFragment = R"(
in vec2 v_uv;
uniform sampler2D u_source;
uniform sampler2D u_other;
uniform float u_amount;
out vec4 o_colour;
void main() {
    o_colour = vec4(mix(texture(u_source, v_uv).rgb, texture(u_other, v_uv).rgb, u_amount), 1.0);
}
)";

// Positions arrive in world space, since SpritePass has already turned the geometry toward the
// camera, so there is no model matrix. v_world is passed on for the fog distance.
const char* const SpriteVertex = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec4 a_colour;
layout(location = 2) in vec2 a_uv;
uniform mat4 u_viewProjection;
out vec3 v_world;
out vec4 v_colour;
out vec2 v_uv;
void main() {
    v_world = a_position;
    v_colour = a_colour;
    v_uv = a_uv;
    gl_Position = u_viewProjection * vec4(a_position, 1.0);
}
)";

// With u_round 1 the uv square becomes a soft disc: full alpha up to 0.7 of the radius, half at
// 0.85 and none from 1 on, which takes in the corners. Ribbons must use 0, as their uv runs along
// each segment and would turn it into a blob. Pixels too faint to see are dropped before the fog
// is worked out. Fog changes the colour but not the alpha, so a distant sprite takes on the fog's
// colour and does not thin out.
const char* const SpriteFragment = RL_FOG_FUNCTION R"(
in vec3 v_world;
in vec4 v_colour;
in vec2 v_uv;
uniform int u_round;
out vec4 o_colour;
void main() {
    float alpha = v_colour.a;
    if (u_round == 1) alpha *= 1.0 - smoothstep(0.7, 1.0, length(v_uv * 2.0 - 1.0));
    if (alpha <= 0.003) discard;
    o_colour = vec4(applyFog(v_colour.rgb, v_world), alpha);
}
)";

// RL_UI_GLYPH or RL_UI_SPRITE, and RL_UI_RADIAL, are defined in front: each kind of quad gets
// a program that does only its own work, since a software rasteriser pays for every branch.
const char* const UiVertex = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_colour;
layout(location = 3) in vec2 a_local;
layout(location = 4) in float a_fill;
uniform vec2 u_screenSize;
out vec4 v_colour;
#if defined(RL_UI_GLYPH) || defined(RL_UI_SPRITE)
out vec2 v_uv;
#endif
#ifdef RL_UI_RADIAL
out vec2 v_local;
out float v_fill;
#endif
void main() {
    v_colour = a_colour;
#if defined(RL_UI_GLYPH) || defined(RL_UI_SPRITE)
    v_uv = a_uv;
#endif
#ifdef RL_UI_RADIAL
    v_local = a_local;
    v_fill = a_fill;
#endif
    gl_Position = vec4(a_position / u_screenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Glyphs take their alpha from the atlas, sprites multiply by the sprite's colour; a radial
// fill shows the part clockwise from the top up to its amount.
const char* const UiFragment = R"(
in vec4 v_colour;
#if defined(RL_UI_GLYPH) || defined(RL_UI_SPRITE)
in vec2 v_uv;
#endif
#ifdef RL_UI_RADIAL
in vec2 v_local;
in float v_fill;
#endif
#ifdef RL_UI_GLYPH
uniform sampler2D u_atlas;
#endif
#ifdef RL_UI_SPRITE
uniform sampler2D u_sprite;
#endif
out vec4 o_colour;
void main() {
    vec4 c = v_colour;
#ifdef RL_UI_SPRITE
    c *= texture(u_sprite, v_uv);
#endif
#ifdef RL_UI_GLYPH
    c.a *= texture(u_atlas, v_uv).r;
#endif
#ifdef RL_UI_RADIAL
    vec2 d = v_local - 0.5;
    float a = atan(d.x, d.y); // clockwise from the top
    if (a < 0.0) a += 6.2831853;
    if (a > v_fill * 6.2831853) discard;
#endif
    o_colour = c;
}
)";

// Only the atlas's red channel is read, as coverage, so the text colour comes wholly from the
// vertices.
const char* const UiGlyphOption = "#define RL_UI_GLYPH\n";
// All four channels are multiplied, so a white opaque vertex colour shows the sprite unchanged.
// With neither this nor the glyph option the quad is plain vertex colour and has no v_uv at all.
const char* const UiSpriteOption = "#define RL_UI_SPRITE\n";
// Can be combined with either option above or stand alone. Swapping the usual atan arguments puts
// angle 0 at +y and makes it grow toward +x. At a fill of 0.25 the limit is about 1.57, so the
// quarter from the top to the right stays and a point straight below, at about 3.14, is discarded.
const char* const UiRadialOption = "#define RL_UI_RADIAL\n";

} // namespace rl::gl::shaders
