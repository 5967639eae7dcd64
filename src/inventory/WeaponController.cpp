/*
 * Runs a held gun from switcher messages and per-frame input. Select and Deselect start coroutines
 * that play clips and set `selected`, the flag that firing, reloading and aiming check. Update
 * first syncs ammunition with the inventory and HUD, then, unless the model is away, scripts are
 * disabled or a wall is in the way, passes input to the current fire mode. A shot casts a ray from
 * the view's centre, pushes or damages what it hits and leaves a mark; AfterShot then adds sound,
 * flash, kick and an alert. nextFireTime paces the shots.
 */
#include "inventory/WeaponController.h"

#include <algorithm>
#include <cmath>

#include "bindings/BindingNames.h"
#include "building/CustomTag.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "interfaces/InventoryInterface.h"
#include "interfaces/InventoryMessages.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "inventory/HeldItemSupport.h"
#include "inventory/StabilizeKickback.h"
#include "inventory/WeaponMessages.h"
#include "platform/animation/Animation.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/core/Transform.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"
#include "scripts/ScriptManager.h"

namespace {
constexpr float kMarkLift = 0.02f;  // a mark sits this far off the surface, so it never flickers into it
constexpr int kMaxRayHits = 16;
}  // namespace

void WeaponController::Reflect(lb::ComponentTypeBuilder<WeaponController>& b) {
  b.Field("currentMode", &WeaponController::currentMode);
  b.Field("firstMode", &WeaponController::firstMode);
  b.Field("secondMode", &WeaponController::secondMode);
  b.Field("aimMode", &WeaponController::aimMode);
  b.Field("weaponID", &WeaponController::weaponID);
  b.Field("bulletsID", &WeaponController::bulletsID);
  // The rounds in the magazine are the one saved value here; ReadInventory copies them on to the
  // weapon's inventory amount.
  b.SaveField("bulletsRemaining", &WeaponController::bulletsRemaining);
  b.Field("bulletsPerMag", &WeaponController::bulletsPerMag);
  b.Field("damage", &WeaponController::damage);
  b.Field("fireRateFirstMode", &WeaponController::fireRateFirstMode);
  b.Field("fireRateSecondMode", &WeaponController::fireRateSecondMode);
  b.Field("range", &WeaponController::range);
  b.Field("hitforce", &WeaponController::hitforce);
  b.Field("aimPosition", &WeaponController::aimPosition);
  b.Field("aimSpeed", &WeaponController::aimSpeed);
  b.Field("FOV", &WeaponController::FOV);
  b.Field("zoomSpeed", &WeaponController::zoomSpeed);
  b.Field("shotsPerBurst", &WeaponController::shotsPerBurst);
  b.Field("burstTime", &WeaponController::burstTime);
  b.Field("pelletsPerShot", &WeaponController::pelletsPerShot);
  b.Field("kickUp", &WeaponController::kickUp);
  b.Field("kickSideways", &WeaponController::kickSideways);
  b.Message(held_msg::Select, &WeaponController::Select);
  b.Message(held_msg::Deselect, &WeaponController::Deselect);
  b.Message(held_msg::Disable, &WeaponController::Disable);
  b.Message(held_msg::LoaderSetItemEnabled, &WeaponController::LoaderSetItemEnabled);
  b.Message(held_msg::WallHit, &WeaponController::WallHit);
}

// Gives the rounds in the magazine after a reload. With 8 per magazine and 3 left, 10 spare rounds
// fill it to 8, while 2 spare give 3 + 2 = 5. Without spare rounds, or with a magazine already at
// or over its size, the count stays as it is.
int WeaponController::ReloadedMagazine(int remaining, int perMag, int spare) {
  const int needed = perMag - remaining;
  if (spare <= 0 || needed <= 0) return remaining;
  return spare >= needed ? perMag : remaining + spare;
}

