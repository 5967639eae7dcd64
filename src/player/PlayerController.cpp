/*
 * Moves the player's capsule each frame and runs what befalls him: falls, ladders, crawling,
 * water, a key in hand and capture sequences. Update reads the input, then takes either the ladder
 * path or the grounded or airborne step, which fill moveDirection; gravity is added and
 * MoveCapsule makes the move, whose contact flags decide `grounded` for the next frame.
 * `controllable` gates input, and the encounter coroutines switch it off. `state` is the stance, 0
 * standing, 1 crouching, 2 prone, and picks speed, capsule size and camera height.
 */
#include "player/PlayerController.h"

#include <any>
#include <cmath>

#include "bindings/BindingNames.h"
#include "bindings/InputController.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/PlayerMessages.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/navigation/NavMeshAgent.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/widgets/TextMesh.h"
#include "player/Footsteps.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "scripts/ScriptManager.h"

namespace {
// One over the square root of two: full input on both axes has length 1.41, and this scales it
// back to 1.
constexpr float kDiagonal = 0.7071f;
constexpr float kStandRoom = 1.6f;  // head room needed to stand up, metres
constexpr float kGrabbedFov = 30.0f;
constexpr float kNormalFov = 60.0f;
constexpr int kKeyInHandLayer = 1;           // body layer with the key-in-hand pose
constexpr float kLookingAtHerAngle = 55.0f;  // as her decision layer judges being looked at
constexpr float kLookUpFrom = 295.0f;        // the look's local pitch (Euler x) strictly between these
constexpr float kLookUpTo = 340.0f;          // is looking up steeply

// Depth first: each child is tested before its own children, `root` itself is not tested, and null
// means no match.
lb::GameObject* FindDescendant(lb::Transform& root, std::string_view name) {
  for (lb::Transform* child : root.children()) {
    if (child->gameObject().name() == name) return &child->gameObject();
    if (lb::GameObject* found = FindDescendant(*child, name)) return found;
  }
  return nullptr;
}

}  // namespace

void PlayerController::Reflect(lb::ComponentTypeBuilder<PlayerController>& b) {
  b.Field("walkSpeed", &PlayerController::walkSpeed);
  b.Field("runSpeed", &PlayerController::runSpeed);
  b.Field("crouchSpeed", &PlayerController::crouchSpeed);
  b.Field("proneSpeed", &PlayerController::proneSpeed);
  b.Field("inWaterSpeed", &PlayerController::inWaterSpeed);
  b.Field("climbSpeed", &PlayerController::climbSpeed);
  b.Field("climbRate", &PlayerController::climbRate);
  b.Field("transitionSpeed", &PlayerController::transitionSpeed);
  b.Field("baseGravity", &PlayerController::baseGravity);
  b.Field("gravity", &PlayerController::gravity);
  b.Field("fallDamageMultiplier", &PlayerController::fallDamageMultiplier);
  b.Field("standFallTreshold", &PlayerController::standFallTreshold);
  b.Field("crouchFallTreshold", &PlayerController::crouchFallTreshold);
  b.Field("slideLimit", &PlayerController::slideLimit);
  b.Field("slideSpeed", &PlayerController::slideSpeed);
  b.Field("antiBumpFactor", &PlayerController::antiBumpFactor);
  b.Field("airControl", &PlayerController::airControl);
  b.Field("camNormalHeight", &PlayerController::camNormalHeight);
  b.Field("camCrouchHeight", &PlayerController::camCrouchHeight);
  b.Field("camProneHeight", &PlayerController::camProneHeight);
  b.Field("climbDownThreshold", &PlayerController::climbDownThreshold);
  b.Field("adjustAnimSpeed", &PlayerController::adjustAnimSpeed);
  b.Field("runAnimSpeed", &PlayerController::runAnimSpeed);
  b.Field("walkAnimSpeed", &PlayerController::walkAnimSpeed);
  b.Field("ZoomKey", &PlayerController::ZoomKey);
  b.Field("runAnimation", &PlayerController::runAnimation);
  b.Field("walkAnimation", &PlayerController::walkAnimation);
  b.Field("idleAnimation", &PlayerController::idleAnimation);
  b.Field("armsRunAnimation", &PlayerController::armsRunAnimation);
  b.Field("armsWalkAnimation", &PlayerController::armsWalkAnimation);
  b.Field("armsIdleAnimation", &PlayerController::armsIdleAnimation);
  b.SaveField("state", &PlayerController::state);
  b.Message(player_msg::BeingAttacked, &PlayerController::BeingAttacked);
  b.Message(player_msg::StartFallDown, &PlayerController::StartFallDown);
  b.Message(player_msg::GetsNeckBroken, &PlayerController::GetsNeckBroken);
  b.Message(player_msg::GetsMurdered, &PlayerController::GetsMurdered);
  b.Message(player_msg::RemoveKeyFromHand, &PlayerController::RemoveKeyFromHand);
  b.Message(player_msg::DropKey, &PlayerController::DropKey);
  b.Message(player_msg::PlayerInWater, &PlayerController::PlayerInWater);
}

