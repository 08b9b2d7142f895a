// GlRenderer, the OpenGL scene renderer (details in gl_renderer.h).
// Implemented features: meshes and models by queue and tree order, with light and the
// knitted pattern; depth-only masks; blending at transparent queues; detail by size on
// screen; ribbons, particle billboards and world text in one effects pass; capture.

#include "engine/render/gl/gl_renderer.h"

// Index of this file:
// [SECTION] Shaders
// [SECTION] Set-up and GPU meshes
// [SECTION] Gathering the frame
// [SECTION] Mesh pass
// [SECTION] Effects pass: ribbons, particles, world text
// [SECTION] Capture

#include "engine/render/gl/gl_api.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <glm/gtc/type_ptr.hpp>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/gl/gl_program.h"
#include "engine/render/gl/primitive_mesh.h"
#include "engine/render/gl/read_pixels.h"
#include "engine/render/gl/ribbon.h"
#include "engine/render/gl/text_layout.h"
#include "engine/render/line_renderer.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/model_library.h"
#include "engine/render/particle_effect.h"
#include "engine/render/text_label_3d.h"

namespace engine {

namespace {

// [SECTION] Shaders

// Each mesh renderer is one instance: its matrices, colour and stitch scale come as
// per-instance attributes, so that a run of renderers of one mesh (a track's 48 pieces,
// a pack of raptors) is one instanced draw.
constexpr const char* kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aTint;
layout(location = 4) in mat4 iModel;
layout(location = 8) in mat3 iNormalMatrix;
layout(location = 11) in vec4 iColor;
layout(location = 12) in vec3 iKnitScale;
uniform mat4 uViewProjection;
out vec3 vWorldPosition;
out vec3 vNormal;
out vec3 vKnitPosition;
out vec3 vKnitNormal;
#if TOP_PICTURE
out vec3 vObjectPosition;
#endif
// A triangle's three corners always share a colour (a model part's), so it is not
// interpolated: one value fewer to spread over every pixel.
flat out vec4 vColor;
void main() {
  vec4 world = iModel * vec4(aPosition, 1.0);
  vWorldPosition = world.xyz;
  vNormal = iNormalMatrix * aNormal;
  vKnitPosition = aPosition * iKnitScale;
#if TOP_PICTURE
  vObjectPosition = aPosition;
#endif
  vKnitNormal = aNormal;
  vColor = vec4(mix(aColor.rgb, iColor.rgb, aTint), aColor.a * iColor.a);
  gl_Position = uViewProjection * world;
}
)";

// Stockinette: columns of V-shaped stitches. Each stitch is two legs, ellipses leaning
// out at the top; the pattern is laid along the object axis the surface faces most, so it
// follows the object when it moves and keeps its size in world units. The pattern is
// evaluated once a pixel (a software rasteriser pays for every instruction of it, on every
// pixel of the table): where two axes face the surface almost equally, the stitches fade
// to their average tone instead of blending two evaluations, a narrow band on round
// things. Where a stitch shrinks below a few pixels it fades to that tone too.
// Variants are compiled by defines, never by a uniform branch: under llvmpipe both sides
// of a branch run for every pixel, texture fetch included.
//   KNIT         the pattern (off: plain yarn colour);
//   TOP_PICTURE  a picture printed on the top face of a box (SetTopPicture): paper, no stitches.
constexpr const char* kMeshFragment = R"(
precision highp float;
in vec3 vWorldPosition;
in vec3 vNormal;
in vec3 vKnitPosition;
in vec3 vKnitNormal;
flat in vec4 vColor;
#if TOP_PICTURE
in vec3 vObjectPosition;
uniform sampler2D uTopPicture;
#endif
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
uniform vec3 uCameraPosition;
out vec4 fragColor;

#if KNIT
float Hash(vec2 p) {
  vec3 p3 = fract(vec3(p.xyx) * 0.1031);
  p3 += dot(p3, p3.yzx + 33.33);
  return fract((p3.x + p3.y) * p3.z);
}

// Brightness of the yarn at `uv` (x: stitches across, y: rows up). Rows are bent into
// chevrons, so each half of a chevron cell is one leg of a V and the Vs of successive
// rows nest into each other, as in real stockinette.
float Knit(vec2 uv) {
  float x = fract(uv.x) - 0.5;
  float ax = abs(x);
  float bent = uv.y - ax * 0.9;
  float y = fract(bent) - 0.5;
  vec2 leg = vec2((ax - 0.25) / 0.27, y / 0.56);
  float yarn = sqrt(clamp(1.0 - dot(leg, leg), 0.0, 1.0));
  float ply = 0.5 + 0.5 * sin((y * 1.6 - (ax - 0.25)) * 26.0);
  float jitter = Hash(vec2(floor(uv.x), floor(bent))) - 0.5;
  return 0.62 + 0.38 * yarn + 0.06 * yarn * ply + 0.05 * jitter;
}
#endif

void main() {
  float tone = 1.0;
#if KNIT
  vec3 k = vKnitPosition * vec3(1.0, 1.3, 1.0);
  float footprint = length(fwidth(vKnitPosition));
  // Weights of the three axes (no normalising: only their ratios count).
  vec3 n = vKnitNormal * vKnitNormal;
  vec3 w = n * n;
  w /= max(w.x + w.y + w.z, 1e-12);
  // The axis the surface faces most, and how far ahead of the next it is.
  bool xMost = w.x >= w.y && w.x >= w.z;
  bool yMost = !xMost && w.y >= w.z;
  vec2 uv = xMost ? k.zy : (yMost ? vec2(k.x, k.z * 0.77) : k.xy);
  float most = max(w.x, max(w.y, w.z));
  float second = xMost ? max(w.y, w.z) : (yMost ? max(w.x, w.z) : max(w.x, w.y));
  float clear = smoothstep(0.0, 0.1, most - second) * (1.0 - smoothstep(0.3, 0.75, footprint));
  tone = mix(0.88, Knit(uv), clear);
#endif
  vec3 N = normalize(vNormal);
  float ndl = dot(N, -uLightDirection);
  float diffuse = clamp((ndl + 0.3) / 1.3, 0.0, 1.0);
  vec3 ambient = mix(uGroundAmbient, uSkyAmbient, N.y * 0.5 + 0.5);
  vec3 V = normalize(uCameraPosition - vWorldPosition);
  float facing = 1.0 - clamp(dot(N, V), 0.0, 1.0);
  float rim = facing * facing * facing;
  vec3 base = vColor.rgb * tone;
#if TOP_PICTURE
  if (vKnitNormal.y > 0.5) base = texture(uTopPicture, vObjectPosition.xz + 0.5).rgb;
#endif
  vec3 lit = base * (ambient + uLightColor * diffuse) + rim * 0.2 * (vColor.rgb * 0.5 + 0.5);
  fragColor = vec4(lit, vColor.a);
}
)";

