/*
 * Times the lessons and lays each one out on a fixed set of prebuilt part views. Begin starts a
 * single Teach coroutine, which alternates ShowHint and HideHint through the indices in order.
 * ShowHint fetches the words afresh, measures them, and fills the views from left to right. shown_
 * carries the current index, or -1 between lines, to shownText and the state reporter.
 */
#include "tutorial/TutorialHints.h"

#include "bindings/InputController.h"
#include "bindings/InputDevice.h"
#include "platform/core/Engine.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "platform/widgets/VectorShape.h"
#include "tutorial/TutorialText.h"
#include "uikit/ScreenKit.h"

namespace {

constexpr float kIconSize = 44.0f;
constexpr float kCharWidth = 12.0f;  // at the hint's font size
constexpr float kPartGap = 48.0f;

}  // namespace

void TutorialHints::Reflect(lb::ComponentTypeBuilder<TutorialHints>& b) {
  b.Field("firstDelay", &TutorialHints::firstDelay);
  b.Field("showSeconds", &TutorialHints::showSeconds);
  b.Field("gapSeconds", &TutorialHints::gapSeconds);
}

void TutorialHints::Awake() {
  // The callback captures this, so OnDestroy has to remove it before the component is gone.
  engine().SetStateReporter(
      "tutorial",
      [this] {
        lb::Json j = lb::Json::object();
        const lb::GameObject* screen = engine().Find("Tutorial");
        j["screenShown"] = screen != nullptr && screen->activeInHierarchy();
        j["hintIndex"] = shown_;
        const std::string text = shownText();
        j["hint"] = text.empty() ? lb::Json() : lb::Json(text);
        return j;
      },
      this);
}

void TutorialHints::OnDestroy() { engine().RemoveStateReporter("tutorial"); }

void TutorialHints::Begin() {
  // begun_ is not reset, so a second Begin cannot run two sequences over the same views.
  if (begun_) return;
  begun_ = true;
  StartCoroutine(Teach());
}

lb::Routine TutorialHints::Teach() {
  co_await lb::WaitForSeconds{firstDelay};
  for (int i = 0; i < TutorialText::kHintCount; ++i) {
    ShowHint(i);
    co_await lb::WaitForSeconds{showSeconds};
    HideHint();
    co_await lb::WaitForSeconds{gapSeconds};
  }
}

void TutorialHints::ShowHint(int index) {
  if (!bindings) bindings = engine().FindObjectOfType<InputController>(true);
  const InputDevice device = CurrentInputDevice(engine());
  const std::vector<TutorialPart> words = TutorialText::Hint(index, device, bindings.get());
  // Parts side by side, the line centred: each part is its picture (touch) and its words.
  std::vector<float> widths;
  float total = 0.0f;
  for (const TutorialPart& p : words) {
    // An estimate, not a measurement: "Run" with a picture takes 3 * 12 + 24 + 52 = 112, "Crouch"
    // 148. With one gap the line is 308 wide, so it starts at x = -154 and the two centres fall at
    // -98 and 80.
    const float w = static_cast<float>(screenkit::GlyphCount(p.text)) * kCharWidth + 24.0f +
                    (p.icon != TouchIcon::None ? kIconSize + 8.0f : 0.0f);
    widths.push_back(w);
    total += w;
  }
  // The size is unsigned, so an empty list would wrap round on the subtraction without this check.
  total += kPartGap * static_cast<float>(words.empty() ? 0 : words.size() - 1);
  float x = -total * 0.5f;
  // Goes over the views rather than the words, so views left over from a longer line are switched
  // off.
  for (std::size_t i = 0; i < parts.size(); ++i) {
    PartView& view = parts[i];
    if (!view.object) continue;
    const bool used = i < words.size();
    view.object->SetActive(used);
    if (!used) continue;
    const TutorialPart& p = words[i];
    const bool hasIcon = p.icon != TouchIcon::None;
    if (auto* rect = view.object->GetComponent<lb::RectTransform>()) {
      rect->anchoredPosition.x = x + widths[i] * 0.5f;
      rect->sizeDelta.x = widths[i];
    }
    if (view.icon) {
      // The picture stays hidden when the part has none, and also when DrawTouchIcon reports
      // false.
      view.icon->gameObject().SetActive(hasIcon && DrawTouchIcon(p.icon, *view.icon));
      if (auto* r = view.icon->gameObject().GetComponent<lb::RectTransform>())
        r->anchoredPosition.x = -widths[i] * 0.5f + kIconSize * 0.5f;
    }
    if (view.text) {
      view.text->text = p.text;
      if (auto* r = view.text->gameObject().GetComponent<lb::RectTransform>()) {
        // Moving the text by half the icon's room centres it in what is left: for the 112 wide
        // "Run", a 60 wide text at +26.
        const float iconRoom = hasIcon ? kIconSize + 8.0f : 0.0f;
        r->anchoredPosition.x = iconRoom * 0.5f;
        r->sizeDelta.x = widths[i] - iconRoom;
      }
    }
    x += widths[i] + kPartGap;
  }
  gameObject().SetActive(true);
  shown_ = index;
}

void TutorialHints::HideHint() {
  for (PartView& view : parts)
    if (view.object) view.object->SetActive(false);
  shown_ = -1;
}

std::string TutorialHints::shownText() const {
  std::string text;
  if (shown_ < 0) return text;
  for (const PartView& view : parts) {
    // activeSelf looks at the part alone, so a line still counts as shown while a parent object is
    // hidden.
    if (!view.object || !view.object->activeSelf() || !view.text) continue;
    if (!text.empty()) text += "   ";
    text += view.text->text;
  }
  return text;
}