// ---------------------------------------------------------------- lifecycle

void PlayerController::Awake() {
  // Each search fills only a reference that is still empty, so one wired beforehand wins. The
  // script manager comes before the input manager because its m_InputController is preferred to a
  // search of the children.
  if (!controller) controller = gameObject().GetComponent<lb::CharacterController>();
  if (!hm) hm = gameObject().GetComponent<HealthManager>();
  if (!footsteps) footsteps = gameObject().GetComponent<Footsteps>();
  if (!scriptManager) scriptManager = gameObject().GetComponentInChildren<ScriptManager>(true);
  if (!inputManager && scriptManager) inputManager = scriptManager->m_InputController;
  if (!inputManager) inputManager = gameObject().GetComponentInChildren<InputController>(true);
  controllable = false;
  currentPosition = lastPosition = transform().position();
  // The callback captures `this`, so OnDestroy has to remove it before the object goes.
  engine().SetStateReporter(
      "player", [this] { return DumpState(); }, this);
}

void PlayerController::Start() {
  if (controller) {
    // Measured from the capsule's centre: a height of 2 gives 2.1 m, which reaches 1.1 m below the
    // feet.
    rayDistance = controller->height() * 0.5f + 1.1f;
    // Replaces the authored slideLimit. A slope limit of 45 gives 44.8, so sliding starts just
    // before the steepest slope the controller accepts.
    slideLimit = controller->slopeLimit - 0.2f;
  } else {
    lb::Log::Error("PlayerController needs a CharacterController on " + gameObject().name());
  }
  if (!inputManager && scriptManager) inputManager = scriptManager->m_InputController;
  if (!switcher && scriptManager) switcher = scriptManager->bl_ItemSwitcher;
  if (cameraAnimations) {
    cameraAnimations->wrapMode = lb::WrapMode::Loop;
    if (cameraAnimations->GetClip(runAnimation)) cameraAnimations->GetState(runAnimation)->speed = runAnimSpeed;
    if (cameraAnimations->GetClip(walkAnimation)) cameraAnimations->GetState(walkAnimation)->speed = walkAnimSpeed;
  }
  if (armsAnimations) {
    armsAnimations->wrapMode = lb::WrapMode::Loop;
    armsAnimations->Stop();
  }
}

void PlayerController::OnDestroy() { engine().RemoveStateReporter("player"); }

// Copies the position after Update has used the old one, so AirborneStep can compare this frame
// with the one before and see whether he is rising.
void PlayerController::LateUpdate() { lastPosition = currentPosition; }

// ---------------------------------------------------------------- per frame

