/*
 * Holds the process-wide list of declared message names with their argument types, searched
 * linearly by name. Declarations add to it, and the lookups only read it.
 */
#include "platform/core/MessageDef.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace lb {

namespace {
// Function-local so declarations made during static initialisation of any file find it built.
std::vector<MessageRegistry::Entry>& Entries() {
  static std::vector<MessageRegistry::Entry> entries;
  return entries;
}

// The pointer refers into the vector, so it must not be kept across a Declare that adds an entry.
MessageRegistry::Entry* FindEntry(std::string_view name) {
  auto& entries = Entries();
  auto it =
      std::find_if(entries.begin(), entries.end(), [&](const MessageRegistry::Entry& e) { return e.name == name; });
  return it == entries.end() ? nullptr : &*it;
}
}  // namespace

void MessageRegistry::Declare(std::string_view name, std::string_view argumentType) {
  if (const Entry* existing = FindEntry(name)) {
    // Repeating a declaration with the same type is silent. On a conflict the first type stays in
    // force and the error names both.
    if (existing->argumentType != argumentType) {
      Log::Error("Message " + std::string(name) + " is declared with argument " + existing->argumentType + " and " +
                 std::string(argumentType));
    }
    return;
  }
  Entries().push_back({std::string(name), std::string(argumentType)});
}

bool MessageRegistry::IsDeclared(std::string_view name) { return FindEntry(name) != nullptr; }

// The returned pointer is subject to the same limit as FindEntry's.
const std::string* MessageRegistry::ArgumentTypeOf(std::string_view name) {
  const Entry* e = FindEntry(name);
  return e ? &e->argumentType : nullptr;
}

const std::vector<MessageRegistry::Entry>& MessageRegistry::All() { return Entries(); }

}  // namespace lb
