#pragma once
// A linked GLSL program. Sources are written in the subset shared by GLSL 3.30 core and GLSL ES
// 3.00 (in/out, texture(), explicit precision for ES); Compile prepends the right version line.
#include <string>
#include <string_view>

namespace lb::frontend {

class ShaderProgram {
 public:
  ShaderProgram() = default;
  ~ShaderProgram();
  ShaderProgram(const ShaderProgram&) = delete;
  ShaderProgram& operator=(const ShaderProgram&) = delete;

  // Compiles and links; on failure returns false with the driver's log in `error` and leaves the
  // program unusable (id() == 0). `gles` selects "#version 300 es" instead of "#version 330 core".
  bool Compile(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource, bool gles,
               std::string& error);
  unsigned id() const { return program_; }
  void Use() const;
  // -1 when the uniform does not exist (or was optimised away).
  int Uniform(const char* name) const;

  // The version line and precision header a source gets for the given API.
  static std::string Header(bool gles);

 private:
  unsigned program_ = 0;
};

}  // namespace lb::frontend
