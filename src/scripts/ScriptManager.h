#pragma once
// Registry of the player's camera-side components, on the camera rig (the first child of the
// first child of the player root). Player-side code looks its neighbours up through GetScript.
//
// Components of the systems above this registry (the item switcher, the interaction ray, the
// player's functions) attach themselves here in their own creation step and are held by their
// base type, so the registry stays valid without them and never includes them.
#include <array>
#include <typeinfo>

#include "platform/core/GameObject.h"

class GameManagerInterface;
class InputController;

class ScriptManager : public lb::Component {
  LB_COMPONENT(ScriptManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ScriptManager>& b);

  lb::Ref<GameManagerInterface> m_GameManager;
  lb::Ref<InputController> m_InputController;
  lb::Ref<lb::Component> MainCameraBlur, ArmsCameraBlur;  // blur effects, when present
  lb::Ref<lb::Component> SoundEffects;                    // AudioSource used by inventory items
  lb::Ref<lb::Component> bl_ItemSwitcher;                 // the ItemSwitcher below the rig
  lb::Ref<lb::Component> bl_InteractManager;              // the InteractManager on this object
  lb::Ref<lb::Component> bl_Inventory;                    // the game manager's inventory
  lb::Ref<lb::Component> bl_PlayerFunctions;              // the PlayerFunctions on this object
  lb::Ref<lb::Component> postProcessingBehaviour;         // the main camera's effect stack, when present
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
