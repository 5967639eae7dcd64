/*
 * Builds the options screen as a tree of widgets and fills in the UICustomOptions and
 * TouchLayoutEditor members that refer to them. Build makes the panel, then the pages row by row,
 * then the buttons and the dialog, and leaves the panel hidden. Show refreshes the widgets from
 * the stored settings before the panel appears, then presses the first tab. The Back button and
 * Escape both go through CloseInner, so one press closes one thing in front before the screen
 * itself goes. The tabs' click handlers share the page and tab lists and keep them alive after
 * Build returns.
 */
#include "options/OptionsScreen.h"

#include <array>
#include <string>
#include <vector>

#include "bindings/InputController.h"
#include "config/GameSettings.h"
#include "localization/LanguageManager.h"
#include "localization/LocalizedText.h"
#include "options/BindingListLayout.h"
#include "options/UICustomOptions.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/FocusNavigator.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "touch/TouchLayout.h"
#include "touch/TouchLayoutEditor.h"
#include "uikit/ScreenKit.h"
#include "uikit/SliderValueLabel.h"

namespace options_screen {
namespace {
using namespace screenkit;

// Both the height of a row's label and the step from one row to the next on the General and
// Graphics pages, so neighbouring labels touch without overlapping.
constexpr float kRowHeight = 44.0f;
constexpr lb::Vector2 kWidgetSize{260.0f, 34.0f};

std::string T(std::string_view key, std::string_view english) { return LanguageManager::Text(key, english); }

// One labelled row of a page: the label on the left of `x`, the widget's centre returned.
struct RowPlace {
  lb::GameObject* page;
  float x;  // column centre, offset from the page centre
  float y;  // row centre
};

// The two offsets split the row around `x`. With x = 0 the 260-wide label covers -265 to -5, and a
// widget of kWidgetSize.x centred on the returned 140 covers 10 to 270, leaving 15 units between
// them. Changing a width here or in kWidgetSize means adjusting the offsets too.
lb::Vector2 LabelAndPlace(lb::Engine& engine, const RowPlace& at, const std::string& key, const std::string& english) {
  lb::Text* label = MakeLabel(engine, key, *at.page, {0.5f, 0.5f}, {at.x - 135.0f, at.y}, {260.0f, kRowHeight}, english,
                              21, lb::TextAnchor::MiddleLeft);
  label->color = kMenuText;
  Localize(label, key);
  return {at.x + 140.0f, at.y};
}

// `value` is only the slider's starting position, since Show has the stored settings put into the
// widgets before the panel is seen.
lb::Slider* SliderRow(lb::Engine& engine, const RowPlace& at, const std::string& name, const std::string& key,
                      const std::string& english, float minValue, float maxValue, float value) {
  const lb::Vector2 place = LabelAndPlace(engine, at, key, english);
  lb::Slider* slider =
      MakeSlider(engine, name, *at.page, {0.5f, 0.5f}, place, {kWidgetSize.x, 18.0f}, minValue, maxValue, value);
  SetMenuTints(*slider);
  slider->gameObject().GetComponent<lb::Image>()->color = kMenuWidgetFace;
  // The fill is optional: without a fill rectangle, or without an image on it, the slider just
  // keeps its fill colour. The image on the slider object itself, coloured above, is required.
  if (lb::RectTransform* fill = slider->fillRect.get())
    if (auto* image = fill->gameObject().GetComponent<lb::Image>()) image->color = kMenuAccent;
  return slider;
}

// The value shown at a slider's right end, in the form `format` gives.
void ShowValue(lb::Engine& engine, lb::Slider& slider, SliderValueLabel::Format format) {
  // The slider's rectangle is read once, here, so any move or resize of the slider has to come
  // before ShowValue; the number does not follow it afterwards.
  const auto* rect = slider.gameObject().GetComponent<lb::RectTransform>();
  const lb::Vector2 at = rect ? rect->anchoredPosition : lb::Vector2{};
  const float width = rect ? rect->sizeDelta.x : kWidgetSize.x;
  // The number becomes a sibling of the slider on the page rather than its child, which is why the
  // slider's own position can be reused for it.
  lb::GameObject& page = slider.gameObject().transform().parent()->gameObject();
  lb::Text* text =
      MakeLabel(engine, slider.gameObject().name() + "Value", page, {0.5f, 0.5f}, {at.x + width * 0.5f + 44.0f, at.y},
                {80.0f, kRowHeight}, "", 20, lb::TextAnchor::MiddleLeft);
  text->color = kMenuDimText;
  auto* label = text->gameObject().AddComponent<SliderValueLabel>();
  label->slider = &slider;
  label->text = text;
  label->format = format;
}

// The box is placed by its centre, so half its width (17) is added to the column's left edge. For
// x = 0 that is 140 - 130 + 17 = 27, and the box covers 10 to 44, flush with the left end of the
// drop-downs.
lb::Toggle* ToggleRow(lb::Engine& engine, const RowPlace& at, const std::string& name, const std::string& key,
                      const std::string& english, bool on) {
  const lb::Vector2 place = LabelAndPlace(engine, at, key, english);
  // The box sits at the left end of the widget column.
  return MakeToggle(engine, name, *at.page, {0.5f, 0.5f}, {place.x - kWidgetSize.x * 0.5f + 17.0f, place.y},
                    {34.0f, 34.0f}, on);
}

lb::Dropdown* DropdownRow(lb::Engine& engine, const RowPlace& at, const std::string& name, const std::string& key,
                          const std::string& english, const std::vector<std::string>& options) {
  const lb::Vector2 place = LabelAndPlace(engine, at, key, english);
  return MakeDropdown(engine, name, *at.page, {0.5f, 0.5f}, place, kWidgetSize, options);
}

// The English choices of each renderer setting, by GraphicSetting.
const std::array<std::vector<std::string>, kGraphicSettingCount>& SettingChoices() {
  // Built on the first call and kept. The outer position is the GraphicSetting value, and the
  // position inside a list is the index QualityMapping::Apply takes, so "8x" at 3 becomes 1 << 3 =
  // 8 samples. Each list must be as long as that setting's OptionCount, and reordering one changes
  // what its entries do.
  static const std::array<std::vector<std::string>, kGraphicSettingCount> choices = {{
      {"Off", "2x", "4x", "8x"},
      {"Off", "On", "Forced on"},
      {"One eighth", "Quarter", "Half", "Full"},
      {"One bone", "Two bones", "Four bones"},
      {"Off", "Every frame", "Every second frame"},
      {"Low", "Medium", "High", "Very high"},
      {"Off", "Hard only", "Hard and soft"},
      {"None", "Two", "Four"},
      {"Close fit", "Stable fit"},
  }};
  return choices;
}

// In GraphicSetting order like SettingChoices, because BuildGraphicsPage uses one loop index for
// both.
const std::array<const char*, kGraphicSettingCount> kSettingNames = {
    "Anti-aliasing", "Anisotropic filtering", "Texture quality",   "Skin weights", "V-sync", "Shadow resolution",
    "Shadows",       "Shadow cascades",       "Shadow projection",
};

// Builds one lookup key per choice from the config key and the choice's position: "4x" is looked
// up as "options.setting.Antialiasing.2". The results are plain strings settled when the screen is
// built, so inserting a choice in the middle shifts the keys of those after it.
std::vector<std::string> LocalizedChoices(int setting) {
  std::vector<std::string> out;
  const auto& english = SettingChoices()[static_cast<std::size_t>(setting)];
  for (std::size_t i = 0; i < english.size(); ++i)
    out.push_back(T("options.setting." + std::string(QualityMapping::ConfigKey(static_cast<GraphicSetting>(setting))) +
                        "." + std::to_string(i),
                    english[i]));
  return out;
}

void BuildGeneralPage(lb::Engine& engine, lb::GameObject& page, UICustomOptions& o) {
  float y = 165.0f;
  // Hands out the current row and moves `y` down for the following one. The order of the calls
  // below is therefore the order on the page, and a new row pushes down those after it.
  const auto next = [&] {
    RowPlace at{&page, 0.0f, y};
    y -= kRowHeight;
    return at;
  };
  o.VolumeSlider = SliderRow(engine, next(), "VolumeSlider", "options.master_volume", "Master volume", 0, 1, 1);
  o.MusicVolumeSlider = SliderRow(engine, next(), "MusicVolumeSlider", "options.music_volume", "Music", 0, 1, 1);
  o.EffectsVolumeSlider =
      SliderRow(engine, next(), "EffectsVolumeSlider", "options.effects_volume", "Effects", 0, 1, 1);
  o.VoiceVolumeSlider = SliderRow(engine, next(), "VoiceVolumeSlider", "options.voice_volume", "Voices", 0, 1, 1);
  o.SensitivitySlider = SliderRow(engine, next(), "SensitivitySlider", "options.sensitivity", "Look sensitivity", 0, 1,
                                  GameSettings::kDefaultSensitivitySlider);
  using F = SliderValueLabel::Format;
  // These sliders run from 0 to 1, which the percent form relies on. The rows already have their
  // final place here, as ShowValue needs.
  for (lb::Slider* volume :
       {o.VolumeSlider.get(), o.MusicVolumeSlider.get(), o.EffectsVolumeSlider.get(), o.VoiceVolumeSlider.get()})
    ShowValue(engine, *volume, F::Percent);
  ShowValue(engine, *o.SensitivitySlider, F::LookFactor);
  o.SubtitleSizeDropdown = DropdownRow(engine, next(), "SubtitleSizeDropdown", "options.subtitle_size", "Subtitle size",
                                       {T("options.subtitle_small", "Small"), T("options.subtitle_medium", "Medium"),
                                        T("options.subtitle_large", "Large")});
  // Starts on "Medium", the second entry, without raising the change event as a user's choice
  // would.
  o.SubtitleSizeDropdown->SetValueWithoutNotify(1);
  o.SubtitleBackgroundToggle =
      ToggleRow(engine, next(), "SubtitleBackgroundToggle", "options.subtitle_background", "Subtitle background", true);
  o.HoldToEscapeToggle =
      ToggleRow(engine, next(), "HoldToEscapeToggle", "options.hold_to_escape", "Hold to break free", false);
  o.ReducedScaresToggle =
      ToggleRow(engine, next(), "ReducedScaresToggle", "options.reduced_scares", "Reduced scares", false);
  o.HrtfToggle = ToggleRow(engine, next(), "HrtfToggle", "options.hrtf", "3D sound for headphones (HRTF)", true);
}

void BuildGraphicsPage(lb::Engine& engine, lb::GameObject& page, UICustomOptions& o) {
  // The column centres keep two full rows side by side: the left one covers -560 to -25 and the
  // right one 30 to 565, inside the page's 1200 units.
  constexpr float kLeft = -295.0f;
  constexpr float kRight = 295.0f;
  float left = 165.0f;
  float right = 165.0f;
  const auto nextLeft = [&] {
    RowPlace at{&page, kLeft, left};
    left -= kRowHeight;
    return at;
  };
  const auto nextRight = [&] {
    RowPlace at{&page, kRight, right};
    right -= kRowHeight;
    return at;
  };
  // Resolution and Quality start with empty lists, unlike the renderer settings below, whose
  // choices are passed in as the rows are made.
  o.ResolutionDropdown = DropdownRow(engine, nextLeft(), "ResolutionDropdown", "options.resolution", "Resolution", {});
  o.FullscreenToggle = ToggleRow(engine, nextLeft(), "FullscreenToggle", "options.fullscreen", "Full screen", false);
  o.QualityDropdown = DropdownRow(engine, nextLeft(), "QualityDropdown", "options.quality", "Quality", {});
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    const std::string key(QualityMapping::ConfigKey(static_cast<GraphicSetting>(i)));
    // The first five settings, Antialiasing to VSync, go under the three rows already on the left,
    // making eight. The other four open the right column, where the shadow distance and the four
    // effect toggles follow, making nine.
    const RowPlace at = i < 5 ? nextLeft() : nextRight();
    o.SettingDropdowns[static_cast<std::size_t>(i)] =
        DropdownRow(engine, at, key + "Dropdown", "options.setting." + key, kSettingNames[static_cast<std::size_t>(i)],
                    LocalizedChoices(i));
  }
  const RowPlace distanceRow = nextRight();
  o.ShadowDistanceSlider =
      SliderRow(engine, distanceRow, "ShadowDistanceSlider", "options.shadow_distance", "Shadow distance", 0, 150, 40);
  // Makes room for the distance text within the widget column. Taking 70 off the width and moving
  // the centre by half of that keeps the left end in place: the slider goes from 305..565 to
  // 305..495, and the 60-wide text made next fills 505..565.
  o.ShadowDistanceSlider->gameObject().GetComponent<lb::RectTransform>()->sizeDelta = {kWidgetSize.x - 70.0f, 18.0f};
  o.ShadowDistanceSlider->gameObject().GetComponent<lb::RectTransform>()->anchoredPosition.x -= 35.0f;
  o.shadowDistanceText = MakeLabel(engine, "ShadowDistanceText", page, {0.5f, 0.5f},
                                   {distanceRow.x + 140.0f + kWidgetSize.x * 0.5f - 30.0f, distanceRow.y},
                                   {60.0f, kRowHeight}, "40 m", 18, lb::TextAnchor::MiddleRight);
  o.shadowDistanceText->color = kMenuDimText;
  o.GrainToggle = ToggleRow(engine, nextRight(), "GrainToggle", "options.grain", "Film grain", true);
  o.BloomToggle = ToggleRow(engine, nextRight(), "BloomToggle", "options.bloom", "Bloom", true);
  o.MotionBlurToggle = ToggleRow(engine, nextRight(), "MotionBlurToggle", "options.motion_blur", "Motion blur", true);
  o.AmbientOccToggle =
      ToggleRow(engine, nextRight(), "AmbientOccToggle", "options.ambient_occlusion", "Ambient occlusion", true);
}

// The touch controls' page: size, opacity, look sensitivity, hands and stick on the left, the
// layout's picture on the right (drag a button to move it), and a reset to the defaults.
TouchLayoutEditor* BuildTouchPage(lb::Engine& engine, lb::GameObject& page) {
  // The picture has a 16:9 shape. It covers x from -18 to 558 on the page, and its left edge
  // limits how far the slider numbers in the left column may reach.
  lb::GameObject* preview = MakeRect(engine, "TouchPreview", page, {0.5f, 0.5f}, {270.0f, 10.0f}, {576.0f, 324.0f});
  TouchLayoutEditor* editor = BuildTouchLayoutPreview(engine, *preview);
  Localize(MakeLabel(engine, "TouchHint", page, {0.5f, 0.5f}, {270.0f, -180.0f}, {576.0f, 30.0f},
                     "Drag a button to move it", 18),
           "options.touch_drag_hint")
      ->color = kMenuDimText;
  float y = 150.0f;
  const auto next = [&] {
    RowPlace at{&page, -330.0f, y};
    y -= kRowHeight + 6.0f;
    return at;
  };
  editor->sizeSlider = SliderRow(engine, next(), "TouchSizeSlider", "options.touch_size", "Button size",
                                 TouchLayout::kMinScale, TouchLayout::kMaxScale, 1.0f);
  editor->opacitySlider = SliderRow(engine, next(), "TouchOpacitySlider", "options.touch_opacity", "Button opacity",
                                    TouchLayout::kMinOpacity, TouchLayout::kMaxOpacity, 0.5f);
  editor->lookSlider = SliderRow(engine, next(), "TouchLookSlider", "options.touch_look", "Touch look speed",
                                 TouchLayout::kMinLook, TouchLayout::kMaxLook, 1.0f);
  // Narrower here, so their numbers stay clear of the preview's frame.
  for (lb::Slider* slider : {editor->sizeSlider.get(), editor->opacitySlider.get(), editor->lookSlider.get()}) {
    if (auto* rect = slider->gameObject().GetComponent<lb::RectTransform>()) {
      // Shrinking by 50 and shifting by 25 leaves the left end at -320 and brings the right end in
      // from -60 to -110.
      rect->sizeDelta.x -= 50.0f;
      rect->anchoredPosition.x -= 25.0f;
    }
  }
  // Comes after the narrowing so the numbers are placed from the new width: each is centred at
  // -215 + 105 + 44 = -66 and ends at -26, short of the preview's edge at -18. With the full width
  // it would have ended at 24, over the picture.
  ShowValue(engine, *editor->sizeSlider, SliderValueLabel::Format::Factor);
  ShowValue(engine, *editor->opacitySlider, SliderValueLabel::Format::Percent);
  ShowValue(engine, *editor->lookSlider, SliderValueLabel::Format::Factor);
  editor->leftHandedToggle =
      ToggleRow(engine, next(), "TouchLeftHandedToggle", "options.touch_left_handed", "Left-handed", false);
  editor->fixedStickToggle =
      ToggleRow(engine, next(), "TouchFixedStickToggle", "options.touch_fixed_stick", "Fixed stick", false);
  // The handler keeps a Ref and tests it at the time of the press, so an empty one makes the
  // button do nothing.
  lb::Ref<TouchLayoutEditor> ref = editor;
  lb::Button* reset = MakeButton(engine, "TouchResetButton", page, {0.5f, 0.5f}, {-330.0f, y - 10.0f}, {260.0f, 46.0f},
                                 "Reset to defaults", [ref] {
                                   if (ref) ref->ResetToDefaults();
                                 });
  Localize(ButtonText(reset), "options.touch_reset");
  // Called last, when the editor's three sliders and two toggles have been assigned; a control
  // added to the editor belongs above this call.
  editor->Listen();
  return editor;
}

// A binding row: child 0 the name, child 1 the key button with its label as child 0 (BindingRow).
lb::GameObject* BindingRowTemplate(lb::Engine& engine) {
  lb::GameObject* row = engine.CreateTemplate("InputRow");
  row->AddComponent<lb::RectTransform>()->Place({0.5f, 0.5f}, {0.0f, 0.0f}, {520.0f, 38.0f});
  AddImage(*row, lb::Color(0.0f, 0.0f, 0.0f, 0.35f));
  // The name is parented before the button, which is what makes it child 0 and the button child 1.
  // Code that finds these parts by position breaks if the two blocks are swapped or another child
  // is put in front.
  lb::GameObject* name = engine.CreateTemplate("Name");
  name->transform().SetParent(&row->transform(), false);
  name->AddComponent<lb::RectTransform>()->Place({0.0f, 0.5f}, {16.0f, 0.0f}, {270.0f, 38.0f});
  AddText(*name, "", 20, lb::TextAnchor::MiddleLeft, kMenuText);
  lb::GameObject* button = engine.CreateTemplate("Button");
  button->transform().SetParent(&row->transform(), false);
  button->AddComponent<lb::RectTransform>()->Place({1.0f, 0.5f}, {-12.0f, 0.0f}, {200.0f, 32.0f});
  AddImage(*button, kMenuWidgetFace, true);
  SetMenuTints(*button->AddComponent<lb::Button>());
  lb::GameObject* key = engine.CreateTemplate("Key");
  key->transform().SetParent(&button->transform(), false);
  key->AddComponent<lb::RectTransform>()->StretchToParent();
  AddText(*key, "", 20, lb::TextAnchor::MiddleCenter, kMenuText);
  return row;
}

// Makes the hidden question shown for a key that is already bound. The message starts empty, and
// the answers go to Rewrite and BackRewrite on `o`. The handlers hold a plain pointer to it, so
// the component has to live as long as the buttons can be pressed.
lb::GameObject* BuildDialog(lb::Engine& engine, lb::GameObject& panel, UICustomOptions& o) {
  lb::GameObject* dialog = MakePanel(engine, "DuplicateInput", panel, lb::Color(0.0f, 0.0f, 0.0f, 0.7f));
  lb::GameObject* box = MakeRect(engine, "Box", *dialog, {0.5f, 0.5f}, {0.0f, 0.0f}, {620.0f, 220.0f});
  AddImage(*box, kMenuPanel, true);
  lb::GameObject* stripe = MakeRect(engine, "Stripe", *box, {0.5f, 1.0f}, {0.0f, -2.0f}, {620.0f, 4.0f});
  AddImage(*stripe, kMenuAccent);
  o.duplicateText = MakeLabel(engine, "Message", *box, {0.5f, 1.0f}, {0.0f, -70.0f}, {560.0f, 80.0f}, "", 24);
  o.duplicateText->color = kMenuText;
  UICustomOptions* options = &o;
  lb::Button* replace = MakeButton(engine, "RewriteButton", *box, {0.5f, 0.0f}, {-130.0f, 50.0f}, {220.0f, 50.0f},
                                   "Replace", [options] { options->Rewrite(); });
  Localize(ButtonText(replace), "options.replace");
  lb::Button* cancel = MakeButton(engine, "BackRewriteButton", *box, {0.5f, 0.0f}, {130.0f, 50.0f}, {220.0f, 50.0f},
                                  "Cancel", [options] { options->BackRewrite(); });
  Localize(ButtonText(cancel), "options.cancel");
  o.dialogCancel = cancel;
  dialog->SetActive(false);
  return dialog;
}

}  // namespace