void WeaponController::Awake() {
  model_ = held_item::Model(gameObject());
  if (model_) anim_ = model_->GetComponent<lb::Animation>();
  scripts_ = held_item::FindScriptManager(gameObject());
  hits_.reserve(kMaxRayHits);
  // The slots exist from the start, so SpawnMark can index the ring directly.
  marks_.resize(kMaxMarks);
}

// The kick and mark draws come from a stream of the weapon's own, seeded from the shared one at
// the first shot: a run in which nothing is fired draws exactly what it drew before there was a
// weapon.
float WeaponController::Draw(float min, float max) {
  if (!seeded_) {
    random_.Seed(engine().random().NextSeed());
    seeded_ = true;
  }
  return random_.Range(min, max);
}

void WeaponController::Start() {
  SetMuzzle(false);
  // The resting place is read before aiming moves the model; UpdateAim, Deselect and Disable
  // return to it.
  if (model_) hipPosition = model_->transform().localPosition();
  camera_ = lb::Camera::main(engine());
  if (camera_) camFOV = camera_->fieldOfView;
  // The view's settling pivot above the camera kicks; the arms above the weapon kick with it.
  if (!kickGO && camera_)
    for (lb::Transform* t = camera_->transform().parent(); t && !kickGO; t = t->parent())
      if (t->gameObject().GetComponent<StabilizeKickback>()) kickGO = t;
  if (!kickArms)
    if (auto* arms = gameObject().GetComponentInParent<StabilizeKickback>()) kickArms = &arms->transform();
  const InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  // An id set beforehand is kept; a negative one is looked up by title.
  if (weaponID < 0) weaponID = held_item::ItemIdByTitle(inventory, weaponTitle);
  if (bulletsID < 0) bulletsID = held_item::ItemIdByTitle(inventory, bulletsTitle);
  currentMode = firstMode;
  fireRate = fireRateFirstMode;
  aiming = inScope = false;
  tags.clear();
  for (const Bulletmark& m : Bulletmarks) tags.push_back(m.Tag);
  held_item::SetClipSpeed(anim_.get(), drawAnim, drawAnimSpeed);
  held_item::SetClipSpeed(anim_.get(), hideAnim, hideAnimSpeed);
  held_item::SetClipSpeed(anim_.get(), reloadAnim, reloadAnimSpeed);
  held_item::SetClipSpeed(anim_.get(), fireAnim, fireAnimSpeed);
}

float WeaponController::now() const { return static_cast<float>(time().time); }

bool WeaponController::modelActive() const { return model_ && model_->activeSelf(); }

bool WeaponController::drawPlaying() const { return anim_ && anim_->IsPlaying(drawAnim); }

// ---------------------------------------------------------------- switcher messages

void WeaponController::Select() {
  showUI = true;
  StartCoroutine(Drawing());
}

// selected rises only after the clip has ended, so firing, reloading and aiming are refused until
// the weapon is up.
lb::Routine WeaponController::Drawing() {
  if (model_) model_->SetActive(true);
  canSwicthMode = false;
  draw = true;
  PlaySound(soundDraw, 0.8f);
  held_item::PlayClip(anim_.get(), drawAnim);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  reloading = false;
  selected = true;
  canSwicthMode = true;
  draw = false;
}

void WeaponController::Deselect() {
  if (!selected) return;
  showUI = selected = false;
  aiming = inScope = false;
  // Zoom and position go back in one step, so the hide clip starts from the hip and the view is
  // normal at once.
  if (camera_) camera_->fieldOfView = camFOV;
  if (model_) model_->transform().SetLocalPosition(hipPosition);
  StartCoroutine(Holstering());
}

lb::Routine WeaponController::Holstering() {
  if (modelActive()) held_item::PlayClip(anim_.get(), hideAnim);
  co_await lb::WaitWhile{[this] { return held_item::AnimationPlaying(anim_.get()); }};
  // Switching the model off is the sign the switcher waits for before it brings out another item,
  // so it comes after the clip. If selected is true again by then, the model stays.
  if (!selected && model_) model_->SetActive(false);
}

