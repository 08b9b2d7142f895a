#pragma once
// Small hand-wired VelocyRun scenes: a physics world, a recorder of every event raised
// and every animator trigger fired, routes of path points, and racers rigged as the game
// rigs them (a kinematic body, a heading marker the follower aims, and below it the heading
// reference whose negative right axis points where the marker looks).

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/animator.h"
#include "engine/core/event.h"
#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/scene_fixture.h"
#include "velocy_run/path_point.h"
#include "velocy_run/velocyraptor_follow.h"

namespace velocy_run_test {

using engine::GameObject;
using engine::Vec3;

// Channel names of every raise, and "anim:Trigger" for every trigger fired, in order.
class Recorder {
 public:
  Recorder() {
    current() = this;
    engine::SetEventObserver([](std::string_view channel, std::span<const engine::TraceValue>) {
      if (current()) current()->lines.emplace_back(channel);
    });
    previousAnim_ = engine::SetAnimatorObserver([](const engine::Animator& a, engine::AnimatorEventKind kind,
                                                   std::string_view name) {
      if (current() && kind == engine::AnimatorEventKind::Trigger) {
        current()->lines.push_back(a.gameObject()->name() + ":" + std::string(name));
      }
    });
  }
  ~Recorder() {
    engine::SetEventObserver(nullptr);
    engine::SetAnimatorObserver(previousAnim_);
    current() = nullptr;
  }
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  int Count(std::string_view line) const {
    int n = 0;
    for (const std::string& l : lines) n += l == line ? 1 : 0;
    return n;
  }
  std::vector<std::string> lines;

 private:
  static Recorder*& current() {
    static Recorder* r = nullptr;
    return r;
  }
  engine::AnimatorObserver previousAnim_;
};

class RacersFixture : public testing_support::SceneFixture {
 protected:
  RacersFixture() {
    engine::Random::InitState(7);
    physics = scene.AddSystem(std::make_unique<engine::PhysicsWorld>());
  }
  // `count` path points of `route` on a circle of `radius` around the origin, in running
  // order counter-clockwise seen from above, each a static trigger box.
  std::vector<GameObject*> Route(int count, int route = 1, float radius = 1.0f) {
    std::vector<GameObject*> points;
    for (int i = 0; i < count; ++i) {
      GameObject* p = scene.CreateObject("Point" + std::to_string(route) + "_" + std::to_string(i));
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      p->transform()->SetPosition({radius * std::cos(a), 0.0f, radius * std::sin(a)});
      auto* box = p->AddComponent<engine::BoxCollider>(Vec3(0.3f, 0.3f, 0.3f));
      box->SetTrigger(true);
      auto* pp = p->AddComponent<woolisaurs::PathPoint>();
      pp->route = route;
      pp->index = i;
      points.push_back(p);
    }
    return points;
  }

  // A figure rigged for following: kinematic body and collider, a model, the heading
  // marker and the heading reference below it; the follower of type F on it.
  struct Rig {
    GameObject* root = nullptr;
    GameObject* mesh = nullptr;
    GameObject* marker = nullptr;
    GameObject* heading = nullptr;
    engine::Animator* anim = nullptr;
  };
  Rig Figure(const std::string& name, GameObject* start) {
    Rig r;
    r.root = scene.CreateObject(name);
    if (start) r.root->transform()->SetLocalPosition(start->transform()->localPosition());
    r.root->AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true});
    r.root->AddComponent<engine::SphereCollider>(0.05f);
    r.mesh = scene.CreateObject(name + "Mesh", r.root);
    r.anim = r.mesh->AddComponent<engine::Animator>();
    r.marker = scene.CreateObject(name + "Marker", r.root);
    r.heading = scene.CreateObject(name + "Heading", r.marker);
    // A quarter turn: the reference's -X lies along the marker's +Z.
    r.heading->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
    return r;
  }
  template <class F>
  F* Follower(const Rig& r, const std::vector<GameObject*>& points, GameObject* start, int route = 1,
              int first = 0) {
    F* f = r.root->AddComponent<F>();
    f->pathPoints = points;
    f->startPoint = start;
    f->route = route;
    f->mesh = r.mesh;
    f->forward = r.marker;
    f->firstPathPointIndex = first;
    return f;
  }

  // `follower` is told that its figure entered `point`'s volume.
  static void Enter(engine::Component* follower, GameObject* point) {
    follower->OnTriggerEnter(*point->GetComponent<engine::Collider>());
  }

  engine::PhysicsWorld* physics = nullptr;
  Recorder recorder;
};

}  // namespace velocy_run_test