Parts Build(lb::Engine& engine, lb::GameObject& parent, lb::GameObject& host, std::function<void()> onBack,
            lb::FocusNavigator* navigator) {
  Parts parts;
  lb::GameObject* panel = MakePanel(engine, "OptionsPanel", parent, kMenuBackground);
  parts.panel = panel;
  // A darker frame around the edges, so the screen reads as a dim room rather than a flat sheet.
  const std::array<std::pair<lb::Vector2, lb::Vector2>, 4> frame = {{
      {{0.5f, 1.0f}, {1280.0f, 40.0f}},
      {{0.5f, 0.0f}, {1280.0f, 40.0f}},
      {{0.0f, 0.5f}, {40.0f, 720.0f}},
      {{1.0f, 0.5f}, {40.0f, 720.0f}},
  }};
  for (const auto& [anchor, size] : frame) {
    lb::GameObject* edge = MakeRect(engine, "Shade", *panel, anchor, {0.0f, 0.0f}, size);
    AddImage(*edge, lb::Color(0.0f, 0.0f, 0.0f, 0.6f));
  }
  lb::Text* title = MakeLabel(engine, "Title", *panel, {0.5f, 1.0f}, {0.0f, -44.0f}, {1120.0f, 64.0f}, "OPTIONS", 46,
                              lb::TextAnchor::MiddleLeft);
  title->font = "DejaVuSans-Bold";
  title->color = kMenuText;
  Localize(title, "options.title");
  lb::GameObject* rule = MakeRect(engine, "Rule", *panel, {0.5f, 1.0f}, {0.0f, -120.0f}, {1120.0f, 2.0f});
  AddImage(*rule, kMenuAccent);

  // Added before the pages are built, because the page builders and BuildDialog store their
  // widgets straight into this component.
  auto* options = host.AddComponent<UICustomOptions>();
  parts.options = options;
  options->panel = panel;
  options->navigator = navigator;

  // Pages behind tabs.
  struct Page {
    const char* name;
    const char* key;
    const char* english;
  };
  const std::array<Page, 4> pages = {{
      {"GeneralPage", "options.tab_general", "General"},
      {"GraphicsPage", "options.tab_graphics", "Graphics"},
      {"ControlsPage", "options.tab_controls", "Controls"},
      {"TouchPage", "options.tab_touch", "Touch"},
  }};
  // The lists are shared because each tab's handler holds its own copy of showPage. The first tab
  // is made while tabButtons is still empty, yet its handler sees the later tabs too, as the
  // copies point to the same vectors.
  auto pageObjects = std::make_shared<std::vector<lb::Ref<lb::GameObject>>>();
  auto tabButtons = std::make_shared<std::vector<lb::Ref<lb::Image>>>();
  for (std::size_t i = 0; i < pages.size(); ++i) {
    lb::GameObject* page = MakeRect(engine, pages[i].name, *panel, {0.5f, 0.5f}, {0.0f, -40.0f}, {1200.0f, 420.0f});
    pageObjects->push_back(page);
  }
  // Walks the pages and switches each on or off, so exactly the page at `shown` is left active and
  // its tab gets the red colour. The entry at i in one list must belong to the entry at i in the
  // other. A tab that is not there yet, or an empty Ref, is skipped.
  const auto showPage = [pageObjects, tabButtons](std::size_t shown) {
    for (std::size_t i = 0; i < pageObjects->size(); ++i) {
      if ((*pageObjects)[i]) (*pageObjects)[i]->SetActive(i == shown);
      if (i < tabButtons->size() && (*tabButtons)[i])
        (*tabButtons)[i]->color =
            i == shown ? lb::Color(0.62f, 0.18f, 0.14f, 0.95f) : lb::Color(0.36f, 0.25f, 0.22f, 0.9f);
    }
  };
  // The tab centres are 220 apart (-220, 0, 220, 440) and the tabs 200 wide, leaving gaps of 20.
  // The handler takes `i` by value, so each tab keeps its own page number.
  for (std::size_t i = 0; i < pages.size(); ++i) {
    lb::Button* tab = MakeButton(engine, std::string(pages[i].name) + "Tab", *panel, {0.5f, 1.0f},
                                 {-220.0f + 220.0f * static_cast<float>(i), -136.0f}, {200.0f, 46.0f}, pages[i].english,
                                 [showPage, i] { showPage(i); });
    Localize(ButtonText(tab), pages[i].key);
    tabButtons->push_back(tab->gameObject().GetComponent<lb::Image>());
    if (i == 0) parts.firstWidget = &tab->gameObject();
  }
  BuildGeneralPage(engine, *(*pageObjects)[0], *options);
  BuildGraphicsPage(engine, *(*pageObjects)[1], *options);

  lb::GameObject* controls = (*pageObjects)[2].get();
  lb::GameObject* rows = MakeRect(engine, "InputsContent", *controls, {0.5f, 0.5f}, {0.0f, 0.0f}, {1200.0f, 420.0f});
  // Only the container and the row template are made here; the binding rows themselves are added
  // under it later.
  rows->AddComponent<BindingListLayout>();
  options->bindingRows = rows;
  options->bindingRowTemplate = BindingRowTemplate(engine);

  lb::Ref<TouchLayoutEditor> touch = BuildTouchPage(engine, *(*pageObjects)[3]);

  UICustomOptions* o = options;
  lb::Button* apply =
      MakeButton(engine, "ApplyButton", *panel, {1.0f, 0.0f}, {-80.0f, 40.0f}, {240.0f, 54.0f}, "Apply", [o, touch] {
        // The touch layout is held by its editor and not by UICustomOptions, so it needs its own
        // save beside ApplyAllSettings.
        o->ApplyAllSettings();
        if (touch) touch->Save();
      });
  Localize(ButtonText(apply), "options.apply");
  lb::Ref<lb::GameObject> panelRef = panel;
  // Back (and Escape or B, which press it) closes what is open in front first: an open list, the
  // duplicate-key dialog or a rebinding; only then the screen.
  lb::Button* back = MakeButton(engine, "BackButton", *panel, {0.0f, 0.0f}, {80.0f, 40.0f}, {240.0f, 54.0f}, "Back",
                                [panelRef, o, onBack = std::move(onBack)] {
                                  // CloseInner returning true means this press has been used up,
                                  // and the screen stays open.
                                  if (!panelRef || CloseInner(*o, *panelRef)) return;
                                  // The panel is hidden before onBack runs, so the callback can
                                  // bring up another screen without this one still showing. An
                                  // empty onBack is allowed and just leaves the panel hidden.
                                  panelRef->SetActive(false);
                                  if (onBack) onBack();
                                });
  Localize(ButtonText(back), "options.back");
  parts.apply = apply;
  parts.back = back;
  options->ApplyButton = &apply->gameObject();
  options->BackButton = &back->gameObject();
  options->DuplicateInputGo = BuildDialog(engine, *panel, *options);
  // The spinner of the config handler: "Applied" beside the button for a moment after Apply.
  lb::Text* saved = MakeLabel(engine, "SavedNote", *panel, {1.0f, 0.0f}, {-340.0f, 40.0f}, {180.0f, 54.0f}, "Applied",
                              24, lb::TextAnchor::MiddleRight);
  saved->color = kMenuText;
  Localize(saved, "options.applied");
  saved->gameObject().SetActive(false);
  options->spinner = &saved->gameObject();

  // Runs once the pages and tabs exist, to leave one page active and the tab colours matching it.
  showPage(0);
  panel->SetActive(false);
  return parts;
}

