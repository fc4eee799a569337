// The splash's switch to the scene after it, its loading bar, and the menu's props.
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/core/Prefab.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "menus/ChangeColorText.h"
#include "menus/CloudScript.h"
#include "menus/DestroySelf.h"
#include "menus/EnvironmentScript.h"
#include "menus/ObjectRotateController.h"
#include "menus/RotateUI.h"
#include "menus/SceneSwitch.h"
#include "menus/SplashLoader.h"
#include "menus/SpriteResize.h"
#include "tests/menus/MenuFixture.h"

using namespace rl;
using namespace rl::test;

namespace {

// Steps worlds by hand and checks what moved, loaded or vanished after a known number of frames,
// usually of this length. Most cases build a bare World with one component under test; two run the
// assembled game through MenuFixture. Where a component needs settings at its start, its object is
// created inactive, filled in and only then activated, and the helpers below keep that order.
// Input is global, so the pointer cases reset it before and after.
constexpr float Frame = 1.0f / 60.0f;

// As a scene makes it: its time set before it is created.
void addSwitch(World& world, int seconds) {
    GameObject* object = world.createObject("SceneSwitch", nullptr, false);
    object->addComponent<SceneSwitch>()->time = seconds;
    object->setActive(true);
}

TEST(SceneSwitch, LoadsTheSecondSceneOfTheBuildAfterItsTime) {
    World world;
    world.registerScene("First", [](World& w, Scene&) { addSwitch(w, 2); });
    world.registerScene("Second", [](World& w, Scene&) { w.createObject("SecondRoot"); });
    world.registerScene("First", [](World& w, Scene&) { addSwitch(w, 2); }); // keeps its place
    // Registering First again replaces its builder but not its position. Had it moved to the end,
    // the list would read Second, First and index 1 would be First.
    ASSERT_EQ(world.sceneNameAt(1), "Second");
    world.loadScene("First");
    world.runFrames(1, Frame);
    // About 114 frames after the first, so some 1.9 of the 2 seconds; the next run goes to about
    // 2.1. The casts can drop a frame, which the margin of six frames on either side absorbs.
    world.runFrames(static_cast<int>(1.9f / Frame), Frame);
    EXPECT_EQ(world.activeScene()->name(), "First");
    world.runFrames(static_cast<int>(0.2f / Frame), Frame);
    EXPECT_EQ(world.activeScene()->name(), "Second");
}

TEST(SceneSwitch, ABuildWithoutASecondSceneLogsAndStays) {
    CapturingSink log;
    World world;
    world.registerScene("Only", [](World& w, Scene&) { addSwitch(w, 0); });
    world.loadScene("Only");
    // With a time of 0 the switch is tried within these frames. It asks for index 1 while the list
    // holds only index 0, so the load fails and the scene stays.
    world.runFrames(5, Frame);
    EXPECT_EQ(world.activeScene()->name(), "Only");
    EXPECT_TRUE(
        log.contains(LogLevel::Error, "Scene 1 couldn't be loaded: the scene list has 1 scenes"));
}

TEST(SplashLoader, FillsTheBarStepByStepAndShowsTheSwitchOnlyAtTheEnd) {
    World world;
    GameObject* switcher = world.createObject("SceneSwitch", nullptr, false);
    GameObject* object = world.createObject("Loader");
    auto* bar = object->addComponent<Image>();
    auto* loader = object->addComponent<SplashLoader>();
    int slowStepFrames = 0;
    // The first step ends without waiting, the second waits three frames. A coroutine made from a
    // lambda reads its captures from the lambda object, so the steps must stay in the loader while
    // they run.
    loader->steps = {{"a", []() -> Sequence { co_return; }}, {"b", [&slowStepFrames]() -> Sequence {
                                                                  for (; slowStepFrames < 3;
                                                                       ++slowStepFrames)
                                                                      co_await nextFrame();
                                                              }}};
    loader->bar = bar;
    loader->whenDone = switcher;
    std::vector<float> seen;
    for (int i = 0; i < 12; ++i) {
        world.step(Frame);
        // Only changes are kept, so the expected list does not depend on how many frames a value
        // lasts. Two steps give 0/2, 1/2 and 2/2, which floats hold exactly, so they can be
        // compared with ==.
        if (seen.empty() || seen.back() != bar->fillAmount) seen.push_back(bar->fillAmount);
        // A switch shown before the bar is full would start the scene change in the middle of
        // loading.
        if (bar->fillAmount < 1.0f) {
            EXPECT_FALSE(switcher->activeSelf());
        }
    }
    EXPECT_EQ(seen, (std::vector<float>{0.0f, 0.5f, 1.0f}));
    EXPECT_EQ(slowStepFrames, 3);
    EXPECT_TRUE(switcher->activeSelf());
    EXPECT_TRUE(loader->finished());
}

TEST_F(MenuFixture, TheSplashLoadsTheTerrainsAndGoesOnToTheMenu) {
    launch("Splash");
    auto* loader = world->findObjectOfType<SplashLoader>();
    ASSERT_NE(loader, nullptr);
    float last = 0.0f;
    // The cap turns a load that never ends into a failed check instead of a hang. The loader
    // belongs to the splash scene, so the scene's name is checked before each use of the pointer.
    for (int frame = 0; frame < 600 && world->activeScene()->name() == "Splash"; ++frame) {
        EXPECT_GE(loader->progress(), last);
        last = loader->progress();
        frames(1);
    }
    // Progress is read before each frame, so this also says that the bar was full before the frame
    // that changed the scene.
    EXPECT_EQ(last, 1.0f);
    EXPECT_EQ(world->activeScene()->name(), "FPS_Menu");
    EXPECT_TRUE(std::filesystem::exists(data.path() / "navcache"))
        << "the nav meshes were baked into the cache";
}

// ---- clouds ----

struct Sky : ::testing::Test {
    World world;
    // The order of these members matters: each initialiser uses the one above it. The object stays
    // inactive until its templates are in place.
    GameObject* env = world.createObject("Env", nullptr, false);
    EnvironmentScript* sky = env->addComponent<EnvironmentScript>();

