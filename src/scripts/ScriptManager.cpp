/*
 * Fills the registry's slots in two passes: Awake looks up the manager, the input controller and
 * the camera's effect stack, and Start tries again for the manager and its inventory. A manager or
 * input controller already set is kept.
 */
#include "scripts/ScriptManager.h"

#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/Engine.h"
#include "platform/render/PostProcessingBehaviour.h"

void ScriptManager::Reflect(lb::ComponentTypeBuilder<ScriptManager>& b) {
  b.Field("SetScriptEnabledGlobal", &ScriptManager::SetScriptEnabledGlobal);
}

void ScriptManager::Awake() {
  if (!m_GameManager) {
    if (lb::GameObject* manager = engine().Find(scene_object::GameManager))
      m_GameManager = manager->GetComponent<GameManagerInterface>();
  }
  if (!m_InputController) m_InputController = engine().FindObjectOfType<InputController>(true);
  // Overwrites an inventory set beforehand whenever a manager is known, even with null; Start then
  // asks the manager once more.
  if (m_GameManager) bl_Inventory = m_GameManager->inventoryScript;
  if (lb::GameObject* camera = engine().FindWithTag(scene_tag::MainCamera)) {
    if (auto* stack = camera->GetComponent<lb::PostProcessingBehaviour>()) {
      postProcessingBehaviour = stack;
      stack->SetEnabled(true);
    }
  }
}

void ScriptManager::Start() {
  // The game manager may have been created after this rig; its inventory is known by now.
  if (!m_GameManager && GameManagerInterface::instance) m_GameManager = GameManagerInterface::instance;
  if (!bl_Inventory && m_GameManager) bl_Inventory = m_GameManager->inventoryScript;
  SetScriptEnabledGlobal = true;
}
