#include "player/PlayerRig.h"

#include <string>
#include <vector>

#include "bindings/BindingRow.h"
#include "bindings/InputController.h"
#include "building/SceneNames.h"
#include "effects/JumpscareEffects.h"
#include "interfaces/GameManagerInterface.h"
#include "inventory/HeldItemsRig.h"
#include "inventory/StabilizeKickback.h"
#include "platform/animation/Animation.h"
#include "platform/animation/Animator.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/PostProcessingBehaviour.h"
#include "platform/widgets/TextMesh.h"
#include "player/BreathAnim.h"
#include "player/CameraBloodEffect.h"
#include "player/CameraMotionController.h"
#include "player/DelayEffect.h"
#include "player/DragRigidbody.h"
#include "player/ExamineManager.h"
#include "player/Footsteps.h"
#include "player/HandsConsoleCommands.h"
#include "player/HealthManager.h"
#include "player/MouseLook.h"
#include "player/PlayerConsoleCommands.h"
#include "player/PlayerController.h"
#include "player/PlayerFunctions.h"
#include "scripts/ScriptManager.h"
#include "world/DynamicObjectController.h"
#include "world/InteractManager.h"
#include "world/WorldConsoleCommands.h"

namespace {

constexpr float kCapsuleRadius = 0.4f;
constexpr float kCapsuleHeight = 2.0f;

lb::GameObject* Child(lb::Engine& engine, const char* name, lb::GameObject& parent, const lb::Vector3& local = {}) {
  lb::GameObject* g = engine.CreateGameObject(name, &parent.transform());
  g->transform().SetLocalPosition(local);
  return g;
}

std::vector<footsteps> DefaultSurfaces() {
  // Entry 1 also gives the ladder sounds.
  return {
      {scene_tag::Floor, {"Footstep_Floor_1", "Footstep_Floor_2", "Footstep_Floor_3", "Footstep_Floor_4"}},
      {scene_tag::Ladder, {"Footstep_Ladder_1", "Footstep_Ladder_2"}},
      {scene_tag::Water, {"Footstep_Water_1", "Footstep_Water_2", "Footstep_Water_3"}},
  };
}

// A clip player holding the named library clips, nothing playing until the controller says so.
lb::Animation* ClipPlayer(lb::GameObject& object, std::vector<std::string> clips) {
  auto* anim = object.AddComponent<lb::Animation>();
  anim->playAutomatically = false;
  anim->wrapMode = lb::WrapMode::Loop;
  anim->clipNames = std::move(clips);
  return anim;
}

}  // namespace