    Sky() {
        // A fixed seed makes heights and speeds the same on each run.
        Random::seed(5);
        // Moved and scaled so that local and world coordinates differ: a cloud at local x 15
        // stands at world x 100 + 2 x 15 = 130. Code that mixes the two up fails the edge checks.
        env->transform().setPosition({100, 0, 0});
        env->transform().setLocalScale(Vec3(2.0f));
        // Each template takes its own copy of i, as it is called after the loop has ended.
        for (int i = 0; i < EnvironmentScript::CloudCount; ++i)
            sky->clouds.push_back([i](World& w, const Spawn& spawn) {
                GameObject* cloud = beginPrefab(w, spawn, "Cloud" + std::to_string(i));
                cloud->addComponent<CloudScript>();
                return finishPrefab(cloud);
            });
    }
    std::vector<CloudScript*> clouds() { return world.findObjectsOfType<CloudScript>(); }
    // The clouds start in a frame without a physics step, as new objects do.
    void makeSky() {
        env->setActive(true);
        world.step(0.0f);
    }
    // A frame as long as one fixed step brings a physics step with it, and that is where the
    // clouds move.
    void physicsStep() { world.step(world.clock.fixedDeltaTime); }
};

TEST_F(Sky, StartsWithSixCloudsAtTheRightEdgeEachWithItsOwnSpeed) {
    makeSky();
    ASSERT_EQ(clouds().size(), 6u);
    for (CloudScript* cloud : clouds()) {
        EXPECT_EQ(&cloud->transform().parent()->gameObject(), env);
        const Vec3 at = cloud->transform().localPosition();
        EXPECT_NEAR(at.x, 15.0f, 1e-4f);
        EXPECT_GE(at.y, 2.0f);
        EXPECT_LE(at.y, 4.0f);
        EXPECT_NEAR(at.z, 0.0f, 1e-4f);
        // Negative is leftwards, away from the edge at 15 and towards the one at -15.
        EXPECT_GE(cloud->velocityValue, -3.0f);
        EXPECT_LE(cloud->velocityValue, 0.0f);
    }
    const float speed = clouds()[0]->velocityValue;
    const float x = clouds()[0]->transform().localPosition().x;
    physicsStep();
    // The speed is in local units a second. Under the parent's scale of 2, the same move made in
    // world space would show up here as half.
    EXPECT_NEAR(clouds()[0]->transform().localPosition().x, x + speed * world.clock.fixedDeltaTime,
                1e-4f);
}

TEST_F(Sky, ACloudAtTheLeftEdgeIsReplacedInThatStepAndOneJustShortOfItIsNot) {
    makeSky();
    // Stopped, so the positions set below are judged as they stand; a drifting cloud could cross
    // the edge within the step.
    for (CloudScript* cloud : clouds())
        cloud->velocityValue = 0.0f;
    CloudScript* leaving = clouds()[0];
    CloudScript* staying = clouds()[1];
    leaving->transform().setLocalPosition({-15.0f, 3.0f, 0.0f});
    staying->transform().setLocalPosition({-14.9f, 3.0f, 0.0f});
    // A Ref turns empty when its object is destroyed, while the plain pointers would dangle, so
    // only these are used after the step.
    const Ref<CloudScript> left(leaving), stayed(staying);
    physicsStep();
    EXPECT_FALSE(left) << "gone in the step that found it at -15";
    EXPECT_TRUE(stayed);
    EXPECT_EQ(clouds().size(), 6u) << "and a new one took its place";
}

TEST_F(Sky, FewerThanSixTemplatesMakeNoClouds) {
    CapturingSink log;
    // One template short gives no clouds at all, not five, and the message is there on activation,
    // before any step.
    sky->clouds.resize(5);
    env->setActive(true);
    EXPECT_TRUE(clouds().empty());
    EXPECT_TRUE(log.contains("EnvironmentScript: needs six cloud templates"));
}

// ---- screen props ----

TEST(RotateUI, TurnsADegreeAFrameAtNormalSpeedAndStandsStillWhilePaused) {
    World world;
    GameObject* icon = world.createObject("Spinner");
    icon->addComponent<RotateUI>();
    world.runFrames(10, Frame);
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 10.0f, 1e-3f);
    // Frames still run at time scale 0. A turn that counted frames alone would reach 20 degrees;
    // staying at 10 shows that the scale enters into it.
    world.clock.timeScale = 0.0f;
    world.runFrames(10, Frame);
    EXPECT_NEAR(icon->transform().localEulerAngles().z, 10.0f, 1e-3f);
}

