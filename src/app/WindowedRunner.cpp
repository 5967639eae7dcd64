#include "app/WindowedRunner.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "app/GameRun.h"
#include "app/GameSetup.h"
#include "app/LeaveEvents.h"
#include "bot/AttractMode.h"
#include "bot/BotSession.h"
#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "frontend/ConsoleOverlay.h"
#include "frontend/FirstPreset.h"
#include "frontend/FramePacer.h"
#include "frontend/OpenAlAudioBackend.h"
#include "frontend/OpenAlDevice.h"
#include "frontend/SceneRenderer.h"
#include "frontend/Screenshot.h"
#include "frontend/SdlInput.h"
#include "frontend/WidgetRenderer.h"
#include "frontend/Window.h"
#include "interfaces/VelmoraCvars.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Console.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/widgets/EventSystem.h"
#include "saves/LeaveAutosave.h"
#include "uikit/TouchFeed.h"

namespace app {
namespace {

using Clock = std::chrono::steady_clock;

// Sound through OpenAL when there is a device; otherwise one warning and the null backend stays.
void InstallAudio(lb::Engine& engine) {
  std::string error;
  std::unique_ptr<lb::frontend::OpenAlDevice> device = lb::frontend::OpenAlDevice::OpenDefault(error);
  if (!device) {
    lb::Log::Warning("Audio: " + error + "; the game runs silent");
    return;
  }
  engine.Get<lb::AudioSystem>().SetBackend(std::make_unique<lb::frontend::OpenAlAudioBackend>(std::move(device)));
}

// A person at the controls: a key, a click, a touch, a mouse or stick move.
bool IsDeviceInput(const SDL_Event& e) {
  switch (e.type) {
    case SDL_KEYDOWN:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEWHEEL:
    case SDL_FINGERDOWN:
    case SDL_CONTROLLERBUTTONDOWN:
      return true;
    case SDL_CONTROLLERAXISMOTION:
      return e.caxis.value > 8000 || e.caxis.value < -8000;
    default:
      return false;
  }
}

lb::PointerButton PointerButtonOf(int sdlButton) {
  if (sdlButton == SDL_BUTTON_RIGHT) return lb::PointerButton::Right;
  if (sdlButton == SDL_BUTTON_MIDDLE) return lb::PointerButton::Middle;
  return lb::PointerButton::Left;
}

}  // namespace

int RunWindowed(const Options& options, const WindowedHooks& hooks) {
  const bool screenshot = !options.screenshotPath.empty();
  // A screenshot needs no screen: without a display it renders on the offscreen driver.
  if (screenshot && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY") && !std::getenv("SDL_VIDEODRIVER"))
    ::setenv("SDL_VIDEODRIVER", "offscreen", 1);

  GameRun run;
  if (const int status = run.Open(options)) return status;
  lb::Engine& engine = run.engine();
  std::string error;
  if (options.aiDebug) stalker_cvars::cvar_ai_debug.Set(1);

  lb::frontend::WindowConfig config;
  config.width = options.width > 0 ? options.width : 1280;
  config.height = options.height > 0 ? options.height : 720;
  config.fullScreen = options.fullscreen;
  config.vSyncCount = screenshot ? 0 : engine.Get<lb::QualitySettings>().current().vSyncCount;
  std::unique_ptr<lb::frontend::Window> window = lb::frontend::Window::Open(config, error);
  if (!window) {
    std::fprintf(stderr, "lastbell: %s; run with --headless to play without a window\n", error.c_str());
    return 1;
  }
  SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER);
  // The level in force until stored settings replace it: what this GL draws well (FirstPreset.h).
  lb::frontend::SelectFirstPreset(engine.Get<lb::QualitySettings>(), window->glRenderer());

  lb::frontend::SceneRenderer renderer;
  lb::frontend::WidgetRenderer widgets;
  if (!renderer.Init(window->isGles(), error) || !widgets.Init(window->isGles(), renderer.cache(), error)) {
    std::fprintf(stderr, "lastbell: the renderer cannot start: %s\n", error.c_str());
    return 1;
  }
  renderer.SetFont(&widgets.font(), widgets.fontTexture());
  InstallAudio(engine);

  lb::Screen& screen = engine.Get<lb::Screen>();
  screen.SetSupportedResolutions(window->DisplayModes());
  int width = 0, height = 0;
  // The drawable's pixels are what the game sees as its screen.
  auto readWindowSize = [&] {
    window->DrawableSize(width, height);
    screen.SetWindowSize(width, height);
  };
  readWindowSize();
  unsigned screenRequest = screen.requestVersion();

  // The bot plays (--bot) or a recording plays back (--replay): at the fixed frame length, so the
  // window shows the same game as a headless run; the devices only end it (Escape, closing).
  if (const int status = run.Start()) return status;
  bot::BotSession* session = run.session();
  // A menu left alone for a minute shows the bot playing (not in scripted or bot runs).
  std::unique_ptr<bot::AttractMode> attract;
  if (!session && !run.scripted() && !screenshot && options.scene.empty())
    attract =
        std::make_unique<bot::AttractMode>(engine, StartScene(options), scene_name::School, options.seed.value_or(1));
  const bool fixedFrames = screenshot || session != nullptr;

  lb::Input& input = engine.Get<lb::Input>();
  lb::EventSystem& eventSystem = engine.Get<lb::EventSystem>();
  lb::frontend::SdlInput sdlInput;
  lb::Console& console = engine.Get<lb::Console>();
  lb::frontend::ConsoleOverlay consoleBar;
  SDL_StopTextInput();  // typed text matters only while the console bar is open
  sdlInput.OpenControllers();
  // The game's on-screen controls show once a finger touches the screen, or from the start with
  // --touch; a desktop player with keyboard and mouse does not see them.
  input.SetTouchControlsWanted(options.touch);
  input.SetDisplayDpi(lb::frontend::WindowDpi(window->handle()));  // button sizes are in millimetres

  const long long frameBudget = screenshot ? *options.frames : (options.frames ? *options.frames : -1);
  double runTime = 0.0;
  double cpuSeconds = 0.0;
  long long drawCalls = 0, measured = 0;
  // Frames presented and the wall time from the first presented frame to the last: the frame
  // rate the player sees.
  long long presented = 0;
  Clock::time_point firstPresent{}, lastPresent{};
  auto last = Clock::now();
  lb::frontend::FramePacer pacer;
  bool quit = false;
  for (long long frame = 0; !quit && (frameBudget < 0 || frame < frameBudget); ++frame) {
    const auto frameStart = Clock::now();
    if (hooks.beforeEvents) hooks.beforeEvents(frame, engine);
    SDL_Event e;
    bool someoneThere = false;
    while (SDL_PollEvent(&e)) {
      someoneThere = someoneThere || IsDeviceInput(e);
      if (e.type == SDL_QUIT) quit = true;
      HandleLeaveEvent(e, engine);
      // The bot's game takes no device input but Escape, which ends it.
      if (session || (attract && attract->playing())) {
        if (session && e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE) quit = true;
        continue;
      }
      // While the console bar is open the game sees no key, text or pointer event.
      if (consoleBar.Handle(e, console)) continue;
      if (sdlInput.Handle(e, input, width, height)) quit = true;
      // In relative mode the mouse turns the view; it points at widgets only when free.
      const bool locked = sdlInput.pointerLocked();
      switch (e.type) {
        case SDL_WINDOWEVENT:
          if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) readWindowSize();
          break;
        case SDL_MOUSEMOTION:
          if (!locked && e.motion.which != SDL_TOUCH_MOUSEID)
            eventSystem.InjectPointerMove({static_cast<float>(e.motion.x), static_cast<float>(height - e.motion.y)});
          break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
          if (!locked && e.button.which != SDL_TOUCH_MOUSEID) {
            const lb::Vector2 p(static_cast<float>(e.button.x), static_cast<float>(height - e.button.y));
            if (e.type == SDL_MOUSEBUTTONDOWN)
              eventSystem.InjectPointerDown(p, PointerButtonOf(e.button.button));
            else
              eventSystem.InjectPointerUp(p, PointerButtonOf(e.button.button));
          }
          break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
          lb::frontend::SdlFinger finger;
          if (lb::frontend::FingerOf(e, width, height, finger)) {
            input.SetTouchControlsWanted(true);
            touchfeed::FeedFinger(engine, finger.id, finger.phase, finger.position);
          }
          break;
        }
        default:
          break;
      }
    }
    if (screen.requestVersion() != screenRequest) {
      screenRequest = screen.requestVersion();
      window->SetFullScreen(screen.fullScreen());
      if (!screen.fullScreen()) window->SetSize(screen.width(), screen.height());
      readWindowSize();
    }
    if (!screenshot) window->SetVSync(engine.Get<lb::QualitySettings>().current().vSyncCount);

