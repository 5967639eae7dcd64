#pragma once
// Registry of the player's camera-side components, on the camera rig (the first child of the
// first child of the player root). Player-side code looks its neighbours up through GetScript.
//
// Components of systems that may not be in the scene (item switcher, interaction, inventory) are
// held by their base type and found by type name, so the registry stays valid without them.
#include <array>
#include <typeinfo>

#include "platform/core/GameObject.h"

class Drevn_GameManager;
class InputController;
class PlayerFunctions;

class ScriptManager : public lb::Component {
  LB_COMPONENT(ScriptManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ScriptManager>& b);

  lb::Ref<Drevn_GameManager> m_GameManager;
  lb::Ref<InputController> m_InputController;
  lb::Ref<lb::Component> MainCameraBlur, ArmsCameraBlur;  // blur effects, when present
  lb::Ref<lb::Component> SoundEffects;                    // AudioSource used by inventory items
  lb::Ref<lb::Component> bl_ItemSwitcher;                 // first ItemSwitcher below the rig, inactive ones too
  lb::Ref<lb::Component> bl_InteractManager;              // on this object
  lb::Ref<lb::Component> bl_Inventory;                    // the game manager's inventory
  lb::Ref<PlayerFunctions> bl_PlayerFunctions;
  lb::Ref<lb::Component> postProcessingBehaviour;  // the main camera's effect stack, when present
  // While false, held items must not act (drag and examine clear it; drop, throw, take set it).
  bool SetScriptEnabledGlobal = true;

  // The registered component whose type is exactly T, tested in this order: ItemSwitcher,
  // InputController, Drevn_GameManager, InteractManager, Inventory, PlayerFunctions. Null for any
  // other type or when that component is absent.
  template <class T>
  T* GetScript() const {
    for (lb::Component* c : Registered()) {
      if (c && typeid(*c) == typeid(T)) return static_cast<T*>(c);
    }
    return nullptr;
  }

  void Awake() override;
  void Start() override;

 private:
  std::array<lb::Component*, 6> Registered() const;
};