void PlayerController::Update() {
  if (!controller) return;
  const float dt = time().deltaTime();
  const lb::Input& input = engine().Get<lb::Input>();
  MirrorBindings();
  velMagnitude = controller->velocity().magnitude();
  // Hiding the body while held or during a death sequence needs the camera motion controller's
  // body list; that controller comes with the capture sequences.

  if (controllable) {
    inputX = input.GetAxis(input_axis::Horizontal);
    inputY = input.GetAxis(input_axis::Vertical);
  } else {
    // Clearing moveDirection as well stops him from carrying on with the momentum he had when
    // control was taken.
    inputX = inputY = 0.0f;
    moveDirection = lb::Vector3::zero();
  }
  BodyParameters();
  const float g = (inputX != 0.0f && inputY != 0.0f) ? kDiagonal : 1.0f;

  // The ladder path returns before gravity, stance and slope handling. Tracking highestPoint here
  // makes a drop off the ladder count from the ladder's height, not from an earlier peak.
  if (onLadder) {
    LadderStep(dt);
    highestPoint = transform().position().y;
    run = false;
    fallDistance = 0.0f;
    grounded = false;
    CrossFadeClips(idleAnimation, armsIdleAnimation);
    return;
  }

  if (grounded) {
    GroundedStep(g);
  } else {
    AirborneStep();
  }
  UpdateClips();
  StanceButton();
  ApplyStanceShape(dt);

  // AirborneStep leaves y alone, so this adds up over a fall: with gravity 20 and frames of 0.02 s
  // he gains 0.4 m/s downward per frame. On the ground GroundedStep sets y afresh.
  moveDirection.y -= gravity * dt;
  MoveCapsule(moveDirection * dt);
}

// Copied every frame so a changed binding works at once; while there are no inputs the old keys
// stay.
void PlayerController::MirrorBindings() {
  if (!inputManager || !inputManager->HasInputs()) return;
  ForwardKey = inputManager->GetInput(binding::Forward);
  BackwardKey = inputManager->GetInput(binding::Backward);
  LeftKey = inputManager->GetInput(binding::Left);
  RightKey = inputManager->GetInput(binding::Right);
  JumpKey = inputManager->GetInput(binding::Jump);
  RunKey = inputManager->GetInput(binding::Run);
  CrouchKey = inputManager->GetInput(binding::Crouch);
}

void PlayerController::GroundedStep(float g) {
  gravity = baseGravity;
  const lb::Input& input = engine().Get<lb::Input>();
  lb::RaycastHit hit;
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  if (physics.Raycast(transform().position(), lb::Vector3::down(), hit, rayDistance, lb::LayerMask::All(),
                      lb::QueryTriggerInteraction::Ignore)) {
    sliding = lb::Vector3::Angle(hit.normal, lb::Vector3::up()) > slideLimit;
  }
  if (canRun && state == 0) {
    run = input.GetButton(input_button::Sprint) && inputY > 0.0f && !ZoomHeld() && !InWater() && controllable &&
          !isInLocker;
  }

  // The first grounded frame after a fall. currentPosition still holds the height AirborneStep
  // stored last, so a peak at 5 m and a last height of 2 m make a fall of 3 m.
  if (falling) {
    falling = false;
    fallingDamageThreshold = state == 2 ? crouchFallTreshold : standFallTreshold;
    fallDistance = highestPoint - currentPosition.y;
    if (fallDistance > fallingDamageThreshold) ApplyFallingDamage(fallDistance);
    if (fallDistance > 0.1f && fallDistance < fallingDamageThreshold) {
      if (state < 2 && footsteps) footsteps->JumpLand();
      StartCoroutine(FallCamera({7.0f, engine().random().Range(-1.0f, 1.0f), 0.0f}, 0.15f));
    }
  }

  if (sliding) {
    // Down the slope: the normal mirrored to point downhill, kept in the ground plane.
    const lb::Vector3 n = hit.normal;
    // For a 60 degree slope n is (0.87, 0.5, 0); mirrored to (0.87, -0.5, 0), projected and
    // normalised it becomes (0.5, -0.87, 0), which points straight down the slope.
    lb::Vector3 d(n.x, -n.y, n.z);
    d = lb::Vector3::ProjectOnPlane(d, n).normalized();
    moveDirection = d * slideSpeed;
    // Cleared after use, so a later frame whose ray hits nothing cannot slide along an empty
    // normal.
    sliding = false;
    return;
  }

  if (playerAnimModel) playerAnimModel->SetBool("crouching", state == 1);
  if (state == 2) {
    speed = proneSpeed;
    run = false;
  } else if (state == 1) {
    speed = crouchSpeed;
    run = false;
  } else if (run) {
    speed = runSpeed;
  } else if (ZoomHeld()) {
    speed = crouchSpeed;
  } else if (InWater()) {
    speed = inWaterSpeed;
  } else {
    speed = walkSpeed;
  }
  // The downward part keeps the capsule pressed to the ground on slopes, so Move goes on reporting
  // contact below. It is scaled by speed too: a factor of 0.75 at speed 4 gives 3 m/s down.
  moveDirection = transform().TransformDirection({g * inputX, -antiBumpFactor, g * inputY}) * speed;
}