// Ribbon, particle and label vertices arrive already in world space, so there is no model matrix
// here and all three kinds can share one pair of buffers.
constexpr const char* kEffectVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)";

// Modes: 0 flat colour (ribbons), 1 soft disc (particles), 2 font atlas coverage (text).
constexpr const char* kEffectFragment = R"(
precision highp float;
in vec2 vUv;
in vec4 vColor;
uniform int uMode;
uniform sampler2D uAtlas;
out vec4 fragColor;
void main() {
  vec4 c = vColor;
  if (uMode == 1) {
    vec2 d = vUv * 2.0 - 1.0;
    c.a *= clamp((1.0 - dot(d, d)) * 2.5, 0.0, 1.0);
  } else if (uMode == 2) {
    c.a *= texture(uAtlas, vUv).a;
  }
  if (c.a < 0.004) discard;
  fragColor = c;
}
)";

// The background picture: one triangle covering the view; uCrop is the picture's
// visible part (u0, v0, u1, v1), v = 0 being its bottom row.
constexpr const char* kBackgroundVertex = R"(
uniform vec4 uCrop;
out vec2 vUv;
void main() {
  vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
  vUv = mix(uCrop.xy, uCrop.zw, corner);
  gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";

constexpr const char* kBackgroundFragment = R"(
precision highp float;
in vec2 vUv;
uniform sampler2D uPicture;
out vec4 fragColor;
void main() {
  fragColor = vec4(texture(uPicture, vUv).rgb, 1.0);
}
)";

// These values must match the uMode branches in kEffectFragment; a mode without a branch there
// draws as flat colour.
constexpr int kModeRibbon = 0;
constexpr int kModeParticle = 1;
constexpr int kModeText = 2;

void SetVec3(int location, Vec3 v) { glUniform3f(location, v.x, v.y, v.z); }
void SetRgb(int location, Color c) { glUniform3f(location, c.r, c.g, c.b); }

// Levels 1 and down of the bound RGB8 texture, each the rounded mean of 2x2 pixels of the
// level above (halving to the floor, an odd size's last row or column is left out; a side
// of 1 pairs with itself). Made here rather
// than by glGenerateMipmap, which a software driver does through draws: about 50 ms for
// the table's 1536-pixel card, against a few here.
void UploadMipmapsRgb8(const Image& picture) {
  const std::uint8_t* above = picture.Data().data();
  std::vector<std::uint8_t> below, spare;
  int w = picture.Width(), h = picture.Height();
  for (int level = 1; w > 1 || h > 1; ++level) {
    const int nw = std::max(1, w / 2), nh = std::max(1, h / 2);
    // The second of each pair: the next pixel or row, or the same one on a side of 1.
    const std::size_t right = w > 1 ? 3 : 0;
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 3;
    const std::size_t down = h > 1 ? rowBytes : 0;
    below.resize(static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh) * 3);
    for (int y = 0; y < nh; ++y) {
      const std::uint8_t* in = above + static_cast<std::size_t>(y) * 2 * down;
      std::uint8_t* out = below.data() + static_cast<std::size_t>(y) * nw * 3;
      for (int x = 0; x < nw; ++x, in += 2 * right, out += 3) {
        for (int c = 0; c < 3; ++c) {
          out[c] = static_cast<std::uint8_t>((in[c] + in[c + right] + in[c + down] + in[c + down + right] + 2) / 4);
        }
      }
    }
    glTexImage2D(GL_TEXTURE_2D, level, GL_RGB8, nw, nh, 0, GL_RGB, GL_UNSIGNED_BYTE, below.data());
    spare.swap(below);
    above = spare.data();
    w = nw;
    h = nh;
  }
}

}  // namespace

// [SECTION] Set-up and GPU meshes

