#pragma once
// Cycles random tips on a text line every `TipTime` seconds without repeating a tip inside one
// cycle: a draw that repeats shows tip 0 instead, and every cycle starts with tip 0.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace lb {
class Text;
}

class TipsManager : public lb::Component {
  LB_COMPONENT(TipsManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TipsManager>& b);

  std::vector<std::string> Tips;
  lb::Ref<lb::Text> TipsText;
  std::string TipPrefix;       // shown as prefix + ": " + tip when not empty
  float TipTime = 5.0f;        // seconds between tips
  std::vector<int> tipsCache;  // indices shown in the current cycle

  // Restarts the tip timer: a tip now, then one every TipTime seconds.
  void ResetInvoke();
  void ChangeTip();
  int GetTipNumber();

  void OnEnable() override;
  void Update() override;
};
