/*
 * Walks a save document member by member and stops at the first fault, whose place and reason go
 * into the caller's error text. The Need helpers test one member each and return false through
 * Fail, so checks can be chained with || and the fault found first is the one reported.
 * CheckFullSave and CheckCarryOver share the switcher and inventory checks and differ in what they
 * ask of the player and of the other members. On success the error text is left untouched.
 */
#include "saves/SaveDocumentCheck.h"

#include "platform/core/JsonValues.h"

namespace saves {
namespace {

// Returns false so that a caller can name the fault and refuse in one return statement.
bool Fail(std::string& error, const std::string& where, const std::string& what) {
  error = where + ": " + what;
  return false;
}

const lb::Json* Member(const lb::Json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Hands the member back through `out`, which is null when it is missing but set when it merely has
// the wrong type, so `out` is meant to be used only after a true result.
bool NeedObject(const lb::Json& parent, const char* key, const std::string& where, std::string& error,
                const lb::Json*& out) {
  out = Member(parent, key);
  if (!out) return Fail(error, where + key, "missing");
  if (!out->is_object())
    return Fail(error, where + key, std::string("expected an object, got ") + lb::JsonTypeName(*out));
  return true;
}

bool NeedNumber(const lb::Json& parent, const char* key, const std::string& where, std::string& error) {
  const lb::Json* v = Member(parent, key);
  if (!v) return Fail(error, where + key, "missing");
  if (!v->is_number()) return Fail(error, where + key, std::string("expected a number, got ") + lb::JsonTypeName(*v));
  return true;
}

// Both bounds are themselves allowed; the defaults are the range of a 32-bit int.
bool NeedInteger(const lb::Json& parent, const char* key, const std::string& where, std::string& error,
                 long long low = -2147483648LL, long long high = 2147483647LL) {
  const lb::Json* v = Member(parent, key);
  if (!v) return Fail(error, where + key, "missing");
  if (!v->is_number_integer())
    return Fail(error, where + key, std::string("expected a whole number, got ") + lb::JsonTypeName(*v));
  long long n = 0;
  if (v->is_number_unsigned()) {
    const std::uint64_t u = v->get<std::uint64_t>();
    // A huge unsigned value would turn negative in the cast: 18446744073709551615 would become -1
    // and pass where low is -1. It is replaced by high + 1 instead, so with high 256 it becomes
    // 257 and fails the range test.
    n = u > static_cast<std::uint64_t>(high) ? high + 1 : static_cast<long long>(u);
  } else {
    n = v->get<std::int64_t>();
  }
  if (n < low || n > high)
    return Fail(error, where + key, "out of range " + std::to_string(low) + ".." + std::to_string(high));
  return true;
}

bool NeedText(const lb::Json& parent, const char* key, const std::string& where, std::string& error) {
  const lb::Json* v = Member(parent, key);
  if (!v) return Fail(error, where + key, "missing");
  if (!v->is_string()) return Fail(error, where + key, std::string("expected text, got ") + lb::JsonTypeName(*v));
  return true;
}

bool NeedVector(const lb::Json& parent, const char* key, int size, const std::string& where, std::string& error) {
  const lb::Json* v = nullptr;
  if (!NeedObject(parent, key, where, error, v)) return false;
  // Four names set the limit, so size may be at most 4. A size of 2 asks for x and y and ignores
  // further members.
  static const char* const axes[] = {"x", "y", "z", "w"};
  for (int i = 0; i < size; ++i)
    if (!NeedNumber(*v, axes[i], where + key + ".", error)) return false;
  return true;
}

bool CheckSwitcher(const lb::Json& document, std::string& error) {
  const lb::Json* s = nullptr;
  if (!NeedObject(document, "itemSwitcherData", "", error, s)) return false;
  const std::string at = "itemSwitcherData.";
  // -1 has to pass, because SwitcherData writes it when there is no switcher.
  if (!NeedInteger(*s, "switcherActiveItem", at, error, -1, 1024) ||
      !NeedInteger(*s, "switcherLightObject", at, error, -1, 1024) ||
      !NeedInteger(*s, "switcherWeaponItem", at, error, -1, 1024))
    return false;
  // rfind with start 0 can match only at the front, which makes this a prefix test. Members under
  // other names are let through here.
  for (auto it = s->begin(); it != s->end(); ++it)
    if (it.key().rfind("switcheritem_", 0) == 0 && !it.value().is_object())
      return Fail(error, at + it.key(), std::string("expected an object, got ") + lb::JsonTypeName(it.value()));
  return true;
}

bool CheckInventory(const lb::Json& document, std::string& error) {
  const lb::Json* inv = nullptr;
  if (!NeedObject(document, "inventoryData", "", error, inv)) return false;
  const std::string at = "inventoryData.";
  if (!NeedInteger(*inv, "inv_slots_count", at, error, 0, kMaxInventorySlots)) return false;
  const lb::Json* slots = nullptr;
  if (!NeedObject(*inv, "slotsData", at, error, slots)) return false;
  for (auto it = slots->begin(); it != slots->end(); ++it) {
    const std::string where = at + "slotsData." + it.key();
    // An empty slot is the text "null", as InventoryData writes it; a JSON null is neither text
    // nor object and is refused below.
    if (it.value().is_string()) {
      if (it.value().get_ref<const std::string&>() != "null") return Fail(error, where, "text other than \"null\"");
      continue;
    }
    if (!it.value().is_object()) return Fail(error, where, "expected \"null\" or an object");
    // 1 << 20 is 1048576, the largest item number or amount accepted.
    if (!NeedInteger(it.value(), "slotID", where + ".", error, -1, kMaxInventorySlots) ||
        !NeedInteger(it.value(), "itemID", where + ".", error, 0, 1 << 20) ||
        !NeedInteger(it.value(), "itemAmount", where + ".", error, 0, 1 << 20))
      return false;
  }
  return true;
}

}  // namespace

bool CheckFullSave(const lb::Json& document, std::string& error) {
  if (!document.is_object()) return Fail(error, "document", "not an object");
  if (!NeedText(document, "scene", "", error) || !NeedText(document, "dateTime", "", error)) return false;
  const lb::Json* player = nullptr;
  if (!NeedObject(document, "playerData", "", error, player)) return false;
  if (!NeedVector(*player, "playerPosition", 3, "playerData.", error) ||
      !NeedVector(*player, "cameraRotation", 2, "playerData.", error) ||
      !NeedNumber(*player, "playerHealth", "playerData.", error))
    return false;
  if (!CheckSwitcher(document, error) || !CheckInventory(document, error)) return false;
  // Covers the members whose names are not known here, such as those of the save objects: a
  // top-level "chest" holding 5 is refused, while one holding an empty object passes.
  for (auto it = document.begin(); it != document.end(); ++it) {
    if (it.key() == "scene" || it.key() == "dateTime") continue;
    if (!it.value().is_object())
      return Fail(error, it.key(), std::string("expected an object, got ") + lb::JsonTypeName(it.value()));
  }
  return true;
}

// Asks for no position or rotation, since PlayerData(false) does not write them, and does not look
// at additional top-level members.
bool CheckCarryOver(const lb::Json& document, std::string& error) {
  if (!document.is_object()) return Fail(error, "document", "not an object");
  const lb::Json* player = nullptr;
  if (!NeedObject(document, "playerData", "", error, player)) return false;
  if (!NeedNumber(*player, "playerHealth", "playerData.", error)) return false;
  return CheckSwitcher(document, error) && CheckInventory(document, error);
}

}  // namespace saves
