#pragma once
// Console variables: debug switches and tunables that the console reads and writes by name.
//
// Each is a static object declared once, where its value is read:
//   LB_CVAR(notarget, bool, false, "the stalker neither sees nor hears the player");
//   LB_CVAR_RANGE(ai_debugLevel, int, 0, 0, 3, "how much of the stalker's thinking to draw");
// declares the inline object `cvar_notarget`; code reads `cvar_notarget.value()` (a plain load,
// cheap enough for every physics step: no lookup, no lock). The object registers its name in the
// process-wide CVarRegistry when it is constructed, so a cvar declared in a header is one object
// however many files include it. Values are read and written on the main thread only.
//
// Text forms: bool takes 1/0, true/false, on/off; int a whole number; float a finite number.
// A value outside the range, or text of the wrong form, is refused and changes nothing.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace lb {

enum class CVarType { Bool, Int, Float };

class CVarBase {
 public:
  CVarBase(const CVarBase&) = delete;
  CVarBase& operator=(const CVarBase&) = delete;

  const char* name() const { return name_; }
  const char* help() const { return help_; }
  CVarType type() const { return type_; }
  static const char* TypeName(CVarType type);

  // Sets the value from its text form. On failure returns false, fills `error` with why and
  // leaves the value as it was.
  virtual bool SetFromText(std::string_view text, std::string& error) = 0;
  virtual std::string ValueText() const = 0;
  virtual std::string DefaultText() const = 0;
  // The range as text ("0..10"), empty when unbounded.
  virtual std::string RangeText() const = 0;
  virtual void Reset() = 0;

 protected:
  CVarBase(const char* name, CVarType type, const char* help);
  ~CVarBase();

 private:
  const char* name_;
  const char* help_;
  CVarType type_;
};

template <class T>
class CVar final : public CVarBase {
  static_assert(std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, float>,
                "a console variable is a bool, an int or a float");

 public:
  CVar(const char* name, T defaultValue, const char* help)
      : CVarBase(name, TypeOf(), help), value_(defaultValue), default_(defaultValue) {}
  CVar(const char* name, T defaultValue, T minimum, T maximum, const char* help)
      : CVarBase(name, TypeOf(), help),
        value_(defaultValue),
        default_(defaultValue),
        minimum_(minimum),
        maximum_(maximum),
        bounded_(true) {}

  T value() const { return value_; }
  operator T() const { return value_; }
  // Sets from code; a value outside the range is refused (logged) and changes nothing.
  bool Set(T value);

  bool SetFromText(std::string_view text, std::string& error) override;
  std::string ValueText() const override;
  std::string DefaultText() const override;
  std::string RangeText() const override;
  void Reset() override { value_ = default_; }

 private:
  static constexpr CVarType TypeOf() {
    if constexpr (std::is_same_v<T, bool>) return CVarType::Bool;
    if constexpr (std::is_same_v<T, int>) return CVarType::Int;
    return CVarType::Float;
  }
  bool InRange(T value) const { return !bounded_ || (value >= minimum_ && value <= maximum_); }

  T value_;
  T default_;
  T minimum_{};
  T maximum_{};
  bool bounded_ = false;
};

extern template class CVar<bool>;
extern template class CVar<int>;
extern template class CVar<float>;

// Every console variable alive in the process, by name.
class CVarRegistry {
 public:
  static CVarBase* Find(std::string_view name);
  // Sorted by name.
  static std::vector<CVarBase*> All();
  // Back to the defaults: a new run starts from them.
  static void ResetAll();

 private:
  friend class CVarBase;
  static void Add(CVarBase* cvar);
  static void Remove(CVarBase* cvar);
};

}  // namespace lb

#define LB_CVAR(name, type, defaultValue, help) \
  inline ::lb::CVar<type> cvar_##name { #name, defaultValue, help }
#define LB_CVAR_RANGE(name, type, defaultValue, minimum, maximum, help) \
  inline ::lb::CVar<type> cvar_##name { #name, defaultValue, minimum, maximum, help }
