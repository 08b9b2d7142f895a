#pragma once
// MeshRenderer: draws a mesh at its object's Transform in one flat material colour.
//
// The mesh is named: one of the procedural primitives below or the name of a model the
// front end builds ("trex"). Primitives are centred on the object, in object units:
//   box 1x1x1; sphere 1 across; cylinder and capsule 1 across and 2 high along Y;
//   cone 1 across at its base and 1 high, apex towards +Y; plane 10x10 in XZ facing +Y.
// The front end draws renderers by ascending renderQueue, then in object order.

#include <string>
#include <string_view>
#include <utility>

#include "engine/core/color.h"
#include "engine/core/component.h"

namespace engine {

class MeshRenderer : public Component {
 public:
  static constexpr std::string_view kBox = "box";
  static constexpr std::string_view kSphere = "sphere";
  static constexpr std::string_view kCylinder = "cylinder";
  static constexpr std::string_view kCone = "cone";
  static constexpr std::string_view kCapsule = "capsule";
  static constexpr std::string_view kPlane = "plane";

  // Opaque geometry draws at 2000; see-through things at 3000 and later. A mask that
  // hides what is behind it (the AR table cut-out) draws depthOnly at a queue before
  // the things it hides, e.g. 3001 for content at 3002.
  static constexpr int kGeometryQueue = 2000;
  static constexpr int kTransparentQueue = 3000;

  MeshRenderer() = default;
  explicit MeshRenderer(std::string mesh, Color color = Color::White()) : mesh_(std::move(mesh)), color_(color) {}

  // True for the primitive names above.
  static bool IsPrimitive(std::string_view mesh);

  // The mesh's name: a primitive ("box") or a model the front end builds.
  const std::string& mesh() const { return mesh_; }
  void SetMesh(std::string mesh) { mesh_ = std::move(mesh); }
  // The material colour; alpha below 1 only shows at a transparent queue.
  Color color() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  // Draw order; usually kGeometryQueue.
  int renderQueue() const { return renderQueue_; }
  void SetRenderQueue(int queue) { renderQueue_ = queue; }
  // Writes depth only, no colour: the surface is invisible but hides what lies behind it.
  bool depthOnly() const { return depthOnly_; }
  void SetDepthOnly(bool depthOnly) { depthOnly_ = depthOnly; }

  // Drawn this frame: enabled and on an active object.
  bool visible() const { return isActiveAndEnabled(); }

 private:
  std::string mesh_{kBox};
  Color color_ = Color::White();
  int renderQueue_ = kGeometryQueue;
  bool depthOnly_ = false;
};

}  // namespace engine
