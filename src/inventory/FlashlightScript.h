#pragma once
// The held flashlight: raised and lowered by clips, lit while on (the draw clip's event switches it
// on), draining its battery while on, showing the charge on the HUD's battery gauge in 21 icons and
// dimming its beam by the same 5-point bands, refilled by a reload from a carried battery. The
// "Flashlight" binding raises or lowers it when the flashlight is carried and is the switcher's
// current light. The model (the first child) carries the clip player and the beam.
#include <string>

#include "bindings/BindingNames.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/BatterySpritesClass.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Animation;
class AudioSource;
class Image;
class Light;
class MeshRenderer;
}  // namespace lb
class InventoryInterface;
class ItemSwitcherInterface;
class ScriptManager;

// One charge band: the icon step (0 is the red empty icon), the beam's target intensity and how
// fast the beam approaches it (1 = by the frame time, 2 = twice that in the empty band).
struct BatteryBand {
  int iconStep = 100;
  float targetIntensity = 1.0f;
  float approachRate = 1.0f;
  bool empty() const { return iconStep == 0; }
};

class FlashlightScript : public lb::Component, public ReloadableHeldItem {
  LB_COMPONENT(FlashlightScript)

 public:
  static void Reflect(lb::ComponentTypeBuilder<FlashlightScript>& b);

  static constexpr float kIconFadeSpeed = 2.0f;
  static constexpr const char* kItemTitle = "Flashlight";
  static constexpr const char* kBinding = binding::Flashlight;

  lb::Ref<lb::GameObject> FlashlightGO;
  lb::Ref<lb::Light> LightObject;
  lb::Ref<lb::AudioSource> audioS;
  lb::Ref<lb::MeshRenderer> lensGlow;  // glows with the beam, when set
  std::string ClickSound = "FlashlightClick";
  float clickVolume = 0.8f;
  int FlashlightInventoryID = -1;  // found by title at start-up when not authored
  float batteryLifeInSec = 300.0f;
  float batteryPercentage = 100.0f;
  float canReloadPercent = 90.0f;
  std::string DrawAnim = "FlashlightDraw", HideAnim = "FlashlightHide", ReloadAnim = "FlashlightReload",
              IdleAnim = "FlashlightIdle";
  float DrawSpeed = 1.0f, HideSpeed = 1.0f, ReloadSpeed = 1.0f;
  lb::KeyCode UseItemKey = lb::KeyCode::None;
  bool isOn = false, isSelected = false, isReloading = false, isPressed = false;
  float defaultLightPercentagle = 100.0f;
  int switcherID = -1;
  BatteryBand band;  // the band of the last frame

  // The band of a charge in percent (clamped to 0..100).
  static BatteryBand BandOf(float charge);

  bool CanReload() const override { return canReload_; }

  // --- messages ---
  void Select();
  void Deselect();
  void Disable();
  void LoaderSetItemEnabled();
  void Reload();
  void WallHit(bool) {}
  // The draw clip's event: toggles the light and clicks.
  void Event_FlashlightOn();

  void Awake() override;
  void Start() override;
  void Update() override;
  // Aims the beam: from the lens (in the player's hand, just below and right of his eyes) at the
  // point under the crosshair, so it lights what he looks at, near or far. One ray a frame.
  void LateUpdate() override;

 private:
  lb::Routine Lowering();
  lb::Routine Reloading();
  void HandleUseKey();
  void ShowBand(float dt);
  bool modelActive() const { return FlashlightGO && FlashlightGO->activeSelf(); }
  void PlayClick();

  BatterySpritesClass BatterySprites;
  lb::Ref<lb::Animation> anim_;
  lb::Ref<lb::Image> BatterySprite;
  lb::Ref<lb::GameObject> BatterySpriteUI;
  lb::Ref<ScriptManager> scripts_;
  lb::AudioClipPtr click_;
  bool canReload_ = false;
};
