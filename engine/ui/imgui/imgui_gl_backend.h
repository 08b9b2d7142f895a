#pragma once
// Engine-internal: only engine/ui/imgui includes this header.
// ImGuiGlBackend: draws Dear ImGui's draw data with OpenGL, inside the ES 3.0 subset.
// Ours rather than the package's imgui_impl_opengl3, whose built-in loader opens libGL
// by name and which would not match the rest of our GL use (libepoxy, ES-compatible
// shaders, the renderer's state conventions).
//
// Implemented features: textured, vertex-coloured triangles with straight alpha; clip
// rectangles as scissor boxes; ImDrawCmd::VtxOffset (meshes past 64K vertices with 16-bit
// indices); any texture id that is a GL texture name.
// Leaves behind: blending on, depth test and culling off, scissor off, no program bound.

struct ImDrawData;

namespace engine::gl {

class ImGuiGlBackend {
 public:
  // Needs a current GL context that stays alive for the backend's life.
  ImGuiGlBackend();
  ~ImGuiGlBackend();
  ImGuiGlBackend(const ImGuiGlBackend&) = delete;
  ImGuiGlBackend& operator=(const ImGuiGlBackend&) = delete;

  // Draws into the current framebuffer of `framebufferWidth` x `framebufferHeight` pixels.
  void Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight);
  bool ready() const { return program_ != 0; }

  // What Draw calls have sent to GL since the last ResetCounts; for benchmarks.
  struct Counts {
    int draws = 0;
    long long triangles = 0;
    int uploads = 0;  // buffer fills (ImGui's lists are new every frame)
  };
  const Counts& counts() const { return counts_; }
  void ResetCounts() { counts_ = {}; }

 private:
  void BindVertexLayout(unsigned firstVertex);

  unsigned program_ = 0;
  int projectionLocation_ = -1;
  int textureLocation_ = -1;
  unsigned vao_ = 0;
  unsigned vbo_ = 0;
  unsigned ibo_ = 0;
  Counts counts_;
};

}  // namespace engine::gl