    // Frame length: real time in play, the fixed length for screenshots (reproducible pictures).
    const auto now = Clock::now();
    float dt = fixedFrames ? static_cast<float>(options.frameTime) : std::chrono::duration<float>(now - last).count();
    last = now;
    if (dt > 0.1f) dt = 0.1f;
    run.FeedDueEvents(runTime);
    const bool botPlays = session || (attract && attract->BeforeStep(runTime, someoneThere));
    if (session) session->BeforeStep(runTime);
    // Fixed frames keep run time exact (as a headless run counts it), so recorded events land on
    // the frames they were sent on.
    runTime = fixedFrames ? static_cast<double>(frame + 1) * options.frameTime : runTime + dt;

    if (!botPlays) sdlInput.WriteAxes(input, dt);
    engine.Step(dt);
    if (session) session->AfterStep(runTime, dt, 0.0);
    if (attract) attract->AfterStep(runTime, dt);
    if (session && session->over()) quit = true;
    // --seconds ends a windowed run at the same run time a headless run would stop at.
    if (options.seconds && runTime >= *options.seconds - 1e-9) quit = true;
    run.AfterFrame(runTime);
    if (engine.quitRequested()) quit = true;
    if (quit && !session && !(attract && attract->playing()))
      saves::AutosaveOnLeave(engine, saves::LeaveReason::WindowClosed);
    sdlInput.SyncCursor(input, engine.time().timeScale == 0.0f);

