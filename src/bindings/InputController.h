#pragma once
// Named key bindings ("Use", "Pickup", "Fire", ...), each mapped to one key code. Built at start-up
// from the input map and the config file's "Input" section; one row per binding goes under
// `inputsContent` (a clone of `inputObject`: child 0 the name text, child 1 the rebind button with
// its key label as child 0). Rebinding: click a row (Rebind), press a key; a key another binding
// already uses raises the duplicate dialog, answered with Rewrite or BackRewrite.
//
// Gameplay asks GetInput(name) every frame (a linear search over a short list) while HasInputs().
//
// The bindings also drive the touch-input layer: whenever they change, the map's touch routes are
// written into lb::Input's routing tables (the Run key presses "Sprint", the Forward key moves
// "Vertical", ...) and each binding's alt key (its gamepad button) is aliased onto its key, so
// every reader sees rebound keys on keyboard, mouse and gamepad alike. Destroying the controller
// clears those tables.
//
// A config "Input" section with missing keys, values that are not key names, or names the map
// lacks is repaired at start-up: such bindings take their defaults (None when another binding
// already holds that key), one warning names each of them, and the section is written back whole.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bindings/InputScriptable.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/input/KeyCode.h"

class ConfigHandler;
class UICustomOptions;

// One live binding. `label` is the text its key label shows; it mirrors into the row's widget.
struct InputMap {
  std::string Input;
  lb::KeyCode Key = lb::KeyCode::None;
  lb::Ref<lb::GameObject> InputButton;  // the row's rebind button
  std::string label;
  lb::KeyCode AltKey = lb::KeyCode::None;  // the map's second key for this binding (not rebound)
};

class InputController : public lb::Component {
  LB_COMPONENT(InputController)

 public:
  static void Reflect(lb::ComponentTypeBuilder<InputController>& b);

  lb::Ref<ConfigHandler> configHandler;
  lb::Ref<UICustomOptions> Options;
  // The input map; when unset at start-up it is read from `inputMapPath` (relative to the asset
  // folder, or absolute).
  std::shared_ptr<const InputScriptable> inputMapper;
  std::string inputMapPath = "input/InputMap.json";
  lb::Ref<lb::GameObject> inputsContent;
  lb::Ref<lb::GameObject> inputObject;
  std::vector<InputMap> InputsList;
  bool rebind = false;
  int buttonText = -1;  // index in InputsList of the binding being rebound, -1 for none
  std::string inputName;
  std::string defaultKey;

  // The options screen's pieces the rebinding flow switches (nullable until that screen exists).
  lb::Ref<lb::GameObject> ApplyButton;
  lb::Ref<lb::GameObject> BackButton;
  lb::Ref<lb::GameObject> DuplicateInputGo;
  // Duplicate dialog state: its text and the key waiting for Rewrite.
  std::string duplicateText;
  std::string RewriteKeycode;

  bool HasInputs() const { return !InputsList.empty(); }
  int Count() const { return static_cast<int>(InputsList.size()); }
  // Key of the first binding with that name; None when there is none.
  lb::KeyCode GetInput(std::string_view InputName) const;
  bool ContainsInput(std::string_view inputName) const;
  // Some binding's key has the name `Key`.
  bool ContainsKey(std::string_view Key) const;
  void Rebind(const std::string& InputName);
  void RebindKey(const std::string& kcode);
  void Rewrite(const std::string& rewriteKeycode);
  void BackRewrite();
  void SerializeInput(const std::string& input, const std::string& button);
  void UpdateInputs();
  void RefreshInputs() { UpdateInputs(); }
  // Whether every row button (and Apply / Back) currently accepts clicks.
  bool buttonsInteractive() const { return buttonsInteractive_; }
  // What a row shows for the key name `name`: the key as a player reads it.
  static std::string ShownKeyName(const std::string& name);
  bool duplicateDialogShown() const { return duplicateDialogShown_; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void BuildBindings(bool withDefaults);
  // Reads every binding's key from the config into `keys` (map order); a missing or unparsable
  // value gives the default and a note in `repairs`. Returns whether a RewriteConfig reset or a
  // repair changed a key, so the section must be written back.
  bool ReadStoredKeys(std::vector<lb::KeyCode>& keys, std::vector<std::string>& repairs) const;
  // Names stored in the section that the map lacks, noted in `repairs` (the rewrite drops them).
  void NoteUnknownKeys(std::vector<std::string>& repairs) const;
  // Writes the touch routes and alt-key aliases of the current bindings into lb::Input.
  void RouteKeys();
  void CreateRow(const std::string& name, InputMap& binding);
  void SetLabel(InputMap& binding, const std::string& text);
  void SetButtonsInteractive(bool on);
  void EndRebind();
  void ShowDuplicateDialog(bool show);
  InputMap* Find(std::string_view name);
  bool ConfigHasInput() const;

  bool buttonsInteractive_ = true;
  bool duplicateDialogShown_ = false;
  bool routed_ = false;         // this controller filled lb::Input's routing tables
  long long rebindFrame_ = -1;  // the frame the rebinding began on
};