void PlayerController::AirborneStep() {
  currentPosition = transform().position();
  // The peak follows him while he rises and is also set on the first airborne frame, when
  // `falling` is still false; after that it stays put so the landing can measure from it.
  if (currentPosition.y > lastPosition.y || !falling) {
    highestPoint = currentPosition.y;
    falling = true;
  }
  if (airControl) {
    lb::Vector3 local(inputX * speed, 0.0f, inputY * speed);
    local = transform().TransformDirection(local);
    moveDirection.x = local.x;
    moveDirection.z = local.z;
  }
}

void PlayerController::BodyParameters() {
  if (!playerAnimModel) return;
  if (playerAnimModel->layerCount() > kKeyInHandLayer) {
    playerAnimModel->SetLayerWeight(kKeyInHandLayer, hasKeyInHand ? 1.0f : 0.0f);
  }
  const bool moving = controllable && (inputX != 0.0f || inputY != 0.0f);
  // Runs before GroundedStep picks a speed, so the model gets the speed of the previous frame.
  playerAnimModel->SetFloat("speed", moving ? speed : 0.0f);
}

void PlayerController::CrossFadeClips(const std::string& camera, const std::string& arms) const {
  // A clip the rig does not carry is skipped quietly: the players report unknown names on every
  // call, and this runs every frame.
  if (cameraAnimations && cameraAnimations->GetClip(camera)) cameraAnimations->CrossFade(camera);
  if (armsAnimations && armsAnimations->GetClip(arms)) armsAnimations->CrossFade(arms);
}

void PlayerController::UpdateClips() {
  if (!grounded) {
    CrossFadeClips(idleAnimation, armsIdleAnimation);
    run = false;
    return;
  }
  // Strict comparisons on purpose: exactly at a boundary the clips stay as they are.
  if (run) {
    // With walkSpeed 4 and crouchSpeed 2, a run at 5 plays the run clip, 1 goes idle, and 3 keeps
    // whatever is playing.
    if (velMagnitude > walkSpeed) {
      CrossFadeClips(runAnimation, armsRunAnimation);
    } else if (velMagnitude < crouchSpeed) {
      CrossFadeClips(idleAnimation, armsIdleAnimation);
    }
    return;
  }
  if (velMagnitude > crouchSpeed) {
    if (armsAnimations && armsAnimations->GetClip(armsWalkAnimation)) {
      armsAnimations->GetState(armsWalkAnimation)->speed = velMagnitude / adjustAnimSpeed;
    }
    CrossFadeClips(walkAnimation, armsWalkAnimation);
  } else if (velMagnitude < crouchSpeed) {
    CrossFadeClips(idleAnimation, armsIdleAnimation);
  }
}

void PlayerController::TellSwitcherLadder(bool on) const {
  if (switcher) switcher->gameObject().SendMessage(inventory_msg::Ladder, on);
}

// Acts when the button is released. Standing goes to crouching; crouching and prone both go
// straight to standing, and only if the space above allows it.
void PlayerController::StanceButton() {
  const lb::Input& input = engine().Get<lb::Input>();
  if (!input.GetButtonUp(input_button::Crouch) || InWater() || !controllable) return;
  if (state == 0) {
    state = 1;
  } else if (CheckDistance() > kStandRoom) {
    state = 0;
  }
}