// Puts the weapon away at once, without a coroutine. The draw clip is started at speed 0, and its
// speed is set again at the end so that a later draw can move.
void WeaponController::Disable() {
  if (anim_ && anim_->GetClip(drawAnim)) {
    anim_->Play(drawAnim);
    if (lb::AnimationState* s = anim_->GetState(drawAnim)) s->speed = 0.0f;
  }
  selected = showUI = aiming = inScope = false;
  if (camera_) camera_->fieldOfView = camFOV;
  if (model_) {
    model_->transform().SetLocalPosition(hipPosition);
    model_->SetActive(false);
  }
  held_item::SetClipSpeed(anim_.get(), drawAnim, drawAnimSpeed);
}

// Reaches the state in which Drawing ends, but with the idle clip and without wait or sound.
void WeaponController::LoaderSetItemEnabled() {
  if (model_) model_->SetActive(true);
  held_item::PlayClip(anim_.get(), idleAnim);
  draw = reloading = false;
  selected = showUI = canSwicthMode = true;
}

void WeaponController::WallHit(bool hit) { wallHit = hit; }

// ---------------------------------------------------------------- the frame

void WeaponController::Update() {
  const float dt = time().deltaTime();
  // These two calls come before the early return below, so the counter can be hidden and the
  // inventory kept current even while the model is inactive.
  ReadInventory();
  UpdateAmmoUI();
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), binding::Fire); key != lb::KeyCode::None) FireKey = key;
  if (lb::KeyCode key = held_item::BindingKey(scripts_.get(), binding::Reload); key != lb::KeyCode::None)
    ReloadKey = key;
  // During a wall hit the next line returns before UpdateFieldOfView, so the zoom is eased out
  // here.
  if (wallHit && camera_) camera_->fieldOfView = lb::Mathf::Lerp(camera_->fieldOfView, camFOV, dt * 3.0f);
  if (!modelActive() || (scripts_ && !scripts_->SetScriptEnabledGlobal) || wallHit) return;
  auto& input = engine().Get<lb::Input>();
  // Keys count only while the cursor is locked, so a click on a screen that frees the cursor fires
  // nothing.
  if (selected && input.cursorLockState() == lb::CursorLockMode::Locked) {
    if (FireKey != lb::KeyCode::None && input.GetKeyDown(FireKey)) FirePressed();
    if (FireKey != lb::KeyCode::None && input.GetKey(FireKey)) FireHeld();
    if (ReloadKey != lb::KeyCode::None && input.GetKeyDown(ReloadKey)) StartReload();
  }
  // Called even when the weapon is not selected, since a model on its way back to the hip must
  // still get there.
  UpdateAim(dt);
  UpdateFieldOfView(dt);
  if (input.GetKeyDown(SwitchFireModeKey) && secondMode != fireMode::None && canSwicthMode)
    StartCoroutine(SwitchMode(currentMode == firstMode));
}

// muzzleShow is a one-shot request from AfterShot: one physics step turns the flash on and clears
// the request, and the next turns the flash off.
void WeaponController::FixedUpdate() {
  if (!modelActive() || inScope) return;
  SetMuzzle(muzzleShow);
  muzzleShow = false;
}

void WeaponController::SetMuzzle(bool on) {
  if (muzzleFlash) muzzleFlash->SetEnabled(on);
  if (muzzleLight) muzzleLight->SetEnabled(on);
}

void WeaponController::ReadInventory() {
  InventoryInterface* inventory = held_item::Inventory(scripts_.get());
  if (!inventory || weaponID < 0 || bulletsID < 0) return;
  // The inventory's amount for the weapon itself holds its loaded rounds, refreshed every frame
  // while it is carried. The max below turns a negative spare count into 0.
  if (inventory->CheckItemIDInventory(weaponID)) inventory->SetItemAmount(weaponID, bulletsRemaining);
  bullets = std::max(inventory->GetItemAmount(bulletsID), 0);
}

