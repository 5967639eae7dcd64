/*
 * Renders the depth textures that lit surfaces compare against to find shadow. Init compiles the
 * depth program once; then each Select refills maps_ from the front, and a map shares its index
 * with the slot that owns its texture and framebuffer. For each selected index the caller computes
 * Key, asks Current, and if the answer is no calls Begin, draws the casters and calls Done. Slots
 * outlive the selection, which is what lets an unchanged map be reused later.
 */
#include "frontend/ShadowMaps.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "frontend/Shaders.h"
#include "platform/core/GameObject.h"
#include "platform/core/Mathf.h"
#include "platform/render/Light.h"
#include "platform/render/QualitySettings.h"

namespace lb::frontend {
namespace {

// Near plane of a shadow map, metres: a ceiling lamp's shade and the flashlight's own body sit
// closer to the bulb than this and are clipped instead of shadowing the whole cone.
constexpr float kSpotNear = 0.12f;
// The same cut for a point light's downward map. Both near planes stay below the 0.5 m minimum
// range that Select enforces, so the far plane is beyond the near one.
constexpr float kDownwardNear = 0.2f;

glm::vec3 ToGlm(const Vector3& v) { return {v.x, v.y, v.z}; }

}  // namespace

// Calls chain: the result of one is the start of the next, so the order of the fields matters. Raw
// bytes are hashed, so pass data without padding, whose contents are indeterminate. Zero bytes
// leave the key as it was.
void MixKey(std::uint64_t& key, const void* data, size_t bytes) {
  // FNV-1a over the bytes.
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < bytes; ++i) {
    key ^= p[i];
    key *= 1099511628211ull;
  }
}

ShadowMaps::~ShadowMaps() { Free(); }

bool ShadowMaps::Init(bool gles, std::string& error) {
  if (!depth_.Compile("shadow depth", shaders::kDepthVertex, shaders::kDepthFragment, gles, error)) return false;
  uModel_ = depth_.Uniform("uModel");
  uSkinWeights_ = depth_.Uniform("uSkinWeights");
  uBones_ = depth_.Uniform("uBones");
  uViewProj_ = depth_.Uniform("uViewProj");
  return true;
}

// Assigning an empty Slot releases the old handles and clears size and drawn, so the next Select
// builds the textures again.
void ShadowMaps::Free() {
  for (Slot& s : slots_) s = Slot{};
  count_ = 0;
}

// Gives the slot a square depth texture of the wanted size, or only switches its filter when the
// size already fits. Texture and framebuffer bindings are changed and not put back.
void ShadowMaps::EnsureSlot(Slot& slot, int size, bool linear) {
  if (slot.size != size || !slot.depth) {
    slot.fbo.Reset();
    slot.depth = GlTexture::Make();
    glBindTexture(GL_TEXTURE_2D, slot.depth);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // With comparison on, a shadow sampler returns the result of the depth test instead of the
    // stored depth; linear filtering then blends such results.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    slot.fbo = GlFramebuffer::Make();
    glBindFramebuffer(GL_FRAMEBUFFER, slot.fbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, slot.depth, 0);
    // A depth-only framebuffer: no colour buffer is read or drawn.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    slot.size = size;
    slot.linear = !linear;  // forces the filter below
    // The new texture holds no depth yet, so Current must answer no even if the key is the same as
    // before.
    slot.drawn = false;
    ++creations_;
  }
  if (slot.linear != linear) {
    glBindTexture(GL_TEXTURE_2D, slot.depth);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    slot.linear = linear;
  }
}