void PlayerController::ApplyStanceShape(float dt) {
  const float step = static_cast<float>(transitionSpeed) * dt;
  float camY = cameraGO ? cameraGO->transform().localPosition().y : 0.0f;
  // Each height goes with a centre that keeps the feet 1 m below the transform: 0 - 1.0, -0.3 -
  // 0.7 and -0.7 - 0.3 all give -1.0. Change them together, or the capsule sinks into the floor or
  // hangs above it.
  switch (state) {
    case 0:
      controller->SetHeight(2.0f);
      controller->SetCenter({0.0f, 0.0f, 0.0f});
      // Standing up is gradual, but a camera above the normal height snaps to it, which also trims
      // an overshoot of the last step.
      if (camY > camNormalHeight)
        camY = camNormalHeight;
      else if (camY < camNormalHeight)
        camY += step;
      break;
    case 1:
      controller->SetHeight(1.4f);
      controller->SetCenter({0.0f, -0.3f, 0.0f});
      // Moves toward the crouch height from either side; an overshoot downward is taken back by
      // the next line, so the camera settles within one step of it.
      if (camY > camCrouchHeight) camY -= step;
      if (camY < camCrouchHeight) camY += step;
      break;
    default:
      controller->SetHeight(0.6f);
      controller->SetCenter({0.0f, -0.7f, 0.0f});
      if (camY < camProneHeight)
        camY = camProneHeight;
      else if (camY > camProneHeight)
        camY -= (static_cast<float>(transitionSpeed) + 1.0f) * dt;
      break;
  }
  if (cameraGO) {
    lb::Vector3 p = cameraGO->transform().localPosition();
    p.y = camY;
    cameraGO->transform().SetLocalPosition(p);
  }
}

void PlayerController::MoveCapsule(const lb::Vector3& motion) {
  // Switched off while held, murdered or dead: there is nothing to move, and asking would log a
  // warning every frame until the death screen.
  if (!controller->isActiveAndEnabled()) return;
  const lb::CollisionFlags flags = controller->Move(motion);
  grounded = lb::HasFlag(flags, lb::CollisionFlags::Below);
}

void PlayerController::LadderStep(float dt) {
  const lb::Camera* cam = MainCamera();
  const float f = cam ? cam->transform().forward().y : 0.0f;
  // Pressing forward climbs unless the camera looks down past climbDownThreshold: with a threshold
  // of -0.4, a level view (0) goes up and a steep look down (-0.7) reverses it. Without a camera f
  // is 0.
  const lb::Vector3 climb = climbDirection.normalized() * inputY * (f > climbDownThreshold ? 1.0f : -1.0f);
  lateralMove = transform().TransformDirection({inputX, 0.0f, inputY});
  ladderMovement = climb + lateralMove;
  MoveCapsule(ladderMovement * climbSpeed * dt);
  // MoveCapsule may have set this from a touch of the floor; on a ladder it is kept false.
  grounded = false;
  const float now = static_cast<float>(time().time);
  const bool sourceBusy = aSource ? aSource->isPlaying() : (footsteps && footsteps->soundPlaying());
  // A rung sounds only at full forward input, at most once per climbRate seconds, and not while
  // the source is busy.
  if (inputY == 1.0f && now >= playTime && footsteps && !sourceBusy) {
    footsteps->PlayLadderSound();
    playTime = now + climbRate;
  }
}

// ---------------------------------------------------------------- queries

bool PlayerController::InWater() const { return footsteps && footsteps->inWater; }

bool PlayerController::ZoomHeld() const { return engine().Get<lb::Input>().GetKey(ZoomKey); }

lb::Camera* PlayerController::MainCamera() const { return lb::Camera::main(engine()); }

void PlayerController::SetFieldOfView(float fov) const {
  if (lb::Camera* cam = MainCamera()) cam->fieldOfView = fov;
}

void PlayerController::SetColliderEnabled(bool on) const {
  if (controller) controller->SetEnabled(on);
}

