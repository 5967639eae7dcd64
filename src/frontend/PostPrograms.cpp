/*
 * Builds, keeps and hands out the post pass programs. All lookups go through Slot, which puts
 * generated macro lines ahead of one shared fragment source, compiles it, reads the uniform
 * locations and stores the result. The slot number doubles as the effect bits: 0 to 255 are the
 * sets, 256 is the switched program.
 */
#include "frontend/PostPrograms.h"

#include <string>

#include "frontend/Shaders.h"
#include "platform/core/Log.h"

namespace lb::frontend {

namespace {

// The macros kPostFragment reads, for the effects in `effects` (or all of them, switched).
std::string Defines(unsigned effects, bool switched) {
  struct Macro {
    const char* name;
    unsigned bit;
  };
  static const Macro kMacros[] = {{"POST_ABERRATION", kPostAberration}, {"POST_BLOOM", kPostBloom},
                                  {"POST_GRADE", kPostGrade},           {"POST_VIGNETTE", kPostVignette},
                                  {"POST_GRAIN", kPostGrain},           {"POST_DITHER", kPostDither},
                                  {"POST_MOTION", kPostMotionBlur},     {"POST_AO", kPostAmbientOcclusion}};
  std::string text = switched ? "#define POST_SWITCHED 1\n" : "#define POST_SWITCHED 0\n";
  for (const Macro& m : kMacros) {
    // Every macro is defined either way, as 1 or 0, so the shader can test its value: bloom and
    // dither (bits 2 and 32, slot 34) give 1 for those two and 0 for the other six.
    text += "#define ";
    text += m.name;
    text += (switched || (effects & m.bit) != 0) ? " 1\n" : " 0\n";
  }
  return text;
}

void FindUniforms(PostPrograms::Program& p) {
  const ShaderProgram& s = p.shader;
  p.scene = s.Uniform("uScene");
  p.sceneSize = s.Uniform("uSceneSize");
  p.time = s.Uniform("uTime");
  p.dither = s.Uniform("uDither");
  p.bloom = s.Uniform("uBloom");
  p.grain = s.Uniform("uGrain");
  p.aberration = s.Uniform("uAberration");
  p.vignette = s.Uniform("uVignette");
  p.vignetteColor = s.Uniform("uVignetteColor");
  p.grade = s.Uniform("uGrade");
  p.colorFilter = s.Uniform("uColorFilter");
  p.depth = s.Uniform("uDepth");
  p.aoTexture = s.Uniform("uAoTex");
  p.ao = s.Uniform("uAo");
  p.motion = s.Uniform("uMotion");
  p.reproject = s.Uniform("uReproject");
}

}  // namespace

void PostPrograms::Reset(bool gles) {
  gles_ = gles;
  // This destroys the programs, so pointers handed out earlier must not be used after a reset.
  // Failures are forgotten too, since a source may compile for the other dialect.
  for (auto& p : programs_) p.reset();
  failed_.fill(false);
}

// The mask drops stray bits, which keeps the index out of the switched slot.
const PostPrograms::Program* PostPrograms::Get(unsigned effects) { return Slot(effects & kPostAllEffects, nullptr); }

const PostPrograms::Program* PostPrograms::Switched() { return Slot(kSwitchedSlot, nullptr); }

bool PostPrograms::CompileSwitched(std::string& error) { return Slot(kSwitchedSlot, &error) != nullptr; }

const PostPrograms::Program* PostPrograms::Slot(unsigned slot, std::string* error) {
  if (programs_[slot]) return programs_[slot].get();
  if (failed_[slot]) return nullptr;
  auto program = std::make_unique<Program>();
  const bool switched = slot == kSwitchedSlot;
  const std::string source = Defines(slot, switched) + shaders::kPostFragment;
  const std::string name = switched ? "post (switched)" : "post " + std::to_string(slot);
  std::string log;
  if (!program->shader.Compile(name, shaders::kFullscreenVertex, source, gles_, log)) {
    failed_[slot] = true;
    Log::Error("Renderer: the " + name + " program does not compile: " + log);
    if (error) *error = log;
    return nullptr;
  }
  FindUniforms(*program);
  // Stored only after a successful compile, so a filled slot can be returned without further
  // checks.
  programs_[slot] = std::move(program);
  return programs_[slot].get();
}

}  // namespace lb::frontend
