// Layout, widget values, pointer dispatch through canvas groups, drag and drop, dropdowns, sprites.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Screen.h"
#include "platform/widgets/Button.h"
#include "platform/widgets/Canvas.h"
#include "platform/widgets/CanvasGroup.h"
#include "platform/widgets/Dropdown.h"
#include "platform/widgets/EventSystem.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Resources.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/Toggle.h"
#include "support/TestEngine.h"

namespace {

// The comparison allows 1e-3 because scaled layouts go through fractions such as 2/3. It uses
// EXPECT rather than ASSERT, so one wrong edge does not hide the other three.
void ExpectRect(const lb::Rect& actual, const lb::Rect& expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3f);
  EXPECT_NEAR(actual.y, expected.y, 1e-3f);
  EXPECT_NEAR(actual.width, expected.width, 1e-3f);
  EXPECT_NEAR(actual.height, expected.height, 1e-3f);
}

// A 1280 x 720 screen with one overlay canvas and helpers to place widgets on it.
class WidgetScene : public ::testing::Test {
 protected:
  // The resolution is fixed because the tests below use literal pixel positions. The canvas object
  // has to exist before the first Widget call, which falls back to it as the parent.
  void SetUp() override {
    engine = testing_support::MakeEngine();
    engine->Get<lb::Screen>().SetResolution(1280, 720, false);
    canvasObject = engine->CreateGameObject("Canvas");
    canvasObject->AddComponent<lb::RectTransform>();
    canvas = canvasObject->AddComponent<lb::Canvas>();
    events = &engine->Get<lb::EventSystem>();
  }
  // A widget at `pos` (pixels from the bottom-left) of `size`, with an image to hit.
  lb::GameObject* Widget(const char* name, lb::Vector2 pos, lb::Vector2 size, lb::GameObject* parent = nullptr) {
    auto* go = engine->CreateGameObject(name, &(parent ? parent : canvasObject)->transform());
    auto* rt = go->AddComponent<lb::RectTransform>();
    // With both anchors on one point the parent adds nothing to the size, so sizeDelta is the size
    // itself. With the pivot at (0, 0) too, anchoredPosition is the offset of the widget's
    // bottom-left corner from the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = {0, 0};
    rt->anchoredPosition = pos;
    rt->sizeDelta = size;
    go->AddComponent<lb::Image>();
    return go;
  }
  // Owns the engine. The raw pointers below are borrowed from it and must not be used once it is
  // gone.
  std::unique_ptr<lb::Engine> engine;
  lb::GameObject* canvasObject = nullptr;
  lb::Canvas* canvas = nullptr;
  lb::EventSystem* events = nullptr;
};

