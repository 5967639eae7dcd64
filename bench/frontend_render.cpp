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
//
// The quality presets: a furnished class room lit by a stand-in flashlight (a hard-shadowed spot
// light under the camera, the console's "torch on") and the game's own post look, drawn at each
// preset of assets/graphics/presets.json (applied as the options screen would), with the camera
// turning slowly so motion blur has work. Prints each preset's frame cost, its ratio to the
// lowest preset's, and what each option costs at the highest preset (that option alone turned
// back off). The cases take turns, a block of frames each, over a few rounds: the ratios are
// measured under the same load even when the machine's load changes during the run.
#include <benchmark/benchmark.h>
#include <epoxy/gl.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "options/GraphicScriptable.h"
#include "options/GraphicsConsoleCommands.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/QualitySettings.h"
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
    if (!engine->scenes().LoadSceneNow(scene_name::School)) {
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

// --- quality presets ---

struct PresetCost {
  std::string name;
  double ms = 0;     // elapsed per frame, finished on the GPU
  double cpuMs = 0;  // process CPU per frame (every llvmpipe thread)
  int drawCalls = 0;
  int shadowMaps = 0;          // in use in the last frame
  int shadowMapsRendered = 0;  // drawn over the timed frames (the rest were kept)
  int samples = 0;
  int drawnFrames = 0;
};
std::vector<PresetCost> presetCosts;
std::vector<PresetCost> optionCosts;  // at the highest preset, one option turned back off

// Draws up to `frames` frames, stopping early once two seconds have passed (a preset the
// software renderer draws at seconds a frame is still measured, over at least three frames).
// `turn` counts frames across calls, so the look round goes on from block to block.
PresetCost TimeFrames(School& s, const std::string& name, int frames, int& turn) {
  lb::GameObject* camera = s.engine->FindWithTag(scene_tag::MainCamera);
  s.DrawFrame();  // uploads, programs and targets outside the timing
  PresetCost c;
  c.name = name;
  const double c0 = ProcessSeconds();
  const auto w0 = std::chrono::steady_clock::now();
  int drawn = 0;
  double elapsed = 0;
  while (drawn < frames && (drawn < 3 || elapsed < 2.0)) {
    // A slow look round (12 degrees a second): the motion blur samples a moving view.
    if (camera) camera->transform().SetLocalEulerAngles({0.0f, 0.2f * static_cast<float>(turn % 40) - 4.0f, 0.0f});
    ++turn;
    c.drawCalls = s.DrawFrame();
    c.shadowMapsRendered += s.scene.stats().shadowMapsRendered;
    ++drawn;
    elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - w0).count();
  }
  c.ms = elapsed * 1e3 / drawn;
  c.drawnFrames = drawn;
  c.cpuMs = (ProcessSeconds() - c0) * 1e3 / drawn;
  c.shadowMaps = s.scene.stats().shadowMaps;
  c.samples = s.scene.stats().msaaSamples;
  return c;
}

// Folds a block of frames into the case's running totals (times averaged over every frame).
void AddBlock(PresetCost& total, const PresetCost& block) {
  const double n = total.drawnFrames, m = block.drawnFrames;
  total.name = block.name;
  total.ms = (total.ms * n + block.ms * m) / (n + m);
  total.cpuMs = (total.cpuMs * n + block.cpuMs * m) / (n + m);
  total.drawnFrames += block.drawnFrames;
  total.shadowMapsRendered += block.shadowMapsRendered;
  total.drawCalls = block.drawCalls;
  total.shadowMaps = block.shadowMaps;
  total.samples = block.samples;
}

