// The options screen against the real config store, render state and bindings: first run, presets
// and custom edits, stored values applied in a level, Apply of every kind of value, the duplicate
// dialog, and the mappings it is built on.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>

#include "bindings/BindingNames.h"
#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "config/ConfigManager.h"
#include "config/GameSettings.h"
#include "options/GraphicScriptable.h"
#include "options/OptionsScreen.h"
#include "options/QualityMapping.h"
#include "options/UICustomOptions.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/NullAudioBackend.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/render/QualitySettings.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Toggle.h"
#include "support/TestEngine.h"
#include "uikit/ScreenKit.h"

namespace cfg = Halvarn::Configuration;
using lb::KeyCode;

namespace {

// Everything a test needs from one built options screen. The engine owns the objects behind
// options and bindings, so those raw pointers stay valid as long as this struct lives, and
// returning it by value moves the engine pointer without moving the objects. The profile is shared
// with the camera, which lets a test read the post effects the screen switches.
struct Screen {
  std::unique_ptr<lb::Engine> engine;
  UICustomOptions* options = nullptr;
  InputController* bindings = nullptr;
  lb::PostProcessProfilePtr profile;
  options_screen::Parts parts;
};

// Writes `configText` as the config file (none when empty) and builds the options screen on an
// object with a ConfigHandler and an InputController; `hostName` "GAMEMANAGER" makes it a level's.
Screen Make(const std::string& configText, const std::string& hostName = scene_object::MenuConfig) {
  // The config store is process-wide, so an earlier test's writes must finish before its file is
  // removed, or a late write could bring it back. The reset then drops the values held in memory,
  // so this screen reads what is on disk.
  cfg::ConfigManager::WaitForWrites();
  cfg::ConfigManager::Reset();
  const std::string file = cfg::ConfigManager::GetFolderPath(cfg::FilePath::GameDataPath) + "GameConfig.cfg";
  std::filesystem::create_directories(std::filesystem::path(file).parent_path());
  // Removing a file that is not there is no error here. Without this, an empty configText would
  // find the previous test's file and would not be a first run.
  std::filesystem::remove(file);
  // The temporary stream is closed at the end of this statement, so the text is on disk before the
  // engine and its ConfigHandler exist.
  if (!configText.empty()) std::ofstream(file) << configText;

  Screen s;
  s.engine = testing_support::MakeEngine();
  s.engine->BeginSceneBuild();
  lb::GameObject* camera = s.engine->CreateGameObject("Camera");
  s.profile = std::make_shared<lb::PostProcessProfile>();
  // Both effects start on, so a test can switch one off and see that the other was left alone.
  s.profile->bloom.enabled = true;
  s.profile->grain.enabled = true;
  camera->AddComponent<lb::PostProcessingBehaviour>()->profile = s.profile;
  lb::GameObject* host = s.engine->CreateGameObject(hostName);
  host->AddComponent<ConfigHandler>();
  s.bindings = host->AddComponent<InputController>();
  auto map = std::make_shared<InputScriptable>();
  // Use comes first because a test reaches its row as InputsList[0]. R belongs to Fire, which
  // makes it the key that provokes the duplicate dialog when Use is rebound.
  map->inputMap = {{"Use", KeyCode::E}, {"Pickup", KeyCode::Mouse0}, {"Fire", KeyCode::R}};
  s.bindings->inputMapper = map;
  lb::GameObject* canvas = screenkit::MakeCanvas(*s.engine, "Menu", 0);
  // The host must already carry the ConfigHandler and the InputController: a screen built on a
  // host lacking the bindings stays inert, as a test below shows.
  s.parts = options_screen::Build(*s.engine, *canvas, *host, {});
  s.options = s.parts.options;
  s.engine->EndSceneBuild();
  // One frame runs before the screen is handed out, so tests see it after start-up, with stored
  // values read and a first run's Graphic section written.
  testing_support::StepFrames(*s.engine, 1);
  return s;
}

// Reads one value back from the store as text. A missing key comes back as "<missing>", so a
// failed comparison tells an absent key from an empty value.
std::string Stored(std::string_view section, std::string_view key) {
  return cfg::ConfigManager::Deserialize(section, key).value_or("<missing>");
}

// The dropdown array is indexed by the enum's own number, so the order of GraphicSetting and the
// order of the dropdowns must stay the same.
lb::Dropdown& Setting(UICustomOptions& o, GraphicSetting s) { return *o.SettingDropdowns[static_cast<int>(s)]; }

TEST(OptionsScreen, FirstRunShowsTheRendererAndWritesTheGraphicSection) {
  Screen s = Make("");
  ASSERT_FALSE(s.options->inert());
  // The renderer starts at its "High" level: 2 cascades, 2 bones, no MSAA, full textures.
  EXPECT_EQ(s.options->QualityDropdown->value(), 3);
  // Dropdowns hold a choice's index and not the renderer's number: index 1 stands for 2 cascades.
  EXPECT_EQ(Setting(*s.options, GraphicSetting::ShadowCascades).value(), 1);
  EXPECT_EQ(Stored("Graphic", "GraphicQuality"), "3");
  EXPECT_EQ(Stored("Graphic", "Antialiasing"), "0");
  EXPECT_EQ(Stored("Graphic", "TextureQuality"), "3");
  EXPECT_EQ(Stored("Graphic", "BlendWeight"), "1");
  EXPECT_EQ(Stored("Graphic", "ShadowCascades"), "1");
  // The distance comes from a slider and is stored as the distance itself, unlike the indices
  // above.
  EXPECT_EQ(Stored("Graphic", "ShadowDistance"), "40");
  EXPECT_FALSE(cfg::ConfigManager::ContainsSectionKey("Game", "Sensitivity")) << "Game is written on Apply only";
}

TEST(OptionsScreen, APresetSetsEverySettingAndApplyHandsThemToTheRenderer) {
  Screen s = Make("");
  // Choosing a preset fills the other controls at once; the renderer is checked after Apply.
  s.options->QualityDropdown->SetValue(5);  // "Ultra"
  EXPECT_EQ(Setting(*s.options, GraphicSetting::Antialiasing).value(), 2);
  EXPECT_EQ(Setting(*s.options, GraphicSetting::ShadowCascades).value(), 2);
  EXPECT_FLOAT_EQ(s.options->ShadowDistanceSlider->value(), 150.0f);
  // Hand edits are noticed on the next frame. This step proves that the changes the preset itself
  // made to the dropdowns are not taken for such edits.
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_EQ(s.options->QualityDropdown->value(), 5) << "a chosen preset does not turn into Custom";

  s.options->ApplyAllSettings();
  const lb::QualityLevel& q = s.engine->Get<lb::QualitySettings>().current();
  // Index 2 on the screen becomes 4 samples in the renderer, while the config below keeps the
  // index 2.
  EXPECT_EQ(q.antiAliasing, 4);
  EXPECT_EQ(q.shadowCascades, 4);
  EXPECT_EQ(q.shadowResolution, lb::ShadowResolution::High);
  EXPECT_EQ(q.anisotropicFiltering, lb::AnisotropicFiltering::ForceEnable);
  EXPECT_EQ(q.skinWeights, lb::SkinWeights::FourBones);
  EXPECT_FLOAT_EQ(q.shadowDistance, 150.0f);
  EXPECT_EQ(Stored("Graphic", "GraphicQuality"), "5");
  EXPECT_EQ(Stored("Graphic", "Antialiasing"), "2");
  EXPECT_EQ(Stored("Graphic", "ShadowDistance"), "150");
}

TEST(OptionsScreen, AHandEditSwitchesTheQualityToCustomOnTheNextFrame) {
  Screen s = Make("");
  // A single dropdown is changed behind the preset's back. The quality still reads 3 right after
  // it, because the switch to Custom waits for the next frame.
  Setting(*s.options, GraphicSetting::Antialiasing).SetValue(3);
  EXPECT_EQ(s.options->QualityDropdown->value(), 3);
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_TRUE(s.options->custom);
  EXPECT_EQ(s.options->QualityDropdown->value(), s.options->customIndex());
  s.options->ApplyAllSettings();
  EXPECT_EQ(s.engine->Get<lb::QualitySettings>().current().antiAliasing, 8);
  // Custom is stored as an index of its own, so the next start can tell it from a preset and keep
  // the separate settings.
  EXPECT_EQ(Stored("Graphic", "GraphicQuality"), std::to_string(s.options->customIndex()));
}

TEST(OptionsScreen, InALevelEveryStoredSettingIsAppliedAtStartUp) {
  // The host is named as a level's, and no Apply is pressed: the renderer must take the file's
  // values during start-up alone. GraphicQuality 6 lies one past the six shipped presets, 0 to 5,
  // so the separate keys have to decide. Antialiasing 2, for example, gives 4 samples.
  Screen s = Make(
      "[Game]\nVolume \"0.4\"\nSensitivity \"0.25\"\n\n[Graphic]\nPostP_Grain \"False\"\nPostP_Bloom \"True\"\n"
      "GraphicQuality \"6\"\nAntialiasing \"2\"\nTextureQuality \"0\"\nShadowCascades \"2\"\nShadowQuality \"1\"\n"
      "VSync \"0\"\nShadowDistance \"37.5\"\n",
      scene_object::GameManager);
  const lb::QualitySettings& quality = s.engine->Get<lb::QualitySettings>();
  EXPECT_EQ(quality.current().antiAliasing, 4);
  EXPECT_EQ(quality.current().masterTextureLimit, 3) << "index 0 is one eighth";
  EXPECT_EQ(quality.current().shadowCascades, 4);
  EXPECT_EQ(quality.current().shadows, lb::ShadowQuality::HardOnly);
  EXPECT_EQ(quality.current().vSyncCount, 0);
  EXPECT_FLOAT_EQ(quality.current().shadowDistance, 37.5f);
  EXPECT_FLOAT_EQ(s.options->ShadowDistanceSlider->value(), 37.5f);
  EXPECT_FLOAT_EQ(s.options->SensitivitySlider->value(), 0.25f);
  EXPECT_FALSE(quality.postEffects().grain);
  // The stored switch must reach both the renderer's settings and the camera's own profile; bloom,
  // stored as True, stays on in the same profile.
  EXPECT_FALSE(s.profile->grain.enabled);
  EXPECT_TRUE(s.profile->bloom.enabled);
}

TEST(OptionsScreen, ApplyStoresAndAppliesTheGameValuesAndThePostSwitches) {
  Screen s = Make("");
  // Each control gets a value that differs from what an untouched screen would be likely to show,
  // and nothing is checked until Apply has run once for all of them.
  s.options->VolumeSlider->SetValue(0.25f);
  s.options->MusicVolumeSlider->SetValue(0.5f);
  s.options->SensitivitySlider->SetValue(0.75f);
  s.options->SubtitleSizeDropdown->SetValue(2);
  s.options->ReducedScaresToggle->SetIsOn(true);
  s.options->HoldToEscapeToggle->SetIsOn(true);
  s.options->BloomToggle->SetIsOn(false);
  s.options->ApplyAllSettings();

  EXPECT_FLOAT_EQ(s.engine->Get<lb::AudioSystem>().masterVolume(), 0.25f);
  EXPECT_FLOAT_EQ(s.engine->Get<lb::AudioSystem>().groupVolume(lb::AudioGroup::Music), 0.5f);
  // The effects slider was not moved. Full volume here shows that the music value did not spill
  // into the other group, nor the master volume into either.
  EXPECT_FLOAT_EQ(s.engine->Get<lb::AudioSystem>().groupVolume(lb::AudioGroup::Effects), 1.0f);
  EXPECT_EQ(Stored("Game", "Volume"), "0.25");
  EXPECT_EQ(Stored("Game", "MusicVolume"), "0.5");
  EXPECT_EQ(Stored("Game", "Sensitivity"), "0.75");
  EXPECT_EQ(Stored("Game", "SubtitleSize"), "2");
  EXPECT_EQ(Stored("Game", "ReducedScares"), "True");
  EXPECT_TRUE(cvar_reduced_scares.value());
  EXPECT_TRUE(cvar_qte_hold.value());
  // The look scale in force must come from the same mapping as the slider: 0.75 gives 15 * 4^0.5 =
  // 30.
  EXPECT_FLOAT_EQ(GameSettings::LookScale(), GameSettings::LookScaleFromSlider(0.75f));
  // The setting holds a size index, and index 2 is drawn at 34.
  EXPECT_EQ(GameSettings::SubtitleFontSize(GameSettings::SubtitleSize()), 34);
  EXPECT_FALSE(s.engine->Get<lb::QualitySettings>().postEffects().bloom);
  EXPECT_FALSE(s.profile->bloom.enabled);
  EXPECT_EQ(Stored("Graphic", "PostP_Bloom"), "False");
  // Console variables are process-wide and outlive this engine, so the values set by Apply would
  // leak into later tests. The checks above are non-fatal, so a failed one still gets here.
  lb::CVarRegistry::ResetAll();
}

TEST(OptionsScreen, TheDuplicateDialogsReplaceClearsTheOtherBinding) {
  Screen s = Make("[Input]\nUse \"E\"\nPickup \"Mouse0\"\nFire \"R\"\n");
  ASSERT_EQ(s.bindings->Count(), 3);
  // The rows must be parented under the controls page, or the tab pressed below would show an
  // empty list.
  ASSERT_EQ(s.bindings->inputsContent.get(), s.options->bindingRows.get()) << "rows go to the controls page";
  // The controls page, as the player opens it.
  s.options->panel->SetActive(true);
  lb::Transform* tab = s.options->panel->transform().Find("ControlsPageTab");
  ASSERT_NE(tab, nullptr);
  tab->gameObject().GetComponent<lb::Button>()->Press();
  // Rows follow the order of the input map, so row 0 is Use.
  lb::GameObject* useButton = s.bindings->InputsList[0].InputButton.get();
  ASSERT_NE(useButton, nullptr);
  useButton->GetComponent<lb::Button>()->Press();
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_EQ(BindingRow::KeyText(*useButton), "Press a key");
  // Apply is locked while a row waits for its key, so a half-finished rebind cannot be applied.
  EXPECT_FALSE(s.options->ApplyButton->GetComponent<lb::Button>()->interactable);

  // R is Fire's key. The capture sees it as a duplicate and asks first, leaving both bindings as
  // they were until an answer is given.
  s.engine->Get<lb::Input>().TapKey(KeyCode::R);
  testing_support::StepFrames(*s.engine, 2);
  ASSERT_TRUE(s.options->DuplicateInputGo->activeSelf());
  EXPECT_EQ(s.options->duplicateText->text, "The key \"R\" is already in use.");
  lb::GameObject* replace = s.engine->Find("Menu/OptionsPanel/DuplicateInput/Box/RewriteButton");
  ASSERT_NE(replace, nullptr);
  replace->GetComponent<lb::Button>()->Press();
  EXPECT_FALSE(s.options->DuplicateInputGo->activeSelf());
  // Replace moves the key: Use takes R and Fire is left with no key, so one key never serves both
  // actions.
  EXPECT_EQ(s.bindings->GetInput(binding::Use), KeyCode::R);
  EXPECT_EQ(s.bindings->GetInput(binding::Fire), KeyCode::None);
  // Apply was not pressed in this test, so accepting the dialog stores the cleared binding by
  // itself.
  EXPECT_EQ(Stored("Input", "Fire"), "None");
  EXPECT_TRUE(s.options->ApplyButton->GetComponent<lb::Button>()->interactable);
}

// Back leaves without applying; the next opening shows what is stored, not what was left.
TEST(OptionsScreen, ReopenedAfterBackItShowsTheStoredValues) {
  Screen s = Make("");
  options_screen::Show(s.parts, nullptr);
  // Applied first, so 0.25 is the stored value that the later, abandoned 0.9 must give way to.
  s.options->VolumeSlider->SetValue(0.25f);
  s.options->ApplyAllSettings();
  s.options->VolumeSlider->SetValue(0.9f);
  s.options->SubtitleSizeDropdown->SetValue(0);
  s.parts.back->Press();
  EXPECT_FALSE(s.parts.panel->activeSelf());
  options_screen::Show(s.parts, nullptr);
  EXPECT_FLOAT_EQ(s.options->VolumeSlider->value(), 0.25f);
  // Compared with the setting in force rather than a fixed number, since this test never applied a
  // subtitle size.
  EXPECT_EQ(s.options->SubtitleSizeDropdown->value(), GameSettings::SubtitleSize());
  EXPECT_FLOAT_EQ(s.engine->Get<lb::AudioSystem>().masterVolume(), 0.25f) << "nothing was applied by Back";
}

// Escape (or B) closes what is open in front first: a list, then the duplicate-key dialog, and
// only with nothing in front the screen itself.
TEST(OptionsScreen, EscapeClosesAnOpenListOrTheDialogBeforeTheScreen) {
  Screen s = Make("[Input]\nUse \"E\"\nPickup \"Mouse0\"\nFire \"R\"\n");
  options_screen::Show(s.parts, nullptr);
  // Three Escapes follow, one for each layer. Every one returns true because it closed something,
  // and the panel has to survive the first two.
  s.options->SubtitleSizeDropdown->Show();
  ASSERT_TRUE(s.options->SubtitleSizeDropdown->isExpanded());
  EXPECT_TRUE(options_screen::Escape(s.parts));
  EXPECT_FALSE(s.options->SubtitleSizeDropdown->isExpanded());
  EXPECT_TRUE(s.parts.panel->activeSelf());

  // Starts the capture directly, without going through the row's button. R is taken by Fire, so
  // the dialog opens over the panel.
  s.bindings->Rebind("Use");
  testing_support::StepFrames(*s.engine, 1);
  s.engine->Get<lb::Input>().TapKey(KeyCode::R);
  testing_support::StepFrames(*s.engine, 2);
  ASSERT_TRUE(s.options->DuplicateInputGo->activeSelf());
  EXPECT_TRUE(options_screen::Escape(s.parts));
  EXPECT_FALSE(s.options->DuplicateInputGo->activeSelf());
  EXPECT_EQ(s.bindings->GetInput("Use"), KeyCode::E) << "Escape refuses the replacement";
  EXPECT_TRUE(s.parts.panel->activeSelf());

  EXPECT_TRUE(options_screen::Escape(s.parts));
  EXPECT_FALSE(s.parts.panel->activeSelf());
  // False tells the caller that Escape was not used up here, so it may act on the key itself.
  EXPECT_FALSE(options_screen::Escape(s.parts)) << "nothing shown, nothing to close";
}

TEST(OptionsScreen, WithoutBindingsItLogsAndStaysInert) {
  // Created before the engine, so that errors logged during the build and the first frames are
  // caught as well.
  lb::LogCapture log;
  auto engine = testing_support::MakeEngine();
  engine->BeginSceneBuild();
  lb::GameObject* host = engine->CreateGameObject("Host");
  host->AddComponent<ConfigHandler>();
  lb::GameObject* canvas = screenkit::MakeCanvas(*engine, "Menu", 0);
  // The host has a ConfigHandler but no InputController. The controls are still built, so options
  // is a real object that has to refuse its work.
  UICustomOptions* options = options_screen::Build(*engine, *canvas, *host, {}).options;
  engine->EndSceneBuild();
  testing_support::StepFrames(*engine, 2);
  EXPECT_TRUE(options->inert());
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error,
                           "Options Error: UICustomOptions does not work without ConfigHandler and InputController "
                           "script!"));
  options->ApplyAllSettings();  // does nothing, and does not crash
  EXPECT_FALSE(cfg::ConfigManager::ContainsSection("Game"));
}