TEST_F(WidgetScene, LayoutFollowsAnchorsPivotAndCanvasScale) {
  auto* panel = Widget("Panel", {0, 0}, {0, 0});
  auto* rt = panel->GetComponent<lb::RectTransform>();
  rt->anchorMin = {0.5f, 0};
  rt->anchorMax = {1, 0.5f};
  rt->sizeDelta = {-20, -20};  // with a centred pivot: 10 px margin on each side
  rt->pivot = {0.5f, 0.5f};
  // The anchors span x 640 to 1280 and y 0 to 360, an area of 640 x 360. A sizeDelta of -20 leaves
  // 620 x 340, and the centred pivot splits the loss evenly, giving a corner at (650, 10).
  ExpectRect(rt->GetScreenRect({1280, 720}), lb::Rect(650, 10, 620, 340));

  auto* badge = Widget("Badge", {-5, -5}, {40, 20}, panel);
  auto* brt = badge->GetComponent<lb::RectTransform>();
  // Moving the pivot as well changes what (-5, -5) means: it is now the offset between the two
  // top-right corners. The panel's is at (1270, 350), so the badge's is at (1265, 345), and taking
  // off 40 x 20 gives (1225, 325).
  brt->anchorMin = brt->anchorMax = brt->pivot = {1, 1};  // top-right corner of the panel
  ExpectRect(brt->GetScreenRect({1280, 720}), lb::Rect(1225, 325, 40, 20));

  // Authored for 1920 x 1080 and shown at 1280 x 720: everything shrinks by 2/3.
  canvas->referenceResolution = {1920, 1080};
  // Both axes give the same ratio, 1280/1920 and 720/1080, so this value does not depend on how
  // width and height are weighed against each other.
  EXPECT_NEAR(canvas->ScaleFor({1280, 720}), 2.0f / 3.0f, 1e-5f);
  // In canvas units the badge sits at (1865, 505) on a 1920 x 1080 canvas.
  const float s = 2.0f / 3.0f;
  // On the larger canvas the panel's top-right corner is at (1910, 530), which puts the badge's at
  // (1905, 525) and its bottom-left at (1865, 505). Margins and offsets are scaled along with the
  // sizes.
  ExpectRect(brt->GetScreenRect({1280, 720}), lb::Rect(1865 * s, 505 * s, 40 * s, 20 * s));
  brt->SetScreenPosition({100, 100}, {1280, 720});
  const lb::Rect moved = brt->GetScreenRect({1280, 720});
  // SetScreenPosition places the pivot, which is the badge's top-right corner here, so the maximum
  // edges are the ones that land on 100.
  EXPECT_NEAR(moved.xMax(), 100.0f, 1e-3f);
  EXPECT_NEAR(moved.yMax(), 100.0f, 1e-3f);
}

TEST(Slider, ValueIsClampedRoundedAndNotifiedOnlyOnChange) {
  auto engine = testing_support::MakeEngine();
  auto* slider = engine->CreateGameObject("Volume")->AddComponent<lb::Slider>();
  std::vector<float> seen;
  // Attached before the range is set, so the expected list also shows that those two range calls
  // notify nobody.
  slider->onValueChanged.AddListener([&](float v) { seen.push_back(v); });
  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  struct Case {
    bool whole;
    float set;
    float expected;
  };
  // Each case must end on a value different from the one before it, since the list checked below
  // holds one entry per case. The step from 2.5 to 3 also shows that a half rounds up, not to the
  // even neighbour 2.
  for (const Case& c : {Case{false, 12.0f, 10.0f}, Case{false, -3.0f, 0.0f}, Case{false, 2.5f, 2.5f},
                        Case{true, 2.5f, 3.0f}, Case{true, 7.4f, 7.0f}, Case{true, 1e9f, 10.0f}}) {
    slider->SetWholeNumbers(c.whole);
    slider->SetValue(c.set);
    EXPECT_FLOAT_EQ(slider->value(), c.expected) << "set " << c.set << " whole " << c.whole;
  }
  EXPECT_EQ(seen, (std::vector<float>{10, 0, 2.5f, 3, 7, 10}));
  slider->SetValue(10);  // no change, no call
  slider->SetValueWithoutNotify(4);
  EXPECT_EQ(seen.size(), 6u);
  // The silent set still took effect: (4 - 0) / (10 - 0) is 0.4, although the listener was not
  // called.
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.4f);
  slider->SetMaxValue(2);  // shrinking the range pulls the value in
  EXPECT_FLOAT_EQ(slider->value(), 2.0f);
}

