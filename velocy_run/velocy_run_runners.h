#pragma once
// Building VelocyRun's runners and routes the way their components expect them, for the
// scene and for the tests alike:
//
//   runner root      kinematic body, collider, the racer or T-Rex component, its followers
//   ├─ Model         turned by the follower to its heading; the run animation's Animator
//   │  └─ Body       the mesh renderer (the skin colour), bobbed by the run animation
//   └─ Heading       the follower's heading marker: +Z aimed at the next path point
//      └─ HeadingReference   turned +90° about Y: its -right axis is the marker's +Z, the
//                            direction the runner's component moves it along
//
// The root itself is never turned, so the runner's own axes are its parent's.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {
class Animator;
class GameObject;
class MeshRenderer;
class Scene;
}  // namespace engine

namespace woolisaurs {

class VelocyraptorFollow;

struct RunnerParts {
  engine::GameObject* root = nullptr;
  engine::GameObject* model = nullptr;
  engine::GameObject* body = nullptr;
  engine::GameObject* marker = nullptr;
  engine::GameObject* heading = nullptr;
  engine::Animator* anim = nullptr;
  engine::MeshRenderer* skin = nullptr;
};

struct RunnerDef {
  std::string name{};
  std::string mesh{};                            // a model name (velocy_run_models::kRaptor)
  engine::Color color = engine::Color::White();  // the renderer's colour: the raptor's skin
  engine::Vec3 localPosition{0.0f};              // under `parent`
  float colliderRadius = 0.03f;                  // in the parent's units
  engine::Vec3 colliderCenter{0.0f};             // from the root, in the parent's units
  float modelScale = 1.0f;                       // model metres to the parent's units
  bool trigger = false;                          // the T-Rex's collider reports entries
  std::string tag{};                             // "Player" on the player's raptor
};

// Builds the tree above under `parent` (null: a root); the run animation is on `model`.
RunnerParts BuildRunner(engine::Scene& scene, engine::GameObject* parent, const RunnerDef& def);

// Wires a follower (race or endless) on the runner to `points`: model, heading marker,
// start point, route and first index.
void WireFollower(VelocyraptorFollow& follower, const RunnerParts& runner,
                  const std::vector<engine::GameObject*>& points, engine::GameObject* startPoint, int route,
                  int firstPathPointIndex);

// A path point: a static trigger ball of `radius` at `localPosition` under `parent`,
// carrying its route and index.
engine::GameObject* BuildPathPoint(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                   engine::Vec3 localPosition, int route, int index, float radius);

}  // namespace woolisaurs
