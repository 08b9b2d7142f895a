#pragma once
// Engine-internal: the OpenGL entry points of the renderers. The desktop reaches them
// through libepoxy (any GL 3.3 core or ES 3.0 context); the browser build through
// Emscripten's OpenGL ES 3.0 headers over WebGL 2. Code written against this header keeps
// to the ES 3.0 subset, so it compiles and runs on both.

#if defined(__EMSCRIPTEN__)
#include <GLES3/gl3.h>
#else
#include <epoxy/gl.h>
#endif

#include <cstddef>

namespace engine::gl {

// True on desktop OpenGL, false on OpenGL ES and WebGL (shader version lines differ).
inline bool IsDesktopGl() {
#if defined(__EMSCRIPTEN__)
  return false;
#else
  return epoxy_is_desktop_gl();
#endif
}

// glBufferData that never hands over a zero length with a pointer: Emscripten passes such a
// pair to WebGL 2 as (heap, offset, length 0), which WebGL reads as "up to the end of the
// heap" and which allocates and uploads the whole heap.
inline void BufferData(GLenum target, std::size_t bytes, const void* data, GLenum usage) {
  glBufferData(target, static_cast<GLsizeiptr>(bytes), bytes == 0 ? nullptr : data, usage);
}

// glBufferSubData, skipped when there is nothing to upload (the same length-0 reading).
inline void BufferSubData(GLenum target, std::size_t offset, std::size_t bytes, const void* data) {
  if (bytes == 0) return;
  glBufferSubData(target, static_cast<GLintptr>(offset), static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace engine::gl
