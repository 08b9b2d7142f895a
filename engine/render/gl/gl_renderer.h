#pragma once
// GlRenderer: the scene renderer of the OpenGL front ends (desktop today, a phone later).
//
// Implemented features:
// - every visible MeshRenderer, primitives and registered models (ModelLibrary), in
//   ascending renderQueue and then scene-tree order (parents before children, components
//   in the order they were added); within a solid queue without depth masks, nearest
//   first (the same picture, fewer pixels shaded), and a run of one mesh is one
//   instanced draw;
// - material colour lit by one directional light, a sky/ground ambient and a soft rim,
//   with a knitted stockinette pattern laid over every surface from object-space position;
// - depthOnly renderers write depth only, so a mask at queue 3001 hides content at 3002
//   behind it; alpha below 1 blends at transparent queues (>= 3000) and is ignored below;
// - LineRenderers as ribbons with start-to-end colour and width, facing the camera or laid
//   on the surface they were painted on (LineAlignment::Surface, drawn over that surface);
// - ParticleEffect bursts as soft billboards (see particle_simulator.h);
// - TextLabel3D with rich-text colours, bold/italic, alignment and the visible-character
//   limit, facing the camera or lying in the object's XY plane;
// - round primitives and models cut finer or coarser by their size on screen (three
//   levels), since a software rasteriser pays per triangle;
// - a configurable clear colour (the desktop's stand-in for the AR camera image), or a
//   background picture (the AR camera's image) scaled to fill the view, centred, with the
//   overflow cropped on one axis;
// - CaptureFrame: the framebuffer as an RGB8, bottom-up engine::Image.
// - a picture on the top face of a box (SetTopPicture: the printed target on the table);
// Not implemented: other textures on meshes, shadows, per-object sorting of transparent things
// (the game orders them with renderQueue), more than one camera per frame.
//
// GL: 3.3 core, kept to what OpenGL ES 3.0 offers (no fixed function, 32-bit indices,
// RGBA read-back), entry points through libepoxy. The world is left-handed; the camera's
// Gl* matrices are the one place that converts, and front faces wind clockwise.

#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/math.h"
#include "engine/core/scene_system.h"
#include "engine/platform/image.h"
#include "engine/render/gl/effect_batch.h"
#include "engine/render/gl/font_set.h"
#include "engine/render/gl/particle_simulator.h"

namespace engine {

class Scene;
class GameObject;
class Camera;
class MeshRenderer;
class LineRenderer;
class ParticleEffect;
class TextLabel3D;

struct GlRendererOptions {
  // Shown wherever nothing is drawn.
  Color clearColor = Color::FromBytes(176, 204, 222);
  // The direction sunlight travels, in world space (normalised when drawing): from above,
  // a little from the left and from behind the usual camera.
  Vec3 lightDirection{0.35f, -1.0f, 0.45f};
  Color lightColor{1.0f, 0.95f, 0.86f};
  // Ambient light reaching surfaces that face up and that face down; blended between.
  Color skyAmbient{0.48f, 0.52f, 0.62f};
  Color groundAmbient{0.30f, 0.26f, 0.24f};
  // The knitted look: stitches over every surface, `stitchSize` world units wide (rows
  // are a little shorter). 0.006 suits a table-top diorama some 30 cm across.
  bool knitPattern = true;
  float stitchSize = 0.006f;
};

class GlRenderer : public SceneSystem {
 public:
  // What the last frame drew; for benchmarks and the overlay.
  struct FrameStats {
    int meshDraws = 0;  // draw calls of the mesh pass: a run of one mesh is one instanced call
    int meshes = 0;     // mesh renderers drawn
    std::int64_t triangles = 0;
    int effectQuads = 0;  // ribbon segments, particles and glyphs
    // Data handed to GL this frame: buffer and texture fills, and their bytes. Meshes are
    // uploaded once, on first use; the effects' buffers and a new camera picture each frame.
    int uploads = 0;
    std::int64_t uploadBytes = 0;
  };

