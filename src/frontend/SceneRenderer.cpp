/*
 * Draws the game's picture with OpenGL from the renderers, lights and cameras of a RenderWorld.
 * Render is the per-frame entry: it refreshes static batches and sampling settings, draws cameras
 * that have a target texture, then draws the screen cameras into one low-resolution scene, lays
 * image effects over it, resolves it, and lets DrawPost scale it to the window. DrawCamera does
 * the work for one view, in the order lights, shadow maps, opaque surfaces, blended surfaces,
 * particles, trails and text. The surface draws share GL state and the uniform locations in u_, so
 * BindSurfaceFrame has to choose a program before ApplyMaterial or a draw helper runs. Init must
 * have succeeded, with a GL context current, before the first Render.
 */
#include "frontend/SceneRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/FontAtlas.h"
#include "frontend/Shaders.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/RenderWorld.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/TrailRenderer.h"
#include "platform/widgets/TextMesh.h"
#include "platform/widgets/WidgetWorld.h"

namespace lb::frontend {
namespace {

// Room for 4096 quads of six vertices between two flushes. The GL buffer and the reserve of
// immediate_ in Init both use this number and have to stay equal, because PushQuad takes the
// vector's capacity as its limit.
constexpr size_t kImmediateVertices = 24576;
constexpr long long kSweepFrames = 600;  // frames between sweeps of the GPU cache

// Builds translation * rotation * scale, so a vertex is scaled first, then turned, then moved. The
// glm quaternion constructor takes w first, unlike the x, y, z, w order often seen elsewhere.
glm::mat4 ModelMatrix(const Transform& t) {
  const Vector3 p = t.position();
  const Quaternion q = t.rotation();
  const Vector3 s = t.lossyScale();
  glm::mat4 m = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
  m *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  return glm::scale(m, glm::vec3(s.x, s.y, s.z));
}

// A case-sensitive substring test used on shader names: "UI/Default" contains "UI", while "Build"
// does not.
bool Contains(const std::string& s, const char* word) { return s.find(word) != std::string::npos; }

// Six planes (a, b, c, d) of the view frustum, normals inward.
void FrustumPlanes(const glm::mat4& m, glm::vec4 planes[6]) {
  // glm stores columns, so the transpose makes t[0] to t[3] the rows of m. A point is inside when
  // -w <= x, y, z <= w in clip space, and each of those inequalities is a sum or difference of the
  // w row with another row.
  const glm::mat4 t = glm::transpose(m);
  planes[0] = t[3] + t[0];
  planes[1] = t[3] - t[0];
  planes[2] = t[3] + t[1];
  planes[3] = t[3] - t[1];
  planes[4] = t[3] + t[2];
  planes[5] = t[3] - t[2];
  // Dividing by the normal's length makes dot(normal, point) + d a distance in metres, which
  // DrawRenderers compares with a bounding radius.
  for (int i = 0; i < 6; ++i) planes[i] /= glm::length(glm::vec3(planes[i]));
}

}  // namespace

// Static geometry that shares one material and one layer, merged in world space so it draws with a
// single call and an identity model matrix. The vertex and index vectors stay on the CPU between
// rebuilds so their memory can be used again. The bounds start inverted, so the first vertex sets
// both corners.
struct SceneRenderer::Batch {
  MaterialPtr material;
  int layer = 0;
  GlVertexArray vao;
  GlBuffer vbo, ibo;
  int indexCount = 0;
  std::vector<Vertex> vertices;
  std::vector<std::uint32_t> indices;
  glm::vec3 boundsMin{1e30f}, boundsMax{-1e30f};
};

// What one camera's passes need, worked out once in DrawCamera. lowRes is true for a camera
// without a target texture, meaning one that draws the player's picture; shadows, vertex snapping
// and the main_ record depend on it.
struct SceneRenderer::CameraView {
  Camera* camera = nullptr;
  glm::mat4 viewProj{1.0f};
  glm::vec4 planes[6];
  Vector3 position;
  Vector3 right, up;
  LayerMask mask;
  int width = 0, height = 0;
  bool lowRes = false;
};

// The constructor and destructor are defined here, not in the header, because Batch is complete
// only in this file and destroying the batches needs the full type.
SceneRenderer::SceneRenderer() = default;

SceneRenderer::~SceneRenderer() = default;

// Compiles the shaders and creates the buffers that last as long as the renderer. On the first
// failure it returns false with the reason in `error`, leaving later members such as cache_ unset,
// so Render may follow only a true result.
bool SceneRenderer::Init(bool gles, std::string& error) {
  gles_ = gles;
  if (!surface_.Compile("surface", shaders::kSurfaceVertex, shaders::kSurfaceFragment, gles, error)) return false;
  // The switched post program holds every effect's code: building it now shows a broken post
  // shader at start-up. The programs frames use are built when first needed.
  post_.Reset(gles);
  if (!post_.CompileSwitched(error)) return false;
  if (!overlay_.Compile("overlay", shaders::kFullscreenVertex, shaders::kOverlayFragment, gles, error)) return false;
  // The shadowed program is the same fragment source with SHADOWS defined ahead of it, so both
  // variants change together when the surface shader is edited.
  const std::string shadowed = std::string("#define SHADOWS 1\n") + shaders::kSurfaceFragment;
  if (!surfaceShadowed_.Compile("surface (shadowed)", shaders::kSurfaceVertex, shadowed, gles, error)) return false;
  if (!shadows_.Init(gles, error) || !ao_.Init(gles, error)) return false;
  cache_ = std::make_unique<GpuCache>();
  skins_ = std::make_unique<SkinCache>();
  plainUniforms_ = FindUniforms(surface_);
  shadowedUniforms_ = FindUniforms(surfaceShadowed_);
  u_ = plainUniforms_;
  emptyVao_ = GlVertexArray::Make();
  immediateVbo_ = GlBuffer::Make();
  glBindBuffer(GL_ARRAY_BUFFER, immediateVbo_);
  // The null pointer reserves storage without filling it; FlushImmediate writes the used front
  // part with glBufferSubData.
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kImmediateVertices * sizeof(Vertex)), nullptr, GL_STREAM_DRAW);
  immediateVao_ = GpuCache::MakeVertexArray(immediateVbo_, 0);
  immediate_.reserve(kImmediateVertices);
  candidates_.reserve(256);
  effects_.reserve(8);
  screenEffects_.reserve(8);
  return true;
}

// The list fills SurfaceUniforms by position, so its order has to match the order of the struct's
// members; inserting a name in one place only would shift the locations after it. Locations belong
// to one linked program, which is why the plain and the shadowed program each have their own set.
SceneRenderer::SurfaceUniforms SceneRenderer::FindUniforms(const ShaderProgram& s) {
  return {s.Uniform("uModel"),         s.Uniform("uViewProj"),     s.Uniform("uNormalMatrix"),
          s.Uniform("uUvScaleOffset"), s.Uniform("uSnapGrid"),     s.Uniform("uMainTex"),
          s.Uniform("uAlphaTexture"),  s.Uniform("uRepeatUv"),     s.Uniform("uColor"),
          s.Uniform("uEmission"),      s.Uniform("uLit"),          s.Uniform("uAmbient"),
          s.Uniform("uLightCount"),    s.Uniform("uLightPosType"), s.Uniform("uLightColorRange"),
          s.Uniform("uLightDirCone"),  s.Uniform("uCameraPos"),    s.Uniform("uFog"),
          s.Uniform("uFogColor"),      s.Uniform("uShadowMap0"),   s.Uniform("uShadowMap1"),
          s.Uniform("uShadowLookup"),  s.Uniform("uShadowParams"), s.Uniform("uShadowLight"),
          s.Uniform("uShadowFade"),    s.Uniform("uSkinWeights"),  s.Uniform("uBones")};
}

// --- static batches ---

