// Drevn_GameManager: the heads-up display operations (hint line, examine text, notification
// lines, key prompts, valve slider, save notice).
#include <algorithm>

#include "game/Drevn_GameManager.h"
#include "inventory/ItemPickupNotification.h"
#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/RectTransform.h"
#include "platform/widgets/Resources.h"
#include "platform/widgets/Slider.h"
#include "platform/widgets/Text.h"
#include "uikit/ScreenKit.h"
#include "uikit/UIFader.h"

namespace {

// Null when the parent has no child at that index, so a prompt built with fewer parts is filled as
// far as it goes.
lb::GameObject* Child(const lb::GameObject& parent, int index) {
  const lb::Transform* child = parent.transform().GetChild(index);
  return child ? &child->gameObject() : nullptr;
}

}  // namespace

// --- hint line ---

void Drevn_GameManager::ShowHint(const std::string& hint) { StartHint(hint, false); }

void Drevn_GameManager::ShowExamineText(const std::string& text) { StartHint(text, true); }

// Replaces the line on show and starts three routines: one raises the shared fader's colour, one
// copies that colour onto the text each frame, and one decides when the line leaves. With
// `examine` the line stays until HideHint gives permission; otherwise it starts to fade after
// three seconds.
void Drevn_GameManager::StartHint(const std::string& text, bool examine) {
  if (!HintText) return;
  StopHintRoutines();
  // A permission left over from an earlier HideHint (an object put back before its name showed)
  // would let a new examine text fade the moment it appears; it waits for its own.
  if (examine) UIFader::canFadeOut = false;
  HintText->text = text;
  // The follower writes this shared colour back to the text, so it has to start from the line's
  // own colour and not from what the fader held last.
  UIFader::fadeColor = HintText->color;
  HintText->gameObject().SetActive(true);
  hintFadeIn_ = StartCoroutine(UIFader::FadeIn(time(), 1.2f));
  hintFollower_ = StartCoroutine(HintFollower());
  hintWait_ = StartCoroutine(HintWait(examine));
}

void Drevn_GameManager::StopHintRoutines() {
  // Only the hint's own routines: the play-time counter, a quick-time event, the save notice and
  // a pending scene load keep running.
  for (lb::RoutineHandle* h : {&hintFadeIn_, &hintFollower_, &hintWait_}) StopRoutine(*h);
}

// Has no end of its own: HintWait stops it after the fade, or StopHintRoutines when a new line
// replaces this one.
lb::Routine Drevn_GameManager::HintFollower() {
  for (;;) {
    if (HintText) HintText->color = UIFader::fadeColor;
    co_await lb::NextFrame{};
  }
}

lb::Routine Drevn_GameManager::HintWait(bool examine) {
  if (examine) {
    co_await lb::WaitUntil{[] { return UIFader::canFadeOut; }};
  } else {
    // Real seconds, so the wait also runs out while the time scale is 0.
    co_await lb::WaitForSecondsRealtime{3.0f};
    // A plain hint gives itself the permission that an examine text gets from HideHint.
    UIFader::canFadeOut = true;
  }
  // At low frame rates the fade-in may still be rising; two fades on the one shared colour would
  // leave it opaque after the line is gone.
  StopRoutine(hintFadeIn_);
  co_await UIFader::FadeOut(time(), 2.5f);
  // The text object goes inactive only once the fader reports the end, and the follower is stopped
  // after that, so the text takes on the falling alpha all the way down.
  co_await lb::WaitUntil{[] { return UIFader::isFaded; }};
  if (HintText) HintText->gameObject().SetActive(false);
  StopRoutine(hintFollower_);
  // The routine is at its own end here, so it clears its handle and has nothing to stop.
  hintWait_ = {};
}

// Works in two ways. While the fader is not at isFaded the line is taken off the screen at once;
// otherwise only the permission is set, which lets a waiting examine text go on to its fade-out.
void Drevn_GameManager::HideHint() {
  if (!HintText) return;
  if (!UIFader::isFaded) {
    // The fade itself runs on: the fader is shared, and its other users wait for isFaded.
    HintText->color.a = 0.0f;
    HintText->gameObject().SetActive(false);
  } else {
    UIFader::canFadeOut = true;
  }
}

// Tests the whole parent chain, so a line inside a hidden HUD panel also counts as not shown.
std::string Drevn_GameManager::CurrentHintText() const {
  return HintText && HintText->gameObject().activeInHierarchy() ? HintText->text : std::string();
}

