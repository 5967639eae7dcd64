/*
 * Keeps three copies of the options in step: the stored config, the widgets, and the renderer,
 * screen and audio state. Awake finds the services and builds the lists; Start loads stored values
 * into the widgets, or reads the renderer when none are stored, and then attaches the listeners.
 * Drop-down and full-screen changes only record an index and raise a flag, which ApplyGraphic
 * later consumes, while sliders and the other toggles are read directly on Apply. Update watches
 * those flags to detect a hand edit and also steers the dialog, the labels and the focus. Without
 * its two services the component stays inert.
 */
#include "options/UICustomOptions.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "config/GameSettings.h"
#include "interfaces/GameManagerInterface.h"
#include "localization/LanguageManager.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/QualitySettings.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "player/MouseLook.h"

namespace {
namespace cfg = Halvarn::Configuration;
constexpr std::string_view kGraphic = "Graphic";
constexpr std::string_view kGame = GameSettings::kSection;

// Any widget may be missing, so a null reference reads as the fallback here, and the two setters
// below do nothing on null.
bool ToggleOn(const lb::Ref<lb::Toggle>& t, bool fallback) { return t ? t->isOn() : fallback; }
void SetToggle(const lb::Ref<lb::Toggle>& t, bool on) {
  if (t) t->SetIsOnWithoutNotify(on);
}
void SetSlider(const lb::Ref<lb::Slider>& s, float v) {
  if (s) s->SetValueWithoutNotify(v);
}

// A stored "Graphic" value as a drop-down index; a value that is not a whole number reads as 0.
int StoredIndex(const ConfigHandler& config, std::string_view key) {
  // A missing key and an unreadable value both give 0, but only the unreadable one is logged.
  const auto text = config.Deserialize(kGraphic, key);
  int value = 0;
  if (text && !cfg::ConvertConfigValue(*text, value)) {
    lb::Log::Warning("Options: \"Graphic\"/" + std::string(key) + " \"" + *text +
                     "\" is not a whole number; 0 is used");
    // Set again because the failed conversion was given this variable to write to.
    value = 0;
  }
  return value;
}

// Falls back silently both when the key is missing and when its text does not convert.
bool StoredBool(const ConfigHandler& config, std::string_view section, std::string_view key, bool fallback) {
  const auto text = config.Deserialize(section, key);
  bool value = fallback;
  if (text && !cfg::ConvertConfigValue(*text, value)) value = fallback;
  return value;
}

// "LeanLeft" -> "Lean left": a binding's name as a label.
std::string SpacedWords(const std::string& name) {
  std::string out;
  for (char c : name) {
    // The first letter keeps its case because the output is still empty. Each later capital starts
    // a new word, so a run of capitals is split as well: "FOV" becomes "F o v". The cast is needed
    // because isupper is undefined for negative char values.
    if (std::isupper(static_cast<unsigned char>(c)) && !out.empty()) {
      out += ' ';
      out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    } else {
      out += c;
    }
  }
  return out;
}

const char* AnisoName(lb::AnisotropicFiltering a) {
  return a == lb::AnisotropicFiltering::Disable  ? "Disable"
         : a == lb::AnisotropicFiltering::Enable ? "Enable"
                                                 : "ForceEnable";
}
const char* ShadowsName(lb::ShadowQuality q) {
  return q == lb::ShadowQuality::Disable ? "Disable" : q == lb::ShadowQuality::HardOnly ? "HardOnly" : "All";
}

}  // namespace

void UICustomOptions::Reflect(lb::ComponentTypeBuilder<UICustomOptions>& b) {
  b.Field("graphicSettingsPath", &UICustomOptions::graphicSettingsPath);
}

// FillDropdowns appends "Custom" after the presets, so its index equals their number: 4 with four
// presets, 0 with none. Any change to the order of that list must be matched here.
int UICustomOptions::customIndex() const {
  return graphicSettings ? static_cast<int>(graphicSettings->qualityLevels.size()) : 0;
}

// References that are already set are kept. Otherwise this component's own object is tried first,
// then the wider scene.
void UICustomOptions::FindServices() {
  if (!configHandler) configHandler = gameObject().GetComponent<ConfigHandler>();
  if (!configHandler) {
    if (lb::GameObject* manager = engine().Find(scene_object::GameManager))
      configHandler = manager->GetComponent<ConfigHandler>();
  }
  if (!inputController) inputController = gameObject().GetComponent<InputController>();
  if (!inputController) inputController = engine().FindObjectOfType<InputController>(true);
}