void SceneRenderer::UpdateStaticBatches(RenderWorld& world) {
  // Change detection: the signature mixes the addresses of the static renderers and their
  // materials in list order, so adding, removing, reordering or giving another material leads to a
  // rebuild. Transforms are baked into the vertices and are not part of it, so a static object
  // keeps the place it had when its batch was built.
  size_t signature = 0;
  int count = 0;
  for (MeshRenderer* r : world.renderers()) {
    if (!r->isStatic) continue;
    ++count;
    signature = signature * 31u + reinterpret_cast<size_t>(r) + reinterpret_cast<size_t>(r->sharedMaterial().get());
  }
  if (count == staticCount_ && signature == staticSignature_) return;
  staticCount_ = count;
  staticSignature_ = signature;
  // DrawShadowMaps mixes this counter into its fingerprint, and Render compares it before and
  // after the call to decide on a cache sweep, so it has to rise with each rebuild.
  ++batchBuilds_;

  // Empties the batches but keeps their vectors' memory and GL buffers for the new contents.
  // Letting go of the material here also means a leftover batch holds no reference to a material
  // of the old scene.
  for (Batch& b : batches_) {
    b.vertices.clear();
    b.indices.clear();
    b.indexCount = 0;
    b.material.reset();
  }
  size_t used = 0;
  for (MeshRenderer* r : world.renderers()) {
    if (!r->isStatic) continue;
    const MeshFilter* filter = r->meshFilter();
    const MaterialPtr material = r->sharedMaterial();
    if (!filter || !filter->mesh || !material || !filter->mesh->IsValid()) continue;
    const int layer = r->gameObject().layer();
    Batch* batch = nullptr;
    // Searches just the batches already claimed in this rebuild; entries past `used` are leftovers
    // waiting to be taken over or trimmed.
    for (size_t i = 0; i < used; ++i) {
      if (batches_[i].material == material && batches_[i].layer == layer) batch = &batches_[i];
    }
    if (!batch) {
      // emplace_back may move the whole vector, so the pointer is taken after it. It is looked up
      // again for each renderer and not kept across iterations.
      if (used == batches_.size()) batches_.emplace_back();
      batch = &batches_[used++];
      batch->material = material;
      batch->layer = layer;
      batch->boundsMin = glm::vec3(1e30f);
      batch->boundsMax = glm::vec3(-1e30f);
    }
    const Mesh& mesh = *filter->mesh;
    const glm::mat4 model = ModelMatrix(r->transform());
    // The inverse transpose keeps normals perpendicular to their surface when the scale differs by
    // axis. With a scale of (2, 1, 1), the model matrix alone would tilt the normals of slanted
    // faces.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
    const auto base = static_cast<std::uint32_t>(batch->vertices.size());
    // World positions are baked first, since TextureRepeats reads bakeWorld_ to measure triangles
    // in metres and leaves one repeat pair per vertex in bakeRepeat_ for the loop below.
    bakeWorld_.clear();
    for (const Vector3& p : mesh.vertices) bakeWorld_.push_back(glm::vec3(model * glm::vec4(p.x, p.y, p.z, 1.0f)));
    TextureRepeats(mesh);
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
      const glm::vec3& w = bakeWorld_[i];
      const Vector3 n0 = i < mesh.normals.size() ? mesh.normals[i] : Vector3::up();
      const glm::vec3 n = glm::normalize(normalMatrix * glm::vec3(n0.x, n0.y, n0.z));
      const Vector2 uv = i < mesh.uv.size() ? mesh.uv[i] : Vector2();
      const glm::vec2 k = bakeRepeat_[i];
      // v flips as in GpuCache::Mesh; whole repeats keep the flipped texture seamless.
      batch->vertices.push_back({w.x, w.y, w.z, n.x, n.y, n.z, uv.x * k.x, (1.0f - uv.y) * k.y, 1, 1, 1, 1});
      batch->boundsMin = glm::min(batch->boundsMin, w);
      batch->boundsMax = glm::max(batch->boundsMax, w);
    }
    // Mesh indices count from the mesh's own first vertex, so they are shifted by the vertices
    // already in the batch: with 24 there, index 3 becomes 27.
    for (std::uint32_t index : mesh.indices) batch->indices.push_back(base + index);
  }
  // Batches beyond those used free their buffers as they go.
  batches_.resize(used);
  for (Batch& b : batches_) {
    if (!b.vbo) {
      b.vbo = GlBuffer::Make();
      b.ibo = GlBuffer::Make();
      b.vao = GpuCache::MakeVertexArray(b.vbo, b.ibo);
    }
    // The element buffer binding is part of the bound vertex array. Unbinding first keeps the
    // index buffer bound below from being written into whichever vertex array was last in use.
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, b.vbo);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.vertices.size() * sizeof(Vertex)), b.vertices.data(),
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, b.ibo);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(b.indices.size() * sizeof(std::uint32_t)),
                 b.indices.data(), GL_STATIC_DRAW);
    b.indexCount = static_cast<int>(b.indices.size());
  }
}

// Finds for each vertex how often the texture should repeat along u and v so that one repeat
// covers about settings.textureRepeatMetres in the world. It needs bakeWorld_ to hold this mesh's
// world positions. Zero in bakeRepeat_ means "not decided yet"; vertices still at zero at the end
// get one repeat, as does the whole mesh when the setting is off or the uv count does not match.
void SceneRenderer::TextureRepeats(const Mesh& mesh) {
  bakeRepeat_.assign(mesh.vertices.size(), glm::vec2(0.0f));
  const float metres = settings.textureRepeatMetres;
  if (metres > 0.0f && mesh.uv.size() == mesh.vertices.size()) {
    for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
      const std::uint32_t i0 = mesh.indices[t], i1 = mesh.indices[t + 1], i2 = mesh.indices[t + 2];
      // World metres per unit of u and of v on this triangle (the inverse of its uv mapping).
      const glm::vec3 e1 = bakeWorld_[i1] - bakeWorld_[i0], e2 = bakeWorld_[i2] - bakeWorld_[i0];
      const Vector2 d1 = mesh.uv[i1] - mesh.uv[i0], d2 = mesh.uv[i2] - mesh.uv[i0];
      const float det = d1.x * d2.y - d2.x * d1.y;
      // A triangle whose uv corners fall on one line has no usable mapping, and dividing by its
      // determinant would give huge or infinite lengths.
      if (std::fabs(det) < 1e-8f) continue;
      // Solves e1 = U*d1.x + V*d1.y and e2 = U*d2.x + V*d2.y for the world vectors U and V. For d1
      // = (1, 0) and d2 = (0, 1) the determinant is 1, so U = e1 and V = e2.
      const glm::vec3 alongU = (e1 * d2.y - e2 * d1.y) / det;
      const glm::vec3 alongV = (e2 * d1.x - e1 * d2.x) / det;
      auto repeats = [&](const glm::vec3& axis) {
        const float length = glm::length(axis);
        if (length < 1e-6f || std::fabs(axis.y) > 0.9f * length) return 1.0f;  // up a vertical face
        // Rounds to a whole count of at least one. With 2 metres per repeat, a 6 m wall whose u
        // runs from 0 to 1 along it gets 3, and a 0.8 m edge rounds to 0 and is raised to 1.
        return std::max(1.0f, std::round(length / metres));
      };
      const glm::vec2 k(repeats(alongU), repeats(alongV));
      for (std::uint32_t i : {i0, i1, i2}) {
        // The first triangle to reach a vertex decides; a later triangle sharing it leaves the
        // value alone. The test on x is enough because a decided value is at least 1.
        if (bakeRepeat_[i].x == 0.0f) bakeRepeat_[i] = k;
      }
    }
  }
  for (glm::vec2& k : bakeRepeat_) {
    if (k.x == 0.0f) k = glm::vec2(1.0f);
  }
}

// --- lights ---

void SceneRenderer::GatherLights(RenderWorld& world, const Vector3& cameraPosition) {
  // candidates_ outlives this call on purpose: its first lights_.count entries stand in the same
  // order as the uniform arrays, and DrawCamera hands them to shadows_.Select, whose light indices
  // go to the shader.
  candidates_.clear();
  for (const Light* l : world.lights()) {
    if (l->intensity <= 0.0f) continue;
    candidates_.push_back(l);
  }
  // Directional lights first, then by how close the light's reach comes to the camera.
  auto score = [&](const Light* l) {
    // The large negative score puts directional lights ahead of the rest. For others, a lamp 12 m
    // away with range 10 scores 2 and beats one 5 m away with range 2, which scores 3.
    if (l->lightType == LightType::Directional) return -1e9f;
    return Vector3::Distance(l->transform().position(), cameraPosition) - l->range;
  };
  const size_t keep = std::min(candidates_.size(), static_cast<size_t>(shaders::kMaxLights));
  // Sorts only the part that is kept; the order of the lights beyond `keep` is unspecified and
  // nothing here reads them.
  std::partial_sort(candidates_.begin(), candidates_.begin() + static_cast<std::ptrdiff_t>(keep), candidates_.end(),
                    [&](const Light* a, const Light* b) { return score(a) < score(b); });
  lights_.count = static_cast<int>(keep);
  for (size_t i = 0; i < keep; ++i) {
    // Writes one vec4 into a flat float array, the layout glUniform4fv expects: light 2 fills
    // floats 8 to 11.
    auto put = [i](float* array, float x, float y, float z, float w) {
      float* v = array + i * 4;
      v[0] = x, v[1] = y, v[2] = z, v[3] = w;
    };
    const Light& l = *candidates_[i];
    const Vector3 p = l.transform().position();
    const Vector3 f = l.transform().forward();
    // Type codes for the shader: 0 for a spot, 1 for directional, 2 for the rest.
    const float type = l.lightType == LightType::Spot ? 0.0f : (l.lightType == LightType::Directional ? 1.0f : 2.0f);
    // Stores the cosine of half the opening angle, so a cone test can compare it with a dot
    // product directly. A spotAngle of 60 gives cos 30°, about 0.866.
    const float cone = std::cos(std::clamp(l.spotAngle, 1.0f, 179.0f) * 0.5f * Mathf::Deg2Rad);
    const float k = l.intensity;
    put(lights_.posType, p.x, p.y, p.z, type);
    put(lights_.colorRange, l.color.r * k, l.color.g * k, l.color.b * k, l.range);
    put(lights_.dirCone, f.x, f.y, f.z, cone);
  }
  stats_.lightsUsed = lights_.count;
}

