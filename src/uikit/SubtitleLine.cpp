/*
 * Keeps the line's own opacity in `alpha_` and writes it to the text and band through ApplyAlpha,
 * where the cover is taken into account. Show sets it to 1, Fade only raises a flag, and Update
 * lowers it step by step. The cover flag is static and so shared by all subtitle lines; each
 * applies a change in its next Update.
 */
#include "uikit/SubtitleLine.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Text.h"
#include "uikit/ScreenKit.h"

namespace {

constexpr lb::Color kTextColour{0.95f, 0.93f, 0.88f, 1.0f};
// Lets shownText return a reference even when no line is shown.
const std::string kNothing;
constexpr std::size_t kReservedTextBytes = 512;
constexpr float kWidth = 1040.0f, kHeight = 70.0f;            // canvas units
constexpr float kTouchWidth = 620.0f, kTouchHeight = 120.0f;  // between the stick and the buttons

}  // namespace

void SubtitleLine::Reflect(lb::ComponentTypeBuilder<SubtitleLine>& b) {
  b.Field("fadeSeconds", &SubtitleLine::fadeSeconds);
  b.Field("bandAlpha", &SubtitleLine::bandAlpha);
}

void SubtitleLine::Show(std::string_view line, const Style& style) {
  if (lb::Text* t = text.get()) {
    t->text.assign(line.data(), line.size());
    t->fontSize = std::max(1, style.fontSize);
    if (!style.font.empty() && t->font != style.font) t->font = style.font;
  }
  if (lb::Image* b = band.get()) b->SetEnabled(style.background);
  alpha_ = line.empty() ? 0.0f : 1.0f;
  // Ends a fade left over from the line before, which would otherwise go on dimming this one.
  fading_ = false;
  ApplyAlpha();
}

void SubtitleLine::Fade() {
  if (alpha_ > 0.0f) fading_ = true;
}

void SubtitleLine::Clear() {
  alpha_ = 0.0f;
  fading_ = false;
  ApplyAlpha();
}

// The reference is to the live text, so the next Show changes what it reads.
const std::string& SubtitleLine::shownText() const {
  const lb::Text* t = text.get();
  return t && shown() ? t->text : kNothing;
}

void SubtitleLine::Update() {
  // Comes before the early return below, so a steady line also reacts to the cover.
  if (appliedCovered_ != covered_) ApplyAlpha();
  FitBetweenThumbs();
  if (!fading_) return;
  // With 0.6 seconds and frames of 0.03 each step is 0.05, so the fade takes about 20 frames. A
  // duration of 0 or less ends it in one update.
  const float step = fadeSeconds > 0.0f ? time().unscaledDeltaTime / fadeSeconds : 1.0f;
  alpha_ = std::max(0.0f, alpha_ - step);
  if (alpha_ <= 0.0f) fading_ = false;
  ApplyAlpha();
}

void SubtitleLine::ApplyAlpha() {
  appliedCovered_ = covered_;
  // Only the drawn value drops to 0; `alpha_` stays, so a covered line keeps fading and reappears
  // at its current strength.
  const float shownAlpha = covered_ ? 0.0f : alpha_;
  if (lb::Text* t = text.get()) t->color.a = shownAlpha;
  if (lb::Image* b = band.get()) b->color.a = shownAlpha * bandAlpha;
}

// On touch the line is narrowed and raised so it sits between the stick and the buttons, above
// neither.
void SubtitleLine::FitBetweenThumbs() {
  const lb::Input* input = engine().TryGet<lb::Input>();
  const bool touch = input && input->touchControlsWanted();
  // The layout is written only when the touch state changes; the initial false matches the sizes
  // Create gives.
  if (touch == fittedForTouch_) return;
  fittedForTouch_ = touch;
  if (auto* rect = gameObject().GetComponent<lb::RectTransform>()) {
    rect->sizeDelta.x = touch ? kTouchWidth : kWidth;
    rect->anchoredPosition.y = touch ? kTouchHeight : kHeight;
  }
}

SubtitleLine* SubtitleLine::Create(lb::Engine& engine, lb::Transform* parent) {
  lb::GameObject* canvas = screenkit::MakeCanvas(engine, "SubtitleCanvas", 15, parent);
  lb::GameObject* line =
      screenkit::MakeRect(engine, "Subtitle", *canvas, {0.5f, 0.0f}, {0.0f, kHeight}, {kWidth, 64.0f});
  lb::Image* band = screenkit::AddImage(*line, lb::Color(0.0f, 0.0f, 0.0f, 0.0f));
  lb::GameObject* label = screenkit::MakeFill(engine, "Text", *line);
  lb::Text* text = screenkit::AddText(*label, "", 26, lb::TextAnchor::MiddleCenter, kTextColour);
  text->text.reserve(kReservedTextBytes);  // a line shown does not allocate
  auto* subtitle = line->AddComponent<SubtitleLine>();
  subtitle->text = text;
  subtitle->band = band;
  // Needs both references set: the text is created opaque, and this makes it start hidden.
  subtitle->Clear();
  return subtitle;
}