void UICustomOptions::Awake() {
  // The presence of the game manager object is what tells a level from the main menu. It decides
  // whether Start applies every stored setting and whether Update closes the panel when the game
  // resumes.
  inLevel_ = engine().Find(scene_object::GameManager) != nullptr;
  // Largest first, one entry per size.
  for (auto it = engine().Get<lb::Screen>().resolutions().rbegin();
       it != engine().Get<lb::Screen>().resolutions().rend(); ++it) {
    // The modes are walked backwards, so largest first holds only while the screen lists them in
    // ascending order. Modes 1280x720, 1920x1080, 1920x1080 give 1920x1080, 1280x720.
    const std::pair<int, int> size{it->width, it->height};
    if (std::find(Resolutions.begin(), Resolutions.end(), size) == Resolutions.end()) Resolutions.push_back(size);
  }
  FindServices();
  if (!configHandler || !inputController) {
    lb::Log::Error("Options Error: UICustomOptions does not work without ConfigHandler and InputController script!");
    // Returning here leaves the controller and the presets untouched. Start, Update,
    // ApplyAllSettings and ShowStoredValues all test the flag before they use either service.
    inert_ = true;
    return;
  }
  if (spinner && !configHandler->Spinner) configHandler->Spinner = spinner.get();
  // A back reference to this component, which OnDestroy has to take back.
  inputController->Options = this;
  if (bindingRows && bindingRowTemplate) {
    inputController->inputsContent = bindingRows.get();
    inputController->inputObject = bindingRowTemplate.get();
  }
  inputController->ApplyButton = ApplyButton.get();
  inputController->BackButton = BackButton.get();
  inputController->DuplicateInputGo = DuplicateInputGo.get();
  if (!graphicSettings) {
    if (auto loaded = GraphicScriptable::Load(graphicSettingsPath))
      graphicSettings = std::make_shared<const GraphicScriptable>(std::move(*loaded));
  }
  if (!graphicSettings) {
    // Without presets the quality list is "Custom" alone; every setting still works by hand.
    graphicSettings = std::make_shared<const GraphicScriptable>();
  }
  // The look takes the slider while the config holds no sensitivity (one mapping for both).
  if (SensitivitySlider) {
    if (MouseLook* look = engine().FindObjectOfType<MouseLook>(true); look && !look->sensitivtySlider)
      look->sensitivtySlider = SensitivitySlider.get();
  }
  // The profile is held by shared pointer, not copied, so the switches ApplyGraphic writes into it
  // reach the profile the camera's stack uses.
  if (!postProcessing) {
    if (auto* stack = engine().FindObjectOfType<lb::PostProcessingBehaviour>(true)) postProcessing = stack->profile;
  }
}

void UICustomOptions::Start() {
  // Registered before the inert test, so the dump can still report that the screen is inert.
  engine().SetStateReporter(
      "options", [this] { return DumpState(); }, this);
  if (inert_) return;
  FillDropdowns();
  // The argument ends up as ApplyGraphic's serialize. In a level it is false, which marks all nine
  // settings as changed and pushes them to the renderer. In the main menu it is true: nothing is
  // marked yet, so only the post switches and the shadow distance are applied, and the section is
  // written back with its indices clamped.
  LoadValues(!inLevel_);
  AttachListeners();
  SelectCurrentResolution();
  // After a stored load, ApplyGraphic has already copied the toggles into the profile, so this
  // changes nothing visible. When the values came from the renderer, the toggles now show the
  // profile's switches instead.
  if (postProcessing) {
    SetToggle(GrainToggle, postProcessing->grain.enabled);
    SetToggle(BloomToggle, postProcessing->bloom.enabled);
    SetToggle(MotionBlurToggle, postProcessing->motionBlur.enabled);
    SetToggle(AmbientOccToggle, postProcessing->ambientOcclusion.enabled);
  }
  // Nothing has been chosen by the player yet, so the first Apply must not touch the window.
  resChanged = false;
  fullscreenChanged = false;
  GameSettings::ApplyToCvars();
  ApplyGroupVolumes();
}