// --- notification lines ---

void Drevn_GameManager::AddPickupMessage(const std::string& itemName) {
  AddNotificationLine(itemName, LineKind::Pickup);
}
void Drevn_GameManager::AddMessage(const std::string& message) { AddNotificationLine(message, LineKind::Message); }
void Drevn_GameManager::WarningMessage(const std::string& warning) { AddNotificationLine(warning, LineKind::Warning); }

void Drevn_GameManager::AddNotificationLine(const std::string& text, LineKind kind) {
  if (!NotificationTemplate || !NotificationPanel) {
    lb::Log::Error("Notification template or panel is not set!");
    return;
  }
  lb::GameObject* line = engine().Instantiate(*NotificationTemplate, &NotificationPanel->transform());
  line->SetActive(true);
  // Listed before the component check, so a line without the component is still counted, placed
  // and removed by TrimNotifications.
  Notifications.emplace_back(line);
  ItemPickupNotification* notification = line->GetComponent<ItemPickupNotification>();
  if (!notification) {
    lb::Log::Error("Notification template has no ItemPickupNotification!");
    return;
  }
  switch (kind) {
    case LineKind::Pickup:
      notification->SetPickupNotification(text);
      break;
    case LineKind::Message:
      notification->SetNotification(text);
      break;
    case LineKind::Warning:
      notification->SetNotificationIcon(text, lb::Resources::LoadSprite(WarningSprite));
      break;
  }
}

void Drevn_GameManager::TrimNotifications() {
  // Lines that are already gone leave the list first, because the loops below use the remaining
  // entries without a null check.
  std::erase_if(Notifications, [](const lb::Ref<lb::GameObject>& line) { return !line; });
  // Destruction takes effect at the end of this frame, so three lines remain from the next one.
  while (Notifications.size() > 3) {
    engine().Destroy(Notifications.front().get());
    Notifications.erase(Notifications.begin());
  }
  // Newest at the bottom of the stack.
  constexpr float kLineHeight = 40.0f;
  // The list runs from oldest to newest, so three lines stand at y -20, -60 and -100, and the
  // others move up when the front one is dropped.
  for (std::size_t i = 0; i < Notifications.size(); ++i) {
    if (auto* rect = Notifications[i]->GetComponent<lb::RectTransform>())
      rect->anchoredPosition.y = -20.0f - kLineHeight * static_cast<float>(i);
  }
}

std::vector<std::string> Drevn_GameManager::NotificationTexts() const {
  std::vector<std::string> texts;
  for (const auto& line : Notifications) {
    // A line may have been destroyed since the last trim, which leaves an empty reference in the
    // list.
    if (!line) continue;
    const ItemPickupNotification* n = line->GetComponent<ItemPickupNotification>();
    if (n && n->ItemText) texts.push_back(n->ItemText->text);
  }
  return texts;
}

// --- key prompts ---

