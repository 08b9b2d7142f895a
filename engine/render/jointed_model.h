#pragma once
// JointedModel: a model made in code from primitives, cut into joints that can move on
// their own (a head that turns, a jaw that opens, a tail that sways). Each joint becomes
// a GameObject, child of its parent joint's, turning about its pivot, and draws its parts
// as one model of the ModelLibrary with one MeshRenderer; an AnimationClip's tracks name
// the joints (see engine/anim/clip_player.h).
//
//   JointedModel m("museumTrex");
//   m.AddJoint("Body", "", {0, 0.08f, 0});
//   m.AddJoint("Head", "Body", {0, 0.12f, 0.05f});           // the neck's pivot
//   m.AddJoint("Jaw", "Head", {0, 0.115f, 0.06f});
//   m.Add("Head", ModelPart{.mesh = "sphere", .position = {0, 0.125f, 0.07f}, .scale = Vec3(0.05f)});
//   GameObject* root = m.Build(scene, exhibit);              // "Body" with "Head" below it
//
// Everything is written in model units as the whole model stands at rest: pivots and parts
// alike, so a model is drawn as one picture and then cut at its pivots. Joints rest
// unturned and unscaled; a joint's object sits at its pivot relative to its parent's.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/render/model_library.h"

namespace engine {

class GameObject;
class Scene;

class JointedModel {
 public:
  // `name` prefixes the models registered for the joints: "<name>.<joint>".
  explicit JointedModel(std::string name);

  // Declares a joint turning about `pivot` (model units), below the joint `parent`, which
  // must be declared already; an empty parent makes a root joint. Names are unique.
  void AddJoint(std::string name, std::string_view parent, Vec3 pivot);
  // Adds a part, in model units, to the joint `joint`.
  void Add(std::string_view joint, ModelPart part);
  // Adds several parts to one joint.
  void Add(std::string_view joint, const std::vector<ModelPart>& parts);

  bool HasJoint(std::string_view joint) const { return Find(joint) != nullptr; }
  // The joints' names in declaration order (parents before their children).
  std::vector<std::string> JointNames() const;
  // The model registered for the joint (empty for a joint without parts).
  std::string ModelName(std::string_view joint) const;
  const std::string& name() const { return name_; }

  // Registers each joint's parts as a model (replacing models of the same names) and
  // builds the joints under `parent`, each with a MeshRenderer of `color` (the colour of
  // parts that leave theirs open). Returns the first root joint's object.
  GameObject* Build(Scene& scene, GameObject* parent, Color color = Color::White()) const;

 private:
  struct Joint {
    std::string name;
    std::string parent;  // empty: a root
    Vec3 pivot{0.0f};
    std::vector<ModelPart> parts;  // model units
  };
  const Joint* Find(std::string_view joint) const;
  Joint& Get(std::string_view joint);

  std::string name_;
  std::vector<Joint> joints_;  // parents first
};

}  // namespace engine