void UICustomOptions::FillDropdowns() {
  if (ResolutionDropdown) {
    std::vector<std::string> texts;
    for (const auto& [w, h] : Resolutions) texts.push_back(std::to_string(w) + "x" + std::to_string(h));
    ResolutionDropdown->ClearOptions();
    ResolutionDropdown->AddOptions(texts);
  }
  // Preset names are looked up by their QualityName, which is also the fallback text. "Custom" has
  // to stay the last entry to agree with customIndex().
  if (QualityDropdown) {
    std::vector<std::string> texts;
    for (const GraphicPreset& p : graphicSettings->qualityLevels)
      texts.push_back(LanguageManager::Text("options.preset." + p.QualityName, p.QualityName));
    texts.push_back(LanguageManager::Text("options.custom", "Custom"));
    QualityDropdown->ClearOptions();
    QualityDropdown->AddOptions(texts);
  }
}

void UICustomOptions::LoadValues(bool apply) {
  LoadGameValues();
  if (ShowStoredGraphic()) {
    ApplyGraphic(apply);
  } else {
    // With nothing stored, the renderer's present state becomes the first stored state. Nothing is
    // applied, since it is already in force.
    LoadFromRenderer();
    SerializeGraphic();
  }
  // Update ignores the changed flags until this is set, so loading cannot be taken for a hand
  // edit.
  isLoaded = true;
}

bool UICustomOptions::ShowStoredGraphic() {
  ConfigHandler& config = *configHandler;
  // Both sections are required, and the test comes before any widget is touched. A config holding
  // only "Graphic" therefore counts as empty, and the caller falls back to the renderer.
  if (!config.ContainsSection(kGraphic) || !config.ContainsSection(kGame)) return false;
  SetToggle(GrainToggle, StoredBool(config, kGraphic, "PostP_Grain", true));
  SetToggle(BloomToggle, StoredBool(config, kGraphic, "PostP_Bloom", true));
  SetToggle(MotionBlurToggle, StoredBool(config, kGraphic, "PostP_MotionBlur", true));
  SetToggle(AmbientOccToggle, StoredBool(config, kGraphic, "PostP_AmbientOcclusion", true));
  // The upper bound is the "Custom" entry, so with four presets a stored 9 becomes 4 and shows as
  // "Custom".
  QualityLevel = std::clamp(StoredIndex(config, "GraphicQuality"), 0, customIndex());
  if (QualityDropdown) QualityDropdown->SetValueWithoutNotify(QualityLevel);
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    const auto setting = static_cast<GraphicSetting>(i);
    // A missing key reads as 0, the lowest choice, not as the renderer's present value. A stored
    // shadow resolution of 7 is clamped to 3.
    levels[i] = QualityMapping::Clamp(setting, StoredIndex(config, QualityMapping::ConfigKey(setting)));
    if (SettingDropdowns[i]) SettingDropdowns[i]->SetValueWithoutNotify(levels[i]);
  }
  // The distance must convert and be finite; otherwise the slider keeps its position.
  float distance = 0.0f;
  if (const auto text = config.Deserialize(kGraphic, "ShadowDistance");
      text && cfg::ConvertConfigValue(*text, distance) && std::isfinite(distance))
    SetSlider(ShadowDistanceSlider, distance);
  return true;
}

void UICustomOptions::ShowStoredValues() {
  // Back leaves without applying: what was edited and left must not greet the player the next
  // time, as if it were in force.
  if (inert_ || !configHandler) return;
  LoadGameValues();
  // Unlike LoadValues, this neither applies nor writes anything; it only refreshes the widgets and
  // the recorded indices.
  if (!ShowStoredGraphic()) LoadFromRenderer();
  SelectCurrentResolution();
  // Dropping the pending flags matters as much as resetting the widgets, since a later Apply would
  // otherwise act on abandoned edits. With custom and qChanged lowered, a preset choice fills the
  // drop-downs again and a hand edit is again recognised as "Custom".
  changed.fill(false);
  qChanged = false;
  custom = false;
  resChanged = false;
  fullscreenChanged = false;
}

