/*
 * Turns collider contacts into floor tracking and footstep sounds. OnFloorContact is the centre:
 * it records speed and surface tag, updates the tracked floor, and may then start a sound
 * coroutine or handle the foam. The flag `step` is the gate between contacts and coroutines:
 * StepRoutine and WaterRoutine clear it before a clip and set it again after their wait, so
 * contacts arriving in between start no further step. Landing and ladder sounds come in as
 * messages and leave that gate alone. Awake has to resolve the player controller first, because
 * contacts are ignored without it.
 */
#include "player/Footsteps.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "interfaces/PlayerMessages.h"
#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/ParticleSystem.h"
#include "player/PlayerAudio.h"
#include "player/PlayerController.h"

namespace {
constexpr float kStepSlack = 0.5f;      // speed tolerance below each gait's nominal speed, m/s
// For a unit normal, y is the cosine of the slope, so 0.3 admits ground up to about 72 degrees.
constexpr float kGroundNormalY = 0.3f;  // steeper contacts are walls, not ground
constexpr float kFoamSpeed = 1.0f;      // m/s above which the foam emits

// A floor without a CustomTag counts as Normal, so TrackFloor can compare kinds without testing
// for null.
AIFloor KindOf(const CustomTag* tag) { return tag ? tag->aiFloorType : AIFloor::Normal; }
}  // namespace

void Footsteps::Reflect(lb::ComponentTypeBuilder<Footsteps>& b) {
  b.Field("audioVolumeCrouch", &Footsteps::audioVolumeCrouch);
  b.Field("audioVolumeWalk", &Footsteps::audioVolumeWalk);
  b.Field("audioVolumeRun", &Footsteps::audioVolumeRun);
  b.Field("audioVolumeWater", &Footsteps::audioVolumeWater);
  b.Field("stepLengthWalk", &Footsteps::stepLengthWalk);
  b.Field("stepLengthRun", &Footsteps::stepLengthRun);
  b.Field("stepLengthCrouch", &Footsteps::stepLengthCrouch);
  b.Field("realStepWalk", &Footsteps::realStepWalk);
  b.Field("realStepRun", &Footsteps::realStepRun);
  b.Field("realStepCrouch", &Footsteps::realStepCrouch);
  b.Field("extraWalkLenght", &Footsteps::extraWalkLenght);
  b.Field("extraRunLenght", &Footsteps::extraRunLenght);
  b.Field("extraCrouchLenght", &Footsteps::extraCrouchLenght);
  b.Field("WaterFootstepTag", &Footsteps::WaterFootstepTag);
  b.Message(player_msg::JumpLand, &Footsteps::JumpLand);
  b.Message(player_msg::PlayLadderSound, &Footsteps::PlayLadderSound);
  b.Message(player_msg::FootstepsInWater, &Footsteps::FootstepsInWater);
}

// The ladder is consulted only when a report arrives, which is why OnFloorContact tests onLadder
// again. Entering sets state to 0, the state that water steps require there.
void Footsteps::FootstepsInWater(bool inside) {
  PlayerController* pc = playerController.get();
  inWater = inside && !(pc && pc->onLadder);
  if (inWater && pc) pc->state = 0;
}

// References that are already set are kept; only empty ones are looked up on this object.
void Footsteps::Awake() {
  step = true;
  if (!controller) controller = gameObject().GetComponent<lb::CharacterController>();
  if (!playerController) playerController = gameObject().GetComponent<PlayerController>();
  rand.seed(engine().random().NextSeed());
}

void Footsteps::OnControllerColliderHit(const lb::ControllerColliderHit& hit) {
  OnFloorContact(hit.gameObject(), hit.normal);
}

// ---------------------------------------------------------------- floor tracking

void Footsteps::EnterTag(CustomTag& tag) {
  if (tag.room) tag.room->playerInRoom = true;
  // Not checked for null: the only way here is through TrackFloor, and OnFloorContact returns
  // before calling it when there is no player controller. LeaveRooms relies on the same check.
  PlayerController* pc = playerController.get();
  pc->currentRoom = tag.room;
  if (tag.aiFloorType == AIFloor::Locker) {
    pc->currentLocker = tag.locker;
    pc->isInLocker = true;
  } else {
    // Clears what an earlier locker floor set, so walking from a locker onto a room floor ends the
    // locker state.
    pc->currentLocker = nullptr;
    pc->isInLocker = false;
  }
}