// Keeps the volume of the last voice update.
class VolumeBackend : public lb::NullAudioBackend {
 public:
  explicit VolumeBackend(float* volume) : volume_(volume) {}
  void UpdateVoice(lb::VoiceId, const lb::VoiceParams& p) override { *volume_ = p.volume; }

 private:
  // Borrowed from the test. The audio system takes ownership of the backend, so the test keeps its
  // own variable to read the volume from.
  float* volume_;
};

TEST(OptionsScreen, TheStoredMusicVolumeTurnsDownMusicSourcesOnly) {
  Screen s = Make("[Game]\nMusicVolume \"0.3\"\nEffectsVolume \"0.9\"\n");
  // No volume is negative, so -1 left here would mean that no voice was updated.
  float heard = -1.0f;
  s.engine->Get<lb::AudioSystem>().SetBackend(std::make_unique<VolumeBackend>(&heard));
  lb::GameObject* g = s.engine->CreateGameObject("Speaker");
  auto* source = g->AddComponent<lb::AudioSource>();
  source->clip = lb::AudioClip::Create("Hum", 10.0f);
  source->volume = 0.5f;
  source->loop = true;
  source->group = lb::AudioGroup::Music;
  source->Play();
  // The volume reaches the backend in a frame's update, so each check needs a step before it. The
  // source's own 0.5 times the music group's 0.3 gives 0.15.
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_FLOAT_EQ(heard, 0.5f * 0.3f);
  // Changing the group of a playing source works from the next frame, with no new Play: 0.5 * 0.9
  // = 0.45.
  source->group = lb::AudioGroup::Effects;
  testing_support::StepFrames(*s.engine, 1);
  EXPECT_FLOAT_EQ(heard, 0.5f * 0.9f);
}