// --- materials ---

void SceneRenderer::SetBlend(bool transparent, bool additive) {
  if (!transparent && !additive) {
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    return;
  }
  glEnable(GL_BLEND);
  glDepthMask(GL_FALSE);
  if (additive)
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
  else
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

// Turns a material into uniforms of the program u_ belongs to, and binds its texture on unit 0.
// What kind of surface it is comes from words in the shader name and from the colour's alpha. A
// null material gives a white, lit, opaque surface. The two output flags tell the caller which
// pass the surface belongs in and which blend to set; this method leaves blending itself alone.
bool SceneRenderer::ApplyMaterial(const Material* m, bool& transparent, bool& additive) {
  Color color = Color::white();
  Color emission = Color::black();
  bool lit = true;
  unsigned texture = cache_->White();
  bool repeat = true;  // procedural recipes and the white texture repeat
  float uv[4] = {1, 1, 0, 0};
  transparent = additive = false;
  if (m) {
    const std::string& shader = m->shaderName();
    if (m->HasProperty("_Color")) color = m->GetColor("_Color");
    if (m->HasProperty("_TintColor")) {
      const Color t = m->GetColor("_TintColor");
      color = Color(color.r * t.r, color.g * t.g, color.b * t.b, color.a * t.a);
    }
    if (m->HasProperty("_EmissionColor")) {
      emission = m->GetColor("_EmissionColor");
      emission.a = 1.0f;
    }
    lit = !(Contains(shader, "Unlit") || Contains(shader, "Particle") || Contains(shader, "Self-Illumin") ||
            Contains(shader, "UI"));
    // Replaces the emission colour read above, whereas _SelfLitIntensity below adds to whatever
    // emission there is.
    if (Contains(shader, "Self-Illumin") && m->HasProperty("_Intensity")) emission = color * m->GetFloat("_Intensity");
    // A faint self-lit glow on top of the lighting (the stalker's toon materials as the player nears).
    if (m->HasProperty("_SelfLitIntensity")) emission = emission + color * m->GetFloat("_SelfLitIntensity");
    additive = Contains(shader, "Additive");
    // An additive material reports transparent as false, so callers have to test both flags to
    // recognise the blended pass.
    transparent = !additive && (Contains(shader, "Transparent") || Contains(shader, "Fade") ||
                                Contains(shader, "Particle") || color.a < 0.999f);
    for (const auto& [name, slot] : m->textures()) {
      if (name != "_MainTex") continue;
      if (slot.texture)
        texture = cache_->Texture(slot.texture);
      else if (!m->proceduralTexture().empty())
        texture = cache_->Recipe(m->proceduralTexture());
      // Scale and offset are given with v up; mesh v arrive flipped (see GpuCache::Mesh), which
      // suits textures stored top row first. Render targets are stored bottom row first, so
      // their v flips back.
      const bool bottomRowFirst = slot.texture && slot.texture->isRenderTexture();
      // Render targets clamp at their edges (GpuCache::MakeTarget).
      if (slot.texture) repeat = slot.texture->wrapMode == TextureWrapMode::Repeat && !bottomRowFirst;
      // The mesh carries v' = 1 - v. For images stored top row first the lookup has to be 1 - (v*s
      // + o), which equals s*v' + (1 - s - o). For render targets it is v*s + o, which equals
      // -s*v' + (s + o). With s = 2, o = 0.25 and v = 0.5, the first gives 1 - 1.25 = -0.25 both
      // ways.
      uv[0] = slot.scale.x;
      uv[1] = bottomRowFirst ? -slot.scale.y : slot.scale.y;
      uv[2] = slot.offset.x;
      uv[3] = bottomRowFirst ? slot.scale.y + slot.offset.y : 1.0f - slot.scale.y - slot.offset.y;
    }
  }
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  // Reset for each material because text drawing leaves this flag at 1.
  glUniform1i(u_.alphaTexture, 0);
  glUniform1i(u_.repeatUv, repeat ? 1 : 0);
  glUniform4f(u_.color, color.r, color.g, color.b, color.a);
  glUniform3f(u_.emission, emission.r, emission.g, emission.b);
  glUniform1i(u_.lit, lit ? 1 : 0);
  glUniform4fv(u_.uvScaleOffset, 1, uv);
  return lit;
}

// --- shadows ---

namespace {

// True for materials drawn in the blended pass (ApplyMaterial's rule): they cast no shadow.
bool Translucent(const Material* m) {
  if (!m) return false;
  const std::string& shader = m->shaderName();
  if (Contains(shader, "Additive") || Contains(shader, "Transparent") || Contains(shader, "Fade") ||
      Contains(shader, "Particle"))
    return true;
  return m->HasProperty("_Color") && m->GetColor("_Color").a < 0.999f;
}

}  // namespace

// Sends the one or two shadow maps to the shadowed program, which must be in use with u_ pointing
// at it. `maps` has to be at least 1, as maps - 1 is used as an index. With one map the second
// slot repeats its matrix and parameters but keeps light index -1, which matches no light.
void SceneRenderer::BindShadowUniforms(int maps) {
  float lookup[2 * 16];
  float params[2 * 4];
  float which[2] = {-1.0f, -1.0f};
  for (int i = 0; i < 2; ++i) {
    const ShadowMaps::Map& m = shadows_.map(std::min(i, maps - 1));
    std::copy_n(glm::value_ptr(m.lookup), 16, lookup + static_cast<std::ptrdiff_t>(i) * 16);
    params[i * 4 + 0] = m.strength;
    params[i * 4 + 1] = m.soft ? 1.0f : 0.0f;
    // The size of one texel in texture coordinates, 1/1024 for a map 1024 wide.
    params[i * 4 + 2] = 1.0f / static_cast<float>(m.size);
    params[i * 4 + 3] = m.texelAtOneMetre;
    if (i < maps) which[i] = static_cast<float>(m.lightIndex);
  }
  // Both samplers always hold a depth-comparison texture, a single map twice.
  glActiveTexture(GL_TEXTURE1);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture(0));
  glActiveTexture(GL_TEXTURE2);
  glBindTexture(GL_TEXTURE_2D, shadows_.texture(maps > 1 ? 1 : 0));
  // Goes back to unit 0, since glBindTexture acts on the active unit and later code binds surface
  // textures there.
  glActiveTexture(GL_TEXTURE0);
  glUniform1i(u_.shadowMap0, 1);
  glUniform1i(u_.shadowMap1, 2);
  glUniformMatrix4fv(u_.shadowLookup, 2, GL_FALSE, lookup);
  glUniform4fv(u_.shadowParams, 2, params);
  glUniform2f(u_.shadowLight, which[0], which[1]);
  glUniform2f(u_.shadowFade, shadows_.fadeStart(), shadows_.fadeEnd());
}

