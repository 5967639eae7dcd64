/*
 * Stores the type records and runs the per-member closures that the builder put into them. Clone
 * creates a component and copies members, leaving references aimed at the source's tree;
 * RemapReferences is a second pass for when the map holds the clones. Loading and saving go
 * through each field's own set and get closures.
 */
#include "platform/core/ComponentType.h"

#include <deque>
#include <mutex>

#include "platform/core/Component.h"

namespace lb {
namespace {

struct TypeTable {
  std::mutex mutex;
  std::deque<ComponentType> types;  // deque: references stay valid as it grows
};

TypeTable& Types() {
  static TypeTable table;
  return table;
}

}  // namespace

// The record is built before the lock is taken, and the returned reference stays usable after the
// lock is released because entries are not removed.
const ComponentType& ComponentType::Intern(ComponentType&& type) {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  t.types.push_back(std::move(type));
  return t.types.back();
}

const ComponentType* ComponentType::FindByName(std::string_view name) {
  auto& t = Types();
  std::lock_guard lock(t.mutex);
  for (const ComponentType& type : t.types) {
    if (type.name_ == name) return &type;
  }
  return nullptr;
}

std::unique_ptr<Component> ComponentType::Create() const { return create_ ? create_() : nullptr; }

std::unique_ptr<Component> ComponentType::Clone(const Component& source) const {
  std::unique_ptr<Component> clone = Create();
  if (!clone) return nullptr;
  clone->enabled_ = source.enabled_;
  // Order matters: member copies and clone hooks share this list, so a hook sees the members
  // registered before it.
  for (const auto& copy : copies_) copy(source, *clone);
  return clone;
}

void ComponentType::RemapReferences(Component& clone, const CloneMap& map) const {
  for (const auto& remap : remaps_) remap(clone, map);
}

const ComponentType::Message* ComponentType::FindMessage(std::string_view name) const {
  for (const Message& m : messages_) {
    if (m.name == name) return &m;
  }
  return nullptr;
}

const ComponentType::Field* ComponentType::FindField(std::string_view name) const {
  for (const Field& f : fields_) {
    if (f.name == name) return &f;
  }
  return nullptr;
}

std::vector<std::string> ComponentType::SaveableFieldNames() const {
  std::vector<std::string> names;
  for (const Field& f : fields_) {
    if (f.saveable) names.push_back(f.name);
  }
  return names;
}

bool ComponentType::LoadFields(Component& component, const Json& object) const {
  if (!object.is_object()) {
    Log::Error("Fields of " + name_ + " must be a JSON object, got " + JsonTypeName(object));
    return false;
  }
  bool ok = true;
  // One bad member does not stop the rest: with one valid and one unknown name, the valid one is
  // applied and the result is still false.
  for (auto it = object.begin(); it != object.end(); ++it) {
    const Field* field = FindField(it.key());
    if (!field) {
      Log::Error("Unknown field \"" + it.key() + "\" on " + name_);
      ok = false;
      continue;
    }
    std::string error;
    if (!field->set(component, it.value(), error)) {
      Log::Error("Field \"" + it.key() + "\" on " + name_ + ": " + error);
      ok = false;
    }
  }
  return ok;
}

Json ComponentType::SaveFields(const Component& component, bool saveableOnly) const {
  Json out = Json::object();
  for (const Field& f : fields_) {
    // A skipped field is absent from the result, not written as null.
    if (saveableOnly && !f.saveable) continue;
    out[f.name] = f.get(component);
  }
  return out;
}

}  // namespace lb
