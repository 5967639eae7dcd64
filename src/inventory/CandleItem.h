#pragma once
// The held candle. While held it burns down: the wax body's height scale shrinks by
// `reductionRate` of itself per second, and below `minScale` the flame dies and the candle is put
// away. The "Flashlight" binding blows it out; blowing out a candle still taller than
// `scaleKeepCandle` puts it back into the inventory when there is room. The flame and its light
// are active exactly while it burns; the light flickers warm.
#include <string>

#include "bindings/BindingNames.h"
#include "inventory/HeldItemSupport.h"
#include "platform/core/Color.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/input/KeyCode.h"

namespace lb {
class Animation;
class Light;
}  // namespace lb
class ScriptManager;

class CandleItem : public lb::Component {
  LB_COMPONENT(CandleItem)

 public:
  static void Reflect(lb::ComponentTypeBuilder<CandleItem>& b);

  static constexpr float kBlowOutVolume = 0.35f;
  static constexpr float kBurnOutPause = 1.0f;  // seconds between the flame dying and the put-away
  static constexpr const char* kItemTitle = "Candle";
  static constexpr const char* kBinding = binding::Flashlight;

  lb::Ref<lb::GameObject> CandleGO;
  lb::Ref<lb::GameObject> Candle;  // the wax body; its local y scale is the burn state
  lb::Ref<lb::GameObject> CandleFlame, CandleLight;
  lb::Ref<lb::GameObject> FlamePosition;  // the wick's tip, which sinks with the wax
  std::string BlowOut = "CandleBlowOut";
  int InventoryID = -1;  // found by title at start-up when not authored
  bool blowOutKeepCandle = true;
  float scaleKeepCandle = 0.4f;
  std::string DrawAnimation = "CandleDraw", HideAnimation = "CandleHide", BlowOutAnimation = "CandleBlowOutClip",
              IdleAnimation = "CandleIdle";
  float DrawSpeed = 1.0f, HideSpeed = 1.0f;
  bool candleReduction = true;
  float reductionRate = 0.01f;
  float minScale = 0.25f;
  lb::KeyCode BlowOutKey = lb::KeyCode::None;
  bool isSelected = false;
  bool IsPressed = false;
  float flickerDepth = 0.3f;
  float candleScale = 1.0f;  // the body's height scale as saved

  float scale() const;
  void SetScale(float y);
  bool burning() const { return CandleFlame && CandleFlame->activeSelf(); }

  // --- messages and calls ---
  void Select();
  void Deselect();
  void DeselectHide();
  void Disable();
  void LoaderSetItemEnabled();
  void WallHit(bool) {}
  void BlowOut_Event();
  void FlameBurnOut();
  void OnSave() { candleScale = scale(); }
  void OnLoad() { SetScale(candleScale); }

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  lb::Routine Burning();
  lb::Routine BlowingOut();
  void SetFlame(bool on);
  bool modelActive() const { return CandleGO && CandleGO->activeSelf(); }
  void Flicker();

  lb::Ref<lb::Animation> anim_;
  lb::Ref<ScriptManager> scripts_;
  lb::Ref<lb::Light> light_;
  lb::Color lightColor_;
  float lightIntensity_ = 1.0f;
  held_item::FlameFlicker flicker_{4.1f};
};