  // Draws `scene` from Camera::main(). Needs a current GL 3.3 core or ES 3.0 context that
  // stays current and alive for the renderer's life. `fonts` may be shared with the UI;
  // null makes one.
  explicit GlRenderer(Scene& scene, GlRendererOptions options = {}, std::shared_ptr<gl::FontSet> fonts = nullptr);
  ~GlRenderer() override;
  GlRenderer(const GlRenderer&) = delete;
  GlRenderer& operator=(const GlRenderer&) = delete;

  // Frame step 7: clears and draws the scene into the current framebuffer.
  void Render() override;

  // Pixels of the framebuffer drawn into; the window's drawable size. Defaults to the
  // viewport current when the renderer was made.
  void SetViewportSize(int width, int height);
  int viewportWidth() const { return viewportWidth_; }
  int viewportHeight() const { return viewportHeight_; }

  // Leaves out these objects and everything below them from what is drawn, as a phone's
  // AR view shows none of a target's content while the target is not tracked; empty draws
  // everything. The objects must outlive the setting.
  void SetHiddenSubtrees(std::vector<const GameObject*> subtrees) { hiddenSubtrees_ = std::move(subtrees); }

  // Light, ambient, pattern and clear colour; may change between any two frames.
  GlRendererOptions& options() { return options_; }
  void SetClearColor(Color color) { options_.clearColor = color; }

  // A picture drawn behind the scene, filling the view (see FillViewVerticalFov for the
  // camera that matches it); null returns to the clear colour. Uploaded when the pointer
  // changes, so hand over a new picture per camera frame and keep it unchanged after.
  void SetBackgroundImage(std::shared_ptr<const Image> picture);

  // Draws `renderer` (a box) with `picture` on its top face (+Y), stretched over it, the
  // picture's bottom row at the face's -Z edge; null takes it off. For a printed card on
  // the table. The renderer must outlive this setting (clear it before destroying it).
  void SetTopPicture(const MeshRenderer* renderer, std::shared_ptr<const Image> picture);

  // The current framebuffer as an image (RGB8, bottom row first). Call it after drawing
  // and before the swap: from an end-of-frame sequence, or from the frame loop.
  Image CaptureFrame() const;

  const std::shared_ptr<gl::FontSet>& fonts() const { return fonts_; }
  // False if the shaders failed to build (logged once); the renderer then only clears.
  bool ready() const { return meshProgram_ != 0 && effectProgram_ != 0; }
  const FrameStats& lastFrameStats() const { return stats_; }

 private:
  struct GpuMesh {
    unsigned vao = 0;
    unsigned vbo = 0;
    unsigned ibo = 0;
    int indexCount = 0;
  };
  // One mesh name: its bounding radius (model units) and a GPU mesh per detail, made
  // on first use. Unknown names are remembered as such.
  struct MeshEntry {
    bool known = false;
    float radius = 0.0f;
    GpuMesh lods[3];
  };
  struct DrawItem {
    int queue;
    MeshRenderer* renderer;
    const GpuMesh* mesh;
    float farDepth;  // the far side of its bounding sphere along the view, world units
  };
  struct Run {
    float key;
    std::size_t first, end;
  };
  void SortSolidsFrontToBack();
  // The GL state a renderer draws in; a run of one mesh shares it.
  enum class DrawState { Solid, Blended, DepthOnly };

  void Collect(GameObject& object);
  // Planes of the camera's view for this frame, and whether a bounding sphere lies wholly
  // outside one of them (so nothing of it can be drawn).
  void SetViewPlanes(const Mat4& viewProjection);
  bool OutsideView(Vec3 centre, float radius) const;
  MeshEntry& EntryFor(const std::string& name);
  const GpuMesh& LodFor(MeshEntry& entry, const std::string& name, int detail);
  static DrawState StateOf(const DrawItem& item);
  // Points the bound mesh's instance attributes at instances_[first] onwards.
  void BindInstances(std::size_t first);
  void DrawMeshes(const Camera& camera, const Mat4& viewProjection);
  void DrawEffects(const Camera& camera, const Mat4& viewProjection);
  void AppendLabel(const TextLabel3D& label, const Camera& camera);
  void DrawBackground();
  static void FreeMesh(GpuMesh& mesh);