TEST_F(WidgetScene, ClickReachesAButtonButNotThroughABlockingGroup) {
  auto* buttonGo = Widget("Retry", {100, 100}, {200, 50});
  auto* button = buttonGo->AddComponent<lb::Button>();
  int clicks = 0;
  button->onClick.AddListener([&] { ++clicks; });
  // The label covers the whole button. With raycastTarget off it is skipped by the hit test, so
  // the click lands on the button's own image.
  Widget("Label", {0, 0}, {200, 50}, buttonGo)->GetComponent<lb::Image>()->raycastTarget = false;

  events->InjectClick({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), buttonGo);
  // The button ends at x = 300, so this click hits no widget, and that clears the selection as
  // well as leaving the count alone.
  events->InjectClick({350, 120});  // beside it
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events->currentSelectedGameObject(), nullptr);

  // A full-screen pause overlay drawn on top swallows the click...
  auto* overlay = Widget("Overlay", {0, 0}, {1280, 720});
  auto* group = overlay->AddComponent<lb::CanvasGroup>();
  events->InjectClick({150, 120});
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events->IsPointerOverGameObject());
  // ...until it stops blocking, even while fully transparent graphics would still count.
  group->blocksRaycasts = false;
  events->InjectClick({150, 120});
  EXPECT_EQ(clicks, 2);
  group->blocksRaycasts = true;
  // Alpha has no say in blocking: an invisible group still stops the click as long as
  // blocksRaycasts is set.
  group->alpha = 0.0f;
  events->InjectClick({150, 120});
  EXPECT_EQ(clicks, 2);

  // A group around the button that is not interactable keeps it from clicking.
  overlay->SetActive(false);
  // The overlay had to be switched off first, or it would be the reason for the missing click. The
  // Disabled state below comes from the group alone, as the button's own settings are never
  // touched.
  auto* buttonGroup = buttonGo->AddComponent<lb::CanvasGroup>();
  buttonGroup->interactable = false;
  events->InjectClick({150, 120});
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(button->currentState(), lb::SelectionState::Disabled);
  buttonGroup->interactable = true;
  // Press, slide off, release: no click.
  events->InjectPointerDown({150, 120});
  events->InjectPointerUp({600, 600});
  EXPECT_EQ(clicks, 2);
}

// A slot that records what it is told.
class Slot : public lb::Component,
             public lb::IBeginDragHandler,
             public lb::IDragHandler,
             public lb::IEndDragHandler,
             public lb::IDropHandler,
             public lb::IPointerClickHandler,
             public lb::IPointerEnterHandler,
             public lb::IPointerExitHandler {
  LB_COMPONENT(Slot)
 public:
  void OnBeginDrag(lb::PointerEventData&) override { log.push_back("begin"); }
  void OnDrag(lb::PointerEventData&) override { log.push_back("drag"); }
  void OnEndDrag(lb::PointerEventData&) override { log.push_back("end"); }
  // Records the name of the dragged object, which tells the receiving slot where the drop came
  // from. It relies on pointerDrag being set whenever a drop is delivered.
  void OnDrop(lb::PointerEventData& e) override { log.push_back("drop:" + e.pointerDrag->name()); }
  void OnPointerClick(lb::PointerEventData&) override { log.push_back("click"); }
  void OnPointerEnter(lb::PointerEventData&) override { log.push_back("enter"); }
  void OnPointerExit(lb::PointerEventData&) override { log.push_back("exit"); }
  // One list for all handlers, so the order of different events within a slot can be checked. The
  // order between two slots is not recorded.
  std::vector<std::string> log;
};

TEST_F(WidgetScene, DragAndDropGoesToTheDraggedItemAndTheSlotBelow) {
  auto* from = Widget("Key", {0, 0}, {100, 100});
  auto* to = Widget("Slot2", {300, 0}, {100, 100});
  auto* a = from->AddComponent<Slot>();
  auto* b = to->AddComponent<Slot>();

  // Hovering before the press puts "enter" first in the log of the slot that is about to be
  // dragged.
  events->InjectPointerMove({50, 50});
  events->InjectPointerDown({50, 50});
  events->InjectPointerMove({55, 50});   // under the drag threshold
  // 150 px from the press and in the gap between the slots, which cover x 0 to 100 and 300 to 400.
  // This one move yields "exit", "begin" and the first "drag"; the next adds the second "drag" and
  // the other slot's "enter".
  events->InjectPointerMove({200, 50});  // now dragging
  events->InjectPointerMove({350, 50});
  events->InjectPointerUp({350, 50});
  // Hover is updated before the drag on each move, so the exit comes first when leaving.
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "exit", "begin", "drag", "drag", "end"}));
  // The release goes to two receivers: the slot under the pointer gets the drop and the dragged
  // one gets "end". Neither sees a click, although the press began on the first slot.
  EXPECT_EQ(b->log, (std::vector<std::string>{"enter", "drop:Key"}));

  // Without moving, the same press and release is a click.
  a->log.clear();
  // The pointer was last over the other slot, so the injected click first brings it back, hence
  // another "enter".
  events->InjectClick({50, 50});
  EXPECT_EQ(a->log, (std::vector<std::string>{"enter", "click"}));
}

