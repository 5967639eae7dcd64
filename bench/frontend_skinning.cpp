// What her skinned body costs a frame: the school's hall with her standing 2 m in front of the
// player, drawn on the offscreen driver with her skinned body (five skinned meshes and her knife,
// about 20,000 triangles, bent in the vertex shader) against the same frame with the rig's box pieces drawn
// instead (the body she had before), in one run. The two take turns a block of frames at a time
// over several rounds, so both see the same machine load. Prints each one's median and 99th
// percentile frame time (wall clock, the GPU finished) and their ratios.
#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "content/GameScenes.h"
#include "frontend/SceneRenderer.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/Screen.h"
#include "stalker/VelmoraController.h"
#include "support/Percentile.h"

namespace {

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kBlock = 20, kRounds = 12;

using bench_support::Percentile;

}  // namespace

int main() {
  ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
  std::string error;
  lb::frontend::WindowConfig config;
  config.width = kWidth;
  config.height = kHeight;
  config.hidden = true;
  config.vSyncCount = 0;
  auto window = lb::frontend::Window::Open(config, error);
  if (!window) {
    std::printf("no window: %s\n", error.c_str());
    return 1;
  }
  lb::frontend::SceneRenderer scene;
  lb::frontend::WidgetRenderer widgets;
  if (!scene.Init(window->isGles(), error) || !widgets.Init(window->isGles(), scene.cache(), error)) {
    std::printf("renderer: %s\n", error.c_str());
    return 1;
  }
  scene.SetFont(&widgets.font(), widgets.fontTexture());
  auto engine = std::make_unique<lb::Engine>();
  engine->random().Seed(7);
  engine->Get<lb::Input>();
  engine->Get<lb::Screen>().SetWindowSize(kWidth, kHeight);
  content::RegisterScenes(*engine);
  if (!engine->scenes().LoadSceneNow("School")) {
    std::printf("the School scene did not load\n");
    return 1;
  }
  for (int i = 0; i < 40; ++i) engine->Step(1.0f / 60.0f);
  engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);
  for (int i = 0; i < 2; ++i) engine->Step(1.0f / 60.0f);
  lb::Console& console = engine->Get<lb::Console>();
  console.Execute("notarget 1");
  console.Execute("setpos 6 1 14 90 -8");
  console.Execute("stalker setpos 8 0 14 -90");
  for (int i = 0; i < 10; ++i) engine->Step(1.0f / 60.0f);

  // Her renderers: the skinned body's and the rig's boxes (switched off under it).
  auto* she = engine->FindObjectOfType<VelmoraController>();
  if (!she) {
    std::printf("no stalker\n");
    return 1;
  }
  std::vector<lb::MeshRenderer*> skinned, boxes;
  std::vector<lb::Transform*> stack{&she->transform()};
  while (!stack.empty()) {
    lb::Transform* t = stack.back();
    stack.pop_back();
    for (auto* r : t->gameObject().GetComponents<lb::MeshRenderer>()) {
      const std::string& n = t->gameObject().name();
      if (r->skinned)
        skinned.push_back(r);
      else if (!r->enabled() && n != "EyeL" && n != "EyeR")
        boxes.push_back(r);
    }
    for (lb::Transform* c : t->children()) stack.push_back(c);
  }
  auto body = [&](bool skin) {
    for (auto* r : skinned) r->SetEnabled(skin);
    for (auto* r : boxes) r->SetEnabled(!skin);
  };
  auto frame = [&] {
    engine->Step(1.0f / 60.0f);
    scene.Render(*engine, kWidth, kHeight, 0.0f);
    widgets.AddWidgets(*engine, kWidth, kHeight);
    scene.CountDraw(widgets.Flush(kWidth, kHeight));
    glFinish();
  };
  std::vector<double> times[2];
  int draws[2] = {0, 0}, triangles[2] = {0, 0};
  for (int round = 0; round < kRounds; ++round) {
    for (int c = 0; c < 2; ++c) {
      body(c == 0);
      frame();  // the switch's own frame (new meshes upload) is not timed
      for (int i = 0; i < kBlock; ++i) {
        const auto start = std::chrono::steady_clock::now();
        frame();
        times[c].push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      }
      draws[c] = scene.stats().drawCalls;
      triangles[c] = scene.stats().triangles;
    }
  }
  const char* names[2] = {"skinned body", "box body (before)"};
  for (int c = 0; c < 2; ++c)
    std::printf("%-18s p50 %7.2f ms  p99 %7.2f ms  %d draws, %d triangles (%d skinned draws)\n", names[c],
                Percentile(times[c], 0.5), Percentile(times[c], 0.99), draws[c], triangles[c],
                c == 0 ? static_cast<int>(skinned.size()) : 0);
  std::printf("ratio skinned / boxes: p50 %.3f, p99 %.3f (%zu skinned renderers, %zu boxes)\n",
              Percentile(times[0], 0.5) / Percentile(times[1], 0.5),
              Percentile(times[0], 0.99) / Percentile(times[1], 0.99), skinned.size(), boxes.size());
  engine.reset();
  return 0;
}