// Closes at most one thing per call, in the order list, dialog, rebinding. With a list open over
// the dialog, the first call hides the list and the second answers the dialog.
bool CloseInner(UICustomOptions& o, lb::GameObject& panel) {
  for (lb::Dropdown* list : panel.GetComponentsInChildren<lb::Dropdown>()) {
    if (!list->isExpanded()) continue;
    list->Hide();
    return true;
  }
  // Checked before the rebinding, so while the question is up the press counts as its Cancel and
  // goes through UICustomOptions instead of directly to the controller.
  if (o.DuplicateInputGo && o.DuplicateInputGo->activeInHierarchy()) {
    o.BackRewrite();
    return true;
  }
  // The controller is optional; without one there is no rebinding to end.
  if (o.inputController && o.inputController->rebind) {
    o.inputController->BackRewrite();
    return true;
  }
  return false;
}

// Returns true whenever the screen is up, even if only a list was closed, so the caller knows the
// key has been dealt with.
bool Escape(const Parts& parts) {
  if (!parts.panel || !parts.panel->activeInHierarchy() || !parts.options) return false;
  if (CloseInner(*parts.options, *parts.panel)) return true;
  // Runs the Back button's own handler, so hiding the panel and calling onBack stay in one place.
  // That handler calls CloseInner again, which finds nothing left to close.
  if (parts.back) parts.back->onClick.Invoke();
  return true;
}

void Show(const Parts& parts, lb::FocusNavigator* navigator) {
  if (!parts.panel) return;
  // Done while the panel is still hidden, so changes left unapplied on an earlier visit are not
  // seen when it opens.
  if (parts.options) parts.options->ShowStoredValues();
  parts.panel->SetActive(true);
  // Opening always lands on the first page with its tab focused.
  if (parts.firstWidget) {
    if (auto* tab = parts.firstWidget->GetComponent<lb::Button>()) tab->Press();
  }
  if (navigator) {
    navigator->modal = parts.panel;
    navigator->cancelButton = parts.back;
    navigator->firstSelected = parts.firstWidget;
    // Drops whatever was selected on the screen behind, so the focus can start from firstSelected
    // inside the panel. Without a navigator the selection is left alone.
    parts.panel->engine().Get<lb::EventSystem>().SetSelectedGameObject(nullptr);
  }
}

}  // namespace options_screen
