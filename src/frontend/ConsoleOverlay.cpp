/*
 * Holds an editable input line and a history of lines run, and turns SDL events into edits of
 * them. Handle decides whether an event belongs to the console and passes text to Type and keys to
 * HandleKey, which calls the editing steps. Submit hands the finished line to the Console, whose
 * recent output Draw then shows above the input line.
 */
#include "frontend/ConsoleOverlay.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "frontend/WidgetRenderer.h"
#include "platform/core/Color.h"
#include "platform/core/Console.h"
#include "platform/widgets/Rect.h"
#include "platform/widgets/TextAnchor.h"

namespace lb::frontend {
namespace {

constexpr float kTextSize = 16.0f;  // pixels
constexpr float kLineHeight = 20.0f;
constexpr float kMargin = 8.0f;
constexpr size_t kMaxLineLength = 256;

}  // namespace

void ConsoleOverlay::Open() {
  open_ = true;
  // SDL sends SDL_TEXTINPUT events only while text input is started, so this must go with open_.
  SDL_StartTextInput();
}

void ConsoleOverlay::Close() {
  open_ = false;
  SDL_StopTextInput();
}

void ConsoleOverlay::Type(std::string_view text) {
  for (const char c : text) {
    // The backquote that opens and closes the console is never part of a line.
    if (c == '`' || static_cast<unsigned char>(c) < 0x20) continue;
    // The limit counts bytes, and whatever goes past it is dropped.
    if (line_.size() < kMaxLineLength) line_ += c;
  }
}

void ConsoleOverlay::Backspace() {
  // Drops one UTF-8 character: its continuation bytes and its lead byte.
  while (!line_.empty() && (static_cast<unsigned char>(line_.back()) & 0xC0) == 0x80) line_.pop_back();
  if (!line_.empty()) line_.pop_back();
}

// A line that is empty or all spaces is cleared without being printed, stored or run.
void ConsoleOverlay::Submit(Console& console) {
  if (line_.find_first_not_of(' ') != std::string::npos) {
    console.Print("] " + line_);
    // Running the same line twice in a row stores it once; a full history loses its oldest line
    // first.
    if (history_.empty() || history_.back() != line_) {
      if (history_.size() == kHistoryLines) history_.erase(history_.begin());
      history_.push_back(line_);
    }
    console.Execute(line_);
  }
  line_.clear();
  typed_.clear();
  // The history may have grown, so the position is set again to one past its newest line.
  historyAt_ = history_.size();
}

// With two lines run, historyAt_ starts at 2: the first Up shows entry 1, the second entry 0, and
// a third does nothing.
void ConsoleOverlay::HistoryBack() {
  if (history_.empty() || historyAt_ == 0) return;
  // Only the line at the typing position is saved; edits to a recalled line go at the next step.
  if (historyAt_ == history_.size()) typed_ = line_;
  line_ = history_[--historyAt_];
}

void ConsoleOverlay::HistoryForward() {
  if (historyAt_ >= history_.size()) return;
  ++historyAt_;
  // Stepping past the newest entry brings back the unfinished line.
  line_ = historyAt_ == history_.size() ? typed_ : history_[historyAt_];
}

bool ConsoleOverlay::Handle(const SDL_Event& event, Console& console) {
  if (event.type == SDL_KEYDOWN && event.key.keysym.sym == SDLK_BACKQUOTE) {
    if (open_)
      Close();
    else
      Open();
    return true;
  }
  // The key press that closed the console was taken here, so its release is taken too and the game
  // doesn't see half a keystroke.
  if (!open_) return event.type == SDL_KEYUP && event.key.keysym.sym == SDLK_BACKQUOTE;
  switch (event.type) {
    case SDL_TEXTINPUT:
      Type(event.text.text);
      return true;
    case SDL_KEYDOWN:
      return HandleKey(event.key.keysym.sym, console);
    case SDL_KEYUP:
    case SDL_TEXTEDITING:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    case SDL_MOUSEWHEEL:
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      return true;
    default:
      return false;  // window and quit events still reach the loop
  }
}

bool ConsoleOverlay::HandleKey(int sdlKey, Console& console) {
  switch (sdlKey) {
    case SDLK_ESCAPE:
      Close();
      break;
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      Submit(console);
      break;
    case SDLK_BACKSPACE:
      Backspace();
      break;
    case SDLK_UP:
      HistoryBack();
      break;
    case SDLK_DOWN:
      HistoryForward();
      break;
    default:
      break;
  }
  return true;
}

void ConsoleOverlay::Draw(WidgetRenderer& widgets, const Console& console, int width, int height, double seconds) {
  if (!open_) return;
  const float w = static_cast<float>(width);
  const float top = static_cast<float>(height);
  // Six output lines and the input line at 20 pixels each, plus two margins of 8, make 156 pixels.
  const float barHeight = kLineHeight * (kShownLines + 1) + kMargin * 2.0f;
  // Widget rectangles are pixels from the bottom-left.
  widgets.AddRect(Rect(0.0f, top - barHeight, w, barHeight), Color(0.02f, 0.02f, 0.03f, 0.78f));
  widgets.AddRect(Rect(0.0f, top - barHeight, w, 1.0f), Color(0.5f, 0.5f, 0.55f, 0.9f));

  const auto& output = console.recentOutput();
  const size_t shown = std::min<size_t>(output.size(), kShownLines);
  for (size_t i = 0; i < shown; ++i) {
    // Picks the newest lines, oldest of them first: with 10 lines of output, entries 4 to 9.
    const std::string& text = output[output.size() - shown + i];
    const bool error = text.rfind("error: ", 0) == 0;
    const float y = top - kMargin - kLineHeight * static_cast<float>(i + 1);
    widgets.AddText(text, Rect(kMargin, y, w - 2.0f * kMargin, kLineHeight), kTextSize,
                    error ? Color(1.0f, 0.45f, 0.4f) : Color(0.8f, 0.8f, 0.8f), TextAnchor::MiddleLeft, false);
  }
  // The input line, with a caret that blinks twice a second.
  const bool caret = std::fmod(seconds, 1.0) < 0.5;
  // The input line keeps the seventh row even when there is less output, 148 pixels below the top
  // and one margin above the bar's lower edge.
  const float y = top - kMargin - kLineHeight * static_cast<float>(kShownLines + 1);
  drawn_.assign("> ").append(line_).append(caret ? "_" : " ");
  widgets.AddText(drawn_, Rect(kMargin, y, w - 2.0f * kMargin, kLineHeight), kTextSize, Color(1.0f, 1.0f, 1.0f),
                  TextAnchor::MiddleLeft, false);
}

}  // namespace lb::frontend