// Within each pass the caller's order decides which lights get a map once the slots run out. When
// shadows are off, both fade distances stay 0.
int ShadowMaps::Select(const Light* const* lights, int count, const Vector3& camera, const QualityLevel& quality,
                       int qualityMapSize) {
  count_ = 0;
  fadeEnd_ = fadeStart_ = 0.0f;
  if (quality.shadows == ShadowQuality::Disable || quality.shadowDistance <= 0.0f) return 0;
  fadeEnd_ = quality.shadowDistance;
  // Shadows fade over the last fifth: a distance of 50 m fades from 40 m to 50 m.
  fadeStart_ = quality.shadowDistance * 0.8f;
  // Two passes over the list: spot lights, then point lights.
  for (int pass = 0; pass < 2 && count_ < kMaxMaps; ++pass) {
    const LightType wanted = pass == 0 ? LightType::Spot : LightType::Point;
    for (int i = 0; i < count && count_ < kMaxMaps; ++i) {
      const Light& l = *lights[i];
      if (l.lightType != wanted || l.shadows == LightShadows::None || l.shadowStrength <= 0.0f) continue;
      const Vector3 p = l.transform().position();
      // Measures to the edge of the light's reach: a lamp 30 m away with a range of 10 m counts as
      // 20 m, so it is kept at a shadow distance of 25 m.
      if (Vector3::Distance(p, camera) - l.range > quality.shadowDistance) continue;
      Map& m = maps_[static_cast<size_t>(count_)];
      m.light = &l;
      m.lightIndex = i;
      m.position = ToGlm(p);
      m.range = std::max(l.range, 0.5f);
      m.strength = std::clamp(l.shadowStrength, 0.0f, 1.0f);
      m.soft = l.shadows == LightShadows::Soft && quality.shadows == ShadowQuality::All;
      m.size = std::clamp(l.customShadowResolution > 0 ? l.customShadowResolution : qualityMapSize, 64, 8192);
      const bool spot = wanted == LightType::Spot;
      // Four extra degrees leave a margin around the lit cone: a 60 degree spot gets a 64 degree
      // map. The upper limit keeps the tangent below finite, as it grows without bound towards 180
      // degrees.
      const float cone = spot ? std::clamp(l.spotAngle + 4.0f, 5.0f, 170.0f) : kDownwardConeDegrees;
      const glm::vec3 forward = spot ? ToGlm(l.transform().forward()) : glm::vec3(0, -1, 0);
      // lookAtLH needs an up vector that is not parallel to the view direction, so near-vertical
      // lights, including every point light here, use +Z.
      const glm::vec3 up = std::fabs(forward.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
      const float halfTan = std::tan(cone * 0.5f * Mathf::Deg2Rad);
      const glm::mat4 projection =
          glm::perspectiveLH_NO(cone * Mathf::Deg2Rad, 1.0f, spot ? kSpotNear : kDownwardNear, m.range);
      m.viewProj = projection * glm::lookAtLH(m.position, m.position + forward, up);
      // Scales by a half, then shifts by a half, taking clip range -1..1 to 0..1: -1 gives 0 and 1
      // gives 1.
      const glm::mat4 toTexture = glm::scale(glm::translate(glm::mat4(1.0f), glm::vec3(0.5f)), glm::vec3(0.5f));
      m.lookup = toTexture * m.viewProj;
      // The map is 2 * tan(cone / 2) wide at one metre: 120 degrees over 1024 texels gives 3.46 /
      // 1024, about 3.4 mm.
      m.texelAtOneMetre = 2.0f * halfTan / static_cast<float>(m.size);
      EnsureSlot(slots_[static_cast<size_t>(count_)], m.size, m.soft);
      ++count_;
    }
  }
  return count_;
}

// viewProj covers position, direction, cone and range. Strength and softness are left out because
// they do not alter the stored depth.
std::uint64_t ShadowMaps::Key(int i, std::uint64_t casters) const {
  const Map& m = maps_[static_cast<size_t>(i)];
  std::uint64_t key = casters;
  MixKey(key, &m.light, sizeof(m.light));  // NOLINT(bugprone-sizeof-expression): the light by identity
  MixKey(key, &m.viewProj, sizeof(m.viewProj));
  MixKey(key, &m.size, sizeof(m.size));
  return key;
}

bool ShadowMaps::Current(int i, std::uint64_t key) const {
  const Slot& s = slots_[static_cast<size_t>(i)];
  return s.drawn && s.drawnKey == key;
}

// The key is recorded before anything is drawn, so the caller must follow with all the casters it
// describes; otherwise Current would vouch for an incomplete map.
void ShadowMaps::Begin(int i, std::uint64_t key) {
  Slot& s = slots_[static_cast<size_t>(i)];
  s.drawn = true;
  s.drawnKey = key;
  glBindFramebuffer(GL_FRAMEBUFFER, s.fbo);
  glViewport(0, 0, s.size, s.size);
  // glClear obeys the depth mask, so writing has to be enabled first.
  glDepthMask(GL_TRUE);
  glClear(GL_DEPTH_BUFFER_BIT);
  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  glDisable(GL_BLEND);
  // Thin props (desk tops, shelves) are single boxes: both faces are drawn so none lets light
  // through, and the slope-scaled offset keeps the lit faces clear of their own depth.
  glDisable(GL_CULL_FACE);
  glEnable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(2.0f, 4.0f);
  depth_.Use();
  glUniformMatrix4fv(uViewProj_, 1, GL_FALSE, glm::value_ptr(maps_[static_cast<size_t>(i)].viewProj));
  ++mapsDrawn_;
}

// Valid between Begin and Done. The vertex array must carry a 32-bit index buffer; the null
// pointer means offset 0 in it.
void ShadowMaps::DrawCaster(const float* model, unsigned vao, int indexCount) const {
  glUniformMatrix4fv(uModel_, 1, GL_FALSE, model);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
}

void ShadowMaps::DrawSkinnedCaster(const float* bones, int boneCount, unsigned vao, int indexCount) const {
  glUniform1i(uSkinWeights_, 4);
  glUniformMatrix4fv(uBones_, boneCount, GL_FALSE, bones);
  glBindVertexArray(vao);
  glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
  // Back to zero so that a following DrawCaster is not skinned with these bones.
  glUniform1i(uSkinWeights_, 0);
}

// Undoes the polygon offset only; framebuffer, viewport, culling and blending stay as Begin left
// them.
void ShadowMaps::Done() const {
  glDisable(GL_POLYGON_OFFSET_FILL);
  glPolygonOffset(0.0f, 0.0f);
}

}  // namespace lb::frontend
