/*
 * Builds a runner's object tree and its path points, and connects a follower component to both.
 * BuildRunner comes first, because WireFollower reads the model and marker out of the RunnerParts
 * it returns; the caller adds the follower to the root in between.
 */
#include "velocy_run/velocy_run_runners.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/physics/rigid_body.h"
#include "engine/physics/sphere_collider.h"
#include "engine/render/mesh_renderer.h"
#include "velocy_run/path_point.h"
#include "velocy_run/velocy_run_models.h"
#include "velocy_run/velocyraptor_follow.h"

namespace woolisaurs {

namespace {
// Height of the run's bob, in model metres.
constexpr float kBob = 0.004f;
}  // namespace

RunnerParts BuildRunner(engine::Scene& scene, engine::GameObject* parent, const RunnerDef& def) {
  RunnerParts r;
  r.root = scene.CreateObject(def.name, parent);
  r.root->transform()->SetLocalPosition(def.localPosition);
  // An empty tag leaves the object's own tag alone, so a caller can still set one afterwards.
  if (!def.tag.empty()) r.root->SetTag(def.tag);
  // Moved by its transform; kinematic, so that entries into the path points' volumes fire.
  r.root->AddComponent<engine::RigidBody>(engine::RigidBodyDef{.kinematic = true, .useGravity = false});
  auto* shape = r.root->AddComponent<engine::SphereCollider>(def.colliderRadius);
  shape->SetCenter(def.colliderCenter);
  shape->SetTrigger(def.trigger);
  r.model = scene.CreateObject("Model", r.root);
  r.body = scene.CreateObject("Body", r.model);
  // The scale sits on the body alone, so the root's collider and the heading marker stay in the
  // parent's units.
  r.body->transform()->SetLocalScale(engine::Vec3(def.modelScale));
  r.skin = r.body->AddComponent<engine::MeshRenderer>(def.mesh, def.color);
  // The bob moves the body within the unscaled model object, so it is scaled here: at a modelScale
  // of 0.5, 0.004 becomes 0.002.
  r.anim = velocy_run_models::AddRunAnimation(r.model, r.body, kBob * def.modelScale);
  r.marker = scene.CreateObject("Heading", r.root);
  r.heading = scene.CreateObject("HeadingReference", r.marker);
  r.heading->transform()->SetLocalEulerAngles({0.0f, 90.0f, 0.0f});
  return r;
}

void WireFollower(VelocyraptorFollow& follower, const RunnerParts& runner,
                  const std::vector<engine::GameObject*>& points, engine::GameObject* startPoint, int route,
                  int firstPathPointIndex) {
  follower.pathPoints = points;
  follower.startPoint = startPoint;
  follower.route = route;
  follower.mesh = runner.model;
  follower.forward = runner.marker;
  // A plain starting value that the caller may replace after wiring, as BuildVelocyRun does for
  // the T-Rex.
  follower.firstPathPointIndex = firstPathPointIndex;
}

engine::GameObject* BuildPathPoint(engine::Scene& scene, engine::GameObject* parent, std::string name,
                                   engine::Vec3 localPosition, int route, int index, float radius) {
  engine::GameObject* p = scene.CreateObject(std::move(name), parent);
  p->transform()->SetLocalPosition(localPosition);
  p->AddComponent<engine::SphereCollider>(radius)->SetTrigger(true);
  auto* point = p->AddComponent<PathPoint>();
  point->route = route;
  // Stored as given; numbering from 0 in list order matches the vector handed to WireFollower.
  point->index = index;
  return p;
}

}  // namespace woolisaurs