// Casts a capsule-wide sphere up from the feet. No hit within 10 m returns 3, as does a missing
// controller; that is above kStandRoom, so it counts as free space.
float PlayerController::CheckDistance() const {
  if (!controller) return 3.0f;
  const lb::Vector3 bottom =
      transform().position() + controller->center() - lb::Vector3(0.0f, controller->height() * 0.5f, 0.0f);
  lb::RaycastHit hit;
  if (engine().Get<lb::PhysicsWorld>().SphereCast(bottom, controller->radius(), transform().up(), hit, 10.0f,
                                                  checkDistanceMask, lb::QueryTriggerInteraction::Ignore)) {
    return hit.distance;
  }
  return 3.0f;
}

lb::GameObject* PlayerController::Stalker() const { return VelmoraLink::Object(); }

void PlayerController::TellRig(const lb::MessageDef<void>& message) const { gameObject().BroadcastMessage(message); }

float PlayerController::GetHealth() const { return hm ? hm->Health : 0.0f; }

CustomTag* PlayerController::GetFloorTag() const { return footsteps ? footsteps->lastFloorTag.get() : nullptr; }

// Dropping x and z from the quaternion and normalising the rest removes pitch and leaves the turn
// about the vertical axis, so he does not tilt toward a higher or lower point.
lb::Quaternion PlayerController::RotateTowardsVelmora(const lb::Vector3& position) const {
  const lb::Quaternion look = lb::Quaternion::LookRotation(position - transform().position());
  return lb::Quaternion(0.0f, look.y, 0.0f, look.w).normalized();
}

bool PlayerController::CheckPervertPosition() const {
  lb::GameObject* her = Stalker();
  const MouseLook* look = Look();
  if (state != 1 || !her || !look) return false;
  // Looked at as her decision layer judges it: his body's facing against the line to her.
  const lb::Vector3 toHer = her->transform().position() - transform().position();
  if (lb::Vector3::Angle(transform().forward(), toHer) >= kLookingAtHerAngle) return false;
  // The angle is compared on a 0 to 360 scale where looking up counts down from 360, so the range
  // is 20 to 65 degrees up: a rotationY of 30 on a level rig reads 330.
  const float pitch = look->transform().localEulerAngles().x;
  return pitch > kLookUpFrom && pitch < kLookUpTo;
}

MouseLook* PlayerController::Look() const {
  return scriptManager ? scriptManager->gameObject().GetComponent<MouseLook>() : nullptr;
}

// Falls back to her object's own position when there is no "Head" below it.
void PlayerController::LookAtStalkerHead() const {
  lb::GameObject* her = Stalker();
  MouseLook* look = Look();
  if (!her || !look) return;
  lb::GameObject* head = FindDescendant(her->transform(), "Head");
  look->LookAtTransform(head ? *head : *her);
}

// 0 means he stands straight in front of the object, 180 straight behind it.
float PlayerController::GetAngleBetweenPlayerandObject(const lb::GameObject& interactObject) const {
  const lb::Transform& t = interactObject.transform();
  return lb::Vector3::Angle(t.forward(), transform().position() - t.position());
}

// ---------------------------------------------------------------- falls

void PlayerController::ApplyFallingDamage(float distance) {
  const float damage = fallDamageMultiplier * distance;
  // Tested before ApplyDamage, because it works from the health still to be reduced; an earlier
  // cause is kept. With a multiplier of 10, a 4 m fall costs 40, and a health of 40.5 would leave
  // 0.5, which counts as deadly here.
  if (hm && GameManagerInterface::instance && GameManagerInterface::instance->deathCause.empty() &&
      hm->Health - damage <= 0.9f)
    GameManagerInterface::instance->deathCause = "fall";
  if (hm) hm->ApplyDamage(damage);
  if (state < 2 && footsteps) footsteps->JumpLand();
  StartCoroutine(FallCamera({12.0f, engine().random().Range(-2.0f, 2.0f), 0.0f}, 0.1f));
}

