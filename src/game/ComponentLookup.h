#pragma once
// Reaching components of systems that may not be built into the game yet, by their registered
// type name: the game manager and the tutorial talk to the interaction, the item switcher, the
// save coordinator and the stalker this way, so they stay inert until those exist.
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"

namespace gameflow {

// The first component on `object` whose type is named `typeName`, or null.
lb::Component* FindComponentByTypeName(const lb::GameObject& object, std::string_view typeName);
// The first such component on `object` or its descendants (inactive ones too), or null.
lb::Component* FindComponentInChildrenByTypeName(const lb::GameObject& object, std::string_view typeName);
// The first such component on any object of the scene (inactive ones too), or null.
lb::Component* FindSceneComponentByTypeName(const lb::Engine& engine, std::string_view typeName);
// Sets a registered field; false (and an error naming both) when the field is missing or rejects
// the value.
bool SetField(lb::Component& component, std::string_view field, const lb::Json& value);
// Reads a registered field; null JSON when the component has no such field.
lb::Json GetField(const lb::Component& component, std::string_view field);

}  // namespace gameflow
