#pragma once
// A character's floating health bar: a backing and a fill above the head that face the camera.
// It shows an integer value out of a maximum, for a while after each show().
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace rl {

class HealthBarWidget : public Component {
public:
    int value = 100;
    int maxValue = 100;
    float heightAboveOrigin = 2.2f;
    float width = 0.8f;
    // How long the bar stays after show(); 0 or less keeps it up for good.
    float showSeconds = 5.0f;

    void setValue(int v);
    void show();
    void hide();
    bool isShowing() const;
    float fillFraction() const;

    void onCreate() override;
    void lateUpdate() override;

private:
    void layout();
    GameObject* makeQuad(const char* name, bool fill);

    Ref<GameObject> bar_;
    Ref<GameObject> fill_;
    double hideAt_ = 0.0;
    bool showing_ = false;
};

} // namespace rl