  Scene& scene_;
  std::vector<const GameObject*> hiddenSubtrees_;
  GlRendererOptions options_;
  std::shared_ptr<gl::FontSet> fonts_;
  int viewportWidth_ = 1280;
  int viewportHeight_ = 720;

  // The mesh shader's variants, built on first use: [knit + 2 * topPicture].
  struct MeshUniforms {
    int viewProjection, lightDirection, lightColor, skyAmbient, groundAmbient, cameraPosition, topPicture;
  };
  // One mesh renderer's per-instance attributes (locations 4 to 12 of the mesh shader).
  struct MeshInstance {
    Mat4 model;
    glm::mat3 normalMatrix;
    Vec4 color;  // alpha 1 below the transparent queues
    Vec3 knitScale;
  };
  static_assert(sizeof(MeshInstance) == 128, "the instance layout is tightly packed floats");
  struct MeshProgram {
    bool built = false;
    unsigned program = 0;  // 0 when it failed to build
    MeshUniforms u{};
  };
  const MeshProgram& MeshVariant(bool knit, bool topPicture);
  MeshProgram meshVariants_[4];
  unsigned meshProgram_ = 0;  // the knitted variant; the renderer only clears without it
  unsigned effectProgram_ = 0;
  struct EffectUniforms {
    int viewProjection, mode, atlas;
  } eu_{};
  unsigned backgroundProgram_ = 0;
  int backgroundCropUniform_ = -1;
  unsigned backgroundTexture_ = 0;
  int backgroundWidth_ = 0;
  int backgroundHeight_ = 0;
  bool backgroundAlpha_ = false;
  std::shared_ptr<const Image> background_;
  struct TopPicture {
    std::shared_ptr<const Image> picture;
    unsigned texture = 0;
  };
  std::unordered_map<const MeshRenderer*, TopPicture> topPictures_;
  bool backgroundUploaded_ = false;
  unsigned instanceVbo_ = 0;
  std::vector<MeshInstance> instances_;  // this frame's, in the order of draws_
  unsigned effectVao_ = 0;
  unsigned effectVbo_ = 0;
  unsigned effectIbo_ = 0;

  std::unordered_map<std::string, MeshEntry> meshes_;
  // The camera of the frame being gathered, for choosing mesh detail.
  Vec3 eye_{0.0f};
  Vec3 eyeForward_ = kForward;
  float nearPlane_ = 0.1f;
  Vec4 viewPlanes_[6]{};
  float pixelsPerUnitAtOne_ = 1.0f;  // screen pixels per world unit, one unit ahead
  std::uint64_t modelRevision_ = 0;
  std::set<std::string> warnedMeshes_;
  bool warnedNoCamera_ = false;
  bool warnedAspect_ = false;

  // Gathered each frame; kept to reuse their storage.
  std::vector<DrawItem> draws_;
  std::vector<Run> runs_;        // scratch of SortSolidsFrontToBack
  std::vector<DrawItem> sorted_;
  std::vector<LineRenderer*> lines_;
  // Scratch of DrawEffects: one line's points and normals in world space.
  std::vector<Vec3> linePoints_;
  std::vector<Vec3> lineNormals_;
  std::vector<ParticleEffect*> effects_;
  std::vector<TextLabel3D*> labels_;
  gl::ParticleSimulator particles_;
  gl::EffectBatch lineBatch_;
  gl::EffectBatch particleBatch_;
  gl::EffectBatch textBatch_;
  std::vector<std::uint32_t> indexScratch_;
  FrameStats stats_;
};

}  // namespace engine