void WeaponController::UpdateAmmoUI() {
  GameManagerInterface* manager = GameManagerInterface::instance;
  if (!manager || !manager->AmmoUI) return;
  if (manager->AmmoUI->activeSelf() != showUI) manager->AmmoUI->SetActive(showUI);
  if (!showUI) return;
  // Written only when the counts change: a text's string is not rebuilt every frame.
  if (manager->BulletsText && shownMagazine_ != bulletsRemaining) {
    shownMagazine_ = bulletsRemaining;
    manager->BulletsText->text = std::to_string(bulletsRemaining);
  }
  if (manager->MagazinesText && shownSpare_ != bullets) {
    shownSpare_ = bullets;
    manager->MagazinesText->text = std::to_string(bullets);
  }
}

void WeaponController::UpdateAim(float dt) {
  if (!model_) return;
  lb::Transform& t = model_->transform();
  const bool wantAim = engine().Get<lb::Input>().GetKey(ZoomKey) && !reloading && selected;
  const lb::Vector3 target = wantAim ? aimPosition : hipPosition;
  if (wantAim && !aiming) {
    aiming = true;
    curVect = aimPosition - t.localPosition();
    scopeTime = now() + aimSpeed;
  } else if (!wantAim && aiming) {
    aiming = inScope = false;
    curVect = hipPosition - t.localPosition();
    if (aimMode == Aim::Sniper) SetScopeRenderers(true);
  }
  // An aimSpeed of 0 would divide by zero; the huge step makes the model jump to its target
  // instead.
  const float step = aimSpeed > 0.0f ? curVect.magnitude() / aimSpeed * dt : 1e9f;
  const lb::Vector3 left = target - t.localPosition();
  // Snapping once the rest fits into one step prevents overshoot and keeps normalized() away from
  // a zero vector.
  if (left.magnitude() <= step)
    t.SetLocalPosition(target);
  else
    t.SetLocalPosition(t.localPosition() + left.normalized() * step);
  // The weapon is hidden only after the aiming move has had its full time.
  if (aiming && aimMode == Aim::Sniper && now() >= scopeTime && !inScope) {
    inScope = true;
    SetScopeRenderers(false);
  }
}

void WeaponController::SetScopeRenderers(bool enabled) {
  if (!model_) return;
  std::vector<lb::MeshRenderer*> renderers;
  model_->GetComponentsInChildren<lb::MeshRenderer>(renderers, true);
  // Hiding takes in every renderer, but muzzle_flash is not switched back on here, or leaving the
  // scope would show a flash without a shot.
  for (lb::MeshRenderer* r : renderers)
    if (!enabled || r->gameObject().name() != "muzzle_flash") r->SetEnabled(enabled);
}

void WeaponController::UpdateFieldOfView(float dt) {
  if (!camera_ || !modelActive()) return;
  GameManagerInterface* manager = GameManagerInterface::instance;
  lb::Image* crosshair = manager ? manager->Crosshair.get() : nullptr;
  // activeSelf equal to aiming means the crosshair is in the wrong state, so SetActive is called
  // only on a change.
  if (crosshair && crosshair->gameObject().activeSelf() == aiming) crosshair->gameObject().SetActive(!aiming);
  const float target = aiming ? static_cast<float>(FOV) : camFOV;
  const float rate = aiming ? zoomSpeed * 10.0f : 3.0f;
  // Each frame covers a share of the remaining gap: zooming out at 50 frames per second, 3 × 0.02
  // = 6 %. The min stops a long frame from overshooting.
  camera_->fieldOfView = lb::Mathf::Lerp(camera_->fieldOfView, target, std::min(1.0f, dt * rate));
}

