#pragma once
// A breathing clip on the arms that settles to a still pose while the aim button "Fire2" is held.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace lb {
class Animation;
}  // namespace lb

class BreathAnim : public lb::Component {
  LB_COMPONENT(BreathAnim)

 public:
  static void Reflect(lb::ComponentTypeBuilder<BreathAnim>& b);

  lb::Ref<lb::Animation> anim;  // on this object when not set
  std::string breathAnim = "Breath";
  std::string idleAnim = "BreathIdle";

  void Start() override;
  void Update() override;
};
