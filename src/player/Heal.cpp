#include "player/Heal.h"

#include "interfaces/WorldMessages.h"
#include "platform/audio/AudioLibrary.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Camera.h"
#include "player/HealthManager.h"

void Heal::Reflect(lb::ComponentTypeBuilder<Heal>& b) {
  b.Field("HealAmout", &Heal::HealAmout);
  b.Field("HealSound", &Heal::HealSound);
  b.Message(world_msg::UseObject, &Heal::UseObject);
}

void Heal::Start() {
  if (hm) return;
  lb::Camera* cam = lb::Camera::main(engine());
  if (!cam) return;  // a scene built without the player has no one to heal
  hm = cam->transform().root().gameObject().GetComponent<HealthManager>();
  if (!hm) lb::Log::Error("Heal on " + gameObject().name() + " found no HealthManager on the player");
}

void Heal::UseObject() {
  if (!hm) return;
  hm->ApplyHeal(HealAmout);
  // isMaximum is the manager's view as of its last frame step, so the heal that first reaches
  // the maximum still uses the pickup up; only later uses are refused.
  if (hm->isMaximum) return;
  const auto& library = engine().Get<lb::AudioLibrary>();
  if (!HealSound.empty() && library.Has(HealSound)) {
    lb::AudioSource::PlayClipAtPoint(engine(), library.Get(HealSound), transform().position(), 1.0f);
  }
  engine().Destroy(&gameObject());
}
