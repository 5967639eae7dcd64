/*
 * Writes a tip as soon as the component is enabled, then repeats on a timer that calls ChangeTip
 * by message name. Update stops that timer once the text is inactive in the hierarchy; it starts
 * again when ResetInvoke runs, from OnEnable or as a message.
 */
#include "uikit/TipsManager.h"

#include <algorithm>

#include "interfaces/UiMessages.h"
#include "platform/core/Engine.h"
#include "platform/widgets/Text.h"

void TipsManager::Reflect(lb::ComponentTypeBuilder<TipsManager>& b) {
  b.Field("Tips", &TipsManager::Tips);
  b.Field("TipPrefix", &TipsManager::TipPrefix);
  b.Field("TipTime", &TipsManager::TipTime);
  b.Message(ui_msg::ChangeTip, &TipsManager::ChangeTip);
  b.Message(ui_msg::ResetInvoke, &TipsManager::ResetInvoke);
}

void TipsManager::OnEnable() { ResetInvoke(); }

void TipsManager::ResetInvoke() {
  // Cancelling first keeps a second call from leaving two timers running.
  CancelInvoke(ui_msg::ChangeTip);
  ChangeTip();
  InvokeRepeating(ui_msg::ChangeTip, TipTime, TipTime);
}

void TipsManager::Update() {
  if (TipsText && !TipsText->gameObject().activeInHierarchy() && IsInvoking(ui_msg::ChangeTip))
    CancelInvoke(ui_msg::ChangeTip);
}

void TipsManager::ChangeTip() {
  if (Tips.empty() || !TipsText) return;
  const int i = GetTipNumber();
  const std::string& tip = Tips[static_cast<std::size_t>(i)];
  TipsText->text = TipPrefix.empty() ? tip : TipPrefix + ": " + tip;
}

int TipsManager::GetTipNumber() {
  const int count = static_cast<int>(Tips.size());
  // With no tips 0 >= 0 holds, so no draw is made from an empty range; ChangeTip has already
  // returned in that case, before indexing Tips.
  if (static_cast<int>(tipsCache.size()) >= count) {
    tipsCache.clear();
    return 0;
  }
  const int r = engine().random().Range(0, count);
  if (std::find(tipsCache.begin(), tipsCache.end(), r) == tipsCache.end()) {
    tipsCache.push_back(r);
    return r;
  }
  return 0;
}