void Drevn_GameManager::SetKey(lb::GameObject* KeyObject, lb::KeyCode Key, const std::string& customName) {
  if (!KeyObject) return;
  // Must come before the early return below: HideSprites and ShowExamineSprites can switch a
  // prompt off while its slot still remembers the same key.
  KeyObject->SetActive(true);
  lb::GameObject* icon = Child(*KeyObject, 0);
  lb::GameObject* cap = Child(*KeyObject, 1);
  lb::GameObject* label = Child(*KeyObject, 2);
  lb::Text* labelText = label ? label->GetComponent<lb::Text>() : nullptr;
  // An empty name keeps the label's present words. A new name is written before the slot is
  // compared, so it appears even when the layout is not done again.
  if (!customName.empty() && labelText && labelText->text != customName) labelText->text = customName;
  // On touch the Use button carries the picture: the row names the action alone.
  const bool touch = engine().Get<lb::Input>().touchControlsWanted();
  ShownKey& shown = ShownKeyOf(*KeyObject);
  const std::size_t labelBytes = labelText ? labelText->text.size() : 0;
  if (shown.key == Key && shown.touch == touch && shown.language == LanguageManager::current() &&
      shown.labelBytes == labelBytes)
    return;
  shown = {KeyObject, Key, touch, LanguageManager::current(), labelBytes};
  const std::string_view keyName = lb::KeyCodeName(Key);
  // The key names of the mouse buttons are also the names of their sprites, which is why the name
  // is passed to LoadSprite below.
  const bool mouse = keyName == "Mouse0" || keyName == "Mouse1" || keyName == "Mouse2";
  float capWidth = 0.0f;
  // Without a key picture `capWidth` stays 0, so the gap is 0 too and the label is centred alone.
  if (touch || Key == lb::KeyCode::None) {
    if (icon) icon->SetActive(false);
    if (cap) cap->SetActive(false);
  } else if (mouse) {
    if (icon) {
      if (lb::Image* image = icon->GetComponent<lb::Image>()) image->sprite = lb::Resources::LoadSprite(keyName);
      icon->SetActive(true);
    }
    if (cap) cap->SetActive(false);
    capWidth = 32.0f;
  } else if (cap) {
    const std::string name = PlayerKeyName(Key);
    if (lb::GameObject* capText = Child(*cap, 0)) {
      if (lb::Text* t = capText->GetComponent<lb::Text>()) t->text = name;
    }
    // Nine units a glyph plus 14 of padding, but at least 32: one glyph gives 23 and so becomes
    // 32, five glyphs give 59.
    capWidth = std::max(32.0f, 9.0f * static_cast<float>(screenkit::GlyphCount(name)) + 14.0f);
    cap->SetActive(true);
    if (icon) icon->SetActive(false);
  }
  // Key and words side by side, the pair centred on the row.
  const float labelWidth = labelText ? 10.5f * static_cast<float>(screenkit::GlyphCount(labelText->text)) + 8.0f : 0.0f;
  const float gap = capWidth > 0.0f ? 10.0f : 0.0f;
  // For a cap of 59 and a four-glyph label of 50 the pair is 119 wide with its gap of 10. It
  // starts at -59.5, with the cap centred on -30 and the label on 34.5.
  const float left = -(capWidth + gap + labelWidth) * 0.5f;
  // Icon and cap share one centre, since at most one of them is visible.
  for (lb::GameObject* keyPart : {icon, cap}) {
    if (auto* rect = keyPart ? keyPart->GetComponent<lb::RectTransform>() : nullptr) {
      rect->anchoredPosition.x = left + capWidth * 0.5f;
      rect->sizeDelta.x = keyPart == cap ? capWidth : 32.0f;
    }
  }
  if (auto* rect = label ? label->GetComponent<lb::RectTransform>() : nullptr) {
    rect->anchoredPosition.x = left + capWidth + gap + labelWidth * 0.5f;
    rect->sizeDelta.x = labelWidth;
  }
}

// Slots are found by the prompt's address, and a new prompt claims the first free one. The eight
// slots match the two interaction, three examine and three grab prompts.
Drevn_GameManager::ShownKey& Drevn_GameManager::ShownKeyOf(const lb::GameObject& prompt) {
  for (ShownKey& k : shownKeys_)
    if (k.prompt == &prompt) return k;
  for (ShownKey& k : shownKeys_)
    if (!k.prompt) return k = {&prompt};
  return shownKeys_.back() = {&prompt};  // more prompts than slots: the last slot is shared
}

void Drevn_GameManager::ShowInteractSprite(int Row, const std::string& KeyName, lb::KeyCode Key) {
  // While `isHeld` is set the call changes nothing, so prompts that are already up stay until
  // HideSprites.
  if (isHeld) return;
  SetActive(InteractUI, true);
  if (Row == 1)
    SetKey(KeyboardButton1.get(), Key, KeyName);
  else if (Row == 2)
    SetKey(KeyboardButton2.get(), Key, KeyName);
}

void Drevn_GameManager::ShowInteractInfo(const std::string& info) {
  if (!InteractInfoUI) return;
  InteractInfoUI->SetActive(!info.empty());
  if (info.empty()) return;
  if (lb::Text* t = InteractInfoUI->GetComponentInChildren<lb::Text>(true)) t->text = info;
}

// Each button is set or hidden on every call, because an earlier call may have left it on.
void Drevn_GameManager::ShowExamineSprites(bool btn1, bool btn2, bool btn3, const std::string& useText) {
  if (btn1)
    SetKey(ExamineButton1.get(), GrabKey);
  else
    SetActive(ExamineButton1, false);
  if (btn2)
    SetKey(ExamineButton2.get(), UseKey, useText);
  else
    SetActive(ExamineButton2, false);
  if (btn3)
    SetKey(ExamineButton3.get(), RotateKey);
  else
    SetActive(ExamineButton3, false);
  SetActive(DownExamineUI, true);
}

