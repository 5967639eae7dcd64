#pragma once
// The programs of the post pass, one per set of effects that are on. Each is compiled the first
// time a frame needs it (a few milliseconds on the software renderer) and kept, so a profile
// change costs one compile and warm frames allocate nothing. A program holds only the code of its
// effects: on the software renderer a pixel pays for every instruction in the shader, taken or
// not, so the school (every profile effect off) no longer runs bloom, fringing, grading, vignette
// and grain for each of its pixels.
//
// The switched program is the older single program with every effect compiled in and chosen by
// uniforms at run time; it gives the same picture and is kept for comparison (benchmarks, tests).
#include <array>
#include <memory>

#include "frontend/ShaderProgram.h"

namespace lb::frontend {

// One bit per effect of the post pass.
enum PostEffectBits : unsigned {
  kPostAberration = 1u << 0,
  kPostBloom = 1u << 1,
  kPostGrade = 1u << 2,
  kPostVignette = 1u << 3,
  kPostGrain = 1u << 4,
  kPostDither = 1u << 5,
  kPostMotionBlur = 1u << 6,
  kPostAmbientOcclusion = 1u << 7,
  kPostAllEffects = (1u << 8) - 1,
};

class PostPrograms {
 public:
  struct Program {
    ShaderProgram shader;
    // Uniform locations (-1 where the effect is compiled out).
    int scene = -1, sceneSize = -1, time = -1, dither = -1, bloom = -1, grain = -1, aberration = -1, vignette = -1,
        vignetteColor = -1, grade = -1, colorFilter = -1, depth = -1, aoTexture = -1, ao = -1, motion = -1,
        reproject = -1;
  };

  // Forgets every program; later ones compile for `gles`.
  void Reset(bool gles);
  // The program holding exactly the effects in `effects` (PostEffectBits). Null when it does not
  // compile: the error is logged once and the same set is not tried again.
  const Program* Get(unsigned effects);
  // Every effect compiled in, each behind its uniform switch.
  const Program* Switched();
  // Compiles the switched program now (at start-up, so a broken shader shows at once).
  bool CompileSwitched(std::string& error);

 private:
  static constexpr unsigned kSlots = kPostAllEffects + 2;  // every set, then the switched program
  static constexpr unsigned kSwitchedSlot = kPostAllEffects + 1;
  const Program* Slot(unsigned slot, std::string* error);

  bool gles_ = false;
  std::array<std::unique_ptr<Program>, kSlots> programs_;
  std::array<bool, kSlots> failed_{};
};

}  // namespace lb::frontend
