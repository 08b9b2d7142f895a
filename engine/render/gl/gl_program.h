#pragma once
// Shader programs and textures for the GL backends (the scene renderer and the screen UI). Shader
// bodies are written once in the GLSL common to "#version 330 core" and
// "#version 300 es" (explicit attribute locations, a declared fragment output, precision
// statements); the version line is chosen for the running context.

#include <string_view>

namespace engine::gl {

// "#version 330 core" on desktop GL, "#version 300 es" on OpenGL ES.
std::string_view ShaderVersionLine();

// Compiles and links a program from shader bodies without a version line. Returns 0 on
// failure, after one warning naming `what` with the driver's log.
unsigned BuildProgram(std::string_view what, std::string_view vertexBody, std::string_view fragmentBody);

// A new linearly filtered, edge-clamped 2D texture of tightly packed 8-bit RGBA (or RGB)
// pixels, first row at v = 0; returns its name (the caller deletes it).
unsigned CreateTexture(int width, int height, const void* pixels, bool hasAlpha = true);

}  // namespace engine::gl