template <typename Visit>
void SceneRenderer::ForEachShadowCaster(Engine& engine, const CameraView& view, const ShadowMaps::Map& m,
                                        Visit&& visit) {
  RenderWorld& world = engine.Get<RenderWorld>();
  const float shadowDistance = shadows_.fadeEnd();
  const glm::mat4 identity(1.0f);
  const LayerMask lightMask = m.light->cullingMask;
  // Sphere against box: clamping the light's position into the box gives the box's nearest point,
  // and the box counts when that point is within range. A light inside the box gives distance 0.
  auto reaches = [&](const glm::vec3& lo, const glm::vec3& hi) {
    const glm::vec3 nearest = glm::clamp(m.position, lo, hi);
    return glm::distance(nearest, m.position) < m.range;
  };
  for (const Batch& b : batches_) {
    if (b.indexCount == 0 || !view.mask.Contains(b.layer) || !lightMask.Contains(b.layer)) continue;
    if (Translucent(b.material.get()) || !reaches(b.boundsMin, b.boundsMax)) continue;
    // Batches pass 0 as vertex count; a change in their contents shows through batchBuilds_ in the
    // fingerprint instead.
    visit(identity, b.vao, b.indexCount, 0);
  }
  for (MeshRenderer* r : world.renderers()) {
    // Static renderers were covered as batches above, and skinned ones go through
    // ForEachSkinnedCaster, so nothing is visited twice.
    if (r->isStatic || r->skinned || r->shadowCastingMode == ShadowCastingMode::Off) continue;
    const int layer = r->gameObject().layer();
    if (!view.mask.Contains(layer) || !lightMask.Contains(layer)) continue;
    const MeshFilter* filter = r->meshFilter();
    if (!filter || !filter->mesh || Translucent(r->sharedMaterial().get())) continue;
    Vector3 lo, hi;
    r->GetWorldBounds(lo, hi);
    const glm::vec3 l(lo.x, lo.y, lo.z), h(hi.x, hi.y, hi.z);
    if (!reaches(l, h)) continue;
    // The lamp's own shade or the torch's own body would cover the whole map.
    if (glm::all(glm::greaterThanEqual(m.position, l - 0.02f)) && glm::all(glm::lessThanEqual(m.position, h + 0.02f)))
      continue;
    // Casters beyond the shadow distance throw shadows no one sees sharply enough to matter.
    const Vector3 centre = (lo + hi) * 0.5f;
    // Half the box diagonal, the radius of a sphere around the box. Adding it to the limit keeps a
    // large caster whose centre is too far away but whose near side may still be within the shadow
    // distance.
    const float radius = (hi - lo).magnitude() * 0.5f;
    if (Vector3::Distance(centre, view.position) > shadowDistance + radius) continue;
    const GpuMesh& mesh = cache_->Mesh(filter->mesh);
    if (mesh.indexCount == 0) continue;
    visit(ModelMatrix(r->transform()), mesh.vao, mesh.indexCount, mesh.vertexCount);
  }
}

// Fills skinBones_ with one matrix per bone and returns how many, at most kMaxBones. Each takes a
// vertex from mesh space straight to the world, so skinned draws need no model matrix. skinBones_
// is shared, and the next call overwrites it, so a caller has to use the result before moving to
// another mesh. A bone that is present needs a bind pose at the same index.
int SceneRenderer::SkinMatrices(const SkinnedMeshRenderer& skin) {
  const glm::mat4 self = ModelMatrix(skin.transform());
  const int count = std::min(static_cast<int>(skin.bones.size()), SkinnedMeshRenderer::kMaxBones);
  for (int i = 0; i < count; ++i) {
    glm::mat4 m = self;  // a lost bone holds its vertices in the bind pose
    if (const Transform* bone = skin.bones[static_cast<size_t>(i)].get()) {
      const SkinnedMeshRenderer::BindPose& bind = skin.bindPoses[static_cast<size_t>(i)];
      glm::mat4 bindMatrix =
          glm::translate(glm::mat4(1.0f), glm::vec3(bind.position.x, bind.position.y, bind.position.z));
      bindMatrix *= glm::mat4_cast(glm::quat(bind.rotation.w, bind.rotation.x, bind.rotation.y, bind.rotation.z));
      const Vector3 p = bone->position();
      const Quaternion q = bone->rotation();
      glm::mat4 now = glm::translate(glm::mat4(1.0f), glm::vec3(p.x, p.y, p.z));
      now *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
      // The inverse bind matrix takes the vertex into the bone's own space, and `now` takes it
      // from there to where the bone is this frame. Bone scale plays no part.
      m = now * glm::inverse(bindMatrix);
    }
    std::copy_n(glm::value_ptr(m), 16, skinBones_ + static_cast<std::ptrdiff_t>(i) * 16);
  }
  return count;
}

template <typename Visit>
void SceneRenderer::ForEachSkinnedCaster(Engine& engine, const CameraView& view, const ShadowMaps::Map& m,
                                         Visit&& visit) {
  const LayerMask lightMask = m.light->cullingMask;
  for (MeshRenderer* r : engine.Get<RenderWorld>().renderers()) {
    if (!r->skinned || r->shadowCastingMode == ShadowCastingMode::Off) continue;
    const int layer = r->gameObject().layer();
    if (!view.mask.Contains(layer) || !lightMask.Contains(layer)) continue;
    const MeshFilter* filter = r->meshFilter();
    const auto* skin = r->gameObject().GetComponent<SkinnedMeshRenderer>();
    if (!filter || !filter->mesh || !skin || Translucent(r->sharedMaterial().get())) continue;
    Vector3 lo, hi;
    r->GetWorldBounds(lo, hi);
    // Bones can carry vertices past the stored bounds, so the box is widened by boundsPadding
    // before the range test; without that a reaching arm could lose its shadow near the edge of
    // the light.
    const glm::vec3 nearest = glm::clamp(m.position, glm::vec3(lo.x, lo.y, lo.z) - skin->boundsPadding,
                                         glm::vec3(hi.x, hi.y, hi.z) + skin->boundsPadding);
    if (glm::distance(nearest, m.position) >= m.range) continue;
    const GpuMesh& mesh = skins_->Mesh(filter->mesh);
    if (mesh.indexCount == 0) continue;
    visit(skinBones_, SkinMatrices(*skin), mesh.vao, mesh.indexCount);
  }
}

// Redraws a shadow map only when its picture could have changed. Each map's casters are hashed
// first, and the drawing walk is skipped when shadows_ reports that it already holds that key, so
// a still scene costs hashing but no shadow draws.
void SceneRenderer::DrawShadowMaps(Engine& engine, const CameraView& view) {
  for (int i = 0; i < shadows_.count(); ++i) {
    const ShadowMaps::Map& m = shadows_.map(i);
    // The casters' fingerprint: the static batches as last built, and each caster's mesh and place.
    std::uint64_t casters = kKeySeed;
    MixKey(casters, &staticSignature_, sizeof(staticSignature_));
    MixKey(casters, &batchBuilds_, sizeof(batchBuilds_));
    ForEachShadowCaster(engine, view, m, [&](const glm::mat4& model, unsigned vao, int indexCount, int vertexCount) {
      // A caster that moves, appears or drops out of the walk changes the bytes mixed in here, and
      // thereby the key. For skinned casters the bone matrices do the same, so an animated figure
      // forces a redraw on frames where its pose changes.
      MixKey(casters, glm::value_ptr(model), sizeof(float) * 16);
      MixKey(casters, &vao, sizeof(vao));
      MixKey(casters, &indexCount, sizeof(indexCount));
      MixKey(casters, &vertexCount, sizeof(vertexCount));
    });
    ForEachSkinnedCaster(engine, view, m, [&](const float* bones, int boneCount, unsigned vao, int indexCount) {
      MixKey(casters, bones, sizeof(float) * 16 * static_cast<size_t>(boneCount));
      MixKey(casters, &vao, sizeof(vao));
      MixKey(casters, &indexCount, sizeof(indexCount));
    });
    const std::uint64_t key = shadows_.Key(i, casters);
    if (shadows_.Current(i, key)) continue;
    shadows_.Begin(i, key);
    ++stats_.shadowMapsRendered;
    ForEachShadowCaster(engine, view, m, [&](const glm::mat4& model, unsigned vao, int indexCount, int) {
      shadows_.DrawCaster(glm::value_ptr(model), vao, indexCount);
      ++stats_.shadowCasterDraws;
    });
    ForEachSkinnedCaster(engine, view, m, [&](const float* bones, int boneCount, unsigned vao, int indexCount) {
      shadows_.DrawSkinnedCaster(bones, boneCount, vao, indexCount);
      ++stats_.shadowCasterDraws;
    });
  }
  shadows_.Done();
  stats_.drawCalls += stats_.shadowCasterDraws;
}

// --- cameras ---

