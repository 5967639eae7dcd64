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
//
// The quality settings (engine.Get<QualitySettings>()) are read each frame: shadow maps for the
// chosen lights (ShadowMaps), multisampling of the scene picture (SceneTarget, resolved before
// the post pass), texture size limit and anisotropic filtering (GpuCache::SetSampling), and the
// player's switches for bloom, grain, motion blur and ambient occlusion, which gate the camera
// profile's own switches. A change applies on the next frame; targets are re-created only when
// their size or sample count changes.
#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <memory>
#include <string>
#include <vector>

#include "frontend/AmbientOcclusion.h"
#include "frontend/GlObject.h"
#include "frontend/GpuCache.h"
#include "frontend/PostPrograms.h"
#include "frontend/SceneTarget.h"
#include "frontend/ShaderProgram.h"
#include "frontend/Shaders.h"
#include "frontend/ShadowMaps.h"
#include "platform/render/Material.h"

namespace lb {
class Engine;
class Camera;
class Light;
class ImageEffect;
class PostProcessingBehaviour;
class RenderWorld;
class MeshRenderer;
class QualitySettings;
class Transform;
}  // namespace lb

namespace lb::frontend {

class FontAtlas;

struct RendererSettings {
  int internalHeight = 270;  // rows of the low-resolution picture; 0 renders at the window size
  bool dither = true;
  bool vertexSnap = true;  // vertices snap to the low-resolution pixel grid (the wobbly look)
  // Static geometry repeats its texture every this many metres across floors, ceilings and along
  // walls, so a 30 m hall shows tiles of a believable size (0: one repeat per face, as modelled).
  // A texture axis running up a vertical face spans the face once: wall textures are painted from
  // floor to ceiling.
  float textureRepeatMetres = 2.0f;
  // Small moving props (bounds under a metre across: chairs, bins, keys) farther than this from
  // the camera are lost in the fog and not drawn; 3D text labels beyond textDrawDistance cannot be
  // read at the low resolution and are skipped too. Metres; 0 draws at any distance.
  float smallPropDrawDistance = 24.0f;
  float textDrawDistance = 12.0f;
  // Cameras drawing into textures (CCTV feeds) redraw every this many frames (1: every frame).
  int targetRedrawFrames = 4;
  // The post pass uses a program holding only the effects that are on (built when first needed).
  // Off: one program with every effect behind a uniform switch; the same picture, slower.
  bool postVariants = true;
};

struct FrameStats {
  int drawCalls = 0;
  int triangles = 0;
  int staticBatches = 0;
  int camerasDrawn = 0;
  int lightsUsed = 0;
  int shadowMaps = 0;          // shadow maps the player's picture uses this frame
  int shadowMapsRendered = 0;  // of those, drawn again this frame (the rest held still)
  int shadowCasterDraws = 0;   // draw calls of the shadow passes (also counted in drawCalls)
  int msaaSamples = 0;         // samples per pixel of the scene picture (0: none)
  unsigned postEffects = 0;    // PostEffectBits of the post pass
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
  const SceneTarget& sceneTarget() const { return scene_; }
  const ShadowMaps& shadowMaps() const { return shadows_; }
  // Adds draw calls made by other passes (widgets) to this frame's count.
  void CountDraw(int calls) { stats_.drawCalls += calls; }

 private:
  void UploadNewMeshes(RenderWorld& world);
  size_t uploadedRendererCount_ = 0;  // renderers in the world at the last upload of new meshes
  struct Batch;
  struct CameraView;
  // The gathered lights in the surface program's uniform layout: one vec4 per light in each array.
  struct LightUniforms {
    float posType[shaders::kMaxLights * 4];     // position, type (0 spot, 1 directional, 2 point)
    float colorRange[shaders::kMaxLights * 4];  // colour times intensity, range
    float dirCone[shaders::kMaxLights * 4];     // forward, cosine of the half cone
    int count = 0;
  };

