#pragma once
// The held firearm of the switcher (the school's one weapon is an old six-shot revolver). Drawn
// and holstered with clips, fired with the binding "Fire" in the current of its two fire modes,
// reloaded with "Reload" from the spare bullets the inventory carries, aimed down the sights while
// `ZoomKey` is held (the view narrows to `FOV`; the `Sniper` form hides the model and shows the
// scope texture), kicking the view and the arms on every shot.
//
// A shot is one ray from the centre of the main camera's view on `layerMask`, `range` long: a hit
// body is pushed by `hitforce` along the ray at the hit point, a mark is left by the surface's tag
// (`Bulletmarks`; the first entry is the default), and a flesh mark sends "ApplyDamage" up the hit
// object's parents. Every shot is loud: the stalker hears it as she hears a running player.
//
// Cost: one ray (about 1 µs), one clone of a small mark template and one message per shot;
// nothing is allocated in the frame or physics step.
#include <string>
#include <vector>

#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/ItemSwitcher.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/EnumNames.h"
#include "platform/core/GameObject.h"
#include "platform/core/Layers.h"
#include "platform/core/Random.h"
#include "platform/input/KeyCode.h"
#include "platform/physics/PhysicsTypes.h"

namespace lb {
class Animation;
class AudioSource;
class Camera;
class Light;
class MeshRenderer;
class Texture;
class Transform;
}  // namespace lb
class ScriptManager;

enum class fireMode { None = 0, Semi = 1, Auto = 2, Burst = 3, Shotgun = 4 };
LB_ENUM_NAMES(fireMode, {fireMode::None, "None"}, {fireMode::Semi, "Semi"}, {fireMode::Auto, "Auto"},
              {fireMode::Burst, "Burst"}, {fireMode::Shotgun, "Shotgun"})
enum class Aim { Simple = 0, Sniper = 1 };
LB_ENUM_NAMES(Aim, {Aim::Simple, "Simple"}, {Aim::Sniper, "Sniper"})

// A mark left by a shot on a surface tagged `Tag`; a flesh mark also hurts what it hit.
struct Bulletmark {
  std::string Tag;
  lb::Ref<lb::GameObject> BulletHole;  // the template cloned at the hit (kept inactive)
  bool isFlesh = false;
};

// What the last ray hit, for the dump and the tests.
struct WeaponHit {
  bool any = false;
  std::string surface;  // the tag the marks were chosen by
  std::string object;   // the hit object's name
  int damage = 0;       // sent up as "ApplyDamage" (flesh only)
  lb::Vector3 point;
  bool pushed = false;             // a free body took the impulse
  lb::Ref<lb::GameObject> target;  // the hit object, while it lasts
};

class WeaponController : public lb::Component, public HeldWeaponTag {
  LB_COMPONENT(WeaponController)

 public:
  static void Reflect(lb::ComponentTypeBuilder<WeaponController>& b);

  static constexpr float kModeSwitchSeconds = 0.6f;
  static constexpr float kEmptyVolume = 0.3f;
  static constexpr int kMaxMarks = 48;  // older marks are taken down past this many

