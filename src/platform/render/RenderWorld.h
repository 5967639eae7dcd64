#pragma once
// What the renderer draws this frame: the enabled cameras (ascending depth), lights, mesh
// renderers, particle systems and trails of active objects, plus the scene-wide render settings.
// Components register themselves while enabled; the lists hold no destroyed component. After the
// late steps it advances particles and trails on scaled game time.
//
// Get it with engine.Get<RenderWorld>(). The frontend reads the lists after Engine::Step and calls
// PrepareCamera for each camera it draws, which runs that camera's image-effect hooks.
#include <vector>

#include "platform/core/Color.h"
#include "platform/core/EngineSystem.h"

namespace lb {

class Engine;
class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TrailRenderer;
class ImageEffect;
class PostProcessingBehaviour;

enum class FogMode { Linear, Exponential, ExponentialSquared };

struct RenderSettings {
  bool fog = true;
  FogMode fogMode = FogMode::ExponentialSquared;
  Color fogColor{0.02f, 0.02f, 0.03f, 1.0f};
  float fogDensity = 0.06f;       // for the exponential modes
  float fogStartDistance = 0.0f;  // metres, linear mode
  float fogEndDistance = 30.0f;
  Color ambientLight{0.05f, 0.055f, 0.08f, 1.0f};  // faint moonlight
  float ambientIntensity = 1.0f;
};

class RenderWorld : public EngineSystem {
 public:
  explicit RenderWorld(Engine& engine);
  ~RenderWorld() override;
  int Order() const override { return 100; }

  RenderSettings settings;

  // Enabled cameras of active objects sorted by ascending depth (stable for equal depth).
  const std::vector<Camera*>& cameras();
  const std::vector<Light*>& lights() const { return lights_; }
  const std::vector<MeshRenderer*>& renderers() const { return renderers_; }
  const std::vector<ParticleSystem*>& particleSystems() const { return particles_; }
  const std::vector<TrailRenderer*>& trails() const { return trails_; }

  // Runs the image-effect hooks of `camera` and fills `out` with its enabled passes that have a
  // material, in component order. Returns the camera's enabled post-processing stack (or null).
  PostProcessingBehaviour* PrepareCamera(Camera& camera, std::vector<ImageEffect*>& out);

  // Registration (called by the components' OnEnable / OnDisable).
  void Add(Camera* c);
  void Remove(Camera* c);
  void Add(Light* l);
  void Remove(Light* l);
  void Add(MeshRenderer* r);
  void Remove(MeshRenderer* r);
  void Add(ParticleSystem* p);
  void Remove(ParticleSystem* p);
  void Add(TrailRenderer* t);
  void Remove(TrailRenderer* t);

  void OnLateFrame() override;

 private:
  Engine& engine_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<MeshRenderer*> renderers_;
  std::vector<ParticleSystem*> particles_;
  std::vector<TrailRenderer*> trails_;
};

}  // namespace lb
