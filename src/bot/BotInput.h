#pragma once
// The only way a bot touches the game: input events, exactly the lines a --script file holds.
// Each event is written as a script line, parsed back with the script reader and applied to the
// engine's input layer, so what the game sees is what a replay of the recording feeds it. Only
// changes become events: an axis set to the value it has, or a button already down, sends nothing.
//
// Times are run seconds (they go on while the game is paused), printed exactly enough that a
// replay at the same frame length lands every event on the frame it was sent on.
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace lb {
class Engine;
}

namespace bot {

class BotInput {
 public:
  explicit BotInput(lb::Engine& engine);

  // The run time of the frame about to step; every event sent until the next call carries it.
  void SetTime(double now) { now_ = now; }
  double time() const { return now_; }
  // Every event from now on goes to `out` as a script line (null: nowhere).
  void RecordTo(std::ostream* out) { out_ = out; }

  // Movement and look axes; values are rounded to 1/1000 so the recording holds them exactly.
  void Axis(std::string_view name, float value);
  void Button(std::string_view name, bool down);
  void Key(std::string_view name, bool down);
  // Down this frame, up the next.
  void Tap(std::string_view name);
  // A release of Space even when not held: the tutorial waits for a release.
  void ReleaseSpace();
  // Every axis to 0, every held button and key up.
  void ReleaseAll();

  float axis(std::string_view name) const;
  long long eventsSent() const { return events_; }
  int parseFailures() const { return parseFailures_; }

 private:
  struct AxisState {
    std::string name;
    float value = 0.0f;
  };
  void Emit(const char* line);

  lb::Engine& engine_;
  std::ostream* out_ = nullptr;
  double now_ = 0.0;
  std::vector<AxisState> axes_;
  std::vector<std::string> heldButtons_, heldKeys_;
  long long events_ = 0;
  int parseFailures_ = 0;
};

}  // namespace bot