// Reads lastFloorTag as the floor being left, so TrackFloor must call this before it stores the
// new tag.
void Footsteps::LeaveRooms() {
  if (lastFloorTag && lastFloorTag->room) lastFloorTag->room->playerInRoom = false;
  PlayerController* pc = playerController.get();
  pc->currentRoom = nullptr;
  pc->isInLocker = false;
  pc->currentLocker = nullptr;
}

// The first contact is accepted whatever its scene tag, to have something to compare with. After
// that only objects tagged Floor can replace the tracked floor.
void Footsteps::TrackFloor(lb::GameObject& hit) {
  if (!lastFloor) {
    lastFloor = &hit;
    lastFloorTag = hit.GetComponent<CustomTag>();
    const AIFloor kind = KindOf(lastFloorTag.get());
    // The dereference holds because KindOf gives Locker or Room only for a tag that exists.
    if (kind == AIFloor::Locker || kind == AIFloor::Room) EnterTag(*lastFloorTag);
    return;
  }
  // Repeated contacts with the same floor end here, and so do props and walls: standing on a crate
  // leaves the current room as it was.
  if (lastFloor == &hit || !hit.CompareTag(scene_tag::Floor)) return;
  CustomTag* tag = hit.GetComponent<CustomTag>();
  const AIFloor kind = KindOf(tag);
  // Only a change of floor kind moves the room information: stepping from one room's floor
  // straight onto another room's floor keeps the first room.
  if (kind != KindOf(lastFloorTag.get())) {
    if ((kind == AIFloor::Room || kind == AIFloor::Locker) && tag) {
      EnterTag(*tag);
    } else {
      LeaveRooms();
    }
  }
  // Stored even when the kind is unchanged, so the next comparison is made against the latest
  // floor.
  lastFloorTag = tag;
  lastFloor = &hit;
}

// ---------------------------------------------------------------- contacts

void Footsteps::OnFloorContact(lb::GameObject& hit, const lb::Vector3& normal) {
  if (!playerController) return;
  PlayerController& pc = *playerController;
  speed = controller ? controller->velocity().magnitude() : 0.0f;
  // Written on every contact, walls included, because the ground test comes later. StepRoutine and
  // JumpLandRoutine read this member while they run, not a copy taken at their start.
  curMat = hit.tag();
  TrackFloor(hit);

  const bool groundedStep =
      pc.state != 2 && step && controller && controller->isGrounded() && normal.y > kGroundNormalY;
  if (groundedStep && !inWater) {
    for (const footsteps& entry : m_Footsteps) {
      if (entry.groundTag != curMat || entry.footstep.empty()) continue;
      // With a walkSpeed of 4 and a runSpeed of 8, walking steps need at least 3.5 m/s and running
      // steps at least 7.5. With a crouchSpeed of 2, crouching steps sound from 1.5 up to just
      // under 3.5.
      if (pc.state == 0 && !pc.run && speed >= pc.walkSpeed - kStepSlack) {
        StartCoroutine(StepRoutine({audioVolumeWalk, stepLengthWalk, realStepWalk, extraWalkLenght}));
      } else if (pc.state == 0 && pc.run && pc.runSpeed - kStepSlack <= speed && speed > pc.walkSpeed - kStepSlack) {
        StartCoroutine(StepRoutine({audioVolumeRun, stepLengthRun, realStepRun, extraRunLenght}));
      } else if (pc.state == 1 && pc.crouchSpeed - kStepSlack <= speed && speed < pc.walkSpeed - kStepSlack) {
        StartCoroutine(StepRoutine({audioVolumeCrouch, stepLengthCrouch, realStepCrouch, extraCrouchLenght}));
      }
      // Without the break, two entries sharing a tag would each start a routine, and their sounds
      // would overlap.
      break;  // the routine itself walks every entry with this tag
    }
  }

  lb::GameObject* foam = pc.emiter.get();
  if (!foam) return;
  lb::ParticleSystem* particles = foam->GetComponentInChildren<lb::ParticleSystem>(true);
  if (inWater && !pc.onLadder) {
    // Water steps share the `step` gate but skip the grounded and slope tests that dry steps must
    // pass.
    if (pc.state == 0 && step && speed >= pc.inWaterSpeed - kStepSlack) StartCoroutine(WaterRoutine());
    if (particles) {
      const float moving = controller ? controller->velocity().magnitude() : 0.0f;
      if (moving > kFoamSpeed) {
        // Play and Stop are called only on a change of state, since this runs again on every
        // contact.
        if (particles->isStopped()) particles->Play();
      } else if (particles->isPlaying()) {
        particles->Stop();
      }
    }
    return;
  }
  // Contacts keep coming while the emitter waits to be destroyed; isRemovingFoam keeps them from
  // starting a second removal.
  if (!isRemovingFoam) {
    if (particles) particles->Stop();
    StartCoroutine(RemoveFoam());
    isRemovingFoam = true;
  }
}

