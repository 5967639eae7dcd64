#pragma once
// The held oil lantern. It burns oil only while raised; its light and flame fade in when raised
// and out when lowered; every `lightReductionRate` points of oil burnt the target brightness drops
// by rate / 100 and the light and flame fade down to it; the HUD's oil gauge shows the oil in
// 5-point steps ("Icons/OilPercentagle/Oil_<n>"). A reload from a carried oil can refills it. The
// light's first child is the flame, whose "_TintColor" alpha follows the light. On top of the
// brightness the routines set, the flame flickers the light's colour.
#include <array>
#include <string>

#include "bindings/BindingNames.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "inventory/HeldItemSupport.h"
#include "platform/audio/AudioClip.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"
#include "platform/render/Material.h"
#include "platform/widgets/Sprite.h"

namespace lb {
class Animation;
class AudioSource;
class Image;
class Light;
}  // namespace lb
class ScriptManager;

class LanternItem : public lb::Component, public ReloadableHeldItem {
  LB_COMPONENT(LanternItem)

 public:
  static void Reflect(lb::ComponentTypeBuilder<LanternItem>& b);

  static constexpr float kIconFadeSpeed = 2.0f;
  static constexpr float kDimSpeed = 0.15f;  // intensity units per second while stepping down
  static constexpr const char* kItemTitle = "Lantern";
  static constexpr const char* kBinding = binding::Flashlight;
  static constexpr const char* kIconPath = "Icons/OilPercentagle/";

  lb::Ref<lb::GameObject> LanternGO;
  lb::Ref<lb::Light> LanternLight;
  lb::Ref<lb::AudioSource> audioS;
  std::string ShowSound = "LanternShow", HideSound = "LanternHide", ReloadOilSound = "LanternOil";
  float ShowVolume = 0.6f, HideVolume = 0.6f, ReloadVolume = 0.8f;
  std::string spritePrefix = "Oil_";
  float oilLifeInSec = 300.0f;
  float oilPercentage = 100.0f;
  float lightReductionRate = 5.0f;
  float canReloadPercent = 90.0f;
  float hideIntensitySpeed = 1.5f;
  float oilReloadSpeed = 0.8f;
  float timeWaitToReload = 0.6f;
  int lanternInventoryID = -1;  // found by title at start-up when not authored
  std::string DrawAnim = "LanternDraw", HideAnim = "LanternHide", ReloadAnim = "LanternReload",
              IdleAnim = "LanternIdle";
  float DrawSpeed = 1.0f, HideSpeed = 1.0f, ReloadSpeed = 1.0f;
  lb::KeyCode UseItemKey = lb::KeyCode::None;
  bool showSprite = false, isSelected = false, isSelecting = false, isReloading = false, isPressed = false;
  float reductionFactor = 95.0f;
  float reduceIntensity = 1.0f;
  float oldIntensity = 1.0f;
  float fullIntnesity = 1.0f;
  float defaultOilPercentagle = 100.0f;
  std::string currentSprite;
  lb::Color FlameTint;
  float flameAlpha = 0.0f;  // FlameTint's alpha as saved
  int switcherID = -1;
  float flickerDepth = 0.18f;  // share of the light's colour a gust takes away

  bool CanReload() const override { return oilPercentage < canReloadPercent; }
  // The light's brightness as the routines set it (before the flicker).
  float intensity() const;

  // --- messages ---
  void Select();
  void Deselect();
  void Disable();
  void LoaderSetItemEnabled();
  void Reload();
  void WallHit(bool) {}
  void OnSave() { flameAlpha = FlameTint.a; }
  void OnLoad();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  lb::Routine Dimming();
  lb::Routine Raising();
  lb::Routine Lowering();
  lb::Routine Reloading();
  void HandleUseKey();
  void Burn(float dt);
  void SetIntensity(float value);
  void ApplyFlame();
  bool modelActive() const { return LanternGO && LanternGO->activeSelf(); }
  std::string SpriteName() const;
  int SpritePercent() const;  // the number in currentSprite

  lb::Ref<lb::Animation> anim_;
  lb::Ref<lb::Image> oilImage_;
  lb::Ref<lb::GameObject> oilUI_;
  lb::Ref<ScriptManager> scripts_;
  lb::MaterialPtr flame_;
  lb::Color lightColor_;
  held_item::FlameFlicker flicker_{1.3f};
  bool emptied_ = false;  // the 0 % step has been taken
  std::string shownSprite_;
  lb::SpritePtr oilSprite_;
  std::array<lb::SpritePtr, 21> oilIcons_;  // 0, 5, ... 100 %, drawn at start-up
};
