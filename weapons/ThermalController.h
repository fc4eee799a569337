#pragma once
// Thermal vision on the mission screen's button, for a budget of seconds per mission shown as
// a draining meter. While it is on and the meter is not empty the camera's colour inversion
// and see-through effect are blended fully in and the camera-side switch is on; an empty meter
// switches it off for good. Switching it on at the zoom slider's first step takes the next.
#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace rl {

struct AudioClip;
class AudioSource;
class CameraEffect;
class ColorInvertFilter;
class Image;
class SeeThroughEffect;

class ThermalController : public Component {
public:
    Ref<Image> thermalImage;           // the meter: its fill is the energy left
    bool isClick = false;              // switched on
    float currentThermalAmount = 0.0f; // seconds left
    float totalThermalAmount = 10.0f;  // seconds per mission
    Ref<ColorInvertFilter> cameraEffect;
    Ref<SeeThroughEffect> seeThrough;
    // The camera-side switch whose m_Enable follows thermal vision (what the characters'
    // thermal look follows).
    Ref<CameraEffect> visionSwitch;
    Ref<AudioSource> source;
    std::shared_ptr<AudioClip> soundVisionOn, soundVisionOf;

    // The zoom step thermal vision brings: from this slider value to the next.
    static constexpr float ZoomStepFrom = 10.0f;
    static constexpr float ZoomStepTo = 20.0f;

    void onCreate() override;
    void start() override;
    void update() override;
    // Put away (the action camera takes the view), it leaves no thermal look behind.
    void onDisable() override;
    // The mission screen's thermal button.
    void IsThermalBtn();
    // Switched on with energy left.
    bool active() const;

    static void registerValues();

private:
    float meter() const;
    void play(const std::shared_ptr<AudioClip>& clip);
    void stepZoom();
    void blendEffects(float amount);
};

} // namespace rl
