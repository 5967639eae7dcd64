#pragma once
// Messages declared once: a name and its argument type, in one header per subsystem, used by every
// sender and every handler. DOOM-style named events: a typo at a sender or a handler is a compile
// error, and a name sent as plain text (animation events from clip data, timed invocation) is
// checked against the declarations, so an undeclared name is logged instead of silently ignored.
//
//     // world/WorldMessages.h
//     namespace world_msg {
//     LB_MESSAGE(UseObject, bool);     // void UseObject(bool) on doors, lockers, switches ...
//     LB_MESSAGE(OnSave, void);
//     }
//     b.Message(world_msg::UseObject, &Door::UseObject);   // handler, in Reflect
//     door->SendMessage(world_msg::UseObject, false);       // sender
//
// A name may be declared by several subsystems (both the stalker and the player's capture rig
// answer "PlayNeckBreakAnimation") as long as every declaration gives the same argument type.
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

namespace lb {

class MessageRegistry {
 public:
  struct Entry {
    std::string name;
    std::string argumentType;  // "void" for no argument
  };
  // Records a declaration; a second declaration with another argument type is logged as an error.
  static void Declare(std::string_view name, std::string_view argumentType);
  static bool IsDeclared(std::string_view name);
  // The argument type of a declared name, or null.
  static const std::string* ArgumentTypeOf(std::string_view name);
  static const std::vector<Entry>& All();
};

// Readable names of the argument types messages use (others show their mangled name).
template <class A>
constexpr const char* MessageArgumentName() {
  if constexpr (std::is_same_v<A, void>)
    return "void";
  else if constexpr (std::is_same_v<A, bool>)
    return "bool";
  else if constexpr (std::is_same_v<A, int>)
    return "int";
  else if constexpr (std::is_same_v<A, float>)
    return "float";
  else if constexpr (std::is_same_v<A, std::string>)
    return "string";
  else
    return typeid(A).name();
}

template <class Arg = void>
class MessageDef {
 public:
  using Argument = Arg;
  explicit MessageDef(const char* name) : name_(name) { MessageRegistry::Declare(name_, MessageArgumentName<Arg>()); }
  MessageDef(const MessageDef&) = delete;
  MessageDef& operator=(const MessageDef&) = delete;

  std::string_view name() const { return name_; }

 private:
  const char* name_;
};

}  // namespace lb

// Declares the message `Name` with argument type `Arg` (void for none) in the current namespace.
#define LB_MESSAGE(Name, Arg) \
  inline const ::lb::MessageDef<Arg> Name { #Name }
