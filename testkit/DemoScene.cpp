/*
 * Builds a fixed scene in the given world: sky, fog and sun first, then ground and props, the
 * camera, and last the HUD. The meshes are generated in code, with one height function shaping the
 * ground and also lifting the boxes onto it. The helpers create objects directly in the world, and
 * build() gathers the camera, button, text and box count that callers get back.
 */
#include "testkit/DemoScene.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <memory>

#include "engine/render/Light.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSettings.h"

namespace rl::demo {

namespace {

// Flat-shaded: each corner carries the face normal, turned to the `outward` side.
void addTriangle(Mesh& mesh, Vec3 a, Vec3 b, Vec3 c, Vec4 colour, Vec3 outward) {
    // The corners must not lie on one line, as a zero cross product has no direction to normalise.
    Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    // Only the normal is turned; the index order stays as the caller gave it.
    if (glm::dot(n, outward) < 0.0f) n = -n;
    for (const Vec3& p : {a, b, c}) {
        // The index is read before the position is appended, so it names the vertex about to be
        // added. No vertex is shared, which lets neighbouring faces keep different normals.
        mesh.indices.push_back(static_cast<uint32_t>(mesh.positions.size()));
        mesh.positions.push_back(p);
        mesh.normals.push_back(n);
        mesh.colours.push_back(colour);
    }
}

// Two waves added together, so heights stay within 2.4 of zero.
float groundHeight(float x, float z) {
    return 1.6f * std::sin(x * 0.15f) * std::cos(z * 0.11f) + 0.8f * std::sin(z * 0.27f + 1.0f);
}

// 30 by 30 cells of 4 units, two triangles each: 1800 triangles and 5400 vertices.
MeshPtr groundMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "DemoGround";
    constexpr int Cells = 30;
    constexpr float Size = 120.0f, Step = Size / Cells;
    auto at = [](int i, int j) {
        // x runs from -60 to 60, and the added 30 makes z run from -30 to 90, putting most of the
        // ground ahead of the camera at z = -16.
        const float x = -Size / 2 + i * Step, z = -Size / 2 + j * Step + 30.0f;
        return Vec3(x, groundHeight(x, z), z);
    };
    for (int i = 0; i < Cells; ++i)
        for (int j = 0; j < Cells; ++j) {
            const Vec3 a = at(i, j), b = at(i + 1, j), c = at(i + 1, j + 1), d = at(i, j + 1);
            // The remainder is 0, 1 or 2, giving shades 0.9, 1.0 and 1.1 in diagonal bands: cell
            // (0, 0) gets 0.9 and cell (1, 0) gets 1.0.
            const float shade = 0.9f + 0.1f * static_cast<float>((i * 7 + j * 13) % 3);
            const Vec4 grass(0.42f * shade, 0.62f * shade, 0.28f * shade, 1.0f);
            // Both triangles share the diagonal a-c, and the second is slightly darker so the
            // facets show.
            addTriangle(*mesh, a, d, c, grass, math::Up);
            addTriangle(*mesh, a, c, b, grass * Vec4(0.95f, 0.95f, 0.95f, 1.0f), math::Up);
        }
    return mesh;
}

// With anchors and pivot at zero, the box's minimum is the offset from the parent's lower-left
// corner. HudTextBox gives position (20, 640) and size 600 by 60.
UiRect* place(GameObject* object, const UiRect::Box& box) {
    auto* rect = object->addComponent<UiRect>();
    rect->anchorMin = rect->anchorMax = {0.0f, 0.0f};
    rect->pivot = {0.0f, 0.0f};
    rect->anchoredPosition = box.min;
    rect->sizeDelta = box.max - box.min;
    return rect;
}

void buildEnvironment(World& world) {
    GameObject* env = world.createObject("Environment");
    auto* settings = env->addComponent<RenderSettings>();
    settings->skyTop = {0.34f, 0.57f, 0.90f, 1.0f};
    settings->skyHorizon = {0.78f, 0.88f, 0.95f, 1.0f};
    settings->fogColour = {0.72f, 0.82f, 0.86f, 1.0f};
    // The far ground corners are about 122 units from the camera, between the fog's start and end.
    settings->fogStart = 40.0f;
    settings->fogEnd = 200.0f;
    GameObject* sun = world.createObject("Sun");
    sun->transform().setForward(glm::normalize(Vec3(0.35f, -0.85f, 0.40f)));
    auto* light = sun->addComponent<Light>();
    light->colour = {1.0f, 0.96f, 0.88f, 1.0f};
    light->intensity = 1.0f;
}

// Returns the number of boxes only; ground, smoke and laser are not counted.
int buildProps(World& world) {
    GameObject* ground = world.createObject("Ground");
    ground->addComponent<MeshRenderer>()->mesh = groundMesh();
    const MeshPtr box = boxMesh();
    struct Placed {
        Vec3 position, scale;
        float yaw;
        Colour colour;
    };
    const Placed boxes[] = {
        {{-6, 2, 12}, {3, 3, 3}, 20, {0.80f, 0.30f, 0.25f, 1}},
        {{3, 2.5f, 18}, {2, 5, 2}, -10, {0.55f, 0.55f, 0.60f, 1}},
        {{10, 1.5f, 8}, {4, 2, 2}, 45, {0.85f, 0.70f, 0.35f, 1}},
        {{-14, 3, 30}, {5, 6, 5}, 0, {0.40f, 0.35f, 0.30f, 1}},
    };
    for (const Placed& p : boxes) {
        GameObject* object = world.createObject("Box");
        // The listed y is measured from the ground under the box's centre. For the box at (10,
        // 1.5, 8) the ground is about 1.0 high, so its centre lands near 2.5.
        object->transform().setPosition(p.position +
                                        Vec3(0, groundHeight(p.position.x, p.position.z), 0));
        object->transform().setLocalScale(p.scale);
        object->transform().setEulerAngles({0, p.yaw, 0});
        auto* renderer = object->addComponent<MeshRenderer>();
        renderer->mesh = box;
        renderer->material.colour = p.colour;
    }
    GameObject* smoke = world.createObject("Smoke");
    // A fixed height, about one unit above the top of the third box; it does not follow changes to
    // groundHeight().
    smoke->transform().setPosition({10, 4.5f, 8});
    smoke->transform().setForward({0, 1, 0});
    auto* particles = smoke->addComponent<ParticleSystem>();
    particles->looping = true;
    // At 30 a second and 2 seconds of life, about 60 particles are alive once the flow is steady.
    particles->emissionRate = 30.0f;
    particles->startSpeed = 2.0f;
    particles->startSize = 0.6f;
    particles->startLifetime = 2.0f;
    particles->startColour = {0.9f, 0.9f, 0.9f, 0.7f};
    GameObject* laser = world.createObject("Laser");
    auto* line = laser->addComponent<LineRenderer>();
    line->points = {{-2, 1, 0}, {3, 4, 16}};
    line->colour = {1.0f, 0.1f, 0.1f, 1.0f};
    line->width = 0.08f;
    return static_cast<int>(std::size(boxes));
}

// Fills scene.hudText and scene.playButton; the other widgets are reachable only through the
// world.
void buildHud(World& world, DemoScene& scene) {
    GameObject* canvas = world.createObject("Hud");
    canvas->addComponent<Canvas>();
    canvas->addComponent<UiRect>()->stretchToParent();

    GameObject* title = world.createObject("Title", &canvas->transform());
    place(title, HudTextBox);
    scene.hudText = title->addComponent<Text>();
    scene.hudText->text = "RIDGELINE 猎人 ハンター";
    scene.hudText->fontSize = 40.0f;
    scene.hudText->colour = HudTextColour;
    scene.hudText->align = TextAlign::Left;

    GameObject* play = world.createObject("btnPlay", &canvas->transform());
    place(play, PlayButtonBox);
    play->addComponent<Image>()->colour = {0.15f, 0.45f, 0.85f, 0.9f};
    scene.playButton = play->addComponent<Button>();
    GameObject* label = world.createObject("Label", &play->transform());
    label->addComponent<UiRect>()->stretchToParent();
    auto* labelText = label->addComponent<Text>();
    labelText->text = "PLAY";
    labelText->fontSize = 32.0f;

    GameObject* gauge = world.createObject("Gauge", &canvas->transform());
    // A square of 120 by 120, so the radial fill is not stretched.
    place(gauge, {{1140, 580}, {1260, 700}});
    auto* ring = gauge->addComponent<Image>();
    ring->colour = {0.2f, 0.9f, 0.3f, 0.8f};
    ring->fillMethod = FillMethod::Radial360;
    ring->fillAmount = 0.7f;

    GameObject* slider = world.createObject("Volume", &canvas->transform());
    place(slider, {{40, 40}, {340, 80}});
    slider->addComponent<Slider>()->setValueWithoutNotify(0.4f);
}

} // namespace

