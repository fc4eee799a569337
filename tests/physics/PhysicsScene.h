#pragma once
// A World with physics, helpers that build small scenes in code, and a component that writes
// down the physics hooks it receives.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace rl::test {

// Lines like "enter Ball", "stay Ball", "exit Ball", "collision Ground".
class EventLog : public Component {
public:
    void onTriggerEnter(Collider& other) override { add("enter", other); }
    void onTriggerStay(Collider& other) override { add("stay", other); }
    void onTriggerExit(Collider& other) override { add("exit", other); }
    void onCollisionEnter(const Collision& c) override {
        lines.push_back("collision " + c.gameObject->name);
        collisions.push_back(c);
    }
    // The lines since the last call.
    std::vector<std::string> take() { return std::exchange(lines, {}); }

    std::vector<std::string> lines;
    std::vector<Collision> collisions;

private:
    void add(const char* what, const Collider& other) {
        lines.push_back(std::string(what) + " " + other.gameObject().name);
    }
};

// Test frames last exactly one fixed step.
constexpr float Step = 0.02f;

class PhysicsScene : public ::testing::Test {
protected:
    GameObject* object(const std::string& name, const Vec3& position, int layer = 0) {
        GameObject* o = world.createObject(name);
        o->transform().setPosition(position);
        o->layer = layer;
        return o;
    }
    BoxCollider* box(const std::string& name, const Vec3& position, const Vec3& size,
                     int layer = 0) {
        auto* collider = object(name, position, layer)->addComponent<BoxCollider>();
        collider->setSize(size);
        return collider;
    }
    SphereCollider* sphere(const std::string& name, const Vec3& position, float radius,
                           int layer = 0) {
        auto* collider = object(name, position, layer)->addComponent<SphereCollider>();
        collider->setRadius(radius);
        return collider;
    }
    // A 40 x 40 slab whose top face is at y = 0.
    BoxCollider* ground() { return box("Ground", {0, -0.5f, 0}, {40, 1, 40}); }
    // A dynamic sphere of radius 0.5 on a Rigidbody.
    Rigidbody* ball(const Vec3& position, const std::string& name = "Ball") {
        return sphere(name, position, 0.5f)->gameObject().addComponent<Rigidbody>();
    }
    void frames(int count) { world.runFrames(count, Step); }

    World world;
    PhysicsWorld& physics = PhysicsWorld::of(world);
};

} // namespace rl::test
