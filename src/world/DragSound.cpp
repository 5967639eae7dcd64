/*
 * Keeps grab state from the drag and release messages, and uses it on collisions to decide whether
 * a knock is also a noise for the stalker.
 */
#include "world/DragSound.h"

#include "interfaces/WorldMessages.h"
#include "platform/core/Engine.h"
#include "platform/physics/PhysicsTypes.h"
#include "world/VelmoraProximity.h"
#include "world/WorldSounds.h"

void DragSound::Reflect(lb::ComponentTypeBuilder<DragSound>& b) {
  b.Field("dragSound", &DragSound::dragSound);
  b.Field("dragVolume", &DragSound::dragVolume);
  b.Field("impactMinSpeed", &DragSound::impactMinSpeed);
  b.Field("noiseSpeed", &DragSound::noiseSpeed);
  b.Message(world_msg::OnRigidbodyDrag, &DragSound::OnRigidbodyDrag);
  b.Message(world_msg::OnRigidbodyRelease, &DragSound::OnRigidbodyRelease);
}

void DragSound::Start() { dragClip_ = world_sounds::Find(engine(), dragSound); }

void DragSound::OnRigidbodyDrag() {
  handled = carried = true;
  // Repeated drag messages within one grab stop here. Release clears isPlayed but not once, which
  // is what limits a Once sound to the first grab.
  if (isPlayed) return;
  if (soundType == dragSoundType::Once && once) return;
  world_sounds::PlayAt(engine(), dragClip_, transform().position(), dragVolume);
  isPlayed = true;
  once = true;
}

void DragSound::OnRigidbodyRelease() {
  isPlayed = false;
  carried = false;
}

void DragSound::OnCollisionEnter(const lb::Collision& collision) {
  const float speed = collision.relativeVelocity.magnitude();
  if (speed < impactMinSpeed) return;
  const double now = time().time;
  // The interval runs from the last counted knock: after one at 1.00 s, a hit at 1.10 s is dropped
  // and one at 1.16 s counts.
  if (lastKnockAt >= 0.0 && now - lastKnockAt < knockInterval) return;
  lastKnockAt = now;
  ++knocks;
  // With the default thresholds a released object hitting at 2 m/s counts as a knock alone, at 4
  // m/s as a noise too.
  if (!handled || carried || speed < noiseSpeed) return;
  ++noises;
  lastNoiseAt = collision.point;
  stalker_proximity::HearNoiseAt(collision.point);
}