void Drevn_GameManager::ShowExamineSprites(lb::KeyCode ExamineKey, const std::string& ExamineText) {
  SetKey(ExamineButton1.get(), GrabKey);
  // The middle prompt takes the caller's key here, where the other overload uses UseKey.
  SetKey(ExamineButton2.get(), ExamineKey, ExamineText);
  SetKey(ExamineButton3.get(), RotateKey);
  SetActive(DownExamineUI, true);
}

void Drevn_GameManager::ShowGrabSprites() {
  // No names are passed, so the labels keep the words they already have.
  SetKey(GrabButton1.get(), GrabKey);
  SetKey(GrabButton2.get(), RotateKey);
  SetKey(GrabButton3.get(), ThrowKey);
  SetActive(DownGrabUI, true);
}

void Drevn_GameManager::HideSprites(hideType type) {
  switch (type) {
    case hideType::Interact:
      // Both rows go off one by one, as ShowInteractSprite turns on only the row it is given; a
      // second row left on would return with the next first-row prompt.
      SetActive(KeyboardButton1, false);
      SetActive(KeyboardButton2, false);
      SetActive(InteractInfoUI, false);
      SetActive(InteractUI, false);
      break;
    case hideType::Grab:
      SetActive(DownGrabUI, false);
      break;
    case hideType::Examine:
      SetActive(DownExamineUI, false);
      break;
  }
}

// --- valve slider ---

void Drevn_GameManager::NewValveSlider(float start, float time) {
  if (!ValveSlider) return;
  // Two slides at once would both write the slider's value.
  StopCoroutine(valveRoutine_);
  ValveSlider->gameObject().SetActive(true);
  valveRoutine_ = StartCoroutine(ValveSlide(start, time));
}

void Drevn_GameManager::DisableValveSlider() {
  StopRoutine(valveRoutine_);
  if (ValveSlider) ValveSlider->gameObject().SetActive(false);
}

// `t` is the share of the way done. From start 4 with a time of 0.5 the slide takes 5 seconds, and
// halfway the slider stands at 4 + 6 x 0.5 = 7.
lb::Routine Drevn_GameManager::ValveSlide(float start, float slideTime) {
  float t = 0.0f;
  while (t < 1.0f) {
    // A time of zero or less jumps straight to the end and avoids the division.
    t = slideTime > 0.0f ? t + this->time().deltaTime() / (slideTime * 10.0f) : 1.0f;
    // The last step can carry `t` past 1, and the clamp makes the slide end exactly on 10.
    if (ValveSlider) ValveSlider->SetValue(start + (10.0f - start) * std::clamp(t, 0.0f, 1.0f));
    if (t >= 1.0f) break;
    co_await lb::NextFrame{};
  }
  valveRoutine_ = {};
}

// --- save notice ---

void Drevn_GameManager::ShowSaveNotification(float time) {
  if (!saveNotification) return;
  // A notice still showing is cut off, and the new one fades in from alpha 0.
  StopCoroutine(saveNoticeRoutine_);
  saveNoticeRoutine_ = StartCoroutine(SaveNotice(time));
}

lb::Routine Drevn_GameManager::SaveNotice(float holdSeconds) {
  lb::Ref<lb::GameObject> notice = saveNotification;
  notice->SetActive(true);
  lb::Ref<lb::Image> image = notice->GetComponent<lb::Image>();
  // Added once per frame: a speed of 3 and a physics step of 0.02 give 0.06, so the fade-in takes
  // 16 frames to pass 0.95.
  const float step = this->time().fixedDeltaTime;
  if (image) {
    image->color.a = 0.0f;
    // The image is tested again after each wait, since it may be destroyed between frames.
    while (image && image->color.a <= 0.95f) {
      image->color.a += saveFadeSpeed * step;
      co_await lb::NextFrame{};
    }
    if (image) image->color.a = 1.0f;
  }
  // A hold of zero or less goes straight to the fade-out. Without an Image the notice is simply
  // shown for the hold and then hidden.
  if (holdSeconds > 0.0f) co_await lb::WaitForSecondsRealtime{holdSeconds};
  while (image && image->color.a >= 0.1f) {
    image->color.a -= saveFadeSpeed * step;
    co_await lb::NextFrame{};
  }
  if (image) image->color.a = 0.0f;
  if (notice) notice->SetActive(false);
  saveNoticeRoutine_ = {};
}
