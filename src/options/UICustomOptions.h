#pragma once
// The options screen of the main menu and of the pause menu: master, music, effects and voice
// volumes, look sensitivity, subtitle size and background, the stab's hold-to-escape and the
// reduced-scares switches, the four post-processing switches, resolution and full screen, the
// quality preset with the nine renderer settings and the shadow distance, and the key-binding list
// of the input bindings with its duplicate-key dialog.
//
// It works with a ConfigHandler and an InputController: each is taken from its own object first,
// then from the level's "GAMEMANAGER" (config) or anywhere in the scene (bindings); without both it
// logs "Options Error: UICustomOptions does not work without ConfigHandler and InputController
// script!" and stays inert. It must sit on an object that is active when the scene loads (the
// panel it fills may be hidden): its start-up loads the stored values and, in a level, applies
// every stored renderer setting.
//
// Values: "Game" holds Volume and Sensitivity (the slider values, 0..1; GameSettings maps the
// sensitivity onto the look) and the extra settings; "Graphic" holds the post switches, the
// quality index ("Custom" is the last) and the nine setting indices (QualityMapping) and the
// shadow distance. Widget changes take effect on Apply (ApplyAllSettings): the "Game" values are
// written and applied (the master volume and the music, effects and voice mix groups to the audio
// system at once, sensitivity read by the look every
// frame, the switches into their console variables), the graphic settings that changed go to the
// render layer's QualitySettings and the screen, the post switches to QualitySettings and the
// scene camera's post-processing profile, and the "Graphic" section is written in one write.
//
// Choosing a preset sets the nine drop-downs and the shadow distance to it; editing one of them by
// hand (before any preset was chosen) switches the quality drop-down to "Custom" on the next frame.
//
// Reports what is in force as the dump's "options" member.
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "options/GraphicScriptable.h"
#include "options/QualityMapping.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/render/PostProcessProfile.h"
#include "platform/render/QualitySettings.h"
#include "platform/storage/Json.h"

namespace lb {
class Button;
class Dropdown;
class FocusNavigator;
class Slider;
class Text;
class Toggle;
}  // namespace lb

class ConfigHandler;
class InputController;

class UICustomOptions : public lb::Component {
  LB_COMPONENT(UICustomOptions)

 public:
  static void Reflect(lb::ComponentTypeBuilder<UICustomOptions>& b);

  // --- widgets (set by the screen's builder; any may be missing) ---
  lb::Ref<lb::Slider> VolumeSlider;
  lb::Ref<lb::Slider> SensitivitySlider;
  lb::Ref<lb::Slider> MusicVolumeSlider;
  lb::Ref<lb::Slider> EffectsVolumeSlider;
  lb::Ref<lb::Slider> VoiceVolumeSlider;
  lb::Ref<lb::Dropdown> SubtitleSizeDropdown;
  lb::Ref<lb::Toggle> SubtitleBackgroundToggle;
  lb::Ref<lb::Toggle> HoldToEscapeToggle;
  lb::Ref<lb::Toggle> ReducedScaresToggle;
  lb::Ref<lb::Toggle> HrtfToggle;
  lb::Ref<lb::Toggle> GrainToggle;
  lb::Ref<lb::Toggle> BloomToggle;
  lb::Ref<lb::Toggle> MotionBlurToggle;
  lb::Ref<lb::Toggle> AmbientOccToggle;
  lb::Ref<lb::Dropdown> ResolutionDropdown;
  lb::Ref<lb::Toggle> FullscreenToggle;
  lb::Ref<lb::Dropdown> QualityDropdown;
  std::array<lb::Ref<lb::Dropdown>, kGraphicSettingCount> SettingDropdowns;  // by GraphicSetting
  lb::Ref<lb::Slider> ShadowDistanceSlider;
  lb::Ref<lb::Text> shadowDistanceText;
  lb::Ref<lb::GameObject> ApplyButton;
  lb::Ref<lb::GameObject> BackButton;
  lb::Ref<lb::GameObject> DuplicateInputGo;
  lb::Ref<lb::Text> duplicateText;  // the dialog's message
  lb::Ref<lb::GameObject> panel;    // the screen itself (shown and hidden by its menu)
  // Where the key-binding rows go, and the row they are cloned from: handed to the InputController
  // at creation, before it builds its rows.
  lb::Ref<lb::GameObject> bindingRows;
  lb::Ref<lb::GameObject> bindingRowTemplate;
  lb::Ref<lb::GameObject> spinner;  // shown briefly after Apply (the config handler's spinner)
  // The scene's focus navigator (optional): stopped while a key is being rebound, held to the
  // dialog while it is shown.
  lb::Ref<lb::FocusNavigator> navigator;

  // The presets; read from `graphicSettingsPath` at creation when unset.
  std::shared_ptr<const GraphicScriptable> graphicSettings;
  std::string graphicSettingsPath = "graphics/presets.json";
  // The scene camera's post-processing profile; found at creation when unset (may stay empty).
  lb::PostProcessProfilePtr postProcessing;

  lb::Ref<ConfigHandler> configHandler;
  lb::Ref<InputController> inputController;
  std::vector<std::pair<int, int>> Resolutions;  // width x height, largest first

  int ResolutionLevel = 0;
  bool resChanged = false;
  int QualityLevel = 0;
  bool qChanged = false;
  std::array<int, kGraphicSettingCount> levels{};
  std::array<bool, kGraphicSettingCount> changed{};
  bool fullscreen = false;
  bool fullscreenChanged = false;
  bool custom = false;
  bool isLoaded = false;
  std::string RewriteKeycode;
  lb::Ref<lb::Button> dialogCancel;  // the duplicate-key dialog's Cancel: Escape and B press it

  bool inert() const { return inert_; }
  int customIndex() const;

  static constexpr float kAppliedSeconds = 2.0f;  // the "Applied" note after Apply
  // Every widget back to what is stored (on opening the screen).
  void ShowStoredValues();
  // Bound to Apply: ApplyGeneral, ApplyGraphic(true), ApplyControls, then the config's spinner.
  void ApplyAllSettings();
  void ApplyGeneral();
  void ApplyGraphic(bool serialize);
  void ApplyControls();
  void SerializeGraphic();
  // The duplicate-key dialog's two answers.
  void Rewrite();
  void BackRewrite();
  // The quality drop-down's handler (public for tests and focus navigation alike).
  void OnQualityChanged(int index);

  lb::Json DumpState() const;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void FindServices();
  void FillDropdowns();
  void LoadValues(bool apply);
  // The stored graphic settings onto their widgets; false when the config holds none.
  bool ShowStoredGraphic();
  void LoadFromRenderer();
  void LoadGameValues();
  void AttachListeners();
  void SelectCurrentResolution();
  void RelabelBindingRows();
  void SteerNavigator();
  // The stored music, effects and voice volumes into the audio system's mix groups.
  void ApplyGroupVolumes();
  lb::PostEffectSwitches Switches() const;

  bool inert_ = false;
  bool inLevel_ = false;
  int labelledRows_ = 0;
  int shownDistance_ = -1;
  int pressKeyRow_ = -1;
  bool dialogShown_ = false;
  std::vector<std::function<void()>> detach_;
};