  fireMode currentMode = fireMode::Semi, firstMode = fireMode::Semi, secondMode = fireMode::Burst;
  Aim aimMode = Aim::Simple;
  int weaponID = -1, bulletsID = -1;  // inventory items; found by title at start-up when unset
  std::string weaponTitle = "Revolver", bulletsTitle = "Bullets";
  int bulletsRemaining = 0;  // in the magazine
  int bulletsPerMag = 20;
  int bullets = 0;  // spare, read from the inventory every frame
  lb::LayerMask layerMask = lb::LayerMask::All();
  int damage = 20;
  float fireRate = 0.1f, fireRateFirstMode = 0.1f, fireRateSecondMode = 0.1f;
  float range = 250.0f;
  float hitforce = 20.0f;
  lb::Vector3 aimPosition, hipPosition;
  float aimSpeed = 0.25f;
  int FOV = 40;
  float zoomSpeed = 0.5f;
  float camFOV = 60.0f;
  float scopeTime = 0.0f;
  bool inScope = false;
  lb::Vector3 curVect;
  bool aiming = false;
  std::string scopeTexture;  // procedural texture drawn over the screen in the sniper scope
  int shotsPerBurst = 3;
  float burstTime = 0.07f;
  int pelletsPerShot = 10;
  lb::Ref<lb::Transform> kickGO;    // the view that kicks; the camera's settling pivot when unset
  lb::Ref<lb::Transform> kickArms;  // the arms, kicked the same way (optional)
  float kickUp = 0.5f, kickSideways = 0.5f;
  std::vector<Bulletmark> Bulletmarks;
  std::vector<std::string> tags;
  lb::Ref<lb::AudioSource> aSource;
  std::string soundDraw, soundFire, soundEmpty, switchModeSound, soundReload;
  std::string fireAnim = "Fire", drawAnim = "Draw", hideAnim = "Hide", reloadAnim = "Reload", switchAnim = "SwitchAnim",
              idleAnim;
  float fireAnimSpeed = 1.0f, drawAnimSpeed = 1.0f, hideAnimSpeed = 1.0f, reloadAnimSpeed = 1.0f;
  lb::Ref<lb::MeshRenderer> muzzleFlash;
  lb::Ref<lb::Light> muzzleLight;
  lb::KeyCode ZoomKey = lb::KeyCode::Mouse1, SwitchFireModeKey = lb::KeyCode::M;
  lb::KeyCode FireKey = lb::KeyCode::None, ReloadKey = lb::KeyCode::None;
  bool reloading = false, selected = false, showUI = false, canSwicthMode = true, draw = false, bursting = false,
       muzzleShow = false, wallHit = false;
  float nextFireTime = 0.0f;

  // --- messages from the switcher ---
  void Select();
  void Deselect();
  void Disable();
  void LoaderSetItemEnabled();
  void WallHit(bool hit);

  // The fire key went down / is held this frame (the console's `fire` and the key both come here).
  void FirePressed();
  void FireHeld();
  // Starts the reload routine (the reload key and the console's `reload`).
  void StartReload();

  // Marks left so far (a window of the last kMaxMarks), and the last ray's hit.
  int markCount() const { return marksMade_; }
  const WeaponHit& lastHit() const { return lastHit_; }
  int shotsFired() const { return shotsFired_; }
  // The magazine's new count after a reload: full when the spare covers the need, else what was
  // left plus every spare bullet.
  static int ReloadedMagazine(int remaining, int perMag, int spare);

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  lb::Routine Drawing();
  lb::Routine Holstering();
  lb::Routine Bursting();
  lb::Routine Reloading();
  lb::Routine SwitchMode(bool toSecond);
  void SingleShot();
  void Shotgun();
  bool CatchUpFireTime();
  void FireOneBullet(bool withEffects = true);
  bool CastShot(lb::RaycastHit& hit);
  void PlaceMark(const lb::RaycastHit& hit, const lb::Vector3& direction);
  void SpawnMark(const Bulletmark& mark, const lb::RaycastHit& hit, bool flesh);
  void AfterShot();
  void Kick();
  void Alert();
  void PlayEmpty();
  void PlaySound(const std::string& name, float volume);
  void ReadInventory();
  void UpdateAmmoUI();
  void UpdateAim(float dt);
  void UpdateFieldOfView(float dt);
  void SetScopeRenderers(bool enabled);
  void SetMuzzle(bool on);
  bool modelActive() const;
  bool drawPlaying() const;
  float now() const;
  float Draw(float min, float max);

  lb::Ref<lb::GameObject> model_;
  lb::Ref<lb::Animation> anim_;
  lb::Ref<ScriptManager> scripts_;
  lb::Ref<lb::Camera> camera_;
  lb::Random random_;
  bool seeded_ = false;
  std::vector<lb::RaycastHit> hits_;            // the ray's hits, reserved at start-up
  std::vector<lb::Ref<lb::GameObject>> marks_;  // a ring of the last kMaxMarks marks
  int marksMade_ = 0;
  int shotsFired_ = 0;
  WeaponHit lastHit_;
  int shownMagazine_ = -1, shownSpare_ = -1;  // what the ammo texts show
};
