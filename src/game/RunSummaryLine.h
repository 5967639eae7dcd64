#pragma once
// The end screens' line of what was played: "Hard · seed 20270105 · 00h:07m:31s", so two players
// who raced the same school can compare. On a label of the death and the completion screen; it
// reads the engine's GameChoice (the mode and the seed the school was built with) and the game
// manager's play time on the first frame its screen is shown (the play counter may run on behind
// the death screen), and lays the text out once.
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Vector2.h"

namespace lb {
class Engine;
class Text;
}  // namespace lb

class RunSummaryLine : public lb::Component {
  LB_COMPONENT(RunSummaryLine)

 public:
  static void Reflect(lb::ComponentTypeBuilder<RunSummaryLine>&) {}
  lb::Ref<lb::Text> text;

  void Update() override;

  // The line for a mode, seed and play time.
  static std::string Format(const char* mode, unsigned seed, int seconds);
  // A label with this line on `screen` at `position` (canvas units from the screen's centre).
  static RunSummaryLine* Add(lb::Engine& engine, lb::GameObject& screen, const lb::Vector2& position);

 private:
  int shownSeconds_ = -1;
};