GlRenderer::GlRenderer(Scene& scene, GlRendererOptions options, std::shared_ptr<gl::FontSet> fonts)
    : scene_(scene), options_(options), fonts_(fonts ? std::move(fonts) : std::make_shared<gl::FontSet>()) {
  GLint viewport[4] = {0, 0, 0, 0};
  glGetIntegerv(GL_VIEWPORT, viewport);
  if (viewport[2] > 0 && viewport[3] > 0) SetViewportSize(viewport[2], viewport[3]);

  meshProgram_ = MeshVariant(/*knit=*/true, /*topPicture=*/false).program;
  effectProgram_ = gl::BuildProgram("GlRenderer effects", kEffectVertex, kEffectFragment);
  backgroundProgram_ = gl::BuildProgram("GlRenderer background", kBackgroundVertex, kBackgroundFragment);
  if (backgroundProgram_) backgroundCropUniform_ = glGetUniformLocation(backgroundProgram_, "uCrop");
  if (effectProgram_) {
    const GLuint p = effectProgram_;
    eu_ = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uMode"),
           glGetUniformLocation(p, "uAtlas")};
  }

  GLuint names[3] = {0, 0, 0};
  glGenVertexArrays(1, names);
  effectVao_ = names[0];
  glGenBuffers(2, names + 1);
  effectVbo_ = names[1];
  effectIbo_ = names[2];
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, effectIbo_);
  const auto stride = static_cast<GLsizei>(sizeof(gl::EffectVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::EffectVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::EffectVertex, uv)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::EffectVertex, rgba)));
  glBindVertexArray(0);

  GLuint instanceBuffer = 0;
  glGenBuffers(1, &instanceBuffer);
  instanceVbo_ = instanceBuffer;
  fonts_->UploadTexture();
  modelRevision_ = ModelLibrary::revision();
}

GlRenderer::~GlRenderer() {
  for (auto& [name, entry] : meshes_) {
    for (GpuMesh& lod : entry.lods) FreeMesh(lod);
  }
  const GLuint buffers[3] = {effectVbo_, effectIbo_, instanceVbo_};
  glDeleteBuffers(3, buffers);
  const GLuint vao = effectVao_;
  glDeleteVertexArrays(1, &vao);
  for (const MeshProgram& variant : meshVariants_) {
    if (variant.program) glDeleteProgram(variant.program);
  }
  if (effectProgram_) glDeleteProgram(effectProgram_);
  if (backgroundProgram_) glDeleteProgram(backgroundProgram_);
  if (backgroundTexture_) {
    const GLuint texture = backgroundTexture_;
    glDeleteTextures(1, &texture);
  }
  for (auto& [renderer, picture] : topPictures_) {
    const GLuint texture = picture.texture;
    if (texture) glDeleteTextures(1, &texture);
  }
}

const GlRenderer::MeshProgram& GlRenderer::MeshVariant(bool knit, bool topPicture) {
  MeshProgram& variant = meshVariants_[(knit ? 1 : 0) + (topPicture ? 2 : 0)];
  if (variant.built) return variant;
  variant.built = true;
  std::string fragment = std::string("#define KNIT ").append(knit ? "1" : "0");
  fragment.append("\n#define TOP_PICTURE ").append(topPicture ? "1" : "0").append("\n").append(kMeshFragment);
  const std::string vertex = std::string(fragment, 0, fragment.find(kMeshFragment)).append(kMeshVertex);
  const GLuint p = gl::BuildProgram("GlRenderer mesh", vertex, fragment);
  variant.program = p;
  if (!p) return variant;
  variant.u = {glGetUniformLocation(p, "uViewProjection"), glGetUniformLocation(p, "uLightDirection"),
               glGetUniformLocation(p, "uLightColor"),     glGetUniformLocation(p, "uSkyAmbient"),
               glGetUniformLocation(p, "uGroundAmbient"),  glGetUniformLocation(p, "uCameraPosition"),
               glGetUniformLocation(p, "uTopPicture")};
  return variant;
}

void GlRenderer::SetBackgroundImage(std::shared_ptr<const Image> picture) {
  if (picture == background_) return;
  background_ = std::move(picture);
  backgroundUploaded_ = false;
}

void GlRenderer::DrawBackground() {
  if (!background_ || !backgroundProgram_ || background_->Width() <= 0 || background_->Height() <= 0) return;
  const int w = background_->Width(), h = background_->Height();
  if (!backgroundUploaded_) {
    // Uploaded as it comes: a camera that gives RGBA (a browser's) is not repacked on
    // either side (WebGL's RGB textures are RGBA underneath, converted on every upload).
    const bool alpha = background_->Format() == ImageFormat::Rgba8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (!backgroundTexture_ || w != backgroundWidth_ || h != backgroundHeight_ || alpha != backgroundAlpha_) {
      if (backgroundTexture_) {
        const GLuint old = backgroundTexture_;
        glDeleteTextures(1, &old);
      }
      backgroundTexture_ = gl::CreateTexture(w, h, background_->Data().data(), alpha);
      backgroundWidth_ = w;
      backgroundHeight_ = h;
      backgroundAlpha_ = alpha;
    } else {
      glBindTexture(GL_TEXTURE_2D, backgroundTexture_);
      glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, alpha ? GL_RGBA : GL_RGB, GL_UNSIGNED_BYTE,
                      background_->Data().data());
    }
    backgroundUploaded_ = true;
    ++stats_.uploads;
    stats_.uploadBytes += static_cast<std::int64_t>(w) * h * static_cast<std::int64_t>(background_->BytesPerPixel());
  }
  // Fill the view: the axis that overflows is cropped evenly on both sides.
  const float scale = std::max(static_cast<float>(viewportWidth_) / static_cast<float>(w),
                               static_cast<float>(viewportHeight_) / static_cast<float>(h));
  const float du = static_cast<float>(viewportWidth_) / (scale * static_cast<float>(w));
  const float dv = static_cast<float>(viewportHeight_) / (scale * static_cast<float>(h));
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glDepthMask(GL_FALSE);
  glDisable(GL_BLEND);
  glUseProgram(backgroundProgram_);
  glUniform4f(backgroundCropUniform_, 0.5f - du * 0.5f, 0.5f - dv * 0.5f, 0.5f + du * 0.5f, 0.5f + dv * 0.5f);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, backgroundTexture_);
  glBindVertexArray(effectVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  glDepthMask(GL_TRUE);
}

