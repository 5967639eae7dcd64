/*
 * Keeps non-owning lists of the scene's drawable components and drives their per-frame work.
 * Components add and remove themselves, so a pointer stays valid only if its component unregisters
 * before it is destroyed. Cameras are sorted when the list is read, and PrepareCamera then gathers
 * the effects of one camera. OnLateFrame advances the registered particle systems first and the
 * trails after them.
 */
#include "platform/render/RenderWorld.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/ImageEffect.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/TrailRenderer.h"

namespace lb {

namespace {
template <class T>
void AddUnique(std::vector<T*>& list, T* item) {
  // Adding an item twice has no effect, so one removal is enough to drop it.
  if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(item);
}
template <class T>
void RemoveItem(std::vector<T*>& list, T* item) {
  auto it = std::find(list.begin(), list.end(), item);
  // Erasing shifts later items down and keeps their order; an item that is not listed is ignored.
  if (it != list.end()) list.erase(it);
}
}  // namespace

RenderWorld::RenderWorld(Engine& engine) : engine_(engine) {
  cameras_.reserve(16);
  lights_.reserve(256);
  renderers_.reserve(4096);
  particles_.reserve(64);
  trails_.reserve(16);
  // The callback captures this, so the destructor must remove it before the object goes away.
  engine_.SetStateReporter("render", [this] {
    Json j = Json::object();
    j["cameras"] = cameras_.size();
    j["lights"] = lights_.size();
    j["renderers"] = renderers_.size();
    j["particleSystems"] = particles_.size();
    j["trails"] = trails_.size();
    return j;
  });
}

RenderWorld::~RenderWorld() { engine_.RemoveStateReporter("render"); }

const std::vector<Camera*>& RenderWorld::cameras() {
  // Insertion sort: stable, no allocation, and the list is short and nearly always sorted.
  for (std::size_t i = 1; i < cameras_.size(); ++i) {
    Camera* c = cameras_[i];
    std::size_t j = i;
    // Sorting on each read picks up depths changed after registration. The strict comparison never
    // moves a camera past one of equal depth: depths 0, 2, 1 become 0, 1, 2, while equal ones keep
    // their order.
    while (j > 0 && cameras_[j - 1]->depth > c->depth) {
      cameras_[j] = cameras_[j - 1];
      --j;
    }
    cameras_[j] = c;
  }
  return cameras_;
}

PostProcessingBehaviour* RenderWorld::PrepareCamera(Camera& camera, std::vector<ImageEffect*>& out) {
  out.clear();
  PostProcessingBehaviour* stack = nullptr;
  for (const auto& c : camera.gameObject().components()) {
    if (auto* effect = dynamic_cast<ImageEffect*>(c.get())) {
      if (!effect->isActiveAndEnabled()) continue;
      // The hook runs before the material check, so an effect can set or clear its material here
      // and still be judged correctly for this frame.
      effect->OnRenderImage(camera);
      if (effect->material) out.push_back(effect);
    } else if (auto* post = dynamic_cast<PostProcessingBehaviour*>(c.get())) {
      // The first active stack that has a profile wins; later ones on the same object are ignored.
      if (!stack && post->isActiveAndEnabled() && post->profile) stack = post;
    }
  }
  return stack;
}

void RenderWorld::Add(Camera* c) { AddUnique(cameras_, c); }
void RenderWorld::Remove(Camera* c) { RemoveItem(cameras_, c); }
void RenderWorld::Add(Light* l) { AddUnique(lights_, l); }
void RenderWorld::Remove(Light* l) { RemoveItem(lights_, l); }
void RenderWorld::Add(MeshRenderer* r) { AddUnique(renderers_, r); }
void RenderWorld::Remove(MeshRenderer* r) { RemoveItem(renderers_, r); }
void RenderWorld::Add(ParticleSystem* p) { AddUnique(particles_, p); }
void RenderWorld::Remove(ParticleSystem* p) { RemoveItem(particles_, p); }
void RenderWorld::Add(TrailRenderer* t) { AddUnique(trails_, t); }
void RenderWorld::Remove(TrailRenderer* t) { RemoveItem(trails_, t); }

void RenderWorld::OnLateFrame() {
  const float dt = engine_.time().frameDeltaTime;
  // Both loops iterate the live lists, so nothing called from them may register or unregister an
  // item of the list being walked.
  for (ParticleSystem* p : particles_) p->Simulate(dt);
  const auto now = static_cast<float>(engine_.time().time);
  for (TrailRenderer* t : trails_) t->Follow(now);
}

}  // namespace lb
