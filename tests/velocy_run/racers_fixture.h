#pragma once
// Small hand-wired VelocyRun scenes: a physics world, a recorder of every event raised
// and every animator trigger fired (by runner), and routes and runners built with the
// game's own builders.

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
#include "engine/physics/physics_world.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "tests/support/scene_fixture.h"
#include "velocy_run/path_point.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocy_run_runners.h"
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
    previousAnim_ = engine::SetAnimatorObserver(
        [](const engine::Animator& a, engine::AnimatorEventKind kind, std::string_view name) {
          if (current() && kind == engine::AnimatorEventKind::Trigger) {
            // By the runner: the animator sits on its model object.
            const GameObject* o = a.gameObject()->parent() ? a.gameObject()->parent() : a.gameObject();
            current()->lines.push_back(o->name() + ":" + std::string(name));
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
  // order counter-clockwise seen from above, built as the game builds them.
  std::vector<GameObject*> Route(int count, int route = 1, float radius = 1.0f) {
    std::vector<GameObject*> points;
    for (int i = 0; i < count; ++i) {
      const float a = 6.2831853f * static_cast<float>(i) / static_cast<float>(count);
      points.push_back(woolisaurs::BuildPathPoint(scene, nullptr,
                                                  "Point" + std::to_string(route) + "_" + std::to_string(i),
                                                  {radius * std::cos(a), 0.0f, radius * std::sin(a)}, route, i, 0.15f));
    }
    return points;
  }

  // A runner built as the game builds it (see velocy_run_runners.h), at `start`'s place.
  struct Rig {
    GameObject* root = nullptr;
    GameObject* mesh = nullptr;  // the model object the follower turns
    GameObject* marker = nullptr;
    GameObject* heading = nullptr;
    engine::Animator* anim = nullptr;
    woolisaurs::RunnerParts parts;
  };
  Rig Figure(const std::string& name, GameObject* start) {
    woolisaurs::RunnerDef def{
        .name = name, .mesh = std::string(woolisaurs::velocy_run_models::kRaptor), .colliderRadius = 0.05f};
    if (start) def.localPosition = start->transform()->localPosition();
    const woolisaurs::RunnerParts p = woolisaurs::BuildRunner(scene, nullptr, def);
    return Rig{p.root, p.model, p.marker, p.heading, p.anim, p};
  }
  template <class F>
  F* Follower(const Rig& r, const std::vector<GameObject*>& points, GameObject* start, int route = 1, int first = 0) {
    F* f = r.root->AddComponent<F>();
    woolisaurs::WireFollower(*f, r.parts, points, start, route, first);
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