lb::Routine Footsteps::RemoveFoam() {
  co_await lb::WaitForSeconds{2.0f};
  // Both references are tested again because either object may have gone during the two seconds.
  if (playerController && playerController->emiter) engine().Destroy(playerController->emiter.get());
  isRemovingFoam = false;
}

// ---------------------------------------------------------------- sounds

void Footsteps::PlayClip(const footsteps& entry, float volume) {
  if (entry.footstep.empty()) return;
  std::uniform_int_distribution<std::size_t> pick(0, entry.footstep.size() - 1);
  lastClip_ = entry.footstep[pick(rand)];
  ++stepsPlayed_;
  PlayerAudio::PlayOneShot(soundsGO.get(), lastClip_, volume);
}

bool Footsteps::soundPlaying() const { return PlayerAudio::IsPlaying(soundsGO.get()); }

// The gait is taken by value so that the coroutine owns it across its waits; a reference to the
// caller's temporary would dangle. With realStep the next step waits for the clip to end plus
// `extra`, otherwise for a fixed stepLength, such as 0.75 s for the default walk.
lb::Routine Footsteps::StepRoutine(Gait gait) {
  for (std::size_t i = 0; i < m_Footsteps.size(); ++i) {
    // Compared afresh after each wait, so if the surface changes meanwhile, a later entry with the
    // new tag plays as well.
    if (m_Footsteps[i].groundTag != curMat) continue;
    step = false;
    PlayClip(m_Footsteps[i], gait.volume);
    if (gait.realStep) {
      co_await lb::WaitWhile{[this] { return soundPlaying(); }};
      if (gait.extra > 0.0f) co_await lb::WaitForSeconds{gait.extra};
    } else {
      co_await lb::WaitForSeconds{gait.stepLength};
    }
    step = true;
  }
}

// Matches WaterFootstepTag rather than curMat, because the collider touched while wading may carry
// any tag. The rhythm comes from the clip's own length; with no matching entry the gate stays open
// and nothing plays.
lb::Routine Footsteps::WaterRoutine() {
  for (std::size_t i = 0; i < m_Footsteps.size(); ++i) {
    if (m_Footsteps[i].groundTag != WaterFootstepTag) continue;
    step = false;
    PlayClip(m_Footsteps[i], audioVolumeWater);
    co_await lb::WaitWhile{[this] { return soundPlaying(); }};
    step = true;
  }
}

void Footsteps::JumpLand() { StartCoroutine(JumpLandRoutine()); }

// A landing is two clips 0.12 s apart, the second a little quieter. It ignores `step`, so it can
// sound over a footstep in progress.
lb::Routine Footsteps::JumpLandRoutine() {
  if (!PlayerAudio::IsEnabled(soundsGO.get())) co_return;
  for (std::size_t i = 0; i < m_Footsteps.size(); ++i) {
    if (m_Footsteps[i].groundTag != curMat) continue;
    PlayClip(m_Footsteps[i], 0.5f);
    co_await lb::WaitForSeconds{0.12f};
    PlayClip(m_Footsteps[i], 0.4f);
  }
}

// With fewer than two surface entries the ladder is silent.
void Footsteps::PlayLadderSound() {
  if (m_Footsteps.size() > 1) PlayClip(m_Footsteps[1], audioVolumeWalk);
}
