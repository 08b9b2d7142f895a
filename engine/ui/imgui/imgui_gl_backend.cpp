// ImGuiGlBackend: Dear ImGui draw data on OpenGL (ES 3.0 subset).
// Implemented features: textured vertex-coloured triangles, scissor clipping, vertex
// offsets for large lists, any GL texture as a texture id.

#include "engine/ui/imgui/imgui_gl_backend.h"

#include "engine/render/gl/gl_api.h"
#include <imgui.h>

#include <cstddef>
#include <cstdint>

#include "engine/render/gl/gl_program.h"

namespace engine::gl {

namespace {

// Draws ImGui's finished draw lists through one shader program, one vertex array and a single pair
// of vertex and index buffers, all created in the constructor. Draw sets the GL state once, then
// refills both buffers from each list in turn and issues one indexed draw per command that has
// something to show. BindVertexLayout runs between those draws when a command's vertex offset
// changes. If the program did not build, program_ stays 0 and Draw returns before touching GL.
constexpr const char* kVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
  vUv = aUv;
  vColor = aColor;
  gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

constexpr const char* kFragment = R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() {
  fragColor = vColor * texture(uTexture, vUv);
}
)";

}  // namespace

ImGuiGlBackend::ImGuiGlBackend() {
  program_ = BuildProgram("ImGui UI", kVertex, kFragment);
  if (program_) {
    projectionLocation_ = glGetUniformLocation(program_, "uProjection");
    textureLocation_ = glGetUniformLocation(program_, "uTexture");
  }
  GLuint vao = 0;
  glGenVertexArrays(1, &vao);
  vao_ = vao;
  GLuint buffers[2] = {0, 0};
  glGenBuffers(2, buffers);
  vbo_ = buffers[0];
  ibo_ = buffers[1];
}

ImGuiGlBackend::~ImGuiGlBackend() {
  const GLuint buffers[2] = {vbo_, ibo_};
  glDeleteBuffers(2, buffers);
  const GLuint vao = vao_;
  glDeleteVertexArrays(1, &vao);
  if (program_) glDeleteProgram(program_);
}

// Attribute pointers capture the buffer bound to GL_ARRAY_BUFFER and are stored in the bound
// vertex array, so Draw binds vao_ and vbo_ before calling this.
void ImGuiGlBackend::BindVertexLayout(unsigned firstVertex) {
  // Without a base-vertex draw call in ES 3.0, a vertex offset moves the attribute
  // pointers instead.
  const std::size_t base = static_cast<std::size_t>(firstVertex) * sizeof(ImDrawVert);
  const auto stride = static_cast<GLsizei>(sizeof(ImDrawVert));
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, pos)));
  glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, uv)));
  // GL_TRUE scales the colour bytes from 0..255 to 0..1, the range the fragment shader multiplies
  // with the texture.
  glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                        reinterpret_cast<const void*>(base + offsetof(ImDrawVert, col)));
}

void ImGuiGlBackend::Draw(const ImDrawData& data, int framebufferWidth, int framebufferHeight) {
  if (!program_ || framebufferWidth <= 0 || framebufferHeight <= 0 || data.TotalVtxCount == 0) return;
  glViewport(0, 0, framebufferWidth, framebufferHeight);
  glEnable(GL_BLEND);
  glBlendEquation(GL_FUNC_ADD);
  // Alpha has its own source factor so an opaque target stays opaque: 0.5 over 1 gives 0.5 + 1 *
  // 0.5 = 1, where GL_SRC_ALPHA would leave 0.75.
  glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
  glDisable(GL_CULL_FACE);
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_SCISSOR_TEST);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);

  // ImGui's space: pixels from the top-left, y down, offset by DisplayPos.
  const float l = data.DisplayPos.x;
  const float r = data.DisplayPos.x + data.DisplaySize.x;
  const float t = data.DisplayPos.y;
  const float b = data.DisplayPos.y + data.DisplaySize.y;
  // Column by column, as GL reads it. For an 800 x 600 display at the origin, x 0..800 becomes
  // -1..1 and y 0..600 becomes 1..-1, which turns the y axis over.
  const float projection[16] = {
      2.0f / (r - l), 0, 0, 0, 0, 2.0f / (t - b), 0, 0, 0, 0, -1.0f, 0, (r + l) / (l - r), (t + b) / (b - t), 0, 1.0f};
  glUseProgram(program_);
  glUniformMatrix4fv(projectionLocation_, 1, GL_FALSE, projection);
  glUniform1i(textureLocation_, 0);
  glActiveTexture(GL_TEXTURE0);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  // The index buffer binding is part of the vertex array's state, so it has to follow
  // glBindVertexArray.
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  glEnableVertexAttribArray(0);
  glEnableVertexAttribArray(1);
  glEnableVertexAttribArray(2);

  const float scaleX = static_cast<float>(framebufferWidth) / data.DisplaySize.x;
  const float scaleY = static_cast<float>(framebufferHeight) / data.DisplaySize.y;
  // Lists share the two buffers, so each is drawn before the next overwrites them. With depth
  // testing off, this order also decides what covers what.
  for (int n = 0; n < data.CmdListsCount; ++n) {
    const ImDrawList* list = data.CmdLists[n];
    // An empty list keeps its old allocation's pointer: gl::BufferData drops it.
    gl::BufferData(GL_ARRAY_BUFFER, static_cast<std::size_t>(list->VtxBuffer.Size) * sizeof(ImDrawVert),
                   list->VtxBuffer.Data, GL_STREAM_DRAW);
    gl::BufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<std::size_t>(list->IdxBuffer.Size) * sizeof(ImDrawIdx),
                   list->IdxBuffer.Data, GL_STREAM_DRAW);
    counts_.uploads += 2;
    // Matches no real offset, so the list's first drawn command sets the pointers.
    unsigned boundOffset = ~0u;
    for (const ImDrawCmd& cmd : list->CmdBuffer) {
      if (cmd.UserCallback) continue;  // we install none
      // Clip rectangles go from display units to framebuffer pixels. At scale 1 and height 600, a
      // clip from y 100 to 150 becomes a scissor box starting at row 450, 50 high.
      const float x0 = (cmd.ClipRect.x - l) * scaleX;
      const float y0 = (cmd.ClipRect.y - t) * scaleY;
      const float x1 = (cmd.ClipRect.z - l) * scaleX;
      const float y1 = (cmd.ClipRect.w - t) * scaleY;
      // Also keeps negative sizes from glScissor, which rejects them with an error.
      if (x1 <= x0 || y1 <= y0) continue;
      // Scissor boxes count rows from the bottom.
      glScissor(static_cast<GLint>(x0), static_cast<GLint>(static_cast<float>(framebufferHeight) - y1),
                static_cast<GLsizei>(x1 - x0), static_cast<GLsizei>(y1 - y0));
      if (cmd.VtxOffset != boundOffset) {
        BindVertexLayout(cmd.VtxOffset);
        boundOffset = cmd.VtxOffset;
      }
      glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
      // With an index buffer bound, the last argument is a byte offset: IdxOffset 300 with 16-bit
      // indices is 600.
      glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(cmd.ElemCount),
                     sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT,
                     reinterpret_cast<const void*>(static_cast<std::size_t>(cmd.IdxOffset) * sizeof(ImDrawIdx)));
      ++counts_.draws;
      counts_.triangles += cmd.ElemCount / 3;
    }
  }
  glDisable(GL_SCISSOR_TEST);
  // Unbound so that later buffer and attribute calls elsewhere cannot alter vao_.
  glBindVertexArray(0);
  glUseProgram(0);
}

}  // namespace engine::gl