// A zero or negative size, as a minimised window may report, keeps the previous one, so Render
// does not divide by a zero height taken from here.
void GlRenderer::SetViewportSize(int width, int height) {
  if (width <= 0 || height <= 0) return;
  viewportWidth_ = width;
  viewportHeight_ = height;
}

// Works on a detail level that was never built, since zero names are skipped. Resetting the struct
// makes a second call harmless and lets LodFor build the level again.
void GlRenderer::FreeMesh(GpuMesh& mesh) {
  if (mesh.vao) {
    const GLuint vao = mesh.vao;
    glDeleteVertexArrays(1, &vao);
  }
  const GLuint buffers[2] = {mesh.vbo, mesh.ibo};
  // LodFor creates both buffers together, so testing one covers the pair.
  if (mesh.vbo) glDeleteBuffers(2, buffers);
  mesh = {};
}

// Finds or creates the cache entry for a mesh name; no GPU data is made here, only the radius and
// whether the name is known. DrawItems keep pointers into these entries until the frame is drawn,
// so the container must not move entries when another name is added.
GlRenderer::MeshEntry& GlRenderer::EntryFor(const std::string& name) {
  // Models can be replaced at any time; their meshes are rebuilt on next use.
  if (ModelLibrary::revision() != modelRevision_) {
    modelRevision_ = ModelLibrary::revision();
    for (auto it = meshes_.begin(); it != meshes_.end();) {
      // Primitives do not come from the library, so their buffers stay valid across revisions.
      // Entries of other names go, including those cached as unknown, which gives a model
      // registered later a fresh lookup.
      if (MeshRenderer::IsPrimitive(it->first)) {
        ++it;
      } else {
        // Erasing the entry would only forget the GL names, so the buffers are freed first.
        for (GpuMesh& lod : it->second.lods) FreeMesh(lod);
        it = meshes_.erase(it);
      }
    }
  }
  if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
  MeshEntry entry;
  if (const gl::MeshData* primitive = gl::PrimitiveMesh(name)) {
    entry.known = true;
    entry.radius = gl::BoundingRadius(*primitive);
  } else if (const Model* model = ModelLibrary::Find(name)) {
    entry.known = true;
    // The coarse mesh is close enough to pick a detail by.
    entry.radius = gl::BoundingRadius(gl::BuildModelMesh(*model, gl::MeshDetail::Low));
  } else if (warnedMeshes_.insert(name).second) {
    // The insert succeeds once per name, so a missing mesh warns a single time even if its entry
    // is later dropped and looked up again.
    Log::Warn("GlRenderer: no mesh named '" + name +
              "'; use a primitive (box, sphere, cylinder, cone, capsule, plane) or ModelLibrary::Register it");
  }
  // Unknown names are cached too, with known left false: Collect then skips them without searching
  // the library on each frame.
  return meshes_.emplace(name, entry).first->second;
}

const GlRenderer::GpuMesh& GlRenderer::LodFor(MeshEntry& entry, const std::string& name, int detail) {
  GpuMesh& gpu = entry.lods[detail];
  if (gpu.vao != 0) return gpu;
  const auto level = static_cast<gl::MeshDetail>(detail);
  gl::MeshData built;
  const gl::MeshData* data = gl::PrimitiveMesh(name, level);
  if (!data) {
    const Model* model = ModelLibrary::Find(name);
    if (!model) return gpu;
    built = gl::BuildModelMesh(*model, level);
    data = &built;
  }
  if (data->indices.empty()) return gpu;
  GLuint names[3] = {0, 0, 0};
  glGenVertexArrays(1, names);
  glGenBuffers(2, names + 1);
  gpu.vao = names[0];
  gpu.vbo = names[1];
  gpu.ibo = names[2];
  gpu.indexCount = static_cast<int>(data->indices.size());
  glBindVertexArray(gpu.vao);
  glBindBuffer(GL_ARRAY_BUFFER, gpu.vbo);
  gl::BufferData(GL_ARRAY_BUFFER, data->vertices.size() * sizeof(gl::MeshVertex), data->vertices.data(),
                 GL_STATIC_DRAW);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.ibo);
  gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, data->indices.size() * sizeof(std::uint32_t), data->indices.data(),
                 GL_STATIC_DRAW);
  stats_.uploads += 2;
  stats_.uploadBytes += static_cast<std::int64_t>(data->vertices.size() * sizeof(gl::MeshVertex) +
                                                  data->indices.size() * sizeof(std::uint32_t));
  const auto stride = static_cast<GLsizei>(sizeof(gl::MeshVertex));
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::MeshVertex, position)));
  glEnableVertexAttribArray(1);
  glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::MeshVertex, normal)));
  glEnableVertexAttribArray(2);
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::MeshVertex, color)));
  glEnableVertexAttribArray(3);
  glVertexAttribPointer(3, 1, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(offsetof(gl::MeshVertex, tint)));
  // Locations 4 to 12: one instance each (see kMeshVertex); pointed at each run's data.
  for (GLuint location = 4; location <= 12; ++location) {
    glEnableVertexAttribArray(location);
    glVertexAttribDivisor(location, 1);
  }
  glBindVertexArray(0);
  return gpu;
}

// [SECTION] Gathering the frame

void GlRenderer::SetViewPlanes(const Mat4& viewProjection) {
  // The six planes of the clip volume (-w <= x, y, z <= w) in world space, each row
  // combination normalised so a plane's value at a point is its distance in world units.
  const Mat4 m = glm::transpose(viewProjection);  // m[i] is row i
  const Vec4 planes[6] = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
  for (int i = 0; i < 6; ++i) viewPlanes_[i] = planes[i] / glm::length(Vec3(planes[i]));
}

