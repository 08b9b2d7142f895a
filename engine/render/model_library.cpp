/*
 * Keeps named models in one process-wide map beside a counter that tells readers when their copies
 * are stale. Registration checks the name and the parts before it touches the map, so a refused
 * model leaves both map and counter as they were. Lookups return pointers into the map, so a
 * caller must not keep one past a change to that entry.
 */
#include "engine/render/model_library.h"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <map>
#include <utility>

#include "engine/core/log.h"
#include "engine/render/mesh_renderer.h"

namespace engine {

namespace {

struct Library {
  // std::less<> so lookups by string_view need no temporary string.
  std::map<std::string, Model, std::less<>> models;
  std::uint64_t revision = 0;
};

// Built on the first call, so models can be registered even during static initialisation.
Library& TheLibrary() {
  static Library library;
  return library;
}

}  // namespace

// The rightmost matrix acts first: with scale 2, no rotation and position (1,0,0), the point
// (1,0,0) becomes (2,0,0), then (3,0,0).
Mat4 ModelPart::LocalMatrix() const {
  return glm::translate(Mat4(1.0f), position) * glm::mat4_cast(rotation) * glm::scale(Mat4(1.0f), scale);
}

bool ModelLibrary::Register(std::string name, Model model) {
  if (name.empty() || MeshRenderer::IsPrimitive(name)) {
    Log::Warn("ModelLibrary::Register('" + name +
              "') refused: a model needs a non-empty name that is not a primitive's");
    return false;
  }
  for (const ModelPart& part : model.parts) {
    if (!MeshRenderer::IsPrimitive(part.mesh)) {
      Log::Warn("ModelLibrary::Register('" + name + "') refused: part mesh '" + part.mesh +
                "' is not a primitive (box, sphere, cylinder, cone, capsule, plane)");
      return false;
    }
  }
  Library& lib = TheLibrary();
  lib.models.insert_or_assign(std::move(name), std::move(model));
  ++lib.revision;
  return true;
}

void ModelLibrary::Unregister(std::string_view name) {
  Library& lib = TheLibrary();
  if (auto it = lib.models.find(name); it != lib.models.end()) {
    lib.models.erase(it);
    ++lib.revision;
  }
}

void ModelLibrary::Clear() {
  Library& lib = TheLibrary();
  lib.models.clear();
  // Counts as a change even if the map was already empty, unlike removing an unknown name.
  ++lib.revision;
}

const Model* ModelLibrary::Find(std::string_view name) {
  const Library& lib = TheLibrary();
  auto it = lib.models.find(name);
  return it == lib.models.end() ? nullptr : &it->second;
}

std::vector<std::string> ModelLibrary::Names() {
  std::vector<std::string> out;
  for (const auto& [name, model] : TheLibrary().models) out.push_back(name);
  return out;
}

std::uint64_t ModelLibrary::revision() { return TheLibrary().revision; }

}  // namespace engine
