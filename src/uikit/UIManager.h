#pragma once
// A character viewer for menu screens: four preset yaw views stepped by the arrow buttons, a label
// naming the view, and four animation triggers.
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Quaternion.h"

namespace lb {
class Animator;
class Text;
}  // namespace lb

enum class ViewState { frontView = 0, rightView = 1, LeftView = 2, backView = 3 };

class UIManager : public lb::Component {
  LB_COMPONENT(UIManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<UIManager>& b);

  lb::Ref<lb::GameObject> character;
  lb::Ref<lb::Animator> animator;  // the character's state machine (found on it when unset)
  lb::Ref<lb::Text> viewStatusText;
  std::string frontText = "Front View", backText = "Back View", rightText = "Right View", leftText = "Left View";
  float frontYRotationValue = -18.0f;  // degrees of yaw
  float backYRotationValue = 150.0f;
  float rightYRotationValue = 60.0f;
  float leftYRotationValue = -100.0f;
  ViewState currentState = ViewState::frontView;

  // front -> right -> back -> left -> front
  void LeftArrow();
  // front -> left -> back -> right -> front
  void RightArrow();
  void TriggerIdle();
  void TriggerWalk();
  void TriggerRun();
  void TriggerBow();

  void Start() override;

 private:
  void Show(ViewState view);
  void Fire(const char* trigger);
  lb::Quaternion front_, back_, right_, left_;
};
