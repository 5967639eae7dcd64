// Cost of drawing a frame of the school (the scene renderer and the widgets, finished on the GPU)
// on the offscreen driver, against baselines measured in the same run: the same frame with static
// batching turned off (every renderer drawn on its own), and a frame that only clears the
// screen. CPU time is the whole process's (Mesa's software renderer draws on worker threads).
// Prints each case's draw calls and its time as a ratio to the baselines.
//
// The post pass: the school's frame (no profile effect on, dithering on) with the post program
// built for the effects that are on against the single program that switches every effect by
// uniforms (the two alternate frame by frame); the same with every profile effect on; and with
// nothing on at all (no dithering either), where the pass is a plain scaled copy.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "support/BenchSummary.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;

struct School {
  std::unique_ptr<lb::frontend::Window> window;
  lb::frontend::SceneRenderer scene;
  lb::frontend::WidgetRenderer widgets;
  std::unique_ptr<lb::Engine> engine;
  std::vector<lb::MeshRenderer*> staticRenderers;
  std::string error;

  School() {
    ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
    lb::frontend::WindowConfig config;
    config.width = kWidth;
    config.height = kHeight;
    config.hidden = true;
    config.vSyncCount = 0;
    window = lb::frontend::Window::Open(config, error);
    if (!window) return;
    if (!scene.Init(window->isGles(), error) || !widgets.Init(window->isGles(), scene.cache(), error)) {
      window.reset();
      return;
    }
    scene.SetFont(&widgets.font(), widgets.fontTexture());
    engine = std::make_unique<lb::Engine>();
    engine->random().Seed(7);
    engine->Get<lb::Input>();
    engine->Get<lb::Screen>().SetWindowSize(kWidth, kHeight);
    content::RegisterScenes(*engine);
    if (!engine->scenes().LoadSceneNow("School")) {
      error = "the School scene did not load";
      window.reset();
      return;
    }
    // Past the tutorial, as a player sees the hall.
    for (int i = 0; i < 40; ++i) engine->Step(1.0f / 60.0f);
    engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);
    for (int i = 0; i < 2; ++i) engine->Step(1.0f / 60.0f);
    for (lb::MeshRenderer* r : engine->Get<lb::RenderWorld>().renderers()) {
      if (r->isStatic) staticRenderers.push_back(r);
    }
  }
  ~School() {
    // The renderers' GL objects go before the context.
    engine.reset();
  }
  // The profile of the school's post stack (one is made when the camera has none).
  lb::PostProcessProfile& Profile() {
    for (lb::Camera* c : engine->Get<lb::RenderWorld>().cameras()) {
      if (c->targetTexture) continue;
      auto* post = c->gameObject().GetComponent<lb::PostProcessingBehaviour>();
      if (!post) post = c->gameObject().AddComponent<lb::PostProcessingBehaviour>();
      if (!post->profile) post->profile = std::make_shared<lb::PostProcessProfile>();
      return *post->profile;
    }
    static lb::PostProcessProfile unused;
    return unused;
  }
  void SetBatching(bool on) {
    for (lb::MeshRenderer* r : staticRenderers) r->isStatic = on;
  }
  int DrawFrame() {
    scene.Render(*engine, kWidth, kHeight, 0.0f);
    widgets.AddWidgets(*engine, kWidth, kHeight);
    scene.CountDraw(widgets.Flush(kWidth, kHeight));
    glFinish();
    return scene.stats().drawCalls;
  }
};

School& Scene() {
  static School school;
  return school;
}

std::map<std::string, double> drawCalls;

void Frame(benchmark::State& state, const char* name, bool batching) {
  School& s = Scene();
  if (!s.window) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  s.SetBatching(batching);
  s.DrawFrame();  // rebuilds the batches for this mode outside the timing
  int calls = 0;
  for (auto _ : state) calls = s.DrawFrame();
  drawCalls[name] = calls;
  s.SetBatching(true);
}

void BM_Batched(benchmark::State& state) { Frame(state, "Batched", true); }