TEST(DestroySelf, RemovesItsObjectASecondAfterItIsEnabled) {
    World world;
    GameObject* object = world.createObject("Flash");
    object->addComponent<DestroySelf>();
    const Ref<GameObject> flash(object);
    // About 54 frames, then 12 more, which puts one check on each side of the 60 that make a
    // second.
    world.runFrames(static_cast<int>(0.9f / Frame), Frame);
    EXPECT_TRUE(flash);
    world.runFrames(static_cast<int>(0.2f / Frame), Frame);
    EXPECT_FALSE(flash);
}

TEST(ChangeColorText, DarkensUnderThePointerAndGoesGreyWhenItLeaves) {
    World world;
    GameObject* button = world.createObject("btnPlay");
    auto* rect = button->addComponent<UiRect>();
    rect->anchoredPosition = {0, 0};
    rect->sizeDelta = {200, 60}; // centred on the canvas: x 540..740, y 330..390
    auto* caption = button->addComponent<Text>();
    caption->colour = {1, 0, 0, 1};
    button->addComponent<ChangeColorText>()->t = caption;
    Input::reset();
    Input::setPointerPosition({100, 100});
    world.step(Frame);
    EXPECT_EQ(caption->colour, (Colour{1, 0, 0, 1})) << "untouched until the pointer comes";
    Input::setPointerPosition({640, 360});
    world.step(Frame);
    EXPECT_EQ(caption->colour, ChangeColorText::Over);
    Input::setPointerPosition({900, 360});
    world.step(Frame);
    // x 900 is beyond the right edge at 740. The caption takes the Away colour and not the red it
    // began with, so leaving does not undo the change.
    EXPECT_EQ(caption->colour, ChangeColorText::Away);
    Input::reset();
}

// A weapon on show, turned by drags that start inside the middle half of the screen.
struct Showcase : ::testing::Test {
    World world;
    GameObject* model = nullptr;
    ObjectRotateController* turner = nullptr;
    // Not the identity, so easing back to no rotation at all would be told apart from easing back
    // to this pose.
    const Quat idle = math::euler(0.0f, 30.0f, 0.0f);
    Vec2 pointer{0, 0};

