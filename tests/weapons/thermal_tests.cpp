// Thermal vision: the button and its energy budget, the zoom step it brings, the camera's
// effects and switch it drives, and the characters' thermal looks that follow the switch.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/core/World.h"
#include "engine/render/ImageEffects.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Widgets.h"
#include "state/GlobalConstant.h"
#include "state/SceneObjectsContainer.h"
#include "weapons/CameraEffect.h"
#include "weapons/ThermalController.h"
#include "weapons/ThermalVissionListner.h"

using namespace rl;

namespace {

constexpr float Frame = 1.0f / 60.0f;

std::shared_ptr<AudioClip> clip(const char* name) {
    auto made = std::make_shared<AudioClip>();
    made->name = name;
    return made;
}

// Builds a small scene by hand: the zoom slider in the registry, a camera with its two effects and
// its vision switch, and the controller with an image and a speaker. The raw pointers are borrowed
// from objects made in the world member, so they are of use just as long as the fixture lives.
struct ThermalTest : ::testing::Test {
    World world;
    Slider* zoom = nullptr;
    ThermalController* thermal = nullptr;
    ColorInvertFilter* invert = nullptr;
    SeeThroughEffect* through = nullptr;
    GameObject* nightVision = nullptr;
    AudioSource* speaker = nullptr;

    ThermalTest() {
        // GlobalConstant is shared by the whole test program, so it is reset both here and in the
        // destructor. Otherwise a test that ends with thermal vision on would hand that switch to
        // the next one.
        GlobalConstant::restoreStartValues();
        auto* container = world.createObject("Registry")->addComponent<SceneObjectsContainer>();
        zoom = world.createObject("zoomSlider")->addComponent<Slider>();
        zoom->maxValue = 60;
        container->ui.zoomSlider = zoom;
        GameObject* camera = world.createObject("Camera");
        invert = camera->addComponent<ColorInvertFilter>();
        through = camera->addComponent<SeeThroughEffect>();
        nightVision = world.createObject("NightVision", nullptr, false);
        auto* vision = camera->addComponent<CameraEffect>();
        vision->nightVision = nightVision;
        vision->m_Enable = false;
        // Created inactive, so that the image, effects, switch, speaker and clips are all in place
        // before setActive(true) lets the controller run. The single step afterwards gives it a
        // first frame before a test presses the button.
        GameObject* controller = world.createObject("Thermal", nullptr, false);
        thermal = controller->addComponent<ThermalController>();
        thermal->thermalImage = world.createObject("thermalImage")->addComponent<Image>();
        thermal->cameraEffect = invert;
        thermal->seeThrough = through;
        thermal->visionSwitch = vision;
        speaker = controller->addComponent<AudioSource>();
        thermal->source = speaker;
        thermal->soundVisionOn = clip("on");
        thermal->soundVisionOf = clip("off");
        controller->setActive(true);
        step();
    }
    ~ThermalTest() override { GlobalConstant::restoreStartValues(); }

