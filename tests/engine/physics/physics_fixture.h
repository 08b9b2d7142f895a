#pragma once
// A scene with a PhysicsWorld, the usual props (a ground slab, balls) and a component that
// writes every contact hook into the journal as "self:Collision:other" or
// "self:Trigger:other".

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/scene_fixture.h"

namespace physics_test {

using engine::GameObject;
using engine::Vec3;

inline void ExpectNear(Vec3 actual, Vec3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

class ContactLog : public engine::Component {
 public:
  explicit ContactLog(testing_support::Journal* journal) : journal_(journal) {}
  void OnCollisionEnter(const engine::Collision& collision) override {
    journal_->Add(gameObject()->name() + ":Collision:" + collision.gameObject->name());
    last = collision;
  }
  void OnTriggerEnter(engine::Collider& other) override {
    journal_->Add(gameObject()->name() + ":Trigger:" + other.gameObject()->name());
  }
  std::optional<engine::Collision> last;

 private:
  testing_support::Journal* journal_;
};

class PhysicsFixture : public testing_support::SceneFixture {
 protected:
  PhysicsFixture() : world(scene.AddSystem(std::make_unique<engine::PhysicsWorld>())) {}

  // A static 20 x 1 x 20 m slab whose top face is the plane y = 0.
  GameObject* Ground(const std::string& name = "ground") {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition({0, -0.5f, 0});
    o->AddComponent<engine::BoxCollider>(Vec3(20, 1, 20));
    return o;
  }
  // A dynamic ball of 1 kg.
  GameObject* Ball(const std::string& name, Vec3 position, float radius = 0.5f) {
    GameObject* o = scene.CreateObject(name);
    o->transform()->SetPosition(position);
    o->AddComponent<engine::SphereCollider>(radius);
    o->AddComponent<engine::RigidBody>();
    return o;
  }
  ContactLog* Log(GameObject* o) { return o->AddComponent<ContactLog>(&journal); }
  // The journal lines that mention `name` as either side.
  std::vector<std::string> LinesAbout(const std::string& name) const {
    std::vector<std::string> out;
    for (const auto& line : journal.lines) {
      if (line.starts_with(name + ":") || line.ends_with(":" + name)) out.push_back(line);
    }
    return out;
  }

  engine::PhysicsWorld* world;
};

}  // namespace physics_test
