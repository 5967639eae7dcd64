#pragma once
// Names of enumeration values, declared once next to the enumeration:
//     enum class WallSide { North, South, East, West };
//     LB_ENUM_NAMES(WallSide, {WallSide::North, "north"}, {WallSide::South, "south"}, ...)
// The macro must stand in the enumeration's namespace (or, for an enumeration declared inside a
// class, use LB_ENUM_NAMES_IN_CLASS inside that class), so that EnumToName / EnumFromName find
// the table by argument-dependent lookup. A value may be listed under several names; the first
// one is the name it is written as. Look-ups walk the table: tables are short.
//
// Field loading uses the table too: an enumeration field still saves as its integer but also
// accepts one of its names.
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace lb {

template <class E>
struct EnumName {
  E value;
  const char* name;
};

// True for an enumeration whose table has been declared with LB_ENUM_NAMES.
template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { LbEnumNames(e) } -> std::convertible_to<std::span<const EnumName<E>>>;
};

template <NamedEnum E>
std::span<const EnumName<E>> EnumNames() {
  return LbEnumNames(E{});
}

// The first name listed for `value`; empty when the table has none.
template <NamedEnum E>
std::string_view EnumToName(E value) {
  for (const EnumName<E>& entry : EnumNames<E>()) {
    if (entry.value == value) return entry.name;
  }
  return {};
}

// Sets `out` and returns true when `name` is listed (exact, case-sensitive match); otherwise
// leaves `out` as it is and returns false.
template <NamedEnum E>
bool EnumFromName(std::string_view name, E& out) {
  for (const EnumName<E>& entry : EnumNames<E>()) {
    if (name == entry.name) {
      out = entry.value;
      return true;
    }
  }
  return false;
}

// The listed names joined by ", " (for error messages), e.g. "Float, Int, Bool, Trigger".
template <NamedEnum E>
std::string EnumNameList() {
  std::string list;
  for (const EnumName<E>& entry : EnumNames<E>()) {
    if (!list.empty()) list += ", ";
    list += entry.name;
  }
  return list;
}

}  // namespace lb

#define LB_ENUM_NAMES(E, ...)                                                 \
  [[maybe_unused]] inline std::span<const ::lb::EnumName<E>> LbEnumNames(E) { \
    static constexpr ::lb::EnumName<E> table[] = {__VA_ARGS__};               \
    return table;                                                             \
  }

#define LB_ENUM_NAMES_IN_CLASS(E, ...)                                        \
  [[maybe_unused]] friend std::span<const ::lb::EnumName<E>> LbEnumNames(E) { \
    static constexpr ::lb::EnumName<E> table[] = {__VA_ARGS__};               \
    return table;                                                             \
  }
