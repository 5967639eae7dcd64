/*
 * Shows one line of text, with or without an icon, and removes its own object when the time is up.
 * The three setters prepare the image and pass the upper-cased text to Begin, which starts the
 * Life coroutine that holds, fades and destroys.
 */
#include "inventory/ItemPickupNotification.h"

#include "interfaces/InventoryMessages.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Image.h"
#include "platform/widgets/Text.h"

void ItemPickupNotification::Reflect(lb::ComponentTypeBuilder<ItemPickupNotification>& b) {
  b.Field("isFaded", &ItemPickupNotification::isFaded);
  b.Field("ItemText", &ItemPickupNotification::ItemText);
  b.Field("ItemImage", &ItemPickupNotification::ItemImage);
  b.Message(inventory_msg::SetPickupNotification, &ItemPickupNotification::SetPickupNotification);
  b.Message(inventory_msg::SetNotification, &ItemPickupNotification::SetNotification);
}

// Changes ASCII letters only; other bytes pass through, so multi-byte UTF-8 characters stay intact
// but keep their case.
std::string ItemPickupNotification::ToUpper(std::string text) {
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  return text;
}

void ItemPickupNotification::SetPickupNotification(const std::string& itemName) {
  if (ItemImage) ItemImage->gameObject().SetActive(false);
  Begin("PICKED UP " + ToUpper(itemName));
}

void ItemPickupNotification::SetNotification(const std::string& text) {
  if (ItemImage) ItemImage->gameObject().SetActive(false);
  Begin(ToUpper(text));
}

void ItemPickupNotification::SetNotificationIcon(const std::string& text, const lb::SpritePtr& icon) {
  if (ItemImage) {
    ItemImage->sprite = icon;
    ItemImage->gameObject().SetActive(true);
  }
  Begin(ToUpper(text));
}

void ItemPickupNotification::Begin(const std::string& shown) {
  if (ItemText) ItemText->text = shown;
  isFaded = false;
  // Without this an earlier Life would go on counting and destroy the object while the new text is
  // showing.
  if (life_) StopCoroutine(life_);
  life_ = StartCoroutine(Life());
}

lb::Routine ItemPickupNotification::Life() {
  co_await lb::WaitForSeconds{1.5f};
  // Read after the hold, so the fade starts from the alpha in force at that moment.
  const float textStart = ItemText ? ItemText->color.a : 1.0f;
  const float imageStart = ItemImage ? ItemImage->color.a : 1.0f;
  constexpr float kFadeSeconds = 0.5f;
  constexpr float kFadedAlpha = 0.1f;
  float elapsed = 0.0f;
  while (elapsed < kFadeSeconds) {
    co_await lb::NextFrame{};
    elapsed += time().deltaTime();
    // Capped at 1 so a long frame still lands exactly on 0.1. From alpha 1 with 0.3 s frames, t is
    // 0.6 then 1, giving 0.46 then 0.1.
    const float t = elapsed >= kFadeSeconds ? 1.0f : elapsed / kFadeSeconds;
    if (ItemText) ItemText->color.a = textStart + (kFadedAlpha - textStart) * t;
    if (ItemImage) ItemImage->color.a = imageStart + (kFadedAlpha - imageStart) * t;
  }
  co_await lb::WaitForSeconds{0.5f};
  isFaded = true;
  // Leaves one frame in which isFaded can be read before the object goes.
  co_await lb::NextFrame{};
  engine().Destroy(&gameObject());
}