    renderer.Render(engine, width, height, static_cast<float>(runTime));
    widgets.AddWidgets(engine, width, height);
    consoleBar.Draw(widgets, console, width, height, runTime);
    renderer.CountDraw(widgets.Flush(width, height));
    cpuSeconds += std::chrono::duration<double>(Clock::now() - frameStart).count();
    drawCalls += renderer.stats().drawCalls;
    ++measured;

    if (screenshot && frame + 1 == frameBudget) {
      if (!lb::frontend::WriteFramebufferPng(options.screenshotPath, width, height, error)) {
        std::fprintf(stderr, "lastbell: %s\n", error.c_str());
        return 3;
      }
    }
    window->Present();
    lastPresent = Clock::now();
    if (presented++ == 0) firstPresent = lastPresent;
    // A menu or a paused game waits between frames instead of spinning (a phone's battery).
    using Wait = lb::frontend::FramePacer::Wait;
    Wait wait = Wait::None;
    if (!fixedFrames && !botPlays) {
      if (engine.scenes().activeSceneName() == content::DefaultWindowedScene())
        wait = Wait::Menu;
      else if (engine.time().timeScale == 0.0f)
        wait = Wait::Paused;
    }
    pacer.EndFrame(frameStart, wait, someoneThere);
  }
  const double presentSeconds = std::chrono::duration<double>(lastPresent - firstPresent).count();
  const lb::QualitySettings& quality = engine.Get<lb::QualitySettings>();
  const std::vector<std::string> presets = quality.names();
  const int level = quality.GetQualityLevel();
  std::printf(
      "windowed: %lld frames presented in %.2f s, %.1f fps (preset %s, %s)\n", presented, presentSeconds,
      presented > 1 && presentSeconds > 0.0 ? static_cast<double>(presented - 1) / presentSeconds : 0.0,
      level >= 0 && level < static_cast<int>(presets.size()) ? presets[static_cast<size_t>(level)].c_str() : "?",
      window->glRenderer().c_str());
  if (screenshot) {
    const double frames = measured > 0 ? static_cast<double>(measured) : 1.0;
    std::printf(
        "screenshot %s: %lld frames, average CPU frame time %.3f ms, %.1f draw calls per frame "
        "(last frame %d, %d static batches), %s on %s\n",
        options.screenshotPath.c_str(), measured, cpuSeconds * 1000.0 / frames, static_cast<double>(drawCalls) / frames,
        renderer.stats().drawCalls, renderer.stats().staticBatches, window->glVersion().c_str(), window->videoDriver());
  }
  return run.Finish(runTime);
}

}  // namespace app