void BM_Presets(benchmark::State& state) {
  School& s = Scene();
  if (!s.window) {
    state.SkipWithError(s.error.c_str());
    return;
  }
  const auto presets = GraphicScriptable::Load("graphics/presets.json");
  if (!presets || presets->qualityLevels.empty()) {
    state.SkipWithError("the graphics presets could not be read");
    return;
  }
  lb::Console& console = s.engine->Get<lb::Console>();
  RegisterGraphicsConsoleCommands(*s.engine);
  // In the first class room, looking across its desks, with the flashlight on; the room lamps
  // stay off (the power is cut at the start).
  console.Execute("notarget 1");
  console.Execute("power off");
  console.Execute("setpos 8 1 17.2 0");
  console.Execute("torch on");
  for (int i = 0; i < 5; ++i) s.engine->Step(1.0f / 60.0f);
  lb::GameObject* camera = s.engine->FindWithTag(scene_tag::MainCamera);
  auto* post = camera ? camera->GetComponent<lb::PostProcessingBehaviour>() : nullptr;
  if (post && !post->profile) post->profile = lb::PostProcessProfile::NightLook();
  lb::QualitySettings& quality = s.engine->Get<lb::QualitySettings>();
  const lb::PostEffectSwitches allOn;
  const GraphicPreset& top = presets->qualityLevels.back();
  auto power = [&](const char* command) {
    console.Execute(command);
    for (int i = 0; i < 5; ++i) s.engine->Step(1.0f / 60.0f);
  };

  // Every case is measured in rounds, a block of frames each round in turn, so a change of the
  // machine's load during the run falls on every case alike and the ratios hold.
  struct Case {
    std::string name;
    std::function<void()> apply;
    bool lampsLit = false;
    bool option = false;  // one option of the highest preset turned back off
  };
  std::vector<Case> cases;
  for (const GraphicPreset& p : presets->qualityLevels) {
    cases.push_back({p.QualityName, [&quality, &p, allOn] {
                       ApplyGraphicPreset(quality, p);
                       quality.SetPostEffects(allOn);
                     }});
  }
  // The lowest preset with the post switches off too, as a phone player would set it.
  cases.push_back({presets->qualityLevels.front().QualityName + ", post switches off", [&] {
                     ApplyGraphicPreset(quality, presets->qualityLevels.front());
                     quality.SetPostEffects({false, false, false, false});
                   }});
  // The worst case of the highest preset: the room's lamps lit too, each a shadow map.
  cases.push_back({top.QualityName + ", lamps lit",
                   [&] {
                     ApplyGraphicPreset(quality, top);
                     quality.SetPostEffects(allOn);
                   },
                   true});
  struct Option {
    const char* what;
    void (*off)(lb::QualitySettings&);
  };
  const Option options[] = {
      {"shadows", [](lb::QualitySettings& q) { q.SetShadows(lb::ShadowQuality::Disable); }},
      {"soft shadows (hard only)", [](lb::QualitySettings& q) { q.SetShadows(lb::ShadowQuality::HardOnly); }},
      {"shadow map 512 px", [](lb::QualitySettings& q) { q.SetShadowResolution(lb::ShadowResolution::Low); }},
      {"MSAA", [](lb::QualitySettings& q) { q.SetAntiAliasing(0); }},
      {"anisotropic filtering",
       [](lb::QualitySettings& q) { q.SetAnisotropicFiltering(lb::AnisotropicFiltering::Disable); }},
      {"ambient occlusion",
       [](lb::QualitySettings& q) {
         q.SetPostEffects({true, true, true, false});
       }},
      {"motion blur",
       [](lb::QualitySettings& q) {
         q.SetPostEffects({true, true, false, true});
       }},
      {"bloom",
       [](lb::QualitySettings& q) {
         q.SetPostEffects({true, false, true, true});
       }},
      {"grain",
       [](lb::QualitySettings& q) {
         q.SetPostEffects({false, true, true, true});
       }},
  };
  for (const Option& o : options) {
    cases.push_back({o.what,
                     [&quality, &top, allOn, off = o.off] {
                       ApplyGraphicPreset(quality, top);
                       quality.SetPostEffects(allOn);
                       off(quality);
                     },
                     false, true});
  }

  constexpr int kRounds = 4, kFramesPerRound = 8;
  int turn = 0;
  for (auto _ : state) {
    std::vector<PresetCost> totals(cases.size());
    for (int round = 0; round < kRounds; ++round) {
      for (size_t i = 0; i < cases.size(); ++i) {
        cases[i].apply();
        if (cases[i].lampsLit) power("power on");
        AddBlock(totals[i], TimeFrames(s, cases[i].name, kFramesPerRound, turn));
        if (cases[i].lampsLit) power("power off");
      }
    }
    presetCosts.clear();
    optionCosts.clear();
    for (size_t i = 0; i < cases.size(); ++i) (cases[i].option ? optionCosts : presetCosts).push_back(totals[i]);
  }
  console.Execute("torch off");
}

BENCHMARK(BM_Batched)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unbatched)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostSchool)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostEveryEffect)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PostNothing)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Unpowered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Powered)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Presets)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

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
    if (!presetCosts.empty()) {
      const PresetCost& lowest = presetCosts.front();
      std::printf("\nquality presets, class room with the flashlight, %dx%d (elapsed per frame, GPU finished):\n",
                  kWidth, kHeight);
      for (const PresetCost& c : presetCosts) {
        std::printf(
            "  %-32s %7.2f ms  %6.1f fps  %5.2fx the lowest   CPU %7.2f ms  %3d draw calls  %d shadow maps "
            "(%.1f drawn a frame)  %dx MSAA\n",
            c.name.c_str(), c.ms, 1e3 / c.ms, c.ms / lowest.ms, c.cpuMs, c.drawCalls, c.shadowMaps,
            c.drawnFrames > 0 ? static_cast<double>(c.shadowMapsRendered) / c.drawnFrames : 0.0, c.samples);
      }
      const PresetCost& top = presetCosts[presetCosts.size() - 3];
      std::printf("cost of each option at %s (the frame without it, and what it adds):\n", top.name.c_str());
      for (const PresetCost& c : optionCosts)
        std::printf("  without %-28s %7.2f ms   adds %+7.2f ms (%+5.1f%%)\n", c.name.c_str(), c.ms, top.ms - c.ms,
                    (top.ms - c.ms) / top.ms * 100.0);
    }
  });
}