// Process CPU seconds (the software renderer draws on worker threads).
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The school's frame drawn with the post program per set of effects and with the switched
// program, alternating and timed each on its own (process CPU and elapsed), so both see the same
// load. `everyEffect` turns the whole profile on, `dither` the dithering.
void PostFrames(benchmark::State& state, bool everyEffect, bool dither) {
  School& s = Scene();
  if (!s.window) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  lb::PostProcessProfile& p = s.Profile();
  const lb::PostProcessProfile saved = p;
  if (everyEffect) {
    p.bloom.enabled = p.grain.enabled = p.chromaticAberration.enabled = p.vignette.enabled = true;
    p.colorGrading.enabled = true;
    p.bloom.intensity = p.grain.intensity = p.chromaticAberration.intensity = p.vignette.intensity = 0.5f;
  }
  s.scene.settings.dither = dither;
  double cpu[2] = {0, 0}, wall[2] = {0, 0};
  for (int k = 0; k < 2; ++k) {  // builds both programs outside the timing
    s.scene.settings.postVariants = k == 1;
    s.DrawFrame();
  }
  for (auto _ : state) {
    for (int k = 0; k < 2; ++k) {
      s.scene.settings.postVariants = k == 1;
      const double c0 = ProcessSeconds();
      const auto w0 = std::chrono::steady_clock::now();
      s.DrawFrame();
      wall[k] += std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
      cpu[k] += ProcessSeconds() - c0;
    }
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["switched_cpu_ms"] = cpu[0] * 1e3 / n;
  state.counters["variant_cpu_ms"] = cpu[1] * 1e3 / n;
  state.counters["switched_ms"] = wall[0] * 1e3 / n;
  state.counters["variant_ms"] = wall[1] * 1e3 / n;
  s.scene.settings.postVariants = true;
  s.scene.settings.dither = true;
  p = saved;
}
void BM_PostSchool(benchmark::State& s) { PostFrames(s, false, true); }
void BM_PostEveryEffect(benchmark::State& s) { PostFrames(s, true, true); }
void BM_PostNothing(benchmark::State& s) { PostFrames(s, false, false); }

void BM_Unbatched(benchmark::State& state) { Frame(state, "Unbatched", false); }

// The school with its power off (moonlight and the player's own light) and on (every ceiling
// fixture lit), switched through the console as a player's lever would; elapsed time per frame
// is what decides the frame rate.
void PowerFrames(benchmark::State& state, const char* command, const char* name) {
  School& s = Scene();
  if (!s.window) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  if (!s.engine->Get<lb::Console>().Execute(command)) {
    state.SkipWithError("the power command failed");
    return;
  }
  for (int i = 0; i < 5; ++i) s.engine->Step(1.0f / 60.0f);
  int calls = 0;
  for (auto _ : state) calls = s.DrawFrame();
  drawCalls[name] = calls;
}
void BM_Unpowered(benchmark::State& state) { PowerFrames(state, "power off", "Unpowered"); }
void BM_Powered(benchmark::State& state) { PowerFrames(state, "power on", "Powered"); }
void BM_ClearOnly(benchmark::State& state) {
  School& s = Scene();
  if (!s.window) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  for (auto _ : state) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, kWidth, kHeight);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glFinish();
  }
  drawCalls["ClearOnly"] = 0;
}

BENCHMARK(BM_Batched)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unbatched)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostSchool)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostEveryEffect)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostNothing)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpowered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Powered)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithSummary(argc, argv, [](const bench_support::RunTimes& t) {
    School& s = Scene();
    if (!s.window) return;
    std::printf("\nschool at %dx%d (%s), %zu static renderers\n", kWidth, kHeight, s.window->glRenderer().c_str(),
                s.staticRenderers.size());
    const double batched = t.cpu("BM_Batched"), unbatched = t.cpu("BM_Unbatched"), clear = t.cpu("BM_ClearOnly");
    if (batched > 0 && unbatched > 0 && clear > 0) {
      std::printf(
          "batched   %5.0f draw calls   CPU %.2fx the unbatched frame, %.1fx a clear-only frame"
          "   (elapsed %.2fx the unbatched frame)\n",
          drawCalls["Batched"], batched / unbatched, batched / clear, t.real("BM_Batched") / t.real("BM_Unbatched"));
      std::printf("unbatched %5.0f draw calls   CPU %.1fx a clear-only frame\n", drawCalls["Unbatched"],
                  unbatched / clear);
    }
    auto post = [&](const char* what, const std::string& name) {
      const std::string bm = "BM_Post" + name;
      const double switched = t.counter(bm, "switched_cpu_ms"), variant = t.counter(bm, "variant_cpu_ms");
      if (switched <= 0 || variant <= 0) return;
      std::printf(
          "post, %-34s frame with the program per effect set: CPU %.2fx the switched program's (%.1f / %.1f ms), "
          "elapsed %.2fx\n",
          what, variant / switched, variant, switched, t.counter(bm, "variant_ms") / t.counter(bm, "switched_ms"));
    };
    const double unpowered = t.real("BM_Unpowered") * 1e-9, powered = t.real("BM_Powered") * 1e-9;  // seconds
    if (unpowered > 0 && powered > 0) {
      std::printf(
          "school, power off: %.2f ms a frame (%.0f fps, %.0f draw calls); power on: %.2f ms (%.0f fps, %.0f "
          "draw calls), %.2fx the unpowered frame\n",
          unpowered * 1e3, 1.0 / unpowered, drawCalls["Unpowered"], powered * 1e3, 1.0 / powered, drawCalls["Powered"],
          powered / unpowered);
    }
    post("the school (no effect, dithering):", "School");
    post("every effect on:", "EveryEffect");
    post("nothing on (no dithering):", "Nothing");
  });
}
