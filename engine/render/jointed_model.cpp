/*
 * Collects joints and their parts in a flat list, then turns the list into a tree of objects in
 * one pass. That pass relies on AddJoint's order: a parent is declared before its children, so its
 * object exists when theirs are made. Parts stay in whole-model units until Build shifts copies of
 * them to their joint's pivot, leaving the stored joints unchanged.
 */
#include "engine/render/jointed_model.h"

#include <cassert>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

JointedModel::JointedModel(std::string name) : name_(std::move(name)) {
  assert(!name_.empty() && "a jointed model needs a name for its joints' models");
}

void JointedModel::AddJoint(std::string name, std::string_view parent, Vec3 pivot) {
  assert(!name.empty() && "a joint needs a name: clips address it by name");
  assert(!HasJoint(name) && "joint declared twice");
  assert((parent.empty() || HasJoint(parent)) && "declare a joint's parent before it");
  joints_.push_back(Joint{.name = std::move(name), .parent = std::string(parent), .pivot = pivot, .parts = {}});
}

void JointedModel::Add(std::string_view joint, ModelPart part) { Get(joint).parts.push_back(std::move(part)); }

void JointedModel::Add(std::string_view joint, const std::vector<ModelPart>& parts) {
  Joint& j = Get(joint);
  j.parts.insert(j.parts.end(), parts.begin(), parts.end());
}

std::vector<std::string> JointedModel::JointNames() const {
  std::vector<std::string> names;
  for (const Joint& j : joints_) names.push_back(j.name);
  return names;
}

// Build registers under this same name, so callers and the MeshRenderer agree on it. An undeclared
// joint gives an empty string too.
std::string JointedModel::ModelName(std::string_view joint) const {
  const Joint* j = Find(joint);
  if (!j || j->parts.empty()) return {};
  return std::string(name_).append(".").append(j->name);
}

const JointedModel::Joint* JointedModel::Find(std::string_view joint) const {
  for (const Joint& j : joints_) {
    if (j.name == joint) return &j;
  }
  return nullptr;
}

JointedModel::Joint& JointedModel::Get(std::string_view joint) {
  for (Joint& j : joints_) {
    if (j.name == joint) return j;
  }
  assert(false && "parts go on a declared joint");
  return joints_.front();
}

GameObject* JointedModel::Build(Scene& scene, GameObject* parent, Color color) const {
  GameObject* firstRoot = nullptr;
  std::vector<GameObject*> built;  // parallel to joints_
  built.reserve(joints_.size());
  for (const Joint& j : joints_) {
    GameObject* above = parent;
    Vec3 abovePivot{0.0f};
    if (!j.parent.empty()) {
      // Covers only the joints already built; the shared index pairs each object with its pivot.
      for (std::size_t i = 0; i < built.size(); ++i) {
        if (joints_[i].name == j.parent) {
          above = built[i];
          abovePivot = joints_[i].pivot;
        }
      }
    }
    GameObject* o = scene.CreateObject(j.name, above);
    // Both pivots are in model units, so their difference is the child's local offset: a head at y
    // 0.12 on a body at 0.08 sits 0.04 up. A root subtracts zero and keeps its whole pivot.
    o->transform()->SetLocalPosition(j.pivot - abovePivot);
    if (!j.parts.empty()) {
      // The joint's object stands at its pivot: its parts are drawn about it.
      Model model;
      model.parts = j.parts;
      for (ModelPart& p : model.parts) p.position -= j.pivot;
      const std::string modelName = ModelName(j.name);
      ModelLibrary::Register(modelName, std::move(model));
      o->AddComponent<MeshRenderer>(modelName, color);
    }
    // Later roots are built under `parent` as well but not returned; without joints the result is
    // null.
    if (!firstRoot && j.parent.empty()) firstRoot = o;
    built.push_back(o);
  }
  return firstRoot;
}

}  // namespace engine