bool GlRenderer::OutsideView(Vec3 centre, float radius) const {
  for (const Vec4& plane : viewPlanes_) {
    if (glm::dot(Vec3(plane), centre) + plane.w < -radius) return true;
  }
  return false;
}

void GlRenderer::Collect(GameObject& object) {
  if (!object.activeInHierarchy()) return;
  for (const GameObject* hidden : hiddenSubtrees_) {
    if (&object == hidden) return;
  }
  for (const auto& owned : object.components()) {
    Component* c = owned.get();
    if (auto* mesh = dynamic_cast<MeshRenderer*>(c)) {
      if (!mesh->visible()) continue;
      MeshEntry& entry = EntryFor(mesh->mesh());
      if (!entry.known) continue;
      // Detail from the size on screen of the mesh's bounding sphere; close up (or
      // around the camera) it is always full.
      const Transform* t = mesh->transform();
      const Vec3 scale = glm::abs(t->lossyScale());
      const float largest = std::max({scale.x, scale.y, scale.z});
      if (largest == 0.0f) continue;  // shrunk to a point: nothing to see
      // The radius bounds the low detail's vertices; the others bulge a little further.
      const float radius = entry.radius * largest * 1.05f;
      const Vec3 centre = t->position();
      if (OutsideView(centre, radius)) continue;
      const float depth = glm::dot(centre - eye_, eyeForward_);
      const gl::MeshDetail detail = depth - radius <= nearPlane_
                                        ? gl::MeshDetail::High
                                        : gl::DetailForPixels(2.0f * radius * pixelsPerUnitAtOne_ / depth);
      const GpuMesh& gpu = LodFor(entry, mesh->mesh(), static_cast<int>(detail));
      if (gpu.indexCount > 0) draws_.push_back(DrawItem{mesh->renderQueue(), mesh, &gpu, depth + radius});
    } else if (auto* line = dynamic_cast<LineRenderer*>(c)) {
      if (line->visible()) lines_.push_back(line);
    } else if (auto* effect = dynamic_cast<ParticleEffect*>(c)) {
      if (effect->isActiveAndEnabled()) effects_.push_back(effect);
    } else if (auto* label = dynamic_cast<TextLabel3D*>(c)) {
      if (label->isActiveAndEnabled()) labels_.push_back(label);
    }
  }
  for (const auto& child : object.children()) Collect(*child);
}

void GlRenderer::Render() {
  stats_ = {};
  glViewport(0, 0, viewportWidth_, viewportHeight_);
  glDisable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  const Color clear = options_.clearColor;
  glClearColor(clear.r, clear.g, clear.b, 1.0f);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawBackground();
  if (!ready()) return;

  const Camera* camera = Camera::main();
  if (!camera) {
    Log::WarnOnce(warnedNoCamera_,
                  "GlRenderer: no main camera, only the clear colour is drawn; call "
                  "SetIsMain(true) on an enabled Camera");
    return;
  }
  const float viewportAspect = static_cast<float>(viewportWidth_) / static_cast<float>(viewportHeight_);
  if (std::abs(camera->aspect() / viewportAspect - 1.0f) > 0.01f) {
    Log::WarnOnce(warnedAspect_, "GlRenderer: the main camera's screen is " + std::to_string(camera->screenWidth()) +
                                     "x" + std::to_string(camera->screenHeight()) + " but the viewport is " +
                                     std::to_string(viewportWidth_) + "x" + std::to_string(viewportHeight_) +
                                     "; give Input the window's pixel size so the picture and touches agree");
  }

  eye_ = camera->transform()->position();
  eyeForward_ = camera->transform()->forward();
  nearPlane_ = camera->nearClipPlane();
  pixelsPerUnitAtOne_ =
      static_cast<float>(viewportHeight_) / (2.0f * std::tan(glm::radians(camera->verticalFieldOfView()) * 0.5f));
  const Mat4 viewProjection = camera->GlViewProjection();
  SetViewPlanes(viewProjection);
  draws_.clear();
  lines_.clear();
  effects_.clear();
  labels_.clear();
  for (const auto& root : scene_.roots()) Collect(*root);
  std::stable_sort(draws_.begin(), draws_.end(),
                   [](const DrawItem& a, const DrawItem& b) { return a.queue < b.queue; });
  SortSolidsFrontToBack();

  DrawMeshes(*camera, viewProjection);
  DrawEffects(*camera, viewProjection);

  glBindVertexArray(0);
  glUseProgram(0);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDisable(GL_BLEND);
}

void GlRenderer::SortSolidsFrontToBack() {
  // Near things first: a pixel they cover fails the depth test before it is shaded when
  // what lies behind comes later (the table, the mat under the props), and a software
  // rasteriser pays for every pixel it shades. Only solid queues without depth masks are
  // reordered (a mask must come before what it hides); a run of one mesh in tree order
  // (a track's pieces) moves as one, at its nearest member's place, so it stays one draw.
  // The key is the far side of the bounding sphere, so big things go after what stands
  // on them.
  std::size_t begin = 0;
  while (begin < draws_.size() && draws_[begin].queue < MeshRenderer::kTransparentQueue) {
    std::size_t end = begin;
    bool masks = false;
    while (end < draws_.size() && draws_[end].queue == draws_[begin].queue) masks |= draws_[end++].renderer->depthOnly();
    if (!masks && end - begin > 1) {
      runs_.clear();
      for (std::size_t i = begin; i < end;) {
        std::size_t j = i + 1;
        float key = draws_[i].farDepth;
        while (j < end && draws_[j].mesh == draws_[i].mesh) key = std::min(key, draws_[j++].farDepth);
        runs_.push_back({key, i, j});
        i = j;
      }
      std::stable_sort(runs_.begin(), runs_.end(), [](const Run& a, const Run& b) { return a.key < b.key; });
      sorted_.clear();
      for (const Run& run : runs_) sorted_.insert(sorted_.end(), draws_.begin() + run.first, draws_.begin() + run.end);
      std::copy(sorted_.begin(), sorted_.end(), draws_.begin() + static_cast<std::ptrdiff_t>(begin));
    }
    begin = end;
  }
}