void SceneRenderer::BindSurfaceFrame(const CameraView& view, Engine& engine) {
  // Chooses the surface program for this view and sends the values that stay constant while it
  // draws. Uniforms are stored per program, so they are sent for each camera after the choice. u_
  // and the program in use must change together, or later glUniform calls would write to locations
  // of the other program.
  const RenderSettings& rs = engine.Get<RenderWorld>().settings;
  const int maps = view.lowRes ? shadows_.count() : 0;
  u_ = maps > 0 ? shadowedUniforms_ : plainUniforms_;
  (maps > 0 ? surfaceShadowed_ : surface_).Use();
  if (maps > 0) BindShadowUniforms(maps);
  glUniformMatrix4fv(u_.viewProj, 1, GL_FALSE, glm::value_ptr(view.viewProj));
  glUniform1i(u_.mainTex, 0);
  // A width of 0 is sent when snapping is off or the camera draws into a texture.
  const float snap[2] = {view.lowRes && settings.vertexSnap ? static_cast<float>(view.width) : 0.0f,
                         static_cast<float>(view.height)};
  glUniform2fv(u_.snapGrid, 1, snap);
  const Color a = rs.ambientLight * rs.ambientIntensity;
  glUniform3f(u_.ambient, a.r, a.g, a.b);
  glUniform3f(u_.cameraPos, view.position.x, view.position.y, view.position.z);
  // Fog codes for the shader: 0 off, 1 linear, 2 exponential, 3 the remaining mode.
  const float mode =
      !rs.fog ? 0.0f : (rs.fogMode == FogMode::Linear ? 1.0f : (rs.fogMode == FogMode::Exponential ? 2.0f : 3.0f));
  glUniform4f(u_.fog, mode, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance);
  glUniform3f(u_.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b);
  const LightUniforms& l = lights_;
  glUniform1i(u_.lightCount, l.count);
  if (l.count > 0) {
    glUniform4fv(u_.lightPosType, l.count, l.posType);
    glUniform4fv(u_.lightColorRange, l.count, l.colorRange);
    glUniform4fv(u_.lightDirCone, l.count, l.dirCone);
  }
}

// Draws one mesh if its material belongs to the requested pass. DrawRenderers offers the same
// surfaces in both passes, and the flags from ApplyMaterial make one of them return without
// drawing. A null transform means the vertices are already in world space, as in a static batch.
void SceneRenderer::DrawIndexed(const Material* material, bool transparentPass, const Transform* transform,
                                unsigned vao, int indexCount) {
  bool transparent = false, additive = false;
  ApplyMaterial(material, transparent, additive);
  if ((transparent || additive) != transparentPass) return;
  SetBlend(transparent, additive);
  const glm::mat4 model = transform ? ModelMatrix(*transform) : glm::mat4(1.0f);
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(model));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  ++stats_.drawCalls;
  stats_.triangles += indexCount / 3;
}

// Like DrawIndexed for a mesh with bones. The matrices from SkinMatrices already lead to world
// space, so uModel is not set here.
void SceneRenderer::DrawSkinned(const MeshRenderer& r, bool transparentPass) {
  const auto* skin = r.gameObject().GetComponent<SkinnedMeshRenderer>();
  const MeshFilter* filter = r.meshFilter();
  if (!skin || !filter || !filter->mesh) return;
  bool transparent = false, additive = false;
  ApplyMaterial(r.sharedMaterial().get(), transparent, additive);
  if ((transparent || additive) != transparentPass) return;
  const GpuMesh& mesh = skins_->Mesh(filter->mesh);
  if (mesh.indexCount == 0) return;
  SetBlend(transparent, additive);
  const int count = SkinMatrices(*skin);
  glUniform1i(u_.skinWeights, skinWeights_);
  glUniformMatrix4fv(u_.bones, count, GL_FALSE, skinBones_);
  glBindVertexArray(mesh.vao);
  glDrawElements(GL_TRIANGLES, mesh.indexCount, GL_UNSIGNED_INT, nullptr);
  // DrawIndexed does not set this uniform, so it goes back to 0 here; otherwise the next unskinned
  // mesh would be bent by this one's bones.
  glUniform1i(u_.skinWeights, 0);
  ++stats_.drawCalls;
  ++stats_.skinnedDraws;
  stats_.triangles += mesh.indexCount / 3;
}

// Draws the surfaces of one pass: first the static batches, checked by layer alone, then the
// moving renderers, which are also culled by view and distance. DrawCamera calls it for opaque
// surfaces before blended ones, so that blended ones are tested against finished depth.
void SceneRenderer::DrawRenderers(RenderWorld& world, const CameraView& view, bool transparentPass) {
  for (const Batch& b : batches_) {
    if (!view.mask.Contains(b.layer) || b.indexCount == 0) continue;
    DrawIndexed(b.material.get(), transparentPass, nullptr, b.vao, b.indexCount);
  }
  for (MeshRenderer* r : world.renderers()) {
    if (r->isStatic) continue;
    const GameObject& object = r->gameObject();
    if (!view.mask.Contains(object.layer())) continue;
    const MeshFilter* filter = r->meshFilter();
    if (!filter || !filter->mesh) continue;
    Vector3 lo, hi;
    r->GetWorldBounds(lo, hi);
    const glm::vec3 centre((lo.x + hi.x) * 0.5f, (lo.y + hi.y) * 0.5f, (lo.z + hi.z) * 0.5f);
    // A skinned mesh's bounds are of its bind pose; its bones may carry it a little beyond them.
    const float radius = (hi - lo).magnitude() * 0.5f + (r->skinned ? 0.6f : 0.0f);
    bool visible = true;
    // A sphere is dropped once it lies wholly outside one plane. With radius 0.5, a centre 0.3 m
    // outside gives -0.3 > -0.5 and stays. The test may keep a few objects near the corners that
    // are not seen, but does not drop one whose sphere reaches into view.
    for (const glm::vec4& p : view.planes) visible = visible && glm::dot(glm::vec3(p), centre) + p.w > -radius;
    if (!visible) continue;
    // Skinned figures never count as small props, because the 0.6 added to their radius already
    // puts them over the 0.5 limit.
    if (settings.smallPropDrawDistance > 0.0f && radius < 0.5f) {
      const Vector3 c(centre.x, centre.y, centre.z);
      if ((c - view.position).sqrMagnitude() > settings.smallPropDrawDistance * settings.smallPropDrawDistance)
        continue;
    }
    if (r->skinned) {
      DrawSkinned(*r, transparentPass);
      continue;
    }
    const GpuMesh& mesh = cache_->Mesh(filter->mesh);
    if (mesh.indexCount == 0) continue;
    DrawIndexed(r->sharedMaterial().get(), transparentPass, &r->transform(), mesh.vao, mesh.indexCount);
  }
}

// Sends the collected quads as one draw and empties the list. The vertices are already in world
// space, hence the identity matrices. Colour, lighting and uv uniforms stay as the caller set
// them. Clearing keeps the vector's capacity, which PushQuad relies on.
void SceneRenderer::FlushImmediate(unsigned texture, bool alphaTexture, bool additive) {
  if (immediate_.empty()) return;
  const glm::mat4 identity(1.0f);
  const glm::mat3 identity3(1.0f);
  glUniformMatrix4fv(u_.model, 1, GL_FALSE, glm::value_ptr(identity));
  glUniformMatrix3fv(u_.normalMatrix, 1, GL_FALSE, glm::value_ptr(identity3));
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, texture);
  glUniform1i(u_.alphaTexture, alphaTexture ? 1 : 0);
  // The font's coverage texture clamps at its edges; particles and trails keep their material's.
  if (alphaTexture) glUniform1i(u_.repeatUv, 0);
  SetBlend(true, additive);
  glBindBuffer(GL_ARRAY_BUFFER, immediateVbo_);
  glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(immediate_.size() * sizeof(Vertex)), immediate_.data());
  glBindVertexArray(immediateVao_);
  glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(immediate_.size()));
  ++stats_.drawCalls;
  stats_.triangles += static_cast<int>(immediate_.size() / 3);
  immediate_.clear();
}

namespace {

// Adds a quad as the triangles 0-1-2 and 0-2-3. Corners run bottom left, bottom right, top right,
// top left, and uv holds u0, v0, u1, v1 with v0 at the top, so the bottom corners take uv[3]. The
// fixed up normal has no effect, as callers turn lighting off. A quad that would not fit is
// dropped whole, so the vector does not grow past the GL buffer.
void PushQuad(std::vector<Vertex>& out, const Vector3 corners[4], const float uv[4], const Color& c) {
  if (out.size() + 6 > out.capacity()) return;  // the buffer is full for this flush
  auto v = [&](int i, float u, float w) {
    return Vertex{corners[i].x, corners[i].y, corners[i].z, 0, 1, 0, u, w, c.r, c.g, c.b, c.a};
  };
  out.push_back(v(0, uv[0], uv[3]));
  out.push_back(v(1, uv[2], uv[3]));
  out.push_back(v(2, uv[2], uv[1]));
  out.push_back(v(0, uv[0], uv[3]));
  out.push_back(v(2, uv[2], uv[1]));
  out.push_back(v(3, uv[0], uv[1]));
}

}  // namespace