lb::GameObject* CreatePlayerRig(lb::Engine& engine, const lb::Vector3& feet, float yawDegrees) {
  // Inside a scene build every creation step waits until the whole rig is wired.
  engine.BeginSceneBuild();

  // Root: the capsule's centre sits one half-height above the feet.
  lb::GameObject* root = engine.CreateGameObject(scene_object::PlayerRoot);
  root->SetTag(scene_tag::Player);
  root->transform().SetPositionAndRotation(feet + lb::Vector3(0.0f, kCapsuleHeight * 0.5f, 0.0f),
                                           lb::Quaternion::Euler(0.0f, yawDegrees, 0.0f));
  auto* capsule = root->AddComponent<lb::CharacterController>();
  capsule->SetHeight(kCapsuleHeight);
  capsule->SetRadius(kCapsuleRadius);
  capsule->slopeLimit = 45.0f;
  capsule->stepOffset = 0.3f;

  auto* pc = root->AddComponent<PlayerController>();
  auto* hm = root->AddComponent<HealthManager>();
  auto* steps = root->AddComponent<Footsteps>();
  auto* voice = root->AddComponent<lb::AudioSource>();  // footsteps and damage sounds
  voice->playOnAwake = false;

  // Camera holder (first child, stance height) -> camera rig (its first child, pitch) -> fall-tilt
  // pivot -> bob (camera clips) -> camera. Each transform has one writer: the controller, the
  // look, the landing tilt, the clip player and the lean.
  lb::GameObject* holder = Child(engine, "CameraHolder", *root, {0.0f, pc->camNormalHeight, 0.0f});
  lb::GameObject* rig = Child(engine, "CameraRig", *holder);
  lb::GameObject* fall = Child(engine, "FallEffect", *rig);
  fall->AddComponent<StabilizeKickback>();  // a landing's tilt settles back
  lb::GameObject* bob = Child(engine, "CameraBob", *fall);
  auto* cameraClips = ClipPlayer(*bob, {pc->idleAnimation, pc->walkAnimation, pc->runAnimation});
  lb::GameObject* camObject = Child(engine, "MainCamera", *bob);
  camObject->SetTag(scene_tag::MainCamera);
  auto* camera = camObject->AddComponent<lb::Camera>();
  camera->fieldOfView = 60.0f;
  camera->nearClipPlane = 0.05f;
  camObject->AddComponent<CameraBloodEffect>();
  camObject->AddComponent<lb::AudioListener>();  // the player's ears: 3D sounds are heard from his view
  camObject->AddComponent<lb::PostProcessingBehaviour>()->profile = lb::PostProcessProfile::NightLook();
  // The arms follow the pitch and take their own landing tilt (a sibling of the camera's pivot,
  // so the tilt is not applied twice); their clips sway the "Arms" child, breathing its child.
  lb::GameObject* arms = Child(engine, "ArmsHolder", *rig);
  arms->AddComponent<DelayEffect>();  // lags behind fast turns
  arms->AddComponent<StabilizeKickback>();
  lb::GameObject* armsModel = Child(engine, "Arms", *arms);
  auto* armsClips = ClipPlayer(*armsModel, {pc->armsIdleAnimation, pc->armsWalkAnimation, pc->armsRunAnimation});
  lb::GameObject* breath = Child(engine, "Breath", *armsModel);
  auto* breathing = breath->AddComponent<BreathAnim>();
  breathing->anim = ClipPlayer(*breath, {breathing->breathAnim, breathing->idleAnim});
  CreateHeldItems(engine, *breath, voice);  // the switcher, the flashlight, lantern and candle in hand

  // The body's state machine: "speed", "crouching" and the key-in-hand layer.
  lb::GameObject* body = Child(engine, "PlayerBody", *root, {0.0f, -kCapsuleHeight * 0.5f, 0.0f});
  auto* bodyAnimator = body->AddComponent<lb::Animator>();
  bodyAnimator->controllerName = "PlayerBody";

  auto* scripts = rig->AddComponent<ScriptManager>();
  auto* look = rig->AddComponent<MouseLook>();
  rig->AddComponent<CameraMotionController>();  // the capture sequences' camera
  rig->AddComponent<JumpscareEffects>();        // what a scare volume does to the screen
  look->minimumX = -360.0f;                     // free turning; pitch keeps the default limits
  look->maximumX = 360.0f;
  auto* functions = rig->AddComponent<PlayerFunctions>();
  functions->zoomEnabled = true;  // no weapon is out at the start
  functions->MainCamera = camera;
  functions->inventoryDropPos = Child(engine, scene_object::InventoryDropPos, *rig, {0.0f, -0.3f, 0.8f});
  auto* bindings = rig->AddComponent<InputController>();
  lb::GameObject* rows = Child(engine, "InputsContent", *rig);
  rows->SetActive(false);  // shown by the options screen when one is in the scene
  bindings->inputsContent = rows;
  bindings->inputObject = BindingRow::CreateTemplate(engine);

  // The key shown in hand, with its label.
  lb::GameObject* key = Child(engine, "FPSKey", *camObject, {0.25f, -0.25f, 0.5f});
  auto* keyLabel = Child(engine, "keyCode", *key, {0.0f, 0.05f, 0.0f})->AddComponent<lb::TextMesh>();
  key->SetActive(false);

  // Trigger volumes look for this collider by name; the kinematic body lets trigger pairs form.
  lb::GameObject* sensor = Child(engine, scene_object::PlayerBody, *root);
  auto* sensorShape = sensor->AddComponent<lb::CapsuleCollider>();
  sensorShape->SetIsTrigger(true);
  sensorShape->SetRadius(kCapsuleRadius * 0.9f);
  sensorShape->SetHeight(kCapsuleHeight * 0.9f);
  sensor->AddComponent<lb::Rigidbody>()->isKinematic = true;

  // The head the stalker's sight ray aims at rides the camera holder, so it follows the stance.
  Child(engine, scene_object::PlayerHead, *holder);
  lb::GameObject* back = Child(engine, "BackSpot", *root, {0.0f, -0.9f, -1.2f});
  lb::GameObject* backProbe = Child(engine, "BackSpotDetector", *root, {0.0f, 0.0f, -1.2f});

  lb::GameObject* foam = engine.CreateTemplate("WaterFoam");
  foam->AddComponent<lb::ParticleSystem>();

  // Wiring.
  pc->controller = capsule;
  pc->hm = hm;
  pc->footsteps = steps;
  pc->scriptManager = scripts;
  pc->inputManager = bindings;
  pc->cameraGO = holder;
  pc->fallEffect = fall;
  pc->fallEffectWeap = arms;
  pc->backSpot = back;
  pc->backSpotDetector = backProbe;
  pc->fpsKeyObj = key;
  pc->keyCode = keyLabel;
  pc->aSource = voice;
  pc->cameraAnimations = cameraClips;
  pc->armsAnimations = armsClips;
  pc->playerAnimModel = bodyAnimator;
  pc->waterFoam = foam;
  hm->player = pc;
  hm->scriptManager = scripts;
  steps->controller = capsule;
  steps->playerController = pc;
  steps->soundsGO = voice;
  steps->m_Footsteps = DefaultSurfaces();
  scripts->m_InputController = bindings;
  scripts->bl_PlayerFunctions = functions;
  scripts->bl_InteractManager = rig->AddComponent<InteractManager>();  // the interaction ray
  rig->AddComponent<DragRigidbody>();                                  // carrying and throwing loose things
  rig->AddComponent<ExamineManager>();                                 // the close look at small things and papers
  rig->AddComponent<DynamicObjectController>();                        // doors, drawers and valves worked by the look
  functions->inputManager = bindings;

  if (lb::GameObject* managerObject = engine.Find(scene_object::GameManager)) {
    if (auto* manager = managerObject->GetComponent<GameManagerInterface>()) {
      // The manager finds the player, its bindings and health itself when it is created.
      scripts->m_GameManager = manager;
      manager->scriptManager = scripts;
    }
  }

  RegisterPlayerConsoleCommands(engine);
  RegisterWorldConsoleCommands(engine);
  RegisterHandsConsoleCommands(engine);
  engine.EndSceneBuild();
  return root;
}
