/*
 * Gathers the saveable fields of an object's other components into one flat map and deals them out
 * again. The map has no component names, so fields that share a name share one value.
 */
#include "saves/SaveHelper.h"

#include "inventory/HeldItemMessages.h"
#include "platform/core/Log.h"

void SaveHelper::Reflect(lb::ComponentTypeBuilder<SaveHelper>&) {}

void SaveHelper::CallScriptGetValues() {
  gameObject().SendMessage(held_save::OnSave);
  lb::Json map = lb::Json::object();
  for (const auto& component : gameObject().components()) {
    if (component.get() == this) continue;
    const lb::Json fields = component->type().SaveFields(*component, true);
    // The first component with a name wins on saving; on loading, each component with that
    // saveable field receives the value.
    for (auto it = fields.begin(); it != fields.end(); ++it)
      if (!map.contains(it.key())) map[it.key()] = it.value();
  }
  SetArray(std::move(map));
}

void SaveHelper::LoadSavedValues(const lb::Json& token) {
  if (!token.is_object()) return;
  SetArray(token);
  for (const auto& component : gameObject().components()) {
    if (component.get() == this) continue;
    for (const lb::ComponentType::Field& field : component->type().fields()) {
      if (!field.saveable) continue;
      auto it = token.find(field.name);
      if (it == token.end()) continue;  // a save older than the field: it stays as authored
      std::string error;
      if (!field.set(*component, *it, error))
        lb::Log::Error("Save of " + gameObject().name() + ": " + field.name + ": " + error);
    }
  }
  // Sent after the fields are set, so handlers see the restored values.
  gameObject().SendMessage(held_save::OnLoad);
}