// Reads the renderer's current values back as drop-down indices, for example 8x antialiasing as
// index 3. The config is left alone, so a caller that wants the values stored must serialize them
// itself.
void UICustomOptions::LoadFromRenderer() {
  const lb::QualitySettings& quality = engine().Get<lb::QualitySettings>();
  QualityLevel = std::clamp(quality.GetQualityLevel(), 0, customIndex());
  if (QualityDropdown) QualityDropdown->SetValueWithoutNotify(QualityLevel);
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    levels[i] = QualityMapping::IndexFromRenderer(quality, static_cast<GraphicSetting>(i));
    if (SettingDropdowns[i]) SettingDropdowns[i]->SetValueWithoutNotify(levels[i]);
  }
  SetSlider(ShadowDistanceSlider, quality.current().shadowDistance);
  const lb::PostEffectSwitches& post = quality.postEffects();
  SetToggle(GrainToggle, post.grain);
  SetToggle(BloomToggle, post.bloom);
  SetToggle(MotionBlurToggle, post.motionBlur);
  SetToggle(AmbientOccToggle, post.ambientOcclusion);
}

void UICustomOptions::LoadGameValues() {
  // Every "Game" value that is stored shows on its widget; the others keep the authored value.
  const ConfigHandler& config = *configHandler;
  const auto loadSlider = [&](const lb::Ref<lb::Slider>& slider, std::string_view key) {
    if (slider && config.ContainsSectionKey(kGame, key))
      slider->SetValueWithoutNotify(GameSettings::ReadUnit(key, slider->value()));
  };
  loadSlider(VolumeSlider, GameSettings::kVolume);
  loadSlider(SensitivitySlider, GameSettings::kSensitivity);
  loadSlider(MusicVolumeSlider, GameSettings::kMusicVolume);
  loadSlider(EffectsVolumeSlider, GameSettings::kEffectsVolume);
  loadSlider(VoiceVolumeSlider, GameSettings::kVoiceVolume);
  // Unlike the sliders, these are set without checking for a stored key, so whatever GameSettings
  // returns replaces the authored state.
  if (SubtitleSizeDropdown) SubtitleSizeDropdown->SetValueWithoutNotify(GameSettings::SubtitleSize());
  SetToggle(SubtitleBackgroundToggle, GameSettings::SubtitleBackground());
  SetToggle(HoldToEscapeToggle, GameSettings::HoldToEscape());
  SetToggle(ReducedScaresToggle, GameSettings::ReducedScares());
  SetToggle(HrtfToggle, GameSettings::Hrtf());
}

void UICustomOptions::AttachListeners() {
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    lb::Dropdown* dropdown = SettingDropdowns[i].get();
    if (!dropdown) continue;
    // Only records the choice; ApplyGraphic does the work. Loading uses the setters without
    // notification, so a raised flag means an edit by the player or a chosen preset.
    const int id = dropdown->onValueChanged.AddListener([this, i](int index) {
      levels[i] = index;
      changed[i] = true;
    });
    // The handler captures this component, so it must be removed before the component goes. The
    // reference is tested because the widget may already be gone by then.
    detach_.push_back([ref = SettingDropdowns[i], id] {
      if (ref) ref->onValueChanged.RemoveListener(id);
    });
  }
  if (ResolutionDropdown) {
    const int id = ResolutionDropdown->onValueChanged.AddListener([this](int index) {
      ResolutionLevel = index;
      resChanged = true;
    });
    detach_.push_back([ref = ResolutionDropdown, id] {
      if (ref) ref->onValueChanged.RemoveListener(id);
    });
  }
  if (FullscreenToggle) {
    const int id = FullscreenToggle->onValueChanged.AddListener([this](bool on) {
      fullscreen = on;
      fullscreenChanged = true;
    });
    detach_.push_back([ref = FullscreenToggle, id] {
      if (ref) ref->onValueChanged.RemoveListener(id);
    });
  }
  if (QualityDropdown) {
    const int id = QualityDropdown->onValueChanged.AddListener([this](int index) { OnQualityChanged(index); });
    detach_.push_back([ref = QualityDropdown, id] {
      if (ref) ref->onValueChanged.RemoveListener(id);
    });
  }
}

void UICustomOptions::OnDestroy() {
  for (auto& detach : detach_) detach();
  detach_.clear();
  // Cleared only while it still points here, so another options screen that has since registered
  // itself is not disconnected.
  if (inputController && inputController->Options.get() == this) inputController->Options = nullptr;
}

void UICustomOptions::SelectCurrentResolution() {
  const lb::Screen& screen = engine().Get<lb::Screen>();
  // A window size that is not in the list shows as entry 0, the largest. That entry is not
  // applied, because resChanged stays down until the player picks a resolution.
  ResolutionLevel = 0;
  for (std::size_t i = 0; i < Resolutions.size(); ++i) {
    if (Resolutions[i].first == screen.width() && Resolutions[i].second == screen.height()) {
      ResolutionLevel = static_cast<int>(i);
      break;
    }
  }
  if (ResolutionDropdown) ResolutionDropdown->SetValueWithoutNotify(ResolutionLevel);
  // Recorded even without a toggle, because SetResolution is given this value and a change of
  // resolution alone must keep the present window mode.
  fullscreen = screen.fullScreen();
  SetToggle(FullscreenToggle, fullscreen);
}

