#pragma once
// Registry of the player's camera-side components, on the camera rig (the first child of the
// first child of the player root). Player-side code looks its neighbours up through GetScript.
//
// Components of the systems above this registry (the item switcher, the interaction ray, the
// player's functions) attach themselves here in their own creation step, each held by its own
// type (declared, not included), so the registry stays valid without them and never includes them.
#include <type_traits>
#include <typeinfo>

#include "interfaces/InventoryInterface.h"
#include "interfaces/ItemSwitcherInterface.h"
#include "platform/core/GameObject.h"

namespace lb {
class AudioSource;
class PostProcessingBehaviour;
}  // namespace lb

class GameManagerInterface;
class InputController;
class InteractManager;
class PlayerFunctions;

class ScriptManager : public lb::Component {
  LB_COMPONENT(ScriptManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<ScriptManager>& b);

  lb::Ref<GameManagerInterface> m_GameManager;
  lb::Ref<InputController> m_InputController;
  lb::Ref<lb::Component> MainCameraBlur, ArmsCameraBlur;         // blur effects, when present
  lb::Ref<lb::AudioSource> SoundEffects;                         // used by inventory items
  lb::Ref<ItemSwitcherInterface> bl_ItemSwitcher;                // the ItemSwitcher below the rig
  lb::Ref<InteractManager> bl_InteractManager;                   // on this object
  lb::Ref<InventoryInterface> bl_Inventory;                      // the game manager's inventory
  lb::Ref<PlayerFunctions> bl_PlayerFunctions;                   // on this object
  lb::Ref<lb::PostProcessingBehaviour> postProcessingBehaviour;  // the main camera's effect stack, when present
  // While false, held items must not act (drag and examine clear it; drop, throw, take set it).
  bool SetScriptEnabledGlobal = true;

  // The registered component whose type is exactly T, tested in this order: ItemSwitcher,
  // InputController, Drevn_GameManager, InteractManager, Inventory, PlayerFunctions. Null for any
  // other type or when that component is absent. Only the slots whose type T derives from are
  // looked at, so a caller needs no more than T's own header.
  template <class T>
  T* GetScript() const {
    T* found = nullptr;
    const auto test = [&found](auto* registered) {
      using Slot = std::remove_pointer_t<decltype(registered)>;
      if constexpr (std::is_base_of_v<Slot, T>) {
        if (!found && registered && typeid(*registered) == typeid(T)) found = static_cast<T*>(registered);
      }
    };
    test(bl_ItemSwitcher.get());
    test(m_InputController.get());
    test(m_GameManager.get());
    test(bl_InteractManager.get());
    test(bl_Inventory.get());
    test(bl_PlayerFunctions.get());
    return found;
  }

  void Awake() override;
  void Start() override;
};