TEST(LookSensitivity, OneMappingFromTheSliderToTheLook) {
  struct Case {
    float slider;
    float scale;
  };
  // The scale is 15 * 4^(2s - 1) for a slider at s: 3.75 at 0, 15 at 0.5, 60 at 1. Sliders outside
  // 0 to 1 are clamped to the nearer end, and a value that is not a number falls back to the
  // middle.
  const Case cases[] = {{0.0f, 3.75f},  {0.5f, 15.0f}, {1.0f, 60.0f},         {0.75f, 30.0f},
                        {-2.0f, 3.75f}, {7.0f, 60.0f}, {std::nanf(""), 15.0f}};
  for (const Case& c : cases) {
    EXPECT_NEAR(GameSettings::LookScaleFromSlider(c.slider), c.scale, 1e-3f) << c.slider;
    // Clamped inputs cannot be recovered from their scale, so the way back is checked for sliders
    // in range. NaN fails both comparisons and is skipped too.
    if (c.slider >= 0.0f && c.slider <= 1.0f) {
      EXPECT_NEAR(GameSettings::SliderFromLookScale(c.scale), c.slider, 1e-5f) << c.slider;
    }
  }
}

TEST(QualityMapping, IndicesMapOntoTheRendererAndBack) {
  auto engine = testing_support::MakeEngine();
  lb::QualitySettings& q = engine->Get<lb::QualitySettings>();
  struct Case {
    GraphicSetting setting;
    int index;
    int rendererValue;  // what the renderer holds afterwards
    // A plain function pointer is enough, as the lambdas below capture nothing. Each one picks the
    // field its setting should have changed.
    int (*read)(const lb::QualityLevel&);
  };
  // The rows cover the kinds of mapping: sample counts (2 is 4, 3 is 8), a reversed scale where
  // texture index 3 means limit 0 and index 0 means limit 3, and VSync, where index and value
  // agree.
  const Case cases[] = {
      {GraphicSetting::Antialiasing, 0, 0, [](const lb::QualityLevel& l) { return l.antiAliasing; }},
      {GraphicSetting::Antialiasing, 2, 4, [](const lb::QualityLevel& l) { return l.antiAliasing; }},
      {GraphicSetting::Antialiasing, 3, 8, [](const lb::QualityLevel& l) { return l.antiAliasing; }},
      {GraphicSetting::TextureQuality, 3, 0, [](const lb::QualityLevel& l) { return l.masterTextureLimit; }},
      {GraphicSetting::TextureQuality, 0, 3, [](const lb::QualityLevel& l) { return l.masterTextureLimit; }},
      {GraphicSetting::BlendWeight, 2, 4, [](const lb::QualityLevel& l) { return static_cast<int>(l.skinWeights); }},
      {GraphicSetting::ShadowCascades, 1, 2, [](const lb::QualityLevel& l) { return l.shadowCascades; }},
      {GraphicSetting::VSync, 2, 2, [](const lb::QualityLevel& l) { return l.vSyncCount; }},
      {GraphicSetting::ShadowProjection, 0, 0,
       [](const lb::QualityLevel& l) { return static_cast<int>(l.shadowProjection); }},
  };
  for (const Case& c : cases) {
    QualityMapping::Apply(q, c.setting, c.index);
    EXPECT_EQ(c.read(q.current()), c.rendererValue) << QualityMapping::ConfigKey(c.setting) << " " << c.index;
    // The way back must give the same index, or the screen would show another choice than the one
    // applied.
    EXPECT_EQ(QualityMapping::IndexFromRenderer(q, c.setting), c.index) << QualityMapping::ConfigKey(c.setting);
  }
  // Out of range is clamped: 9 is the last choice, -1 the first.
  QualityMapping::Apply(q, GraphicSetting::Antialiasing, 9);
  EXPECT_EQ(q.current().antiAliasing, 8);
  QualityMapping::Apply(q, GraphicSetting::ShadowQuality, -1);
  EXPECT_EQ(q.current().shadows, lb::ShadowQuality::Disable);
}