    Showcase() {
        Input::reset();
        GameObject* canvas = world.createObject("Canvas");
        canvas->addComponent<Canvas>();
        auto* area = world.createObject("DragArea", &canvas->transform())->addComponent<UiRect>();
        // On the 1280 x 720 canvas the area spans x 320 to 960 and y 180 to 540. The press at
        // (640, 360) falls inside it, the one at (100, 600) outside on both axes.
        area->anchorMin = {0.25f, 0.25f};
        area->anchorMax = {0.75f, 0.75f};
        area->sizeDelta = {0, 0};
        model = world.createObject("Weapon", nullptr, false);
        model->transform().setRotation(idle);
        turner = model->addComponent<ObjectRotateController>();
        turner->dragArea = area;
        model->setActive(true);
        // One frame before any input, so the components have started when the first press comes.
        world.step(Frame);
    }
    ~Showcase() override { Input::reset(); }
    float yaw() const { return model->transform().eulerAngles().y; }
    void press(Vec2 at) {
        pointer = at;
        // In all three helpers beginFrame() comes first and the step last, so the step sees the
        // input of just this frame.
        Input::beginFrame();
        Input::setPointerPosition(at);
        Input::setMouseButton(MouseButton::Left, true);
        world.step(Frame);
    }
    // Reports the move both as a new position and as a mouse delta, so the two agree whichever one
    // is read.
    void drag(float pixels) {
        pointer.x += pixels;
        Input::beginFrame();
        Input::setPointerPosition(pointer);
        Input::addMouseDelta({pixels, 0});
        world.step(Frame);
    }
    void release() {
        Input::beginFrame();
        Input::setMouseButton(MouseButton::Left, false);
        world.step(Frame);
    }
};

TEST_F(Showcase, DraggingItTurnsItAboutTheVerticalAndLettingGoEasesItBack) {
    press({640, 360});
    EXPECT_TRUE(turner->isMouseDraging);
    drag(10.0f); // axis 1: -(1 x 200 x 0.017453292) degrees
    // Dragging right lowers the yaw: ten pixels count as 1 on the axis, and 30 goes to about
    // 26.51.
    EXPECT_NEAR(yaw(), 30.0f - 3.4906585f, 1e-3f);
    release();
    EXPECT_FALSE(turner->isMouseDraging);
    // Five seconds for the easing, which closes in gradually, hence the wider tolerance below.
    world.runFrames(300, Frame);
    EXPECT_NEAR(yaw(), 30.0f, 0.05f);
}

TEST_F(Showcase, APressBesideItDragsNothing) {
    press({100, 600});
    EXPECT_FALSE(turner->isMouseDraging);
    drag(10.0f);
    EXPECT_NEAR(yaw(), 30.0f, 1e-3f);
}

// ---- a picture sized to its camera's view ----

// Where the picture's corners fall in its camera's view (0..1 from the bottom left).
struct Coverage {
    float left, right, bottom, top;
};
Coverage coverage(const GameObject& picture, const Camera& camera) {
    const Mesh& mesh = *picture.getComponent<MeshRenderer>()->mesh;
    const Transform& t = picture.transform();
    const Vec3 low = mesh.boundsMin(), high = mesh.boundsMax();
    // Two opposite corners are enough only because the picture faces its camera squarely; on a
    // turned one, perspective would make the edges uneven.
    const Vec3 a = camera.worldToViewportPoint(t.transformPoint({low.x, low.y, 0}));
    const Vec3 b = camera.worldToViewportPoint(t.transformPoint({high.x, high.y, 0}));
    return {a.x, b.x, a.y, b.y};
}

struct PictureCase {
    const char* name;
    Vec2 canvas;     // the window's shape
    Vec3 startScale; // what the scene gave it
    Vec2 meshSize;   // the picture's width and height at scale 1
};

struct SpriteResizeTest : ::testing::TestWithParam<PictureCase> {
    World world;
    Camera* camera = nullptr;
    SpriteResizeTest() {
        GameObject* eye = world.createObject("Eye");
        // Off the origin and tilted, so a size worked out along the world's axes instead of the
        // camera's would be wrong.
        eye->transform().setPosition({1, 2, -3});
        eye->transform().setEulerAngles({10, 30, 0});
        camera = eye->addComponent<Camera>();
        camera->fieldOfView = 40;
    }
    // A picture `distance` along the camera's axis, facing it, made as a scene makes it.
    GameObject* picture(Vec2 size, float distance, Vec3 scale, bool withMesh = true) {
        GameObject* object = world.createObject("Backdrop", nullptr, false);
        const Transform& eye = camera->transform();
        // A negative distance puts the picture behind the camera, which one test relies on.
        object->transform().setPositionAndRotation(eye.position() + eye.forward() * distance,
                                                   eye.rotation());
        object->transform().setLocalScale(scale);
        if (withMesh) {
            auto mesh = std::make_shared<Mesh>();
            // Two corners and no triangles: only the bounds are needed, and these give exactly the
            // wanted size.
            mesh->positions = {{-size.x / 2, -size.y / 2, 0}, {size.x / 2, size.y / 2, 0}};
            object->addComponent<MeshRenderer>()->mesh = mesh;
        }
        object->addComponent<SpriteResize>();
        // The tests read the scale straight after this, without a step, so the place, the scale
        // and the mesh must all be set before it.
        object->setActive(true);
        return object;
    }
};

