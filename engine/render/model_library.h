#pragma once
// ModelLibrary: named models the game assembles in code from the primitive meshes
// ("trex" = a capsule body, a sphere head, cone teeth...), so a MeshRenderer can name
// them like a primitive. Data only: the front end turns each model into one mesh.
//
// The library is process-wide, like the primitives: register models once at start-up,
// before the first frame that draws them. Registering again under the same name
// replaces the model; front ends notice through revision().
//
//   ModelPart head{.mesh = "sphere", .position = {0.0f, 0.6f, 0.3f}, .scale = Vec3(0.4f)};
//   ModelPart eye{.mesh = "sphere", .position = {0.1f, 0.7f, 0.45f}, .scale = Vec3(0.08f),
//                 .color = Color::Black()};
//   ModelLibrary::Register("trex", Model{.parts = {head, eye}});

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"

namespace engine {

// One primitive placed inside a model.
struct ModelPart {
  // A primitive mesh name (MeshRenderer::kBox...); models do not nest.
  std::string mesh = "box";
  // The part's pose in model units, relative to the model's origin: scale first, then
  // rotation, then position, like a Transform.
  Vec3 position{0.0f};
  Quat rotation = QuatIdentity();
  Vec3 scale{1.0f};
  // The part's own colour; nullopt: the drawing MeshRenderer's colour. Either way the
  // renderer's alpha multiplies it, so fading a renderer fades the whole model.
  std::optional<Color> color = std::nullopt;

  // Model-space matrix of the part (position * rotation * scale).
  Mat4 LocalMatrix() const;
};

struct Model {
  std::vector<ModelPart> parts;
};

class ModelLibrary {
 public:
  // Adds or replaces the model `name`. Refused, with a warning, when `name` is a primitive
  // or empty, or a part names something other than a primitive. Returns whether it was kept.
  static bool Register(std::string name, Model model);
  // Removes a model; unknown names are ignored.
  static void Unregister(std::string_view name);
  // Removes every model (tests start from an empty library).
  static void Clear();
  // The model registered as `name`, or null. Valid until the library changes.
  static const Model* Find(std::string_view name);
  // Names of every registered model, sorted.
  static std::vector<std::string> Names();
  // Grows by one with every change; front ends rebuild their meshes when it moves.
  static std::uint64_t revision();
};

}  // namespace engine
