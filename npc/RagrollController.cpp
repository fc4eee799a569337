/*
 * Collects the rigid bodies below the object once at creation and switches them all between
 * kinematic and simulated. Both switches are exposed by name so that scene events can call them.
 */
#include "npc/RagrollController.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace rl {

void RagrollController::onCreate() {
    expose("EnableRagroll", [this] { EnableRagroll(); });
    expose("DisableRagroll", [this] { DisableRagroll(); });
    rbs.clear();
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>(true))
        rbs.emplace_back(body);
    // Must follow the collection above, since it acts only on the bodies in the list.
    EnableRagroll();
}

void RagrollController::update() {
    if (Input::keyPressed(Key::I)) DisableRagroll();
}

// Kinematic bodies are not moved by gravity or forces, so this call is the one that holds the body
// still.
void RagrollController::EnableRagroll() {
    setKinematic(true);
}
void RagrollController::DisableRagroll() {
    setKinematic(false);
}

void RagrollController::setKinematic(bool kinematic) {
    for (const Ref<Rigidbody>& body : rbs)
        if (body) body->setKinematic(kinematic);
}

} // namespace rl