// [SECTION] Mesh pass

GlRenderer::DrawState GlRenderer::StateOf(const DrawItem& item) {
  if (item.renderer->depthOnly()) return DrawState::DepthOnly;
  if (item.queue >= MeshRenderer::kTransparentQueue && item.renderer->color().a < 1.0f) return DrawState::Blended;
  return DrawState::Solid;
}

void GlRenderer::BindInstances(std::size_t first) {
  // ES 3.0 has no base instance: the run's first instance is where the pointers start.
  glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
  const auto stride = static_cast<GLsizei>(sizeof(MeshInstance));
  const std::size_t base = first * sizeof(MeshInstance);
  auto attribute = [&](GLuint location, GLint size, std::size_t offset) {
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(base + offset));
  };
  for (GLuint column = 0; column < 4; ++column) {
    attribute(4 + column, 4, offsetof(MeshInstance, model) + column * sizeof(Vec4));
  }
  for (GLuint column = 0; column < 3; ++column) {
    attribute(8 + column, 3, offsetof(MeshInstance, normalMatrix) + column * sizeof(Vec3));
  }
  attribute(11, 4, offsetof(MeshInstance, color));
  attribute(12, 3, offsetof(MeshInstance, knitScale));
}

void GlRenderer::DrawMeshes(const Camera& camera, const Mat4& viewProjection) {
  const Vec3 light = glm::length(options_.lightDirection) > 0.0f ? glm::normalize(options_.lightDirection) : -kUp;
  const bool knit = options_.knitPattern && options_.stitchSize > 0.0f;
  // Uniforms belong to a program: the frame's are set on each variant as it is first bound.
  bool frameUniformsSet[4] = {false, false, false, false};
  const MeshProgram* bound = nullptr;
  auto use = [&](bool topPicture) -> const MeshProgram* {
    const MeshProgram& variant = MeshVariant(knit, topPicture);
    if (!variant.program) return nullptr;
    if (&variant == bound) return bound;
    bound = &variant;
    glUseProgram(variant.program);
    bool& set = frameUniformsSet[&variant - meshVariants_];
    if (!set) {
      set = true;
      const MeshUniforms& u = variant.u;
      glUniformMatrix4fv(u.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
      SetVec3(u.lightDirection, light);
      SetRgb(u.lightColor, options_.lightColor);
      SetRgb(u.skyAmbient, options_.skyAmbient);
      SetRgb(u.groundAmbient, options_.groundAmbient);
      SetVec3(u.cameraPosition, camera.transform()->position());
      glUniform1i(u.topPicture, 1);
    }
    return bound;
  };

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LESS);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);

  // Every renderer's instance data, in drawing order, in one upload.
  instances_.clear();
  for (const DrawItem& item : draws_) {
    const MeshRenderer& r = *item.renderer;
    const Transform* t = r.transform();
    MeshInstance& instance = instances_.emplace_back();
    instance.model = t->LocalToWorldMatrix();
    instance.normalMatrix = glm::transpose(glm::inverse(glm::mat3(instance.model)));
    const Color color = r.color();
    // Below the transparent queues alpha is ignored: the surface is drawn solid.
    const float alpha = item.queue >= MeshRenderer::kTransparentQueue ? color.a : 1.0f;
    instance.color = Vec4(color.r, color.g, color.b, alpha);
    instance.knitScale = knit ? glm::abs(t->lossyScale()) / options_.stitchSize : Vec3(0.0f);
  }
  if (!instances_.empty()) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    const auto bytes = static_cast<GLsizeiptr>(instances_.size() * sizeof(MeshInstance));
    glBufferData(GL_ARRAY_BUFFER, bytes, instances_.data(), GL_STREAM_DRAW);
    ++stats_.uploads;
    stats_.uploadBytes += bytes;
  }

  for (std::size_t first = 0; first < draws_.size();) {
    const DrawItem& item = draws_[first];
    const MeshRenderer& r = *item.renderer;
    const auto picture = topPictures_.find(&r);
    const bool hasPicture = picture != topPictures_.end() && picture->second.texture;
    const DrawState state = StateOf(item);
    // A run: the renderers after this one of the same mesh and state, none with a
    // picture. Drawn together in their own order, they give the same picture.
    std::size_t end = first + 1;
    if (!hasPicture) {
      while (end < draws_.size() && draws_[end].mesh == item.mesh && StateOf(draws_[end]) == state &&
             !topPictures_.contains(draws_[end].renderer)) {
        ++end;
      }
    }
    const auto count = static_cast<GLsizei>(end - first);
    const MeshProgram* program = use(hasPicture);
    if (!program) {
      first = end;
      continue;
    }
    switch (state) {
      case DrawState::DepthOnly:
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        break;
      case DrawState::Blended:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_FALSE);
        glEnable(GL_BLEND);
        break;
      case DrawState::Solid:
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glDepthMask(GL_TRUE);
        glDisable(GL_BLEND);
        break;
    }
    if (hasPicture) {
      glActiveTexture(GL_TEXTURE1);
      glBindTexture(GL_TEXTURE_2D, picture->second.texture);
    }
    glBindVertexArray(item.mesh->vao);
    BindInstances(first);
    glDrawElementsInstanced(GL_TRIANGLES, item.mesh->indexCount, GL_UNSIGNED_INT, nullptr, count);
    ++stats_.meshDraws;
    stats_.meshes += count;
    stats_.triangles += static_cast<std::int64_t>(item.mesh->indexCount / 3) * count;
    first = end;
  }
  glActiveTexture(GL_TEXTURE0);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glDepthMask(GL_TRUE);
  glDisable(GL_CULL_FACE);
}

