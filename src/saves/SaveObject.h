#pragma once
// What of a scene object a full save keeps: one entry at the top of the save document, named by
// `uniqueName`, holding the values of its kind (`saveType`) and, with `includeAttribute` or the
// AttributeSave kind, the object's saveable fields by name (component order, then field order).
//
// A kind whose component is missing (a Door with no DynamicObject, a Light with no Lamp) is an
// authoring error: GetObjectData logs it and returns false, and the coordinator abandons the save;
// SetObjectData logs it and leaves the object as it is. A member missing from a stored entry
// leaves that value as authored; a member of the wrong type is one error and is skipped.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"

class DynamicObject;

class SaveObject : public lb::Component {
  LB_COMPONENT(SaveObject)

 public:
  enum class SaveType {
    Transform = 0,
    TransformRigidbody = 1,
    Position = 2,
    Rotation = 3,
    RendererActive = 4,
    ObjectActive = 5,
    Door = 6,
    Drawer = 7,
    Lever = 8,
    Valve = 9,
    MovableInteract = 10,
    Keypad = 11,
    Light = 12,
    NPC = 13,
    SaveHelper = 14,
    AttributeSave = 15,
  };

  struct BasePair {
    lb::Ref<lb::Component> Instance;
    std::vector<std::string> FieldData;
  };

  static void Reflect(lb::ComponentTypeBuilder<SaveObject>& b);

  SaveType saveType = SaveType::Transform;
  std::string uniqueName;
  bool includeAttribute = false;
  bool disableLoad = false;
  bool hasDoor = false;
  lb::Ref<DynamicObject> dynamicObject;
  std::vector<BasePair> saveablePairs;

  void Awake() override;

  // Adds {uniqueName: values} to `out` (nothing for a SaveHelper kind with no helper); false
  // (with an error) when the object cannot be saved as authored.
  bool GetObjectData(lb::Json& out);
  void SetObjectData(const lb::Json& token);

  // Colours in attribute members: "#RRGGBBAA"; reading also takes #RGB, #RGBA and #RRGGBB.
  static std::string ColorToHtml(const lb::Color& c);
  static bool ColorFromHtml(std::string_view text, lb::Color& out);

 private:
  void CollectSaveablePairs();
  bool SaveKind(lb::Json& map);
  void LoadKind(const lb::Json& token);
  void SaveAttributes(lb::Json& map) const;
  void LoadAttributes(const lb::Json& token);
  void Hide();
  bool Missing(const char* what) const;
};