TEST_P(SpriteResizeTest, CoversTheCameraViewTopToBottomAndALittleMoreThanSideToSide) {
    const PictureCase& c = GetParam();
    setUiCanvasSize(world, c.canvas);
    camera->aspect = c.canvas.x / c.canvas.y; // as the renderer keeps it
    GameObject* backdrop = picture(c.meshSize, 12, c.startScale);
    // Half of the 40 degree field of view. At distance 12 this is about 4.37, so the view is 8.74
    // high and, in the Wide case, 15.53 across. The 2 by 1 picture then needs scales of about
    // 7.785, with the 0.02 included, and 8.735.
    const float halfHeight = 12 * std::tan(20 * math::Deg2Rad);
    const Vec3 scale = backdrop->transform().localScale();
    EXPECT_NEAR(scale.x, 2 * halfHeight * camera->aspect / c.meshSize.x + 0.02f, 1e-4f);
    EXPECT_NEAR(scale.y, 2 * halfHeight / c.meshSize.y, 1e-4f);
    EXPECT_FLOAT_EQ(scale.z, 1.0f) << "from scale 1, whatever the scene gave";
    const Coverage seen = coverage(*backdrop, *camera);
    EXPECT_NEAR(seen.bottom, 0.0f, 1e-4f);
    EXPECT_NEAR(seen.top, 1.0f, 1e-4f);
    // The added 0.02 of scale widens the picture by 0.02 times its mesh width. As a share of the
    // view's width, half of that sticks out on each side: in the Wide case 0.04 / 15.53 / 2, about
    // 0.0013, well above the tolerance.
    const float extra = 0.02f * c.meshSize.x / (2 * halfHeight * camera->aspect) / 2;
    EXPECT_NEAR(seen.left, -extra, 1e-4f);
    EXPECT_NEAR(seen.right, 1 + extra, 1e-4f);
}

// No picture has its window's proportions (2:1 against 16:9 and 7:3, then 14:9 against 4:3), so
// width and height have to be scaled separately.
INSTANTIATE_TEST_SUITE_P(Windows, SpriteResizeTest,
                         ::testing::Values(PictureCase{"Wide", {1280, 720}, {1, 1, 1}, {2, 1}},
                                           PictureCase{"Ultrawide", {1680, 720}, {3, 3, 3}, {2, 1}},
                                           PictureCase{
                                               "FourByThree", {960, 720}, {0.5f, 2, 1}, {14, 9}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Borrows the parameterised fixture for its camera and picture() only. It runs once, without a
// parameter, so it must not call GetParam().
TEST_F(SpriteResizeTest, LeavesAnObjectWithoutAPictureOrBehindItsCameraAsItWas) {
    CapturingSink log;
    const Vec3 given{2, 3, 4};
    EXPECT_EQ(picture({2, 1}, 12, given, false)->transform().localScale(), given);
    EXPECT_EQ(picture({2, 1}, -5, given)->transform().localScale(), given);
    // Both pictures are named Backdrop, so a count of 1 also says that the one without a mesh is
    // passed over without this message.
    EXPECT_EQ(log.count("SpriteResize: Backdrop is behind its camera"), 1);
}

// The store's backdrop covers what the store's camera sees, so no sky shows round the weapon.
TEST_F(MenuFixture, TheStoresBackdropFillsTheStoreCamerasView) {
    launchAfterFirstTime();
    click("btnPlay"); // the store's display is made when it first shows
    GameObject* backdrop = world->find("storeBackdrop", true);
    GameObject* eye = world->find("storeCamera", true);
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(eye, nullptr);
    ASSERT_NE(backdrop->getComponent<SpriteResize>(), nullptr);
    const Coverage seen = coverage(*backdrop, *eye->getComponent<Camera>());
    EXPECT_NEAR(seen.bottom, 0.0f, 1e-3f);
    EXPECT_NEAR(seen.top, 1.0f, 1e-3f);
    // The sides only have to lie past the edges, as the picture's size and the camera here are the
    // scene's own and not numbers chosen by the test.
    EXPECT_LT(seen.left, 0.0f);
    EXPECT_GT(seen.right, 1.0f);
}

} // namespace