  void UpdateStaticBatches(RenderWorld& world);
  // Fills bakeRepeat_ for `mesh` (world positions in bakeWorld_): whole texture repeats per vertex
  // along u and v, from the world size of its triangles (settings.textureRepeatMetres).
  void TextureRepeats(const Mesh& mesh);
  void GatherLights(RenderWorld& world, const Vector3& cameraPosition);
  void ApplyQuality(const QualitySettings& quality);
  // Calls visit(model, vao, indexCount, vertexCount) for each caster of map `m` (vertexCount 0
  // for the static batches, whose vertices are in world space).
  template <typename Visit>
  void ForEachShadowCaster(Engine& engine, const CameraView& view, const ShadowMaps::Map& m, Visit&& visit);
  // Draws the maps whose light or casters changed since they were last drawn.
  void DrawShadowMaps(Engine& engine, const CameraView& view);
  // Draws `camera` into `framebuffer` (`width` x `height` pixels).
  void DrawCamera(Engine& engine, Camera& camera, unsigned framebuffer, int width, int height);
  void BindSurfaceFrame(const CameraView& view, Engine& engine);
  void BindShadowUniforms(int maps);
  bool ApplyMaterial(const Material* material, bool& transparent, bool& additive);
  // One indexed draw of `vao` with `material`, placed by `transform` (null: the vertices are in world
  // space, as static batches are), when the material belongs to this pass.
  void DrawIndexed(const Material* material, bool transparentPass, const Transform* transform, unsigned vao,
                   int indexCount);
  void DrawRenderers(RenderWorld& world, const CameraView& view, bool transparentPass);
  void DrawParticlesAndTrails(Engine& engine, const CameraView& view);
  void DrawTextMeshes(Engine& engine, const CameraView& view);
  void FlushImmediate(unsigned texture, bool alphaTexture, bool additive);
  void DrawImageEffects(const std::vector<ImageEffect*>& effects);
  void DrawPost(PostProcessingBehaviour* post, const QualitySettings& quality, int width, int height, float seconds);
  void SetBlend(bool transparent, bool additive);

  // Uniform locations of a surface program.
  struct SurfaceUniforms {
    int model, viewProj, normalMatrix, uvScaleOffset, snapGrid, mainTex, alphaTexture, repeatUv, color, emission, lit,
        ambient, lightCount, lightPosType, lightColorRange, lightDirCone, cameraPos, fog, fogColor;
    int shadowMap0, shadowMap1, shadowLookup, shadowParams, shadowLight, shadowFade;
  };
  static SurfaceUniforms FindUniforms(const ShaderProgram& program);
  // The screen camera that drew first this frame: motion blur and ambient occlusion use its view.
  struct MainView {
    bool valid = false;
    glm::mat4 viewProj{1.0f};
    float tanHalfFovX = 1.0f, tanHalfFovY = 1.0f, nearPlane = 0.1f, farPlane = 100.0f;
  };

  std::unique_ptr<GpuCache> cache_;
  ShaderProgram surface_;
  ShaderProgram surfaceShadowed_;
  SurfaceUniforms plainUniforms_{}, shadowedUniforms_{};
  ShadowMaps shadows_;
  AmbientOcclusion ao_;
  SceneTarget scene_;
  GpuTarget postTarget_;  // the post pass's output at the scene picture's size, then scaled up
  MainView main_, previousMain_;
  unsigned qualityVersion_ = ~0u;
  int msaaSamples_ = 0;
  long long frame_ = 0;
  PostPrograms post_;
  ShaderProgram overlay_;
  bool gles_ = false;
  GlVertexArray emptyVao_;
  GlBuffer immediateVbo_;
  GlVertexArray immediateVao_;
  std::vector<Vertex> immediate_;
  std::vector<Batch> batches_;
  std::vector<glm::vec3> bakeWorld_;   // one mesh's world positions while baking batches
  std::vector<glm::vec2> bakeRepeat_;  // its vertices' texture repeats (0: not yet set)
  size_t staticSignature_ = 0;
  unsigned batchBuilds_ = 0;  // times the static batches were rebuilt
  int staticCount_ = -1;
  LightUniforms lights_;  // the camera being drawn
  std::vector<const Light*> candidates_;
  std::vector<ImageEffect*> effects_;
  std::vector<ImageEffect*> screenEffects_;
  FrameStats stats_;
  const FontAtlas* font_ = nullptr;
  unsigned fontTexture_ = 0;

  SurfaceUniforms u_{};  // of the program in use
};

}  // namespace lb::frontend