TEST(GraphicPresets, TheShippedTableLoadsAndBadTablesAreRefused) {
  lb::LogCapture log;
  const auto shipped = GraphicScriptable::Load("graphics/presets.json");
  ASSERT_TRUE(shipped.has_value());
  // Presets are chosen by position, so adding or moving an entry in the table changes what a
  // stored GraphicQuality of 0 to 5 means.
  ASSERT_EQ(shipped->qualityLevels.size(), 6u);
  EXPECT_EQ(shipped->qualityLevels[5].QualityName, "Ultra");
  EXPECT_EQ(log.Count(lb::LogLevel::Error), 0);

  std::string error;
  // A table with no levels is refused, since the screen would have no preset to offer.
  EXPECT_FALSE(GraphicScriptable::Parse("{\"qualityLevels\": []}", error));
  EXPECT_FALSE(GraphicScriptable::Parse("{\"qualityLevels\": [{\"Antialiasing\": 1}]}", error));
  EXPECT_NE(error.find("QualityName"), std::string::npos) << error;
  // A value of the wrong type refuses the whole table, and the message names the member. A number
  // that is merely out of range is clamped instead: 9 becomes 2, the last VSync choice.
  EXPECT_FALSE(GraphicScriptable::Parse("{\"qualityLevels\": [{\"QualityName\": \"X\", \"VSync\": \"on\"}]}", error));
  EXPECT_NE(error.find("VSync"), std::string::npos) << error;
  const auto clamped = GraphicScriptable::Parse("{\"qualityLevels\": [{\"QualityName\": \"X\", \"VSync\": 9}]}", error);
  ASSERT_TRUE(clamped.has_value());
  EXPECT_EQ(clamped->qualityLevels[0].levels[static_cast<int>(GraphicSetting::VSync)], 2);

  // A file far larger than any table is refused unread, with one error.
  const std::string huge = testing_support::ScratchFolder() + "huge.json";
  {
    std::ofstream out(huge);
    // The padding alone is as long as the limit, so the JSON around it pushes the file over. The
    // inner block closes the stream, so that all of it is on disk before Load looks at the size.
    out << "{\"qualityLevels\": [" << std::string(GraphicScriptable::kMaxFileBytes, ' ') << "]}";
  }
  // A second capture counts from zero, so the one error expected below belongs to this file alone.
  lb::LogCapture hostile;
  EXPECT_FALSE(GraphicScriptable::Load(huge).has_value());
  EXPECT_EQ(hostile.Count(lb::LogLevel::Error), 1);
  EXPECT_TRUE(hostile.ContainsSubstring(lb::LogLevel::Error, "refused unread"));
}

}  // namespace