// Choosing "Custom" itself, or any entry while custom is set, records the index only and leaves
// the nine settings as they are.
void UICustomOptions::OnQualityChanged(int index) {
  if (!custom && index >= 0 && index < customIndex()) {
    const GraphicPreset& preset = graphicSettings->qualityLevels[static_cast<std::size_t>(index)];
    for (int i = 0; i < kGraphicSettingCount; ++i) {
      if (SettingDropdowns[i]) {
        SettingDropdowns[i]->SetValue(preset.levels[i]);
      }
      // A preset sets every setting, whether its drop-down shows it or not.
      levels[i] = preset.levels[i];
      // Raised even when the index is the same as before, so the next Apply pushes the whole
      // preset, including settings that have no drop-down.
      changed[i] = true;
    }
    SetSlider(ShadowDistanceSlider, preset.m_ShadowDistance);
    // Tells Update that the flags raised above come from a preset, so it does not switch the list
    // to "Custom".
    qChanged = true;
  }
  QualityLevel = index;
}

// A switch without a toggle keeps the renderer's present value, so applying or storing the result
// does not alter it.
lb::PostEffectSwitches UICustomOptions::Switches() const {
  const lb::PostEffectSwitches& now = engine().Get<lb::QualitySettings>().postEffects();
  lb::PostEffectSwitches s;
  s.grain = ToggleOn(GrainToggle, now.grain);
  s.bloom = ToggleOn(BloomToggle, now.bloom);
  s.motionBlur = ToggleOn(MotionBlurToggle, now.motionBlur);
  s.ambientOcclusion = ToggleOn(AmbientOccToggle, now.ambientOcclusion);
  return s;
}

void UICustomOptions::ApplyGraphic(bool serialize) {
  // Forces every setting through the loop below, whether edited or not. The loop lowers the flags
  // again, so Update does not see them as hand edits.
  if (!serialize) changed.fill(true);
  const lb::PostEffectSwitches post = Switches();
  lb::QualitySettings& quality = engine().Get<lb::QualitySettings>();
  quality.SetPostEffects(post);
  if (postProcessing) {
    postProcessing->grain.enabled = post.grain;
    postProcessing->bloom.enabled = post.bloom;
    postProcessing->motionBlur.enabled = post.motionBlur;
    postProcessing->ambientOcclusion.enabled = post.ambientOcclusion;
  }
  lb::Screen& screen = engine().Get<lb::Screen>();
  // Both window changes are made only on request, so applying other settings does not reset the
  // display mode.
  if (fullscreenChanged) {
    screen.SetFullScreen(fullscreen);
    fullscreenChanged = false;
  }
  if (resChanged) {
    // An empty list leaves the level at 0, which fails this test, so no entry is read.
    if (ResolutionLevel >= 0 && ResolutionLevel < static_cast<int>(Resolutions.size())) {
      const auto [w, h] = Resolutions[static_cast<std::size_t>(ResolutionLevel)];
      screen.SetResolution(w, h, fullscreen);
    }
    resChanged = false;
  }
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    if (!changed[i]) continue;
    QualityMapping::Apply(quality, static_cast<GraphicSetting>(i), levels[i]);
    changed[i] = false;
  }
  // The shadow distance goes to the renderer with the rest, so a preset's distance is honoured.
  if (ShadowDistanceSlider) quality.SetShadowDistance(ShadowDistanceSlider->value());
  // Comes last and stores all nine indices, not just the ones applied above.
  if (serialize) SerializeGraphic();
}