    void step(int frames = 1) { world.runFrames(frames, Frame); }
    // Frames with thermal vision on in `seconds` of game time.
    float secondsOn(float seconds) {
        int on = 0;
        // Adding 0.5 before the cast rounds to the nearest frame. 4 s divided by a sixtieth may
        // land just under 240, and plain truncation would then drop a frame.
        for (int frame = 0; frame < static_cast<int>(seconds / Frame + 0.5f); ++frame) {
            step();
            // Each frame with the vision on adds one, so 120 such frames out of 240 come back as 2
            // s. Both effects are compared in the same frame, which means they may not lag behind
            // active().
            on += thermal->active();
            EXPECT_FLOAT_EQ(invert->fade, thermal->active() ? 1.0f : 0.0f);
            EXPECT_FLOAT_EQ(through->transparency, thermal->active() ? 1.0f : 0.0f);
        }
        return static_cast<float>(on) * Frame;
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> played;
        for (const AudioSource::Request& r : speaker->requests())
            played.push_back(r.clip->name);
        return played;
    }
};

TEST_F(ThermalTest, TenSecondsOfEnergyInThreeFourSecondGoesLastFourFourAndTwo) {
    const float budget[] = {4.0f, 4.0f, 2.0f};
    // The legs add up to the whole meter: 4 + 4 + 2 = 10 s. The third leg also measures 4 s of
    // game time, but the vision goes out halfway, so the loop ends there without a press to switch
    // off.
    for (float expected : budget) {
        thermal->IsThermalBtn();
        EXPECT_NEAR(secondsOn(4.0f), expected, 1.5f * Frame);
        if (expected < 4.0f) break; // ran out before the player switched it off
        EXPECT_TRUE(GlobalConstant::isThermalEffect);
        EXPECT_TRUE(nightVision->activeSelf());
        thermal->IsThermalBtn();
        // The idle second must neither drain nor refill the meter, or the last leg would not come
        // out at 2 s.
        EXPECT_NEAR(secondsOn(1.0f), 0.0f, Frame) << "the meter holds while it is off";
    }
    EXPECT_TRUE(thermal->isClick) << "exhausted, not switched off";
    EXPECT_FLOAT_EQ(thermal->thermalImage->fillAmount, 0.0f);
    step(2);
    EXPECT_FALSE(GlobalConstant::isThermalEffect);
    EXPECT_FALSE(nightVision->activeSelf());
    // The last "on" has no "off" after it, because running out of energy plays no sound; the two
    // "off" entries come from the two presses.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"on", "off", "on", "off", "on"}));

    // A press that was accepted would flip isClick to false or add a sixth sound. Neither may
    // happen once the fill is at zero.
    thermal->IsThermalBtn();
    EXPECT_TRUE(thermal->isClick) << "an empty meter ignores the button";
    EXPECT_EQ(sounds().size(), 5u);
    EXPECT_FLOAT_EQ(secondsOn(1.0f), 0.0f);
}

TEST_F(ThermalTest, SwitchingOnTakesTheZoomFromItsFirstStepToTheNextOnly) {
    struct Case {
        float before, after;
    };
    // 10 is the one value that moves, to 20. 0 and 15 show that neither a lower value nor one in
    // between is pulled along, and 20 shows that the step is not taken twice.
    for (const Case& c : {Case{10, 20}, Case{0, 0}, Case{15, 15}, Case{20, 20}}) {
        zoom->setValue(c.before);
        // Cleared by hand so that the next press counts as switching on, whatever the case before
        // left behind. No frame runs inside this loop, so the zoom has to change within the button
        // call itself.
        thermal->isClick = false;
        thermal->IsThermalBtn();
        EXPECT_FLOAT_EQ(zoom->value(), c.after) << "from " << c.before;
        thermal->IsThermalBtn();
        EXPECT_FLOAT_EQ(zoom->value(), c.after) << "switching off leaves the zoom";
    }
}

TEST_F(ThermalTest, PutAwayItLeavesNoThermalLookBehind) {
    thermal->IsThermalBtn();
    step(2);
    // Without this check the expectations below would also pass if the vision had never come on.
    ASSERT_TRUE(GlobalConstant::isThermalEffect);
    // The controller is deactivated while the vision is on, with no second press. The global
    // switch, the night vision object and both camera effects must still go back to off.
    thermal->gameObject().setActive(false);
    step(2);
    EXPECT_FALSE(GlobalConstant::isThermalEffect);
    EXPECT_FALSE(nightVision->activeSelf());
    EXPECT_FLOAT_EQ(invert->fade, 0.0f);
    EXPECT_FLOAT_EQ(through->transparency, 0.0f);
}

// Two body parts and a head, each with its thermal copy.
struct ListenerTest : ::testing::Test {
    World world;
    ThermalVissionListner* listener = nullptr;
    // The two lists run in parallel in the order Chest, Leg, Head, so index 1 is the leg in both.
    std::vector<MeshRenderer*> normal, glowing;

    ListenerTest() {
        GlobalConstant::restoreStartValues();
        // Inactive until the body and head lists are filled, so the listener does not start with
        // empty ones.
        GameObject* character = world.createObject("Character", nullptr, false);
        listener = character->addComponent<ThermalVissionListner>();
        for (const char* name : {"Chest", "Leg", "Head"}) {
            GameObject* part = world.createObject(name, &character->transform());
            MeshRenderer* look = part->addComponent<MeshRenderer>();
            MeshRenderer* hot =
                world.createObject("Thermal", &part->transform())->addComponent<MeshRenderer>();
            // Starts hidden, as the character begins with its normal look while the switch is off.
            hot->setEnabled(false);
            const bool head = std::string(name) == "Head";
            (head ? listener->head : listener->body).push_back(look);
            (head ? listener->head_thermal : listener->body_thermal).push_back(hot);
            normal.push_back(look);
            glowing.push_back(hot);
        }
        character->setActive(true);
    }
    ~ListenerTest() override { GlobalConstant::restoreStartValues(); }

    bool showing(const std::vector<MeshRenderer*>& looks) const {
        for (const MeshRenderer* r : looks)
            if (!r->enabled()) return false;
        return true;
    }
    // Not the opposite of showing(): with some looks on and some off both return false, so a
    // half-finished change fails either check.
    bool hidden(const std::vector<MeshRenderer*>& looks) const {
        for (const MeshRenderer* r : looks)
            if (r->enabled()) return false;
        return true;
    }
};

TEST_F(ListenerTest, TheThermalLookFollowsTheSwitchAndIsOnlyTouchedWhenItChanges) {
    world.runFrames(2);
    EXPECT_TRUE(showing(normal));
    EXPECT_TRUE(hidden(glowing));

    GlobalConstant::isThermalEffect = true;
    world.runFrames(1);
    EXPECT_TRUE(hidden(normal));
    EXPECT_TRUE(showing(glowing));
    EXPECT_TRUE(listener->isMaterialChange);

    // The leg is turned on behind the listener's back while the switch stays on. A listener that
    // applied the looks again in each frame would hide it within the next three.
    normal[1]->setEnabled(true); // something else shows a part meanwhile
    world.runFrames(3);
    EXPECT_TRUE(normal[1]->enabled()) << "no change of the switch, nothing touched";

    GlobalConstant::isThermalEffect = false;
    world.runFrames(1);
    EXPECT_TRUE(showing(normal));
    EXPECT_TRUE(hidden(glowing));
    EXPECT_FALSE(listener->isMaterialChange);
}

} // namespace