void GlRenderer::SetTopPicture(const MeshRenderer* renderer, std::shared_ptr<const Image> picture) {
  const auto found = topPictures_.find(renderer);
  if (found != topPictures_.end()) {
    const GLuint texture = found->second.texture;
    if (texture) glDeleteTextures(1, &texture);
    topPictures_.erase(found);
  }
  if (!renderer || !picture || picture->Width() <= 0 || picture->Height() <= 0) return;
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  TopPicture entry;
  entry.picture = std::move(picture);
  entry.texture = gl::CreateTexture(entry.picture->Width(), entry.picture->Height(), entry.picture->Data().data(),
                                    /*hasAlpha=*/false);
  // Mipmaps: the card is seen small and at a slant, where plain linear filtering shimmers.
  UploadMipmapsRgb8(*entry.picture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
  topPictures_.emplace(renderer, std::move(entry));
}

// [SECTION] Effects pass: ribbons, particles, world text

void GlRenderer::AppendLabel(const TextLabel3D& label, const Camera& camera) {
  // A label with a box width wraps to it; with a height too, the lines that do not fit are
  // left out. A wrapping label is laid out whole and shows its first glyphs: while a
  // typewriter reveals it, each word is typed where it will stay instead of jumping to the
  // next line.
  const bool wraps = label.box().x > 0.0f;
  const bool boxed = wraps && label.box().y > 0.0f;
  const std::vector<TextRun> runs = wraps ? ParseRichText(label.text(), label.color(), -1) : label.Runs();
  // -1 means nothing is cut after layout; 0 means nothing is revealed yet, and the label is
  // skipped.
  const int shown = wraps && label.maxVisibleCharacters() >= 0 ? label.maxVisibleCharacters() : -1;
  if (runs.empty() || shown == 0) return;
  gl::TextLayoutRequest request;
  // Laying out at the largest baked size keeps glyphs sharp close up, and line breaks do not
  // depend on the camera distance.
  request.pixelSize = fonts_->largestPixelSize();
  request.alignment = label.alignment();
  // Converts layout pixels to label units: a font size of 0.64 baked at 64 pixels gives 0.01 per
  // pixel, so a box 3.2 wide wraps at 320 pixels.
  const float unitsPerPixel = label.fontSize() / request.pixelSize;
  // The layout's pixels of a boxed label count from its box's top-left corner; those of a
  // label with only a width from the middle of its top edge, so its lines, as many as the
  // text needs, are placed around the position as aligned.
  Vec2 boxCorner{0.0f};
  // A font size of zero would make the box division below infinite, so such a label skips the box
  // set-up.
  if (wraps && unitsPerPixel > 0.0f) {
    request.box = Vec2(label.box().x, boxed ? label.box().y : 0.0f) / unitsPerPixel;
    request.wrap = true;
    request.clip = boxed;
    // Half the box, subtracted in `at`, centres the box on the label's position. Without a height
    // the y part is 0, so the text hangs from its top edge.
    boxCorner = request.box * 0.5f;
  }
  gl::TextLayout layout = gl::LayoutText(runs, *fonts_, request);
  // Characters count from 0, so 3 shown keeps 0, 1 and 2. Removing quads after layout leaves the
  // rest where the full text puts them.
  if (shown > 0) std::erase_if(layout.quads, [shown](const gl::GlyphQuad& q) { return q.character >= shown; });
  if (layout.quads.empty()) return;

  const Transform* t = label.transform();
  const Vec3 scale = t->lossyScale();
  const Quat rotation = label.DisplayRotation(&camera);
  // These vectors are one layout pixel long in world space, with rotation and scale already in
  // them, so placing a corner is just a multiply and add. Flat text needs no z scale.
  const Vec3 right = rotation * kRight * (scale.x * unitsPerPixel);
  const Vec3 up = rotation * kUp * (scale.y * unitsPerPixel);
  const Vec3 origin = t->position();
  // Layout y grows downwards; the label's up is +Y.
  auto at = [&](float x, float y) { return origin + right * (x - boxCorner.x) - up * (y - boxCorner.y); };
  // Adds one glyph as a quad, its corners in order from the layout's minimum corner; the shift is
  // in layout pixels and moves only the position, not the atlas coordinates.
  auto addGlyph = [&](const gl::GlyphQuad& q, Vec2 shift, std::uint32_t rgba) {
    const Vec2 a = q.min + shift, b = q.max + shift;
    textBatch_.AddQuad({at(a.x, a.y), {q.uvMin.x, q.uvMin.y}, rgba}, {at(b.x, a.y), {q.uvMax.x, q.uvMin.y}, rgba},
                       {at(b.x, b.y), {q.uvMax.x, q.uvMax.y}, rgba}, {at(a.x, b.y), {q.uvMin.x, q.uvMax.y}, rgba});
  };
  // The rim: the glyphs in the outline colour shifted a little each way, drawn first (the
  // text pass writes no depth, so the glyphs land on top in drawing order).
  if (label.outline().a > 0.0f) {
    // The rim scales with the text: at 64 pixels the diagonal copies move 3.84 each way and the
    // fifth about 5.4 straight down, which thickens the lower edge. An outlined glyph thus costs
    // six quads.
    const float d = request.pixelSize * 0.06f;
    const Vec2 shifts[] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}, {0.0f, d * 1.4f}};
    for (const gl::GlyphQuad& q : layout.quads) {
      Color rim = label.outline();
      rim.a *= q.color.a;  // a fading label fades its rim with it
      const std::uint32_t rgba = gl::PackColor(rim);
      for (const Vec2 shift : shifts) addGlyph(q, shift, rgba);
    }
  }
  for (const gl::GlyphQuad& q : layout.quads) addGlyph(q, Vec2(0.0f), gl::PackColor(q.color));
}