void UICustomOptions::SerializeGraphic() {
  if (!configHandler) return;
  cfg::Section values;
  const lb::PostEffectSwitches post = Switches();
  values["PostP_Grain"] = cfg::FormatBool(post.grain);
  values["PostP_Bloom"] = cfg::FormatBool(post.bloom);
  values["PostP_MotionBlur"] = cfg::FormatBool(post.motionBlur);
  values["PostP_AmbientOcclusion"] = cfg::FormatBool(post.ambientOcclusion);
  // The meaning of this number depends on how many presets there are. With three presets "Custom"
  // is stored as 3; if a fourth is added, the same stored 3 selects that preset.
  values["GraphicQuality"] = std::to_string(QualityLevel);
  for (int i = 0; i < kGraphicSettingCount; ++i)
    values[QualityMapping::ConfigKey(static_cast<GraphicSetting>(i))] = std::to_string(levels[i]);
  // Without the slider, the distance in force is stored, so the key is still written.
  const float distance = ShadowDistanceSlider ? ShadowDistanceSlider->value()
                                              : engine().Get<lb::QualitySettings>().current().shadowDistance;
  values["ShadowDistance"] = cfg::FormatFloat(distance);
  configHandler->Serialize(kGraphic, values);
}

void UICustomOptions::ApplyGeneral() {
  if (!configHandler) return;
  ConfigHandler& config = *configHandler;
  // A missing slider leaves its stored value untouched; the toggles below follow the same rule.
  const auto write = [&](std::string_view key, const lb::Ref<lb::Slider>& slider) {
    if (slider) config.Serialize(kGame, key, cfg::FormatFloat(slider->value()));
  };
  write(GameSettings::kVolume, VolumeSlider);
  write(GameSettings::kSensitivity, SensitivitySlider);
  write(GameSettings::kMusicVolume, MusicVolumeSlider);
  write(GameSettings::kEffectsVolume, EffectsVolumeSlider);
  write(GameSettings::kVoiceVolume, VoiceVolumeSlider);
  if (SubtitleSizeDropdown)
    config.Serialize(kGame, GameSettings::kSubtitleSize, std::to_string(SubtitleSizeDropdown->value()));
  const auto writeToggle = [&](std::string_view key, const lb::Ref<lb::Toggle>& toggle) {
    if (toggle) config.Serialize(kGame, key, cfg::FormatBool(toggle->isOn()));
  };
  writeToggle(GameSettings::kSubtitleBackground, SubtitleBackgroundToggle);
  writeToggle(GameSettings::kHoldToEscape, HoldToEscapeToggle);
  writeToggle(GameSettings::kReducedScares, ReducedScaresToggle);
  writeToggle(GameSettings::kHrtf, HrtfToggle);
  // Live at once: the master volume here (the level's game manager also re-reads it every frame),
  // the look reads the stored sensitivity every frame, the switches go to their console variables.
  engine().Get<lb::AudioSystem>().SetMasterVolume(GameSettings::MasterVolume());
  // Must follow the writes above, because the volumes are taken from GameSettings and not from the
  // sliders.
  ApplyGroupVolumes();
  GameSettings::ApplyToCvars();
}

// Reads no widget, so Start can use it to bring the stored levels into force even when sliders are
// missing.
void UICustomOptions::ApplyGroupVolumes() {
  lb::AudioSystem& audio = engine().Get<lb::AudioSystem>();
  audio.SetGroupVolume(lb::AudioGroup::Music, GameSettings::MusicVolume());
  audio.SetGroupVolume(lb::AudioGroup::Effects, GameSettings::EffectsVolume());
  audio.SetGroupVolume(lb::AudioGroup::Voice, GameSettings::VoiceVolume());
  audio.SetHrtf(GameSettings::Hrtf());
}

void UICustomOptions::ApplyControls() {
  if (!inputController) {
    lb::Log::Error("Options Error: InputController script does not found!");
    return;
  }
  inputController->RefreshInputs();
}

// The "Game" values are stored before the graphic section, and the spinner appears only after all
// three steps have run.
void UICustomOptions::ApplyAllSettings() {
  if (inert_) return;
  ApplyGeneral();
  ApplyGraphic(true);
  ApplyControls();
  if (configHandler) configHandler->ShowSpinner(kAppliedSeconds);
}

void UICustomOptions::Rewrite() {
  // Uses the controller's own key code; the copy held here only feeds the dialog text. The dialog
  // is closed even without a controller, and SteerNavigator then returns the focus to the panel.
  if (inputController) inputController->Rewrite(inputController->RewriteKeycode);
  if (DuplicateInputGo) DuplicateInputGo->SetActive(false);
}

void UICustomOptions::BackRewrite() {
  if (inputController) inputController->BackRewrite();
  if (DuplicateInputGo) DuplicateInputGo->SetActive(false);
}

