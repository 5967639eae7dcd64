#pragma once
// The windowed game's console bar: the backquote key opens a one-line console at the top of the
// screen (a dark translucent bar, the last output lines above the input line, a blinking caret).
// While it is open every key, text and pointer event goes to it and none to the game. Enter runs
// the line, Up/Down walk the lines run before, Backspace deletes, Escape or backquote closes.
#include <string>
#include <string_view>
#include <vector>

union SDL_Event;

namespace lb {
class Console;
}  // namespace lb

namespace lb::frontend {

class WidgetRenderer;

class ConsoleOverlay {
 public:
  static constexpr int kShownLines = 6;  // output lines drawn above the input line
  static constexpr size_t kHistoryLines = 64;

  bool open() const { return open_; }
  const std::string& line() const { return line_; }

  // Feeds one SDL event; true when the console took it (the game must not see it).
  bool Handle(const SDL_Event& event, Console& console);

  // The editing steps the keys map to, callable without SDL.
  void Open();
  void Close();
  void Type(std::string_view text);
  void Backspace();
  void Submit(Console& console);
  void HistoryBack();     // Up: the line run before the one shown
  void HistoryForward();  // Down: back toward the line being typed

  // Queues the bar for a screen of `width` x `height` pixels; nothing while closed.
  void Draw(WidgetRenderer& widgets, const Console& console, int width, int height, double seconds);

 private:
  bool HandleKey(int sdlKey, Console& console);

  bool open_ = false;
  std::string line_;
  std::string typed_;  // the unfinished line while walking the history
  std::vector<std::string> history_;
  size_t historyAt_ = 0;  // history_.size(): at the line being typed
  std::string drawn_;     // the input line as drawn, its buffer kept from frame to frame
};

}  // namespace lb::frontend