TEST_F(WidgetScene, DropdownOpensAndAClickOnARowChoosesIt) {
  auto* go = Widget("Quality", {500, 400}, {200, 30});
  auto* dropdown = go->AddComponent<lb::Dropdown>();
  auto* caption = engine->CreateGameObject("Caption", &go->transform())->AddComponent<lb::Text>();
  // Set before the options are added, because adding them is what fills the caption with the entry
  // for the initial value 0.
  dropdown->captionText = caption;
  dropdown->AddOptions(std::vector<std::string>{"Low", "Medium", "High"});
  EXPECT_EQ(caption->text, "Low");
  std::vector<int> chosen;
  dropdown->onValueChanged.AddListener([&](int v) { chosen.push_back(v); });

  events->InjectClick({600, 415});
  EXPECT_TRUE(dropdown->isExpanded());
  // y = 355 lies outside the widget itself, which covers 400 to 430, so the click only works if
  // the opened list takes hits. With rows as tall as the 30 px widget, the second covers 340 to
  // 370.
  events->InjectClick({600, 400 - 45});  // second row below the widget
  EXPECT_FALSE(dropdown->isExpanded());
  EXPECT_EQ(dropdown->value(), 1);
  EXPECT_EQ(caption->text, "Medium");
  EXPECT_EQ(chosen, std::vector<int>{1});

  // Index 7 is past the three options, so the last one, 2, is taken.
  dropdown->SetValue(7);  // kept inside the options
  EXPECT_EQ(dropdown->value(), 2);
  dropdown->ClearOptions();
  // With no options left the value falls back to 0 even though there is no entry 0, and the
  // caption is emptied.
  EXPECT_EQ(dropdown->value(), 0);
  EXPECT_EQ(caption->text, "");
}

TEST_F(WidgetScene, ToggleFlipsOnClickAndShowsItsCheckMark) {
  auto* go = Widget("Bloom", {0, 0}, {40, 40});
  auto* toggle = go->AddComponent<lb::Toggle>();
  auto* check = Widget("Check", {0, 0}, {40, 40}, go)->GetComponent<lb::Image>();
  check->raycastTarget = false;
  toggle->graphic = check;
  std::vector<bool> seen;
  toggle->onValueChanged.AddListener([&](bool on) { seen.push_back(on); });
  events->InjectClick({20, 20});
  // A new toggle starts switched on, so the first click turns it off, and the check mark's image
  // is disabled with it.
  EXPECT_FALSE(toggle->isOn());
  EXPECT_FALSE(check->enabled());
  toggle->SetIsOn(true);
  // The repeated call changes nothing and so does not notify: the list holds one true, not two.
  toggle->SetIsOn(true);
  EXPECT_TRUE(check->enabled());
  EXPECT_EQ(seen, (std::vector<bool>{false, true}));
}