// ---------------------------------------------------------------- firing

void WeaponController::FirePressed() {
  if (!selected) return;
  switch (currentMode) {
    case fireMode::Shotgun:
      Shotgun();
      break;
    case fireMode::Burst:
      StartCoroutine(Bursting());
      break;
    case fireMode::Semi:
      SingleShot();
      break;
    default:
      break;
  }
}

// Automatic fire alone reads the held key, and FirePressed ignores that mode, so the first frame
// of a press does not fire twice.
void WeaponController::FireHeld() {
  if (selected && currentMode == fireMode::Auto) SingleShot();
}

bool WeaponController::CatchUpFireTime() {
  const float t = now();
  if (t - nextFireTime > fireRate) nextFireTime = t - time().deltaTime();
  return nextFireTime < t;
}

void WeaponController::SingleShot() {
  if (reloading || bulletsRemaining <= 0) {
    if (bulletsRemaining <= 0) PlayEmpty();
    return;
  }
  if (CatchUpFireTime()) {
    FireOneBullet();
    // Moved on only after the shot, because FireOneBullet refuses while nextFireTime lies ahead.
    nextFireTime = now() + fireRate;
  }
}

lb::Routine WeaponController::Bursting() {
  // bursting turns away further presses until the loop has ended.
  if (reloading || bursting || bulletsRemaining <= 0) {
    if (bulletsRemaining <= 0) PlayEmpty();
    co_return;
  }
  if (!CatchUpFireTime()) co_return;
  for (int i = 0; i < shotsPerBurst; ++i) {
    bursting = true;
    // A magazine that runs out during the burst just gives fewer shots: 2 rounds left fire 2 of 3,
    // though the pauses still run.
    if (bulletsRemaining > 0) FireOneBullet();
    co_await lb::WaitForSeconds{burstTime};
  }
  // Set inside the loop, this would make FireOneBullet refuse the later rounds of the burst.
  nextFireTime = now() + fireRate;
  bursting = false;
}

void WeaponController::Shotgun() {
  if (reloading || bulletsRemaining <= 0) {
    if (bulletsRemaining <= 0) PlayEmpty();
    return;
  }
  if (drawPlaying() || !CatchUpFireTime()) return;
  // Each pellet has its own ray test and mark, and on flesh its own damage message, yet the whole
  // shot costs one round and has one set of effects. CastShot clears lastHit_ every time, so
  // afterwards it describes the last pellet.
  for (int i = 0; i < pelletsPerShot; ++i) {
    lb::RaycastHit hit;
    if (CastShot(hit)) PlaceMark(hit, camera_->transform().forward());
  }
  --bulletsRemaining;
  nextFireTime = now() + fireRate;
  AfterShot();
}

void WeaponController::FireOneBullet(bool withEffects) {
  if (nextFireTime > now() || drawPlaying()) {
    if (bulletsRemaining <= 0) PlayEmpty();
    return;
  }
  lb::RaycastHit hit;
  // camera_ needs no test here because CastShot returns false without one. The cast comes before
  // AfterShot, whose kick would turn the view it aims by.
  if (CastShot(hit)) PlaceMark(hit, camera_->transform().forward());
  --bulletsRemaining;
  if (withEffects) AfterShot();
}

// The centre of the view; the player's own capsule and sensors are looked through, and so is
// every trigger but a body's limb (a living body's limbs are triggers that follow its clips).
bool WeaponController::CastShot(lb::RaycastHit& hit) {
  lastHit_ = WeaponHit{};
  if (!camera_) return false;
  const lb::Ray ray = camera_->ViewportPointToRay({0.5f, 0.5f, 0.0f});
  const auto& physics = engine().Get<lb::PhysicsWorld>();
  physics.RaycastAll(ray.origin, ray.direction, hits_, range, layerMask, lb::QueryTriggerInteraction::Collide);
  // The first entry that passes the tests wins, so the order of hits_ matters. Testing the root as
  // well skips whatever hangs under the player with a different tag.
  for (const lb::RaycastHit& h : hits_) {
    lb::GameObject* go = h.gameObject();
    if (!go || (h.collider->isTrigger() && !go->CompareTag(scene_tag::Flesh))) continue;
    const lb::GameObject* root = &go->transform().root().gameObject();
    if (go->CompareTag(scene_tag::Player) || root->CompareTag(scene_tag::Player)) continue;
    hit = h;
    return true;
  }
  return false;
}