// The count of labelled rows starts at 0, so nothing happens until the controller has built its
// list. The labels are then set once, and again only if the count changes. "LeanLeft" is looked up
// as "bindings.LeanLeft", with "Lean left" as the fallback.
void UICustomOptions::RelabelBindingRows() {
  // The bindings name their rows in upper case at their start-up; shown here in the language.
  if (!inputController || labelledRows_ == inputController->Count()) return;
  for (const InputMap& binding : inputController->InputsList) {
    if (!binding.InputButton) continue;
    // The name belongs to the row, which is the button's parent; the button itself shows the key.
    lb::Transform* row = binding.InputButton->transform().parent();
    if (!row) continue;
    BindingRow::SetNameText(row->gameObject(),
                            LanguageManager::Text("bindings." + binding.Input, SpacedWords(binding.Input)));
  }
  labelledRows_ = inputController->Count();
}

void UICustomOptions::Update() {
  if (inert_) return;
  // In a level the screen belongs to the pause menu: once the game runs again it is closed, so
  // the next pause opens on the menu.
  if (inLevel_ && panel && panel->activeSelf() && GameManagerInterface::instance &&
      !GameManagerInterface::instance->isPaused) {
    // A rebind in progress is cancelled before the panel is hidden, so the controller does not go
    // on waiting for a key.
    if (inputController && inputController->rebind) inputController->BackRewrite();
    panel->SetActive(false);
    // Releases the navigator, which would otherwise stay held to a hidden panel and its Back
    // button.
    if (navigator) {
      navigator->modal = nullptr;
      navigator->cancelButton = nullptr;
    }
  }
  // Texts are rewritten only when what they show changes: a frame step does not allocate.
  if (shadowDistanceText && ShadowDistanceSlider) {
    // Rounded to the nearest metre, so 24.6 shows as "25 m". The remembered value starts at -1,
    // which makes the first frame write the text for any distance from 0 up.
    const int metres = static_cast<int>(std::lround(ShadowDistanceSlider->value()));
    if (metres != shownDistance_) {
      shadowDistanceText->text = std::to_string(metres) + " m";
      shownDistance_ = metres;
    }
  }
  // Flags raised while no preset has been chosen mean a hand edit. The test runs each frame, so
  // the list changes on the first Update after the edit.
  if (!qChanged && isLoaded && std::any_of(changed.begin(), changed.end(), [](bool c) { return c; })) {
    custom = true;
    QualityLevel = customIndex();
    if (QualityDropdown) QualityDropdown->SetValueWithoutNotify(QualityLevel);
  }
  RelabelBindingRows();
  SteerNavigator();
  if (inputController) {
    const bool dialog = inputController->duplicateDialogShown();
    // Acts only on the frame the dialog appears, so the message is built once per showing.
    if (dialog && !dialogShown_) {
      RewriteKeycode = inputController->RewriteKeycode;
      if (duplicateText) {
        duplicateText->text = LanguageManager::Text("options.duplicate_before", "The key ") + "\"" +
                              InputController::ShownKeyName(RewriteKeycode) + "\"" +
                              LanguageManager::Text("options.duplicate_after", " is already in use.");
      }
    }
    dialogShown_ = dialog;
    // The bindings show "Press Key" on the row being rebound; shown here in the language.
    const int rebinding = inputController->rebind ? inputController->buttonText : -1;
    // Acts only when the row changes. The value returns to -1 when a rebind ends, so rebinding the
    // same row again writes the prompt again. The bounds are tested because the index comes from
    // the controller.
    if (rebinding != pressKeyRow_ && rebinding >= 0 && rebinding < inputController->Count()) {
      const InputMap& binding = inputController->InputsList[static_cast<std::size_t>(rebinding)];
      if (binding.InputButton)
        BindingRow::SetKeyText(*binding.InputButton, LanguageManager::Text("options.press_key", "Press a key"));
    }
    pressKeyRow_ = rebinding;
  }
}

void UICustomOptions::SteerNavigator() {
  if (!navigator) return;
  // While a rebind waits, the pressed key is meant for the binding and must not move the focus
  // too.
  navigator->suspended = inputController && inputController->rebind;
  const bool dialog = DuplicateInputGo && DuplicateInputGo->activeInHierarchy();
  if (dialog) {
    navigator->modal = DuplicateInputGo.get();
    if (dialogCancel) navigator->cancelButton = dialogCancel.get();
  } else if (navigator->modal.get() == DuplicateInputGo.get() && DuplicateInputGo) {
    navigator->modal = panel.get();
    if (BackButton) navigator->cancelButton = BackButton->GetComponent<lb::Button>();
  }
}

