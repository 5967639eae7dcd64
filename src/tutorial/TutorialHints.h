#pragma once
// The controls taught in play, one short line at a time once the tutorial screen is closed: move
// and look, run and crouch, lean, the flashlight and Use, hiding, the inventory. Each line is
// worded when it comes up, for the device in hand and the keys bound then; on touch each part
// shows the button's picture. The HUD hides it with the rest while the game is paused.
//
// Lives on the HUD's "TutorialHint" row: `parts` are its children (a picture and a text each).
// The dump's "tutorial" member: the screen's state, the hint shown and its number.
#include <string>
#include <vector>

#include "platform/core/GameObject.h"

namespace lb {
class Text;
class VectorShape;
}  // namespace lb

class InputController;

class TutorialHints : public lb::Component {
  LB_COMPONENT(TutorialHints)

 public:
  static void Reflect(lb::ComponentTypeBuilder<TutorialHints>& b);

  float firstDelay = 1.5f;   // seconds of play before the first line
  float showSeconds = 5.0f;  // each line
  float gapSeconds = 0.8f;   // between lines

  struct PartView {
    lb::Ref<lb::GameObject> object;
    lb::Ref<lb::VectorShape> icon;
    lb::Ref<lb::Text> text;
  };
  std::vector<PartView> parts;
  lb::Ref<InputController> bindings;

  void Begin();
  // Shows line `index` now (Begin runs them in turn).
  void ShowHint(int index);
  void HideHint();
  int shownIndex() const { return shown_; }
  // The words shown, parts joined by "   " (empty while none shows).
  std::string shownText() const;

  void Awake() override;
  void OnDestroy() override;

 private:
  lb::Routine Teach();
  int shown_ = -1;
  bool begun_ = false;
};