void WeaponController::PlaceMark(const lb::RaycastHit& hit, const lb::Vector3& direction) {
  lb::GameObject* go = hit.gameObject();
  lastHit_.target = go;
  if (lb::Rigidbody* body = hit.rigidbody(); body && !body->isKinematic) {
    // The impulse acts at the hit point, so an off-centre hit also spins the body.
    body->AddForceAtPosition(direction.normalized() * hitforce, hit.point, lb::ForceMode::Impulse);
    lastHit_.pushed = true;
  }
  const CustomTag* custom = go->GetComponent<CustomTag>();
  // A non-empty CustomTag takes precedence over the object's own tag.
  const std::string& surface = custom && !custom->Tag.empty() ? custom->Tag : go->tag();
  lastHit_.any = true;
  lastHit_.surface = surface;
  lastHit_.object = go->name();
  lastHit_.point = hit.point;
  bool matched = false;
  // The loop has no break: every entry whose tag equals the surface leaves a mark, and every flesh
  // entry among them sends the damage. The message starts at the object hit and climbs its
  // parents, so a handler higher up the body can receive it.
  for (const Bulletmark& m : Bulletmarks) {
    if (m.Tag != surface) continue;
    matched = true;
    SpawnMark(m, hit, m.isFlesh);
    if (m.isFlesh) {
      lastHit_.damage = damage;
      go->SendMessageUpwards(weapon_msg::ApplyDamage, static_cast<float>(damage));
    }
  }
  // An unlisted surface gets the first entry's mark and no damage, even if that entry is a flesh
  // one.
  if (!matched && !Bulletmarks.empty()) SpawnMark(Bulletmarks.front(), hit, false);
}

void WeaponController::SpawnMark(const Bulletmark& mark, const lb::RaycastHit& hit, bool flesh) {
  const lb::GameObject* source = mark.BulletHole.get();
  if (!source) return;
  // Turns the mark's up axis onto the surface normal.
  const lb::Quaternion surface = lb::Quaternion::FromToRotation(lb::Vector3::up(), hit.normal);
  const lb::Vector3 at = flesh ? hit.point : hit.point + hit.normal * kMarkLift;
  lb::GameObject* spawned = engine().Instantiate(*source, at, surface);
  spawned->SetActive(true);
  if (!flesh) {
    const float s = Draw(0.5f, 1.0f);
    spawned->transform().SetLocalScale(lb::Vector3(s, s, s));
  }
  // The mark keeps its world pose when parented and from then on follows a surface that moves,
  // such as a door.
  spawned->transform().SetParent(&hit.gameObject()->transform(), true);
  // A ring of the latest marks: the oldest is taken down when the ring comes round.
  lb::Ref<lb::GameObject>& slot = marks_[static_cast<std::size_t>(marksMade_ % kMaxMarks)];
  // The slot is empty during the first round; mark number kMaxMarks, counted from 0, is the first
  // to come back to slot 0.
  if (slot) engine().Destroy(slot.get());
  slot = spawned;
  ++marksMade_;
}

void WeaponController::AfterShot() {
  ++shotsFired_;
  PlaySound(soundFire, 1.0f);
  if (anim_ && anim_->GetClip(fireAnim)) {
    // Stopping first lets the clip start over when shots follow each other faster than it plays
    // out.
    anim_->Stop();
    anim_->Play(fireAnim);
  }
  muzzleShow = true;
  Kick();
  Alert();
}

