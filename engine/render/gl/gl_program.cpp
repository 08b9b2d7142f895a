/*
 * Turns shader bodies into linked GL programs and pixel arrays into 2D textures, for the scene
 * renderer and the font atlas. BuildProgram sends each body through Compile, which puts the
 * version line in front, then links the two shaders. Failures are logged with the driver's text
 * and come back as 0, with the GL objects made on the way deleted.
 */
#include "engine/render/gl/gl_program.h"

#include "engine/render/gl/gl_api.h"

#include <string>

#include "engine/core/log.h"

namespace engine::gl {

namespace {

std::string InfoLog(GLuint object, bool isProgram) {
  GLint length = 0;
  if (isProgram) {
    glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
  } else {
    glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
  }
  // The reported length counts the terminating null, which the loop below trims off with trailing
  // newlines. With no log, the single null is trimmed too and the result is empty.
  std::string log(static_cast<std::size_t>(length > 0 ? length : 1), '\0');
  if (isProgram) {
    glGetProgramInfoLog(object, length, nullptr, log.data());
  } else {
    glGetShaderInfoLog(object, length, nullptr, log.data());
  }
  while (!log.empty() && (log.back() == '\0' || log.back() == '\n')) log.pop_back();
  return log;
}

GLuint Compile(std::string_view what, GLenum stage, std::string_view body) {
  const std::string source = std::string(ShaderVersionLine()) + "\n" + std::string(body);
  const char* text = source.c_str();
  const GLuint shader = glCreateShader(stage);
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Warn(std::string(what) + (stage == GL_VERTEX_SHADER ? " vertex" : " fragment") +
              " shader failed to compile: " + InfoLog(shader, false));
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

std::string_view ShaderVersionLine() { return gl::IsDesktopGl() ? "#version 330 core" : "#version 300 es"; }

unsigned BuildProgram(std::string_view what, std::string_view vertexBody, std::string_view fragmentBody) {
  const GLuint vs = Compile(what, GL_VERTEX_SHADER, vertexBody);
  // Skipped when the vertex stage failed, so one broken program logs one warning.
  const GLuint fs = vs ? Compile(what, GL_FRAGMENT_SHADER, fragmentBody) : 0;
  if (!vs || !fs) {
    if (vs) glDeleteShader(vs);
    return 0;
  }
  const GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  glLinkProgram(program);
  // An attached shader is only marked for deletion and goes when the program does, so both link
  // outcomes are covered here.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    Log::Warn(std::string(what) + " program failed to link: " + InfoLog(program, true));
    glDeleteProgram(program);
    return 0;
  }
  return program;
}

unsigned CreateTexture(int width, int height, const void* pixels, bool hasAlpha) {
  GLuint texture = 0;
  glGenTextures(1, &texture);
  glBindTexture(GL_TEXTURE_2D, texture);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  // Rows are tightly packed: an RGB row 3 pixels wide is 9 bytes, where GL's default alignment of
  // 4 would step 12. The texture is left bound, and SetTopPicture relies on that to add its
  // mipmaps.
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, hasAlpha ? GL_RGBA8 : GL_RGB8, width, height, 0, hasAlpha ? GL_RGBA : GL_RGB,
               GL_UNSIGNED_BYTE, pixels);
  return texture;
}

}  // namespace engine::gl