// Builds camera-facing quads on the CPU, with one flush per particle system or trail since each
// has its own material. Lighting is switched off after ApplyMaterial, which may have turned it on.
void SceneRenderer::DrawParticlesAndTrails(Engine& engine, const CameraView& view) {
  RenderWorld& world = engine.Get<RenderWorld>();
  const float fullUv[4] = {0, 0, 1, 1};
  bool transparent = false, additive = false;
  for (ParticleSystem* ps : world.particleSystems()) {
    if (ps->particleCount() == 0 || !view.mask.Contains(ps->gameObject().layer())) continue;
    ApplyMaterial(ps->material.get(), transparent, additive);
    glUniform1i(u_.lit, 0);
    GLint texture = 0;
    // ApplyMaterial does not return the texture it chose, so it is read back from unit 0, which
    // that call left active, and handed to FlushImmediate.
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const Particle* p = ps->particles();
    for (int i = 0; i < ps->particleCount(); ++i) {
      const float h = p[i].size * 0.5f;
      // The quad is spanned by the camera's own right and up vectors, so it faces the view plane
      // from wherever it is seen.
      const Vector3 r = view.right * h, u = view.up * h;
      const Vector3 c[4] = {p[i].position - r - u, p[i].position + r - u, p[i].position + r + u, p[i].position - r + u};
      Color col = p[i].color;
      // Alpha fades in a straight line with age: at age 1 of a lifetime of 4 the particle keeps
      // 0.75 of it. The lower limit of 0.001 prevents a division by zero.
      col.a *= 1.0f - std::clamp(p[i].age / std::max(p[i].lifetime, 0.001f), 0.0f, 1.0f);
      PushQuad(immediate_, c, fullUv, col);
    }
    FlushImmediate(static_cast<unsigned>(texture), false, additive);
  }
  for (TrailRenderer* t : world.trails()) {
    if (t->positionCount() < 2 || !view.mask.Contains(t->gameObject().layer())) continue;
    ApplyMaterial(t->material.get(), transparent, additive);
    glUniform1i(u_.lit, 0);
    GLint texture = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &texture);
    const float now = static_cast<float>(engine.time().time);
    for (int i = 0; i + 1 < t->positionCount(); ++i) {
      const TrailRenderer::Point& a = t->GetPoint(i);
      const TrailRenderer::Point& b = t->GetPoint(i + 1);
      // Age of a point as a share of the trail's time, 0 when new and 1 when it ends. With a time
      // of 2 s, a point 0.5 s old gives 0.25, and widths from 0.2 to 0 put it at 0.15, so 0.075 to
      // each side.
      const float ka = std::clamp((now - a.birthTime) / std::max(t->time, 0.001f), 0.0f, 1.0f);
      const float kb = std::clamp((now - b.birthTime) / std::max(t->time, 0.001f), 0.0f, 1.0f);
      const Vector3 along = (b.position - a.position).normalized();
      // At right angles to both the segment and the line to the camera, which turns the ribbon's
      // flat side towards the viewer.
      Vector3 side = Vector3::Cross(along, (view.position - a.position).normalized()).normalized();
      const float wa = Mathf::Lerp(t->startWidth, t->endWidth, ka) * 0.5f;
      const float wb = Mathf::Lerp(t->startWidth, t->endWidth, kb) * 0.5f;
      const Vector3 c[4] = {a.position - side * wa, a.position + side * wa, b.position + side * wb,
                            b.position - side * wb};
      PushQuad(immediate_, c, fullUv, Color::Lerp(t->startColor, t->endColor, (ka + kb) * 0.5f));
    }
    FlushImmediate(static_cast<unsigned>(texture), false, additive);
  }
}

// Lays text out in font pixels with y pointing down, then takes each glyph's corners into the
// world through the text's transform. Without a WidgetWorld or a ready font nothing is drawn. It
// runs after other draws and without ApplyMaterial, so it first overwrites the colour, emission
// and uv uniforms the last material left behind.
void SceneRenderer::DrawTextMeshes(Engine& engine, const CameraView& view) {
  WidgetWorld* widgets = engine.TryGet<WidgetWorld>();
  if (!widgets || !font_ || !font_->ready()) return;
  glUniform1i(u_.lit, 0);
  glUniform3f(u_.emission, 0, 0, 0);
  glUniform4f(u_.color, 1, 1, 1, 1);
  const float uvIdentity[4] = {1, 1, 0, 0};
  glUniform4fv(u_.uvScaleOffset, 1, uvIdentity);
  const float farText = settings.textDrawDistance * settings.textDrawDistance;
  for (TextMesh* tm : widgets->textMeshes()) {
    if (tm->text.empty() || !view.mask.Contains(tm->gameObject().layer())) continue;
    const Transform& tr = tm->transform();
    if (settings.textDrawDistance > 0.0f && (tr.position() - view.position).sqrMagnitude() > farText) continue;
    const float size = static_cast<float>(std::max(1, tm->fontSize));
    const float metres = tm->characterSize * 0.1f;  // one laid-out pixel in metres at fontSize
    const float lineHeight = font_->LineHeight(size) * tm->lineSpacing;
    int lines = 1;
    for (char ch : tm->text) lines += ch == '\n' ? 1 : 0;
    // The anchor value counts three columns per row from the top left, so 4 is row 1, column 1:
    // centred both ways.
    const int anchor = static_cast<int>(tm->anchor);
    const float blockHeight = lineHeight * static_cast<float>(lines);
    const int row = anchor / 3, column = anchor % 3;
    // How far the block is raised so that its top, middle or bottom lies on the object's origin.
    // With two lines of 20 pixels the middle row raises it by 20, so one line is above the origin
    // and one below.
    const float top = row == 0 ? 0.0f : (row == 1 ? blockHeight * 0.5f : blockHeight);
    float penY = -top + font_->Ascent(size);
    size_t start = 0;
    // The <= lets an empty last line through, as after a final newline; `start` then passes the
    // size and the loop ends. It also matches the count in `lines`, which starts at 1.
    while (start <= tm->text.size()) {
      size_t end = tm->text.find('\n', start);
      if (end == std::string::npos) end = tm->text.size();
      const std::string_view line(tm->text.data() + start, end - start);
      const float width = font_->Measure(line, size);
      const float anchorX = column == 0 ? 0.0f : (column == 1 ? 0.5f : 1.0f);
      float pen = -width * anchorX;
      GlyphQuad q;
      for (size_t i = 0; i < line.size();) {
        // NextCodePoint moves i forward by the bytes it reads, which is why the loop header has no
        // increment. Place does the same for the pen.
        const char32_t cp = FontAtlas::NextCodePoint(line, i);
        if (!font_->Place(cp, size, pen, q)) continue;
        // Layout y grows downwards and the world's upwards, hence the minus signs; q.y1 is the
        // glyph's lower edge and gives the first two corners.
        const Vector3 c[4] = {tr.TransformPoint(Vector3(q.x0, -(penY + q.y1), 0) * metres),
                              tr.TransformPoint(Vector3(q.x1, -(penY + q.y1), 0) * metres),
                              tr.TransformPoint(Vector3(q.x1, -(penY + q.y0), 0) * metres),
                              tr.TransformPoint(Vector3(q.x0, -(penY + q.y0), 0) * metres)};
        const float uv[4] = {q.u0, q.v0, q.u1, q.v1};
        PushQuad(immediate_, c, uv, tm->color);
      }
      penY += lineHeight;
      start = end + 1;
    }
    FlushImmediate(fontTexture_, true, false);
  }
}

