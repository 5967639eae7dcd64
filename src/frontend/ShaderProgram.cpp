/*
 * Builds a GL program from a vertex and a fragment source and owns it until the next Compile or
 * destruction. Compile puts the version header before both sources, compiles each stage, links
 * them and stores the program only once all of that worked. All of it, the destructor included,
 * needs the GL context to be current.
 */
#include "frontend/ShaderProgram.h"

#include <epoxy/gl.h>

#include <vector>

namespace lb::frontend {
namespace {

// The driver's log of a shader or program (`getParameter` / `getLog`: the matching GL pair).
template <class GetParameter, class GetLog>
std::string InfoLog(GLuint object, GetParameter getParameter, GetLog getLog) {
  GLint length = 0;
  getParameter(object, GL_INFO_LOG_LENGTH, &length);
  // GL's length counts the closing zero. At least one zeroed byte is kept, so an object without a
  // log gives an empty string instead of a read from an empty buffer.
  std::vector<char> buffer(static_cast<size_t>(length > 1 ? length : 1), '\0');
  getLog(object, length, nullptr, buffer.data());
  return buffer.data();
}

// Returns 0 on failure, a number GL never gives to a shader, with the reason in `log`. On success
// the caller owns the shader.
GLuint CompileStage(GLenum stage, const std::string& source, std::string& log) {
  GLuint shader = glCreateShader(stage);
  const char* text = source.c_str();
  glShaderSource(shader, 1, &text, nullptr);
  glCompileShader(shader);
  GLint ok = GL_FALSE;
  glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
  if (ok != GL_TRUE) {
    // The log belongs to the shader, so it has to be fetched before the delete.
    log = InfoLog(shader, glGetShaderiv, glGetShaderInfoLog);
    glDeleteShader(shader);
    return 0;
  }
  return shader;
}

}  // namespace

ShaderProgram::~ShaderProgram() {
  if (program_) glDeleteProgram(program_);
}

// The version line must come first in a GLSL source, so this goes ahead of everything else. GLSL
// ES has no default float precision in fragment shaders, hence the precision lines there.
std::string ShaderProgram::Header(bool gles) {
  if (gles) return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
  return "#version 330 core\n";
}

bool ShaderProgram::Compile(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource,
                            bool gles, std::string& error) {
  // The old program goes first, so every failure below leaves program_ at 0 instead of a stale
  // program.
  if (program_) {
    glDeleteProgram(program_);
    program_ = 0;
  }
  const std::string header = Header(gles);
  std::string log;
  GLuint vs = CompileStage(GL_VERTEX_SHADER, header + std::string(vertexSource), log);
  if (!vs) {
    error = std::string(name) + ": vertex shader: " + log;
    return false;
  }
  GLuint fs = CompileStage(GL_FRAGMENT_SHADER, header + std::string(fragmentSource), log);
  if (!fs) {
    // The vertex stage had already compiled, so it has to be released on this way out.
    glDeleteShader(vs);
    error = std::string(name) + ": fragment shader: " + log;
    return false;
  }
  GLuint program = glCreateProgram();
  glAttachShader(program, vs);
  glAttachShader(program, fs);
  // Attribute slots are fixed so every mesh layout works with every program.
  glBindAttribLocation(program, 0, "aPosition");
  glBindAttribLocation(program, 1, "aNormal");
  glBindAttribLocation(program, 2, "aUv");
  glBindAttribLocation(program, 3, "aColor");
  // Attribute bindings take effect only at link time, so they have to be set before this call. A
  // layout(location) in the source wins over them.
  glLinkProgram(program);
  // Attached shaders are only marked for deletion here; GL frees them when the program itself
  // goes, so this holds for a good and a failed link alike.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = GL_FALSE;
  glGetProgramiv(program, GL_LINK_STATUS, &ok);
  if (ok != GL_TRUE) {
    error = std::string(name) + ": link: " + InfoLog(program, glGetProgramiv, glGetProgramInfoLog);
    glDeleteProgram(program);
    return false;
  }
  program_ = program;
  return true;
}

void ShaderProgram::Use() const { glUseProgram(program_); }

// GL ignores uniform writes to location -1, so callers can set a uniform that a program lacks
// without testing for it.
int ShaderProgram::Uniform(const char* name) const { return program_ ? glGetUniformLocation(program_, name) : -1; }

}  // namespace lb::frontend
