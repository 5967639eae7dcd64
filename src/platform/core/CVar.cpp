/*
 * Keeps the list of live console variables and converts their values to and from text.
 * Constructing a variable adds it to the list and destroying it takes it out, so lookups see just
 * the objects alive at that moment. Text goes through a parser for the type, then the range check,
 * and reaches the stored value only when both pass. The list has no lock.
 */
#include "platform/core/CVar.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <sstream>

#include "platform/core/Console.h"
#include "platform/core/Log.h"

namespace lb {
namespace {

// A function-local static, because variables in different translation units register during static
// initialization, in no fixed order. It is built inside the first variable's constructor, so it
// outlives the static variables that remove themselves at exit.
std::vector<CVarBase*>& Entries() {
  static std::vector<CVarBase*> entries;
  return entries;
}

bool ParseBool(std::string_view text, bool& out) {
  if (text == "1" || text == "true" || text == "on") {
    out = true;
    return true;
  }
  if (text == "0" || text == "false" || text == "off") {
    out = false;
    return true;
  }
  return false;
}

// The whole text has to be consumed: "12x" stores 12 in out yet returns false, so callers must
// ignore out on failure.
bool ParseInt(std::string_view text, int& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end && !text.empty();
}

template <class T>
std::string Format(T value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "1" : "0";
  } else if constexpr (std::is_same_v<T, int>) {
    return std::to_string(value);
  } else {
    // Streams keep six significant digits by default, so 0.1234567 is shown as 0.123457.
    std::ostringstream out;
    out << value;
    return out.str();
  }
}

}  // namespace

const char* CVarBase::TypeName(CVarType type) {
  switch (type) {
    case CVarType::Bool:
      return "bool";
    case CVarType::Int:
      return "int";
    case CVarType::Float:
      return "float";
  }
  return "?";
}

// Runs before the derived class has initialized its value, so Add may use the name but not the
// value.
CVarBase::CVarBase(const char* name, CVarType type, const char* help) : name_(name), help_(help), type_(type) {
  CVarRegistry::Add(this);
}

CVarBase::~CVarBase() { CVarRegistry::Remove(this); }

template <class T>
bool CVar<T>::Set(T value) {
  if (!InRange(value)) {
    Log::Error(std::string(name()) + ": " + Format(value) + " is outside " + RangeText());
    return false;
  }
  value_ = value;
  return true;
}

template <class T>
bool CVar<T>::SetFromText(std::string_view text, std::string& error) {
  T parsed{};
  bool ok = false;
  if constexpr (std::is_same_v<T, bool>)
    ok = ParseBool(text, parsed);
  else if constexpr (std::is_same_v<T, int>)
    ok = ParseInt(text, parsed);
  else
    ok = Console::ParseNumber(text, parsed);
  if (!ok) {
    error = std::string(name()) + " is a " + TypeName(type()) + ": \"" + std::string(text) + "\" is not one";
    if constexpr (std::is_same_v<T, bool>) error += " (1/0, true/false, on/off)";
    return false;
  }
  if (!InRange(parsed)) {
    error = std::string(name()) + ": " + std::string(text) + " is outside " + RangeText();
    return false;
  }
  value_ = parsed;
  return true;
}

template <class T>
std::string CVar<T>::ValueText() const {
  return Format(value_);
}

template <class T>
std::string CVar<T>::DefaultText() const {
  return Format(default_);
}

template <class T>
std::string CVar<T>::RangeText() const {
  return bounded_ ? Format(minimum_) + ".." + Format(maximum_) : std::string();
}

// The member templates are defined here and the header declares these instantiations extern, so a
// new value type needs a line in both places.
template class CVar<bool>;
template class CVar<int>;
template class CVar<float>;

void CVarRegistry::Add(CVarBase* cvar) {
  if (Find(cvar->name())) {
    // Two objects under one name would each hold their own value: only the first is reachable.
    Log::Error(std::string("console variable ") + cvar->name() + " is declared twice; the second is not reachable");
    return;
  }
  Entries().push_back(cvar);
}

// A refused duplicate was never listed; for it the erased range is empty.
void CVarRegistry::Remove(CVarBase* cvar) {
  auto& entries = Entries();
  entries.erase(std::remove(entries.begin(), entries.end(), cvar), entries.end());
}

CVarBase* CVarRegistry::Find(std::string_view name) {
  for (CVarBase* cvar : Entries())
    if (name == cvar->name()) return cvar;
  return nullptr;
}

std::vector<CVarBase*> CVarRegistry::All() {
  std::vector<CVarBase*> all = Entries();
  std::sort(all.begin(), all.end(),
            [](const CVarBase* a, const CVarBase* b) { return std::string_view(a->name()) < b->name(); });
  return all;
}

void CVarRegistry::ResetAll() {
  for (CVarBase* cvar : Entries()) cvar->Reset();
}

}  // namespace lb