void WeaponController::Kick() {
  // One sideways draw serves both transforms, so view and arms turn by the same angle. The kick
  // adds to the current rotation: from a pitch of 0, a kickUp of 2 gives -2, and a quick second
  // shot starts from wherever StabilizeKickback has brought it.
  const float side = Draw(-kickSideways, kickSideways);
  for (lb::Transform* t : {kickGO.get(), kickArms.get()}) {
    if (!t) continue;
    const lb::Vector3 e = t->localEulerAngles();
    t->SetLocalRotation(lb::Quaternion::Euler(e.x - kickUp, e.y - side, e.z));
  }
}

// A shot carries through the school: she comes to where it was fired from (the shooter's body,
// whose centre is a metre over the floor her paths run on, not his eyes near the ceiling).
void WeaponController::Alert() {
  if (lb::GameObject* stalker = VelmoraLink::Object())
    stalker->SendMessage(stalker_msg::HearShot, transform().root().position());
}

void WeaponController::PlayEmpty() {
  // Presses during a reload stay silent, even with an empty magazine.
  if (!reloading) PlaySound(soundEmpty, kEmptyVolume);
}

void WeaponController::PlaySound(const std::string& name, float volume) {
  held_item::PlayOnce(aSource.get(), held_item::Clip(engine(), name), volume);
}

// ---------------------------------------------------------------- reload and modes

void WeaponController::StartReload() {
  if (!reloading && selected) StartCoroutine(Reloading());
}

// Loads the magazine after the clip's playing time. reloading is set before the wait, so new shots
// and a second reload are refused meanwhile.
lb::Routine WeaponController::Reloading() {
  if (reloading) co_return;
  const int needed = bulletsPerMag - bulletsRemaining;
  reloading = true;
  canSwicthMode = false;
  if (bullets > 0 && needed > 0) {
    float seconds = 0.5f;
    if (anim_ && anim_->GetClip(reloadAnim)) {
      held_item::PlayClip(anim_.get(), reloadAnim);
      // Length over speed gives the real playing time: a clip of 2 s at speed 2 takes 1 s. The max
      // avoids a division by zero; without a clip the wait is half a second.
      seconds = anim_->GetClip(reloadAnim)->length / std::max(reloadAnimSpeed, 0.01f);
    }
    PlaySound(soundReload, 0.8f);
    co_await lb::WaitForSeconds{seconds};
    InventoryInterface* inventory = held_item::Inventory(scripts_.get());
    // Taken before the removal, or the count would be too low. With 3 of 8 rounds loaded and 10
    // spare, 5 are removed, the magazine holds 8 and 5 stay spare.
    const int spare = bullets;
    if (inventory && bulletsID >= 0) inventory->RemoveItemAmount(bulletsID, needed);
    bulletsRemaining = ReloadedMagazine(bulletsRemaining, bulletsPerMag, spare);
    bullets = inventory && bulletsID >= 0 ? std::max(inventory->GetItemAmount(bulletsID), 0) : 0;
  }
  // Also reached when there was nothing to load; the flags then rise and fall within the same
  // call.
  reloading = false;
  canSwicthMode = true;
  bursting = false;
}

lb::Routine WeaponController::SwitchMode(bool toSecond) {
  canSwicthMode = false;
  // Lowering selected blocks firing, reloading and aiming until the switch is done.
  selected = false;
  PlaySound(switchModeSound, 0.8f);
  if (!toSecond) held_item::PlayClip(anim_.get(), switchAnim);
  co_await lb::WaitForSeconds{kModeSwitchSeconds};
  // Mode and rate change together after the pause, so no shot is paced by the other mode's rate.
  currentMode = toSecond ? secondMode : firstMode;
  fireRate = toSecond ? fireRateSecondMode : fireRateFirstMode;
  selected = canSwicthMode = true;
}
