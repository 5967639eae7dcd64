#pragma once
// Draws the engine's render state (RenderWorld) with OpenGL: every camera in depth order — those
// with a target texture into it, the rest into a low-resolution picture that is post-processed,
// dithered and scaled up with nearest filtering to the window — with the lit surfaces of the mesh
// renderers, particles, trails and 3D text labels.
//
// Static renderers are merged into one vertex buffer per material and layer when the set of static
// renderers changes (compared every frame by a cheap signature), so a level costs one draw call
// per material. Lights: directional lights first, then the point and spot lights nearest the
// camera, up to shaders::kMaxLights per camera. Frames allocate nothing once warm.
#include <memory>
#include <string>
#include <vector>

#include "frontend/GpuCache.h"
#include "frontend/ShaderProgram.h"
#include "platform/render/Material.h"

namespace lb {
class Engine;
class Camera;
class Light;
class ImageEffect;
class PostProcessingBehaviour;
class RenderWorld;
class MeshRenderer;
}  // namespace lb

namespace lb::frontend {

class FontAtlas;

struct RendererSettings {
  int internalHeight = 270;  // rows of the low-resolution picture; 0 renders at the window size
  bool dither = true;
  bool vertexSnap = true;    // vertices snap to the low-resolution pixel grid (the wobbly look)
};

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int staticBatches = 0;
  int camerasDrawn = 0;
  int lightsUsed = 0;
};

class SceneRenderer {
 public:
  SceneRenderer();
  ~SceneRenderer();
  SceneRenderer(const SceneRenderer&) = delete;
  SceneRenderer& operator=(const SceneRenderer&) = delete;

  // Compiles the programs; false with the driver's message when a shader does not build.
  bool Init(bool gles, std::string& error);
  // The font used by 3D text labels (its coverage texture is owned by the caller).
  void SetFont(const FontAtlas* atlas, unsigned texture) {
    font_ = atlas;
    fontTexture_ = texture;
  }

  // Draws a frame into the default framebuffer of `width` x `height` pixels. `seconds` drives
  // grain animation.
  void Render(Engine& engine, int width, int height, float seconds);

  RendererSettings settings;
  const FrameStats& stats() const { return stats_; }
  GpuCache& cache() { return *cache_; }
  // Adds draw calls made by other passes (widgets) to this frame's count.
  void CountDraw(int calls) { stats_.drawCalls += calls; }

 private:
  struct Batch;
  struct CameraView;
  struct LightSlot;

  void UpdateStaticBatches(RenderWorld& world);
  void GatherLights(RenderWorld& world, const Vector3& cameraPosition);
  void DrawCamera(Engine& engine, Camera& camera, int width, int height);
  void BindSurfaceFrame(const CameraView& view, Engine& engine);
  bool ApplyMaterial(const Material* material, bool& transparent, bool& additive);
  void DrawRenderers(RenderWorld& world, const CameraView& view, bool transparentPass);
  void DrawParticlesAndTrails(Engine& engine, const CameraView& view);
  void DrawTextMeshes(Engine& engine, const CameraView& view);
  void FlushImmediate(unsigned texture, bool alphaTexture, bool additive);
  void DrawImageEffects(const std::vector<ImageEffect*>& effects);
  void DrawPost(PostProcessingBehaviour* post, int width, int height, float seconds);
  void SetBlend(bool transparent, bool additive);

  std::unique_ptr<GpuCache> cache_;
  ShaderProgram surface_;
  ShaderProgram post_;
  ShaderProgram overlay_;
  bool gles_ = false;
  unsigned emptyVao_ = 0;
  unsigned immediateVbo_ = 0, immediateVao_ = 0;
  std::vector<Vertex> immediate_;
  std::vector<Batch> batches_;
  size_t staticSignature_ = 0;
  int staticCount_ = -1;
  std::vector<LightSlot> lights_;
  std::vector<const Light*> candidates_;
  std::vector<ImageEffect*> effects_;
  std::vector<ImageEffect*> screenEffects_;
  GpuTarget lowRes_;
  FrameStats stats_;
  const FontAtlas* font_ = nullptr;
  unsigned fontTexture_ = 0;

  // Uniform locations of the surface program.
  struct {
    int model, viewProj, normalMatrix, uvScaleOffset, snapGrid, mainTex, alphaTexture, color, emission, lit,
        ambient, lightCount, lightPosType, lightColorRange, lightDirCone, cameraPos, fog, fogColor;
  } u_{};
};

}  // namespace lb::frontend