MeshPtr boxMesh() {
    auto mesh = std::make_shared<Mesh>();
    mesh->name = "DemoBox";
    const Vec3 c[8] = {{-.5f, -.5f, -.5f}, {.5f, -.5f, -.5f}, {.5f, .5f, -.5f}, {-.5f, .5f, -.5f},
                       {-.5f, -.5f, .5f},  {.5f, -.5f, .5f},  {.5f, .5f, .5f},  {-.5f, .5f, .5f}};
    const int faces[6][4] = {{0, 3, 2, 1}, {5, 6, 7, 4}, {4, 7, 3, 0},
                             {1, 2, 6, 5}, {3, 7, 6, 2}, {4, 0, 1, 5}};
    for (const auto& f : faces) {
        // The midpoint of a face's diagonal. As the cube is centred on the origin, it also points
        // outward: the first face gives (0, 0, -0.5).
        const Vec3 centre = (c[f[0]] + c[f[2]]) * 0.5f;
        addTriangle(*mesh, c[f[0]], c[f[1]], c[f[2]], Vec4(1.0f), centre);
        addTriangle(*mesh, c[f[0]], c[f[2]], c[f[3]], Vec4(1.0f), centre);
    }
    return mesh;
}

// The returned pointers refer to components living in `world`, so they must not be used after it
// is gone.
DemoScene build(World& world) {
    DemoScene scene;
    buildEnvironment(world);
    scene.boxCount = buildProps(world);
    GameObject* camera = world.createObject("MainCamera");
    camera->tag = "MainCamera";
    camera->transform().setPosition({0, 7, -16});
    camera->transform().lookAt(Vec3(0, 2, 14));
    scene.camera = camera->addComponent<Camera>();
    buildHud(world, scene);
    return scene;
}

} // namespace rl::demo
