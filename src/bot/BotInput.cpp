/*
 * Turns the bot's wishes into timed script events and keeps the state needed to drop repeats.
 * Axis, Button and Key compare a request with that state, update it, then format a line stamped
 * with the time from SetTime and hand it to Emit. Tap and ReleaseSpace send unconditionally. Emit
 * applies the event first and records it after.
 */
#include "bot/BotInput.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "bindings/BindingNames.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/input/InputScript.h"

namespace bot {
namespace {

float Quantize(float v) { return std::round(v * 1000.0f) / 1000.0f; }

}  // namespace

BotInput::BotInput(lb::Engine& engine) : engine_(engine) {
  for (std::string_view name : {std::string_view(input_axis::Horizontal), std::string_view(input_axis::Vertical),
                                lb::Input::MouseX, lb::Input::MouseY})
    axes_.push_back({std::string(name), 0.0f});
}

float BotInput::axis(std::string_view name) const {
  for (const AxisState& a : axes_)
    if (a.name == name) return a.value;
  return 0.0f;
}

void BotInput::Axis(std::string_view name, float value) {
  value = Quantize(value);
  if (value == 0.0f) value = 0.0f;  // no "-0.000" in the recording
  auto it = std::find_if(axes_.begin(), axes_.end(), [&](const AxisState& a) { return a.name == name; });
  // A new axis starts at 0, so a first value of 0 sends nothing. The push may reallocate, hence
  // the fresh iterator.
  if (it == axes_.end()) {
    axes_.push_back({std::string(name), 0.0f});
    it = axes_.end() - 1;
  }
  if (it->value == value) return;
  it->value = value;
  char line[128];
  // 17 significant digits bring a double back exactly; "%.*s" is needed because a string_view may
  // lack a terminating null.
  std::snprintf(line, sizeof line, "%.17g axis %.*s %.3f", now_, static_cast<int>(name.size()), name.data(),
                static_cast<double>(value));
  Emit(line);
}

void BotInput::Button(std::string_view name, bool down) {
  const auto it = std::find(heldButtons_.begin(), heldButtons_.end(), name);
  // Found means held: asking for the state it already has ends here, so erase below always gets a
  // valid iterator.
  if ((it != heldButtons_.end()) == down) return;
  if (down)
    heldButtons_.emplace_back(name);
  else
    heldButtons_.erase(it);
  char line[128];
  std::snprintf(line, sizeof line, "%.17g button %.*s %s", now_, static_cast<int>(name.size()), name.data(),
                down ? "down" : "up");
  Emit(line);
}

void BotInput::Key(std::string_view name, bool down) {
  const auto it = std::find(heldKeys_.begin(), heldKeys_.end(), name);
  if ((it != heldKeys_.end()) == down) return;
  if (down)
    heldKeys_.emplace_back(name);
  else
    heldKeys_.erase(it);
  char line[128];
  std::snprintf(line, sizeof line, "%.17g key %.*s %s", now_, static_cast<int>(name.size()), name.data(),
                down ? "down" : "up");
  Emit(line);
}

void BotInput::ReleaseSpace() {
  const auto it = std::find(heldKeys_.begin(), heldKeys_.end(), "Space");
  // Key would drop a release of an unheld key, so the line is sent directly.
  if (it != heldKeys_.end()) heldKeys_.erase(it);
  char line[64];
  std::snprintf(line, sizeof line, "%.17g key Space up", now_);
  Emit(line);
}

void BotInput::Tap(std::string_view name) {
  char line[128];
  std::snprintf(line, sizeof line, "%.17g tap %.*s", now_, static_cast<int>(name.size()), name.data());
  Emit(line);
}

void BotInput::ReleaseAll() {
  // Names are copied because Button and Key erase the stored string before printing the name; a
  // view into it would dangle.
  for (size_t i = 0; i < axes_.size(); ++i) Axis(std::string(axes_[i].name), 0.0f);
  while (!heldButtons_.empty()) Button(std::string(heldButtons_.back()), false);
  while (!heldKeys_.empty()) Key(std::string(heldKeys_.back()), false);
}

void BotInput::Emit(const char* line) {
  const lb::InputScriptResult parsed = lb::InputScript::Parse(line);
  if (!parsed.ok() || parsed.events.size() != 1) {
    // Our own line: a failure here is a bug of the bot, said once per kind rather than per frame.
    if (parseFailures_++ == 0) lb::Log::Error(std::string("BotInput: cannot read its own event: ") + line);
    // A rejected line is neither applied, counted nor recorded.
    return;
  }
  engine_.Get<lb::Input>().Apply(parsed.events.front());
  ++events_;
  if (out_) *out_ << line << '\n';
}

}  // namespace bot