lb::Json UICustomOptions::DumpState() const {
  const lb::QualitySettings& quality = engine().Get<lb::QualitySettings>();
  const lb::QualityLevel& q = quality.current();
  const lb::PostEffectSwitches& post = quality.postEffects();
  const lb::Screen& screen = engine().Get<lb::Screen>();
  const int presets = customIndex();
  std::string preset = "Custom";
  // Without presets customIndex() is 0, so this range test also keeps the preset list from being
  // read through a null pointer. The name is left untranslated, so the dump reads the same in
  // every language.
  if (QualityLevel >= 0 && QualityLevel < presets)
    preset = graphicSettings->qualityLevels[static_cast<std::size_t>(QualityLevel)].QualityName;
  lb::Json out = lb::Json::object();
  out["inert"] = inert_;
  // The screen itself: shown, a list open on it, the duplicate-key dialog up.
  const bool shown = panel && panel->activeInHierarchy();
  out["screenShown"] = shown;
  bool listOpen = false;
  // Lists are searched only while the panel is visible, so an expanded list on a hidden screen is
  // not reported.
  if (shown)
    for (const lb::Dropdown* list : panel->GetComponentsInChildren<lb::Dropdown>())
      listOpen = listOpen || list->isExpanded();
  out["listOpen"] = listOpen;
  out["dialogShown"] = DuplicateInputGo && DuplicateInputGo->activeInHierarchy();
  out["sensitivity"] = GameSettings::SensitivitySlider();
  out["lookScale"] = GameSettings::LookScale();
  if (const MouseLook* look = engine().FindObjectOfType<MouseLook>(true)) out["look"] = look->sensitivityX;
  const lb::AudioSystem& audio = engine().Get<lb::AudioSystem>();
  out["volume"] = lb::Json{{"master", audio.masterVolume()},
                           {"music", audio.groupVolume(lb::AudioGroup::Music)},
                           {"effects", audio.groupVolume(lb::AudioGroup::Effects)},
                           {"voice", audio.groupVolume(lb::AudioGroup::Voice)}};
  out["language"] = std::string(LanguageManager::Code(LanguageManager::current()));
  out["subtitles"] =
      lb::Json{{"size", GameSettings::SubtitleSize()}, {"background", GameSettings::SubtitleBackground()}};
  out["holdToEscape"] = GameSettings::HoldToEscape();
  out["reducedScares"] = GameSettings::ReducedScares();
  out["hrtf"] = GameSettings::Hrtf();
  out["preset"] = preset;
  out["presetIndex"] = QualityLevel;
  // These are the renderer's own values, not drop-down indices: antialiasing index 3 appears as 8,
  // and full-size textures, index 3, as a limit of 0. Edits not yet applied therefore do not show
  // here, although the preset index above already follows them.
  out["renderer"] =
      lb::Json{{"antiAliasing", q.antiAliasing},
               {"anisotropicFiltering", AnisoName(q.anisotropicFiltering)},
               {"masterTextureLimit", q.masterTextureLimit},
               {"skinWeights", static_cast<int>(q.skinWeights)},
               {"vSyncCount", q.vSyncCount},
               {"shadowResolution", quality.shadowMapSize()},
               {"shadows", ShadowsName(q.shadows)},
               {"shadowCascades", q.shadowCascades},
               {"shadowProjection", q.shadowProjection == lb::ShadowProjection::CloseFit ? "CloseFit" : "StableFit"},
               {"shadowDistance", q.shadowDistance}};
  out["post"] = lb::Json{{"grain", post.grain},
                         {"bloom", post.bloom},
                         {"motionBlur", post.motionBlur},
                         {"ambientOcclusion", post.ambientOcclusion}};
  out["screen"] = lb::Json{{"width", screen.width()}, {"height", screen.height()}, {"fullScreen", screen.fullScreen()}};
  lb::Json bindings = lb::Json::object();
  if (inputController) {
    // Keyed by the binding's name, so if two bindings share a name the later one replaces the
    // earlier.
    for (const InputMap& b : inputController->InputsList) bindings[b.Input] = std::string(lb::KeyCodeName(b.Key));
  }
  out["bindings"] = std::move(bindings);
  return out;
}