TEST(Resources, SpritesComeFromFilesTheIndexOrRegistrationAndUnknownPathsAreErrors) {
  const std::string folder = testing_support::ScratchFolder();
  // The folder string must already end in a separator, since names are appended to it directly.
  std::filesystem::create_directories(folder + "Crosshair");
  {
    // The smallest PNG header the loader reads: signature and an IHDR of 16 x 8.
    std::ofstream png(folder + "Crosshair/Unlock.png", std::ios::binary);
    const unsigned char bytes[24] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n', 0, 0, 0, 13,
                                     'I',  'H', 'D', 'R', 0,    0,    0,    16,   0, 0, 0, 8};
    png.write(reinterpret_cast<const char*>(bytes), sizeof bytes);
    // The temporary stream is closed at the end of this statement, and the block around it closes
    // the PNG stream. Both files are therefore fully written before the first load reads them.
    std::ofstream(folder + "sprites.json") << R"({"Icons/Battery": {"width": 32, "height": 16, "recipe": "battery"}})";
  }
  // The sprite folder is set on the class, not on an engine, so it outlives a test. That is why
  // the test sets it again at its end.
  lb::Resources::SetSpriteFolder(folder);
  const lb::SpritePtr fromFile = lb::Resources::LoadSprite("Crosshair/Unlock");
  ASSERT_NE(fromFile, nullptr);
  EXPECT_EQ(fromFile->width(), 16);
  EXPECT_EQ(fromFile->height(), 8);
  EXPECT_FALSE(fromFile->procedural());
  // Compares pointers, not contents: the second load must hand back the same sprite object.
  EXPECT_EQ(lb::Resources::LoadSprite("Crosshair/Unlock"), fromFile);  // cached

  // No image file exists for this path. Size and recipe both come from the index entry.
  const lb::SpritePtr procedural = lb::Resources::LoadSprite("Icons/Battery");
  ASSERT_NE(procedural, nullptr);
  EXPECT_TRUE(procedural->procedural());
  EXPECT_EQ(procedural->texture->proceduralRecipe, "battery");
  EXPECT_EQ(procedural->width(), 32);

  lb::LogCapture log;
  EXPECT_EQ(lb::Resources::LoadSprite("Icons/Nothing"), nullptr);
  // A path that leads out of the sprite folder gives null, just like an unknown name.
  EXPECT_EQ(lb::Resources::LoadSprite("../secret"), nullptr);
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, "Sprite not found: Icons/Nothing"));
  lb::Resources::SetSpriteFolder("");
}

// An index entry of the wrong shape is one line naming it, and that sprite alone is not found (once,
// however often it is asked for); the well-formed entries load.
TEST(Resources, EachBadIndexEntryIsOneLineAndThatSpriteIsNotFound) {
  const std::string folder = testing_support::ScratchFolder();
  std::ofstream(folder + "sprites.json") << R"({"Ok": {"width": 8, "height": 8, "recipe": "dot"},
      "Wide": {"width": "big", "height": 8}, "Huge": {"width": 1e10}, "Plain": 3, "Nameless": {"recipe": 5}})";
  lb::Resources::SetSpriteFolder(folder);
  // Must be in place before the first load: the index is read then, not when the folder is set,
  // and its errors are logged at that moment.
  lb::LogCapture log;
  ASSERT_NE(lb::Resources::LoadSprite("Ok"), nullptr);
  const std::string index = "Sprite index " + folder + "sprites.json: ";
  // Exactly one line per bad entry. "Ok" adds none, and "Huge" is reported for its width only,
  // although it has no height either.
  EXPECT_EQ(log.Entries().size(), 4u);
  EXPECT_TRUE(
      log.Contains(lb::LogLevel::Error, index + R"(Wide.width: expected a whole number from 1 to 4096, got "big")"));
  EXPECT_TRUE(
      log.Contains(lb::LogLevel::Error, index + "Huge.width: expected a whole number from 1 to 4096, got 1e+10"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, index + "Plain: expected an object, got 3"));
  EXPECT_TRUE(log.Contains(lb::LogLevel::Error, index + "Nameless.recipe: expected a text of 1 to 64 bytes, got 5"));
  // Runs after the count of four above, because the first of these loads adds a line of its own.
  // The two repeats add none.
  for (int i = 0; i < 3; ++i) EXPECT_EQ(lb::Resources::LoadSprite("Wide"), nullptr);
  EXPECT_EQ(log.CountText(lb::LogLevel::Error, "Sprite not found: Wide"), 1);
  lb::Resources::SetSpriteFolder("");
}

}  // namespace