lb::Routine PlayerController::FallCamera(lb::Vector3 angles, float duration) {
  lb::Ref<lb::GameObject> a = fallEffect;
  lb::Ref<lb::GameObject> b = fallEffectWeap;
  if (!a) co_return;
  const lb::Quaternion startA = a->transform().localRotation();
  const lb::Quaternion startB = b ? b->transform().localRotation() : lb::Quaternion::identity();
  const lb::Quaternion target = startA * lb::Quaternion::Euler(angles);
  // t reaches 1 after `duration` seconds: 0.1 s at 0.025 s per frame takes four steps of 0.25. The
  // references are tested again each frame because either object may be gone after a wait.
  float t = 0.0f;
  while (t < 1.0f) {
    t = std::min(1.0f, t + time().deltaTime() / duration);
    if (a) a->transform().SetLocalRotation(lb::Quaternion::Slerp(startA, target, t));
    if (b) b->transform().SetLocalRotation(lb::Quaternion::Slerp(startB, target, t));
    co_await lb::NextFrame{};
  }
}

// ---------------------------------------------------------------- triggers and contacts

void PlayerController::OnTriggerStay(lb::Collider& other) {
  // Repeated here so that useLadder turning true while he is already inside the trigger still puts
  // him on the ladder.
  if (other.gameObject().CompareTag(scene_tag::Ladder) && useLadder) {
    TellSwitcherLadder(true);
    onLadder = true;
  }
}

void PlayerController::OnTriggerEnter(lb::Collider& other) {
  if (other.gameObject().CompareTag(scene_tag::Ladder) && useLadder) {
    TellSwitcherLadder(true);
    onLadder = true;
  }
  // Only the entry makes him prone. isCrawling holds until he leaves, so another crawl trigger
  // touched before then does not force him down again.
  if (other.gameObject().CompareTag(scene_tag::StartCrawl) && !isCrawling) {
    state = 2;
    isCrawling = true;
  }
}

void PlayerController::OnTriggerExit(lb::Collider& other) {
  if (other.gameObject().CompareTag(scene_tag::Ladder)) {
    TellSwitcherLadder(false);
    onLadder = false;
    useLadder = true;
  }
  if (other.gameObject().CompareTag(scene_tag::StartCrawl)) isCrawling = false;
}

void PlayerController::OnControllerColliderHit(const lb::ControllerColliderHit& hit) {
  lb::Rigidbody* body = hit.rigidbody();
  if (!body || body->isKinematic || !controller) return;
  // An exact comparison: contact below alone pushes nothing, but contact below together with a
  // side does.
  if (controller->collisionFlags() == lb::CollisionFlags::Below) return;
  body->AddForceAtPosition(controller->velocity() * 0.1f, hit.point, lb::ForceMode::Impulse);
}

// ---------------------------------------------------------------- key in hand, water

void PlayerController::HoldKey(int keyId, const std::string& keyName) {
  // The old key goes first, because dropping it hides the key object and clears the fields set
  // below.
  if (hasKeyInHand) DropKey(currentKeyIdInHand);
  if (fpsKeyObj) fpsKeyObj->SetActive(true);
  if (keyCode) keyCode->text = keyName;
  keyNameInHand = keyName;
  hasKeyInHand = true;
  currentKeyIdInHand = keyId;
  // A key taken in hand right under her nose angers her (she decides whether she is near enough).
  if (lb::GameObject* her = Stalker()) her->SendMessage(stalker_msg::GetAngry);
}

void PlayerController::DropKey(int keyId) {
  // The key leaves the hand as a pickup on the floor in front of him; she may take it from there.
  const int id = keyId >= 0 ? keyId : currentKeyIdInHand;
  RemoveKeyFromHand();
  GameManagerInterface* gm = GameManagerInterface::instance;
  auto* inventory = gm ? gm->inventoryScript.get() : nullptr;
  if (!inventory || id < 0 || !inventory->CheckItemIDInventory(id)) return;
  if (lb::GameObject* dropped = inventory->DropItemGroundAndGet(id)) lastDroppedKey = dropped;
}

void PlayerController::RemoveKeyFromHand() {
  if (fpsKeyObj) fpsKeyObj->SetActive(false);
  hasKeyInHand = false;
  currentKeyIdInHand = -1;
}