// Draws everything one camera sees into the given framebuffer. The order matters: lights are
// gathered before shadow maps pick from them, shadow maps are drawn before this framebuffer and
// viewport are bound because they use their own, and BindSurfaceFrame comes after both because it
// sends their results.
void SceneRenderer::DrawCamera(Engine& engine, Camera& camera, unsigned framebuffer, int width, int height) {
  CameraView view;
  view.camera = &camera;
  view.width = width;
  view.height = height;
  view.mask = camera.cullingMask;
  view.lowRes = !camera.targetTexture;
  const Transform& t = camera.transform();
  view.position = t.position();
  view.right = t.right();
  view.up = t.up();
  const Quaternion q = t.rotation();
  // Built from position and rotation without scale, so a scaled parent object does not distort the
  // picture.
  glm::mat4 cameraToWorld =
      glm::translate(glm::mat4(1.0f), glm::vec3(view.position.x, view.position.y, view.position.z));
  cameraToWorld *= glm::mat4_cast(glm::quat(q.w, q.x, q.y, q.z));
  const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
  const float fov = std::clamp(camera.fieldOfView, 1.0f, 179.0f) * Mathf::Deg2Rad;
  // Keeps the near plane above zero and the far plane beyond it, without which the projection
  // would divide by zero.
  const float nearPlane = std::max(0.01f, camera.nearClipPlane);
  const float farPlane = std::max(nearPlane + 0.01f, camera.farClipPlane);
  // The world is left-handed with +z forward, as is a left-handed projection.
  view.viewProj = glm::perspectiveLH_NO(fov, aspect, nearPlane, farPlane) * glm::inverse(cameraToWorld);
  FrustumPlanes(view.viewProj, view.planes);
  // Only the first screen camera of a frame is recorded, since Render clears `valid` beforehand.
  // Ambient occlusion rebuilds depth from these values, and motion blur compares the matrix with
  // the previous frame's.
  if (view.lowRes && !main_.valid) {
    main_.valid = true;
    main_.viewProj = view.viewProj;
    main_.tanHalfFovY = std::tan(fov * 0.5f);
    // The horizontal half-width follows from the vertical one: at 60 degrees and 16:9 it is 0.577
    // * 1.778, about 1.03.
    main_.tanHalfFovX = main_.tanHalfFovY * aspect;
    main_.nearPlane = nearPlane;
    main_.farPlane = farPlane;
  }

  GatherLights(engine.Get<RenderWorld>(), view.position);
  // Shadows fall in the player's picture only; the feeds of the CCTV monitors draw without them.
  const int shadowMaps = view.lowRes ? shadows_.Select(candidates_.data(), lights_.count, view.position,
                                                       engine.Get<QualitySettings>().current(),
                                                       engine.Get<QualitySettings>().shadowMapSize())
                                     : 0;
  if (shadowMaps > 0) DrawShadowMaps(engine, view);
  if (view.lowRes) stats_.shadowMaps = std::max(stats_.shadowMaps, shadowMaps);

  glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
  glViewport(0, 0, width, height);
  const RenderSettings& rs = engine.Get<RenderWorld>().settings;
  switch (camera.clearFlags) {
    case CameraClearFlags::Skybox:
      // No sky image is drawn; the background takes the fog colour, so distant fogged surfaces
      // blend into it.
      glClearColor(rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::SolidColor:
      glClearColor(camera.backgroundColor.r, camera.backgroundColor.g, camera.backgroundColor.b, 1.0f);
      glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Depth:
      glClear(GL_DEPTH_BUFFER_BIT);
      break;
    case CameraClearFlags::Nothing:
      break;
  }
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glEnable(GL_CULL_FACE);
  glCullFace(GL_BACK);
  glFrontFace(GL_CW);  // primitives wind clockwise seen from the front
  BindSurfaceFrame(view, engine);
  RenderWorld& world = engine.Get<RenderWorld>();
  DrawRenderers(world, view, false);
  DrawRenderers(world, view, true);
  // Particle, trail and text quads are meant to show from both sides, and their winding changes
  // with the view, so culling is off for them.
  glDisable(GL_CULL_FACE);
  DrawParticlesAndTrails(engine, view);
  DrawTextMeshes(engine, view);
  // Restores depth writes, which the next camera's depth clear depends on.
  SetBlend(false, false);
  ++stats_.camerasDrawn;
}

// --- full-screen passes ---

void SceneRenderer::DrawImageEffects(const std::vector<ImageEffect*>& effects) {
  if (effects.empty()) return;
  overlay_.Use();
  glDisable(GL_DEPTH_TEST);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  glBindVertexArray(emptyVao_);
  glUniform1i(overlay_.Uniform("uMainTex"), 0);
  for (ImageEffect* e : effects) {
    const Material& m = *e->material;
    unsigned texture = cache_->White();
    TexturePtr overlay = m.HasProperty("_BloodTex") ? m.GetTexture("_BloodTex") : m.mainTexture();
    if (overlay)
      texture = cache_->Texture(overlay);
    else if (!m.proceduralTexture().empty())
      texture = cache_->Recipe(m.proceduralTexture(), 128);
    const Color c = m.HasProperty("_Color") ? m.GetColor("_Color") : Color::white();
    float amount = 1.0f;
    if (m.HasProperty("_BloodAmount"))
      amount = m.GetFloat("_BloodAmount");
    else if (m.HasProperty("_Amount"))
      amount = m.GetFloat("_Amount");
    // An overlay faded out completely is skipped before any GL work.
    if (amount <= 0.0f) continue;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, texture);
    glUniform4f(overlay_.Uniform("uColor"), c.r, c.g, c.b, c.a);
    glUniform1f(overlay_.Uniform("uAmount"), std::clamp(amount, 0.0f, 1.0f));
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats_.drawCalls;
  }
  glDisable(GL_BLEND);
}

// Works out which effects are active as a bit mask, runs the matching shader over the resolved
// scene and scales the result to the window. Without a behaviour or profile a default profile is
// used, so dithering can still apply.
void SceneRenderer::DrawPost(PostProcessingBehaviour* behaviour, const QualitySettings& quality, int width, int height,
                             float seconds) {
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_BLEND);
  PostProcessProfile none;
  const PostProcessProfile& p = behaviour && behaviour->profile ? *behaviour->profile : none;
  // The player's switches can turn off bloom, grain, motion blur and ambient occlusion;
  // aberration, grading and vignette follow the profile alone.
  const PostEffectSwitches& player = quality.postEffects();
  auto on = [](const PostEffect& e) { return e.enabled && e.intensity > 0.0f; };
  unsigned effects = 0;
  if (on(p.chromaticAberration)) effects |= kPostAberration;
  if (on(p.bloom) && player.bloom) effects |= kPostBloom;
  if (p.colorGrading.enabled) effects |= kPostGrade;
  if (on(p.vignette)) effects |= kPostVignette;
  if (on(p.grain) && player.grain) effects |= kPostGrain;
  if (settings.dither) effects |= kPostDither;
  // Both need the picture's camera; motion blur also a previous frame seen by it.
  if (on(p.motionBlur) && player.motionBlur && main_.valid && previousMain_.valid && p.motionBlur.shutterAngle > 0.0f)
    effects |= kPostMotionBlur;
  if (on(p.ambientOcclusion) && player.ambientOcclusion && main_.valid) effects |= kPostAmbientOcclusion;
  stats_.postEffects = effects;

  // The sampler needs a texture even with occlusion off, and plain white darkens nothing. The
  // occlusion pass runs before the textures below are bound, because it draws with bindings of its
  // own.
  unsigned aoTexture = cache_->White();
  if ((effects & kPostAmbientOcclusion) != 0) {
    const AmbientOcclusion::Projection projection{main_.tanHalfFovX, main_.tanHalfFovY, main_.nearPlane,
                                                  main_.farPlane};
    aoTexture = ao_.Draw(scene_.depthTexture(), scene_.width(), scene_.height(), projection,
                         std::max(0.05f, p.ambientOcclusion.radius),
                         std::clamp(p.ambientOcclusion.intensity, 0.0f, 1.0f), emptyVao_);
    stats_.drawCalls += 2;
  }
  if (effects == 0 && settings.postVariants) {
    // GL_FRAMEBUFFER sets both the draw and the read binding, so the read side is pointed at the
    // scene after this line, not before.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, width, height);
    // Nothing to apply: the picture is only scaled up, pixel for pixel as the pass would.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, scene_.resolvedFramebuffer());
    glBlitFramebuffer(0, 0, scene_.width(), scene_.height(), 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    ++stats_.drawCalls;
    return;
  }
  const PostPrograms::Program* program = settings.postVariants ? post_.Get(effects) : post_.Switched();
  // A missing variant falls back to the program that holds all effects, where the flags sent below
  // switch them on and off. That is why flags are sent even to a program built for this exact set.
  if (!program) program = post_.Switched();  // a variant that does not build: the slower, same picture
  if (!program) return;
  program->shader.Use();
  auto flag = [&](unsigned bit) { return (effects & bit) != 0 ? 1.0f : 0.0f; };
  glActiveTexture(GL_TEXTURE3);
  glBindTexture(GL_TEXTURE_2D, aoTexture);
  glActiveTexture(GL_TEXTURE4);
  glBindTexture(GL_TEXTURE_2D, scene_.depthTexture());
  glActiveTexture(GL_TEXTURE0);
  glBindTexture(GL_TEXTURE_2D, scene_.colorTexture());
  glUniform1i(program->scene, 0);
  glUniform1i(program->aoTexture, 3);
  glUniform1i(program->depth, 4);
  glUniform2f(program->sceneSize, static_cast<float>(scene_.width()), static_cast<float>(scene_.height()));
  glUniform1f(program->time, seconds);
  glUniform1i(program->dither, settings.dither ? 1 : 0);
  glUniform4f(program->bloom, flag(kPostBloom), p.bloom.intensity, p.bloom.threshold, 0);
  glUniform2f(program->grain, flag(kPostGrain), p.grain.intensity);
  glUniform2f(program->aberration, flag(kPostAberration), p.chromaticAberration.intensity);
  glUniform4f(program->vignette, flag(kPostVignette), p.vignette.intensity, p.vignette.smoothness, 0);
  glUniform3f(program->vignetteColor, p.vignette.color.r, p.vignette.color.g, p.vignette.color.b);
  glUniform4f(program->grade, flag(kPostGrade), p.colorGrading.postExposure, p.colorGrading.saturation,
              p.colorGrading.contrast);
  const Color& f = p.colorGrading.colorFilter;
  glUniform3f(program->colorFilter, f.r, f.g, f.b);
  glUniform2f(program->ao, flag(kPostAmbientOcclusion), p.ambientOcclusion.intensity);
  // The shutter is open for shutterAngle / 360 of a frame.
  glUniform2f(
      program->motion, flag(kPostMotionBlur),
      std::clamp(p.motionBlur.shutterAngle / 360.0f, 0.0f, 1.0f) * std::clamp(p.motionBlur.intensity, 0.0f, 1.0f));
  // Takes a clip position of this frame back to the world and on into the previous frame's clip
  // space; the difference is the movement caused by the camera. With motion blur off the flag
  // above is 0.
  const glm::mat4 reproject = previousMain_.viewProj * glm::inverse(main_.viewProj);
  glUniformMatrix4fv(program->reproject, 1, GL_FALSE, glm::value_ptr(reproject));
  // The pass runs once per low-resolution pixel (every effect works on those pixels anyway) and
  // the result is scaled up: at 1280x720 that is a seventh of the window's pixels.
  glBindFramebuffer(GL_FRAMEBUFFER, postTarget_.fbo);
  glViewport(0, 0, postTarget_.width, postTarget_.height);
  glBindVertexArray(emptyVao_);
  glDrawArrays(GL_TRIANGLES, 0, 3);
  // Nearest filtering keeps the enlarged pixels hard-edged instead of blurring them.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, postTarget_.fbo);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  glBlitFramebuffer(0, 0, postTarget_.width, postTarget_.height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
  glViewport(0, 0, width, height);
  stats_.drawCalls += 2;
}

