#pragma once
// Plays one clip once when a scene event calls PlayAnimation, with the clip's wrap mode set to
// `wrapMode`. With `destroyAfterPlay`, once the animation player is idle it either sends
// DestroyEvent to `sendMessageObject` (`sendMessageDestroy`) or destroys its own object.
#include <string>

#include "platform/animation/Animation.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class AnimationPlayEvent : public lb::Component {
  LB_COMPONENT(AnimationPlayEvent)

 public:
  enum class wrapModes { Default = 0, Once = 1, Loop = 2, PingPong = 3, ClampForever = 4 };
  static void Reflect(lb::ComponentTypeBuilder<AnimationPlayEvent>& b);

  lb::Ref<lb::Animation> m_animation;
  std::string animationName;
  wrapModes wrapMode = wrapModes::Default;
  bool destroyAfterPlay = false;
  bool sendMessageDestroy = false;
  lb::Ref<lb::GameObject> sendMessageObject;
  bool isPlayed = false;

  void PlayAnimation();

 private:
  lb::Routine DestroyWhenIdle();
};