void GlRenderer::DrawEffects(const Camera& camera, const Mat4& viewProjection) {
  lineBatch_.Clear();
  particleBatch_.Clear();
  textBatch_.Clear();
  const Vec3 eye = camera.transform()->position();
  for (const LineRenderer* line : lines_) {
    line->WorldPoints(linePoints_, lineNormals_);
    const gl::RibbonStyle style{line->startColor(), line->endColor(), line->startWidth(), line->endWidth()};
    if (line->alignment() == LineAlignment::Surface) {
      gl::AppendSurfaceRibbon(linePoints_, lineNormals_, style, lineBatch_);
    } else {
      gl::AppendRibbon(linePoints_, style, eye, lineBatch_);
    }
  }
  particles_.Update(effects_);
  const Quat camRotation = camera.transform()->rotation();
  const Vec3 camRight = camRotation * kRight;
  const Vec3 camUp = camRotation * kUp;
  for (const gl::Particle& p : particles_.particles()) {
    const Vec3 r = camRight * (0.5f * p.size);
    const Vec3 u = camUp * (0.5f * p.size);
    const std::uint32_t rgba = gl::PackColor(p.color);
    particleBatch_.AddQuad({p.position - r - u, {0, 0}, rgba}, {p.position + r - u, {1, 0}, rgba},
                           {p.position + r + u, {1, 1}, rgba}, {p.position - r + u, {0, 1}, rgba});
  }
  for (const TextLabel3D* label : labels_) AppendLabel(*label, camera);

  const gl::EffectBatch* batches[3] = {&lineBatch_, &particleBatch_, &textBatch_};
  const int modes[3] = {kModeRibbon, kModeParticle, kModeText};
  std::size_t vertexCount = 0;
  std::size_t indexCount = 0;
  for (const gl::EffectBatch* b : batches) {
    vertexCount += b->vertices.size();
    indexCount += b->indices.size();
  }
  if (indexCount == 0) return;
  stats_.effectQuads = static_cast<int>(indexCount / 6);

  glUseProgram(effectProgram_);
  glUniformMatrix4fv(eu_.viewProjection, 1, GL_FALSE, glm::value_ptr(viewProjection));
  glUniform1i(eu_.atlas, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, fonts_->texture());
  glBindVertexArray(effectVao_);
  glBindBuffer(GL_ARRAY_BUFFER, effectVbo_);
  // Orphan-and-refill every frame: the driver need not wait for last frame's draws.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexCount * sizeof(gl::EffectVertex)), nullptr,
               GL_STREAM_DRAW);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), nullptr,
               GL_STREAM_DRAW);
  std::size_t vertexBase = 0;
  std::size_t indexBase = 0;
  std::vector<std::uint32_t>& shifted = indexScratch_;
  struct Range {
    std::size_t first;
    std::size_t count;
  } ranges[3];
  for (int i = 0; i < 3; ++i) {
    const gl::EffectBatch& b = *batches[i];
    // A batch with nothing this frame uploads nothing (see gl::BufferSubData).
    gl::BufferSubData(GL_ARRAY_BUFFER, vertexBase * sizeof(gl::EffectVertex), b.vertices.size() * sizeof(gl::EffectVertex),
                      b.vertices.data());
    // Each batch indexes its own vertices from 0; shift them to where they landed.
    shifted.assign(b.indices.begin(), b.indices.end());
    for (std::uint32_t& index : shifted) index += static_cast<std::uint32_t>(vertexBase);
    gl::BufferSubData(GL_ELEMENT_ARRAY_BUFFER, indexBase * sizeof(std::uint32_t), shifted.size() * sizeof(std::uint32_t),
                      shifted.data());
    stats_.uploads += 2;
    stats_.uploadBytes += static_cast<std::int64_t>(b.vertices.size() * sizeof(gl::EffectVertex) +
                                                    shifted.size() * sizeof(std::uint32_t));
    ranges[i] = {indexBase, b.indices.size()};
    vertexBase += b.vertices.size();
    indexBase += b.indices.size();
  }

  // Effects are see-through and two-sided: tested against the scene's depth, writing none.
  glEnable(GL_DEPTH_TEST);
  glDepthMask(GL_FALSE);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  for (int i = 0; i < 3; ++i) {
    if (ranges[i].count == 0) continue;
    glUniform1i(eu_.mode, modes[i]);
    // Ribbons are pulled a little towards the viewer in depth: a stroke laid on a surface
    // has the surface's own depth and would flicker in and out of it otherwise. The shift
    // is in depth only, so nothing moves on screen.
    if (modes[i] == kModeRibbon) {
      glEnable(GL_POLYGON_OFFSET_FILL);
      glPolygonOffset(-1.0f, -4.0f);
    }
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(ranges[i].count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(ranges[i].first * sizeof(std::uint32_t)));
    if (modes[i] == kModeRibbon) glDisable(GL_POLYGON_OFFSET_FILL);
  }
  glDepthMask(GL_TRUE);
}

// [SECTION] Capture

Image GlRenderer::CaptureFrame() const { return gl::ReadFramebuffer(viewportWidth_, viewportHeight_); }

}  // namespace engine
