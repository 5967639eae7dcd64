#pragma once
// A values map that the components of its object fill on saving and read back on loading, for
// state with no save kind of its own: the held lights' charge and the light switches.
//
// The messages reach components by name: CallScriptGetValues sends "OnSave" (held_save::OnSave),
// so a component copies state that is not a plain field into one, then takes every saveable field
// of the object's components (ComponentType::SaveFields, component order then field order) as the
// map. LoadSavedValues puts each member back on the component that has a saveable field of that
// name, then sends "OnLoad". A member of the wrong type keeps its field as it was, with one error.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/storage/Json.h"

class SaveHelper : public lb::Component {
  LB_COMPONENT(SaveHelper)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SaveHelper>& b);

  lb::Json m_dictionaryArray = lb::Json::object();

  void CallScriptGetValues();
  void LoadSavedValues(const lb::Json& token);
  void SetArray(lb::Json map) { m_dictionaryArray = std::move(map); }
  const lb::Json& GetArray() const { return m_dictionaryArray; }
  int ValuesCount() const { return static_cast<int>(m_dictionaryArray.size()); }
};
