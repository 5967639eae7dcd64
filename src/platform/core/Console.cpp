#include "platform/core/Console.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "platform/core/CVar.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace lb {
namespace {

// The help text and the error messages in TimeScale spell this limit out as 10, so they must
// change together with it.
constexpr float kMaxTimeScale = 10.0f;

}  // namespace

// The built-in handlers capture this, so they are valid only while this Console stays at the same
// address.
Console::Console(Engine& engine) : engine_(engine) { RegisterBuiltIns(); }

void Console::RegisterBuiltIns() {
  Register("help", "help [NAME]: lists the commands and console variables, or describes one",
           [this](const Words& args) { return Help(args); });
  Register("timescale", "timescale [S]: shows or sets how fast game time runs, 0..10 (0 pauses)",
           [this](const Words& args) { return TimeScale(args); });
}

void Console::Register(std::string name, std::string help, Handler handler) {
  // Finds the first name not less than the new one, which keeps the list sorted. With "help" and
  // "timescale" present, "god" lands before "help".
  auto at = std::lower_bound(commands_.begin(), commands_.end(), name,
                             [](const Command& c, const std::string& n) { return c.name < n; });
  if (at != commands_.end() && at->name == name) {
    at->help = std::move(help);
    at->handler = std::move(handler);
    return;
  }
  commands_.insert(at, Command{std::move(name), std::move(help), std::move(handler)});
}

// An unknown name is ignored, and the built-in commands can be removed like any other.
void Console::Unregister(std::string_view name) {
  commands_.erase(std::remove_if(commands_.begin(), commands_.end(), [&](const Command& c) { return c.name == name; }),
                  commands_.end());
}

bool Console::HasCommand(std::string_view name) const { return FindCommand(name) != nullptr; }

// The pointer leads into commands_, so the next Register or Unregister can leave it dangling.
const Console::Command* Console::FindCommand(std::string_view name) const {
  for (const Command& c : commands_)
    if (c.name == name) return &c;
  return nullptr;
}

// Quotes may start or end inside a word: say "a b"c "" gives three words, say, a bc and an empty
// one.
bool Console::SplitWords(std::string_view line, Words& words, std::string& error) {
  words.clear();
  std::string word;
  // inWord is kept apart from word being empty, so that "" still counts as an argument.
  bool inWord = false, quoted = false;
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    if (quoted) {
      if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) {
        word += line[++i];
      } else if (c == '"') {
        quoted = false;
      } else {
        word += c;
      }
    } else if (c == '"') {
      quoted = inWord = true;
    } else if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (inWord) words.push_back(std::move(word));
      // A moved-from string has an unspecified value, so it is cleared before the next word is
      // built.
      word.clear();
      inWord = false;
    } else {
      word += c;
      inWord = true;
    }
  }
  if (quoted) {
    error = "unterminated quote in \"" + std::string(line) + "\"";
    words.clear();
    return false;
  }
  if (inWord) words.push_back(std::move(word));
  return true;
}

bool Console::Execute(std::string_view line) {
  Words words;
  std::string error;
  if (!SplitWords(line, words, error)) {
    Fail(error);
    return false;
  }
  if (words.empty() || words[0][0] == '#') return true;
  const std::string name = words[0];
  words.erase(words.begin());
  if (const Command* command = FindCommand(name)) {
    // Copied: a handler may register or unregister commands.
    const Handler handler = command->handler;
    error = handler(words);
  } else if (CVarBase* cvar = CVarRegistry::Find(name)) {
    error = ExecuteCVar(*cvar, words);
  } else {
    error = "unknown command \"" + name + "\" (help lists them)";
  }
  if (!error.empty()) {
    Fail(error);
    return false;
  }
  if (!WasRun(name)) ran_.push_back(name);
  return true;
}

bool Console::WasRun(std::string_view name) const {
  for (const std::string& r : ran_)
    if (r == name) return true;
  return false;
}

std::string Console::ExecuteCVar(CVarBase& cvar, const Words& args) {
  if (args.size() > 1) return std::string(cvar.name()) + " takes one value";
  std::string error;
  if (args.empty()) {
    if (cvar.type() != CVarType::Bool) {
      Print(std::string(cvar.name()) + " = " + cvar.ValueText());
      return "";
    }
    cvar.SetFromText(cvar.ValueText() == "1" ? "0" : "1", error);
  } else if (!cvar.SetFromText(args[0], error)) {
    return error;
  }
  // Reads the value back from the variable, so the line shows what it now holds and not what was
  // typed.
  Print(std::string(cvar.name()) + " = " + cvar.ValueText());
  return "";
}

void Console::Print(std::string_view text) {
  Log::Info(text);
  Remember(std::string(text));
}

void Console::Fail(std::string_view text) {
  Log::Error(text);
  Remember("error: " + std::string(text));
}

void Console::Remember(std::string text) {
  // Drops the oldest line before adding, so the list never exceeds kRecentLines.
  if (recent_.size() == kRecentLines) recent_.pop_front();
  recent_.push_back(std::move(text));
}

std::string Console::Help(const Words& args) {
  if (args.size() > 1) return "help takes at most one name";
  if (args.size() == 1) {
    if (const Command* c = FindCommand(args[0])) {
      Print(c->name + " - " + c->help);
      return "";
    }
    if (const CVarBase* v = CVarRegistry::Find(args[0])) {
      const std::string range = v->RangeText();
      Print(std::string(v->name()) + " (" + CVarBase::TypeName(v->type()) + (range.empty() ? "" : " " + range) +
            ", default " + v->DefaultText() + ", now " + v->ValueText() + ") - " + v->help());
      return "";
    }
    return "help: nothing is called \"" + args[0] + "\"";
  }
  Print("commands:");
  for (const Command& c : commands_) Print("  " + c.name + " - " + c.help);
  Print("console variables (NAME shows it, NAME VALUE sets it, a bool NAME toggles):");
  for (const CVarBase* v : CVarRegistry::All()) {
    const std::string range = v->RangeText();
    Print("  " + std::string(v->name()) + " (" + CVarBase::TypeName(v->type()) + (range.empty() ? "" : " " + range) +
          ") = " + v->ValueText() + " - " + v->help());
  }
  return "";
}

std::string Console::TimeScale(const Words& args) {
  if (args.empty()) {
    Print("timescale = " + std::to_string(engine_.time().timeScale));
    return "";
  }
  float scale = 0.0f;
  if (args.size() != 1 || !ParseNumber(args[0], scale)) return "timescale needs one number, 0..10";
  if (scale < 0.0f || scale > kMaxTimeScale) return "timescale: " + args[0] + " is outside 0..10";
  engine_.time().timeScale = scale;
  Print("timescale = " + args[0]);
  return "";
}

}  // namespace lb

namespace lb {

// The number must fill the whole text: "1.5x" stops at the x and fails, and "1e99" overflows to
// infinity and fails. `out` may be overwritten even on failure, so callers should pass a scratch
// variable, as TimeScale does.
bool Console::ParseNumber(std::string_view text, float& out) {
  // strtof, not from_chars: g++ 12's float from_chars needs a newer runtime on some targets.
  if (text.empty()) return false;
  const std::string copy(text);
  char* end = nullptr;
  out = std::strtof(copy.c_str(), &end);
  return end == copy.c_str() + copy.size() && std::isfinite(out);
}

}  // namespace lb