// Copies the quality level into the renderer when its version number has changed, so sampling
// state is not set again each frame. Render calls it first because msaaSamples_ feeds
// scene_.Ensure and skinWeights_ feeds DrawSkinned in the same frame.
void SceneRenderer::ApplyQuality(const QualitySettings& quality) {
  if (quality.version() == qualityVersion_) return;
  qualityVersion_ = quality.version();
  const QualityLevel& q = quality.current();
  msaaSamples_ = q.antiAliasing;
  skinWeights_ = static_cast<int>(q.skinWeights);
  // Forced anisotropy asks for the driver's most; plain "on" for a moderate four taps.
  const float anisotropy = q.anisotropicFiltering == AnisotropicFiltering::Disable
                               ? 1.0f
                               : (q.anisotropicFiltering == AnisotropicFiltering::Enable ? 4.0f : 16.0f);
  cache_->SetSampling(q.masterTextureLimit, anisotropy);
}

void SceneRenderer::UploadNewMeshes(RenderWorld& world) {
  // Every mesh of the scene goes to the GPU when the set of renderers changes, not when it first
  // comes into view: a board or a room seen for the first time must not cost an upload (and an
  // allocation) in the middle of play.
  const std::vector<MeshRenderer*>& renderers = world.renderers();
  if (renderers.size() == uploadedRendererCount_) return;
  uploadedRendererCount_ = renderers.size();
  for (const MeshRenderer* r : renderers) {
    const MeshFilter* filter = r->meshFilter();
    if (!filter || !filter->mesh) continue;
    // Skinned meshes live in a separate cache, the same one that DrawSkinned and
    // ForEachSkinnedCaster ask later.
    if (r->skinned)
      skins_->Mesh(filter->mesh);
    else
      cache_->Mesh(filter->mesh);
  }
}

// Draws one frame into the window's framebuffer. A window without area, such as a minimised one,
// leaves zeroed statistics and draws nothing, which also protects the division by height below.
void SceneRenderer::Render(Engine& engine, int width, int height, float seconds) {
  stats_ = FrameStats{};
  if (width <= 0 || height <= 0) return;
  ++frame_;
  RenderWorld& world = engine.Get<RenderWorld>();
  const QualitySettings& quality = engine.Get<QualitySettings>();
  ApplyQuality(quality);
  UploadNewMeshes(world);
  const unsigned builds = batchBuilds_;
  UpdateStaticBatches(world);
  stats_.staticBatches = static_cast<int>(batches_.size());
  // A new static scene (a level loaded) leaves the GPU copies of the old one's meshes and textures
  // behind; so do props made and destroyed while playing, more slowly.
  if (batchBuilds_ != builds || frame_ % kSweepFrames == 0) cache_->Sweep();

  const int lowH = settings.internalHeight > 0 ? std::min(settings.internalHeight, height) : height;
  // Keeps the window's shape at the lower height: 270 lines in a 1280x720 window give 270 * 1280 /
  // 720 = 480 columns. The height is never raised above the window's own.
  const int lowW = std::max(1, static_cast<int>(std::lround(static_cast<double>(lowH) * width / height)));
  scene_.Ensure(lowW, lowH, msaaSamples_);
  if (postTarget_.width != lowW || postTarget_.height != lowH)
    GpuCache::MakeTarget(postTarget_, lowW, lowH, false, true);
  stats_.msaaSamples = scene_.samples();
  // Last frame's camera has to be saved before it is marked invalid. If no screen camera draws
  // this frame, main_ stays invalid and the effects that need it stay off.
  previousMain_ = main_;
  main_.valid = false;

  const std::vector<Camera*>& cameras = world.cameras();
  // Cameras drawing into textures go first, so the screen cameras see this frame's pictures.
  for (Camera* c : cameras) {
    if (!c->targetTexture) continue;
    // A feed redraws at a modest rate; a target never drawn (or just taken over) draws at once.
    const long long since = engine.frameCount() - c->targetTexture->drawnFrame;
    // With targetRedrawFrames at 4, a feed drawn in frame 100 is skipped until frame 104. A
    // negative drawnFrame, or one ahead of the frame counter, fails the test and so draws now.
    if (c->targetTexture->drawnFrame >= 0 && since >= 0 && since < std::max(1, settings.targetRedrawFrames)) continue;
    const GpuTarget& target = cache_->Target(c->targetTexture);
    world.PrepareCamera(*c, effects_);
    DrawCamera(engine, *c, target.fbo, target.width, target.height);
    c->targetTexture->drawnFrame = engine.frameCount();
  }
  scene_.BindForDrawing();
  glViewport(0, 0, lowW, lowH);
  // The depth clear below has no effect while depth writes are off, so they are switched on
  // explicitly.
  glDepthMask(GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  PostProcessingBehaviour* post = nullptr;
  screenEffects_.clear();
  for (Camera* c : cameras) {
    if (c->targetTexture) continue;
    PostProcessingBehaviour* stack = world.PrepareCamera(*c, effects_);
    // The last screen camera that supplies a stack decides the post effects for the whole picture.
    if (stack) post = stack;
    for (ImageEffect* e : effects_) {
      // Effects of the screen cameras are gathered and drawn together after the last one. Those
      // beyond the capacity reserved in Init are left out, so the list does not allocate during
      // play.
      if (screenEffects_.size() < screenEffects_.capacity()) screenEffects_.push_back(e);
    }
    DrawCamera(engine, *c, scene_.drawFramebuffer(), lowW, lowH);
  }
  // Bound again because DrawCamera changes framebuffer and viewport. From here the order is fixed:
  // overlays go into the scene, Resolve makes it readable as a texture, and DrawPost reads that.
  scene_.BindForDrawing();
  glViewport(0, 0, lowW, lowH);
  DrawImageEffects(screenEffects_);
  scene_.Resolve();
  DrawPost(post, quality, width, height, seconds);
  glBindVertexArray(0);
}

}  // namespace lb::frontend