void PlayerController::PlayerInWater(float top) {
  const lb::Vector3 p = transform().position();
  // The foam is created once, at the first call that finds none, and from then on only moved to
  // his x and z at the height `top`.
  if (!emiter && waterFoam) {
    emiter = engine().Instantiate(*waterFoam, {p.x, top, p.z}, transform().rotation());
  }
  if (emiter) emiter->transform().SetPosition({p.x, top, p.z});
}

// ---------------------------------------------------------------- encounters

void PlayerController::BeingAttacked() { StartCoroutine(Grabbed()); }

// Holds him until `attacked` turns false. The field of view and the look are set again each frame,
// so the view follows her head if it moves.
lb::Routine PlayerController::Grabbed() {
  attacked = true;
  controllable = false;
  SetColliderEnabled(false);
  SetFieldOfView(kGrabbedFov);
  LookAtStalkerHead();
  if (GameManagerInterface::instance) GameManagerInterface::instance->StartQuickTimeEvents();
  while (attacked) {
    SetFieldOfView(kGrabbedFov);
    LookAtStalkerHead();
    co_await lb::NextFrame{};
  }
  // With no health left he stays without control and with the capsule off, so MoveCapsule keeps
  // returning early.
  if (GetHealth() > 0.0f) {
    controllable = true;
    SetColliderEnabled(true);
  }
  SetFieldOfView(kNormalFov);
  co_await lb::NextFrame{};
}

void PlayerController::StartFallDown(int /*fallDownType*/) {
  if (fellDown) return;
  StartCoroutine(FallDownRoutine());
}

lb::Routine PlayerController::FallDownRoutine() {
  if (hasKeyInHand) DropKey(currentKeyIdInHand);
  controllable = false;
  fellDown = true;
  co_await lb::WaitForSeconds{0.1f};
  TellRig(player_msg::PlayFallDown);
  co_await lb::WaitForSeconds{2.0f};
  co_await lb::NextFrame{};
}

void PlayerController::GetsNeckBroken() {
  if (hm) hm->Kill();
  if (lb::GameObject* stalker = Stalker()) {
    if (auto* agent = stalker->GetComponent<lb::NavMeshAgent>()) agent->isStopped = true;
    stalker->SendMessage(stalker_msg::PlayNeckBreakAnimation);
  }
  // The rig's sequence ends in the death screen.
  TellRig(player_msg::PlayNeckBreakAnimation);
}

void PlayerController::GetsMurdered() { StartCoroutine(MurderRoutine()); }

lb::Routine PlayerController::MurderRoutine() {
  controllable = false;
  SetColliderEnabled(false);
  SetFieldOfView(kGrabbedFov);
  LookAtStalkerHead();
  co_await lb::WaitForSeconds{0.7f};
  if (GameManagerInterface::instance) GameManagerInterface::instance->ShowDeadPanel();
  // Set again because Grabbed may have handed control back during the wait, when `attacked`
  // cleared with health left.
  controllable = false;
}

// ---------------------------------------------------------------- run dump

lb::Json PlayerController::DumpState() const {
  lb::Json j = lb::Json::object();
  const lb::Vector3 p = transform().position();
  j["position"] = {{"x", p.x}, {"y", p.y}, {"z", p.z}};
  j["yaw"] = transform().eulerAngles().y;
  float pitch = 0.0f;
  if (const lb::Camera* cam = MainCamera()) {
    // The clamp keeps a rounding error such as 1.0000001 out of asin, which would return NaN. A
    // forward y of 0.5 gives 30 degrees.
    pitch = std::asin(lb::Mathf::Clamp(cam->transform().forward().y, -1.0f, 1.0f)) * lb::Mathf::Rad2Deg;
  }
  j["pitch"] = pitch;  // degrees, positive looking up
  j["health"] = GetHealth();
  j["state"] = state;
  j["controllable"] = controllable;
  j["grounded"] = grounded;
  j["onLadder"] = onLadder;
  j["isInLocker"] = isInLocker;
  j["currentRoom"] = currentRoom ? lb::Json(currentRoom->roomName) : lb::Json(nullptr);
  j["attacked"] = attacked;
  j["fellDown"] = fellDown;
  return j;
}
