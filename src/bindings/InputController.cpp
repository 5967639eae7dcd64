#include "bindings/InputController.h"

#include <algorithm>
#include <cctype>

#include "bindings/BindingRow.h"
#include "building/SceneNames.h"
#include "config/ConfigHandler.h"
#include "interfaces/PlayerMessages.h"
#include "localization/KeyNames.h"
#include "localization/LanguageManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"

namespace {
constexpr std::string_view kSection = "Input";
constexpr const char* kPressKey = "Press Key";

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

std::string Joined(const std::vector<std::string>& parts) {
  std::string text;
  for (const std::string& part : parts) text += (text.empty() ? "" : ", ") + part;
  return text;
}
}  // namespace

void InputController::Reflect(lb::ComponentTypeBuilder<InputController>& b) {
  b.Field("inputMapPath", &InputController::inputMapPath);
  b.Message(player_msg::Rebind, &InputController::Rebind);
  b.Message(player_msg::Rewrite, &InputController::Rewrite);
  b.Message(player_msg::BackRewrite, &InputController::BackRewrite);
  b.Message(player_msg::RefreshInputs, &InputController::RefreshInputs);
}

void InputController::Awake() {
  // On this object when the scene puts it here; a level keeps its one ConfigHandler on
  // "GAMEMANAGER", so the player's bindings fall back to that one.
  if (!configHandler) configHandler = gameObject().GetComponent<ConfigHandler>();
  if (!configHandler) {
    if (lb::GameObject* manager = engine().Find(scene_object::GameManager))
      configHandler = manager->GetComponent<ConfigHandler>();
  }
}

void InputController::Start() {
  if (!configHandler && !Options) {
    lb::Log::Error("Input Error: Missing ConfigHandler or UICustomOptions script in " + gameObject().name());
    return;
  }
  if (!inputMapper) {
    if (auto loaded = InputScriptable::Load(inputMapPath))
      inputMapper = std::make_shared<const InputScriptable>(std::move(*loaded));
  }
  if (!inputMapper) {
    lb::Log::Error("Input Error: Input Mapper field cannot be null!");
    return;
  }
  if (!inputsContent && !inputObject) {
    lb::Log::Error("Input Error: There are fields which cannot be empty! (inputsContent or inputObject)");
    return;
  }
  const bool hasSection = ConfigHasInput();
  // Not fatal: the bindings are rebuilt from the defaults and written back, so this is a warning;
  // on a first start there is no file yet, and nothing is wrong.
  if (!hasSection) {
    const std::string line = "Input Error: There are no \"Input\" section in Config File!";
    if (configHandler && configHandler->firstStart)
      lb::Log::Info(line);
    else
      lb::Log::Warning(line);
  }
  const bool readError = !configHandler || configHandler->Error;
  BuildBindings(readError || !hasSection);
}

bool InputController::ConfigHasInput() const { return configHandler && configHandler->ContainsSection(kSection); }

void InputController::BuildBindings(bool withDefaults) {
  // A stored section longer than the map used to be thrown away whole; one misspelt or outdated
  // name would then reset every binding. Names the map lacks are dropped one by one instead
  // (NoteUnknownKeys), and the rest of the section is kept.
  const std::vector<InputMaper>& entries = inputMapper->inputMap;
  std::vector<lb::KeyCode> keys;
  std::vector<std::string> repairs;
  bool writeBack = withDefaults;
  if (withDefaults) {
    for (const InputMaper& entry : entries) keys.push_back(entry.DefaultKey);
  } else {
    writeBack = ReadStoredKeys(keys, repairs);
    NoteUnknownKeys(repairs);
    writeBack = writeBack || !repairs.empty();
  }
  if (!repairs.empty()) {
    lb::Log::Warning("Input: the config's \"Input\" section had missing or unknown keys, set to their defaults: " +
                     Joined(repairs));
  }

  InputsList.clear();
  InputsList.reserve(entries.size());
  Halvarn::Configuration::Section values;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    InputMap binding;
    binding.Input = entries[i].InputName;
    binding.Key = keys[i];
    binding.AltKey = entries[i].AltKey;
    const std::string keyName(lb::KeyCodeName(binding.Key));
    values[binding.Input] = keyName;
    CreateRow(binding.Input, binding);
    SetLabel(binding, keyName);
    InputsList.push_back(std::move(binding));
  }
  // A repaired section is written afresh in map order (names the map lacks go with it); either
  // way one write of the whole section, and the store writes the whole file.
  if (writeBack && configHandler) {
    if (!repairs.empty()) configHandler->RemoveSection(kSection);
    configHandler->Serialize(kSection, values);
  }
  RouteKeys();
}

bool InputController::ReadStoredKeys(std::vector<lb::KeyCode>& keys, std::vector<std::string>& repairs) const {
  const std::vector<InputMaper>& entries = inputMapper->inputMap;
  std::vector<std::string> problems(entries.size());  // empty: the stored key was taken
  bool reset = false;
  for (std::size_t i = 0; i < entries.size(); ++i) {
    const InputMaper& entry = entries[i];
    const std::optional<std::string> text = configHandler->Deserialize(kSection, entry.InputName);
    lb::KeyCode stored = lb::KeyCode::None;
    if (!text) {
      problems[i] = "missing";
    } else if (!Halvarn::Configuration::ConvertConfigValue(*text, stored)) {
      problems[i] = "\"" + *text + "\" is not a key name";
    } else if (inputMapper->RewriteConfig && stored != entry.DefaultKey) {
      // The map resets hand-edited keys to their defaults; that is its rule, not a repair.
      stored = entry.DefaultKey;
      reset = true;
    }
    keys.push_back(problems[i].empty() ? stored : entry.DefaultKey);
  }
  for (std::size_t i = 0; i < entries.size(); ++i) {
    if (problems[i].empty()) continue;
    // A default that a stored binding already holds would press both: this one stays unbound.
    for (std::size_t j = 0; j < entries.size(); ++j) {
      if (j == i || !problems[j].empty() || keys[j] != keys[i] || keys[i] == lb::KeyCode::None) continue;
      problems[i] += "; its default " + std::string(lb::KeyCodeName(keys[i])) + " is " + entries[j].InputName +
                     "'s key, left None";
      keys[i] = lb::KeyCode::None;
      break;
    }
    repairs.push_back(entries[i].InputName + " (" + problems[i] + ")");
  }
  return reset || !repairs.empty();
}

void InputController::NoteUnknownKeys(std::vector<std::string>& repairs) const {
  const auto section = configHandler->DeserializeSection(kSection);
  if (!section) return;
  for (const auto& [name, value] : *section) {
    if (!inputMapper->Find(name)) repairs.push_back(name + " (not a binding of the map, removed)");
  }
}

void InputController::RouteKeys() {
  lb::InputRouting& routing = engine().Get<lb::Input>().routing();
  routing.Clear();
  routed_ = true;
  for (const InputMap& b : InputsList) {
    // An alt key that some binding holds as its own key belongs to that binding alone.
    if (b.AltKey == lb::KeyCode::None || ContainsKey(lb::KeyCodeName(b.AltKey))) continue;
    routing.SetKeyAlias(b.Key, b.AltKey);
  }
  for (const TouchButtonRoute& route : inputMapper->touchButtons)
    routing.AddButtonKey(route.Button, route.Key != lb::KeyCode::None ? route.Key : GetInput(route.Input));
  for (const TouchAxisRoute& route : inputMapper->touchAxes)
    routing.AddAxisKeys(route.Axis, GetInput(route.Positive), GetInput(route.Negative), route.RawAxis);
}

void InputController::OnDestroy() {
  if (!routed_) return;
  if (lb::Input* input = engine().TryGet<lb::Input>()) input->routing().Clear();
  routed_ = false;
}

void InputController::CreateRow(const std::string& name, InputMap& binding) {
  if (!inputsContent || !inputObject) return;
  lb::GameObject* row = engine().Instantiate(*inputObject, &inputsContent->transform());
  row->SetName(name);
  row->transform().SetLocalScale(lb::Vector3::one());
  row->SetActive(true);
  BindingRow::SetNameText(*row, Upper(name));
  binding.InputButton = BindingRow::Button(*row);
  BindingRow::OnClick(*row, [this, name] { Rebind(name); });
}

void InputController::SetLabel(InputMap& binding, const std::string& text) {
  binding.label = text;
  if (binding.InputButton) BindingRow::SetKeyText(*binding.InputButton, ShownKeyName(text));
}

// The row shows a key as a player reads it ("left mouse button", "Left Shift"); the binding keeps
// the enumeration name the settings file and the rebinding compare. Other texts ("Press Key")
// show as they are.
std::string InputController::ShownKeyName(const std::string& name) {
  lb::KeyCode key = lb::KeyCode::None;
  if (!lb::ParseKeyCode(name, key)) return name;
  if (key == lb::KeyCode::None) return LanguageManager::Text("options.unbound", "not bound");
  return PlayerKeyName(key);
}

void InputController::SetButtonsInteractive(bool on) {
  buttonsInteractive_ = on;
  for (InputMap& b : InputsList) {
    if (b.InputButton) BindingRow::SetInteractable(*b.InputButton, on);
  }
  if (ApplyButton) BindingRow::SetInteractable(*ApplyButton, on);
  if (BackButton) BindingRow::SetInteractable(*BackButton, on);
}

void InputController::ShowDuplicateDialog(bool show) {
  duplicateDialogShown_ = show;
  if (DuplicateInputGo) DuplicateInputGo->SetActive(show);
}

InputMap* InputController::Find(std::string_view name) {
  for (InputMap& b : InputsList) {
    if (b.Input == name) return &b;
  }
  return nullptr;
}

lb::KeyCode InputController::GetInput(std::string_view InputName) const {
  for (const InputMap& b : InputsList) {
    if (b.Input == InputName) return b.Key;
  }
  return lb::KeyCode::None;
}

bool InputController::ContainsInput(std::string_view name) const {
  return std::any_of(InputsList.begin(), InputsList.end(), [&](const InputMap& b) { return b.Input == name; });
}

bool InputController::ContainsKey(std::string_view Key) const {
  return std::any_of(InputsList.begin(), InputsList.end(),
                     [&](const InputMap& b) { return lb::KeyCodeName(b.Key) == Key; });
}

void InputController::Rebind(const std::string& InputName) {
  if (rebind) return;
  for (std::size_t i = 0; i < InputsList.size(); ++i) {
    if (InputsList[i].Input != InputName) continue;
    buttonText = static_cast<int>(i);
    defaultKey = InputsList[i].label;
    SetLabel(InputsList[i], kPressKey);
    rebind = true;
    rebindFrame_ = engine().time().frameCount;
    inputName = InputName;
    SetButtonsInteractive(false);
    return;
  }
}

void InputController::EndRebind() {
  rebind = false;
  buttonText = -1;
  inputName.clear();
  SetButtonsInteractive(true);
}

void InputController::Update() {
  if (!rebind) return;
  // The press that started the rebinding (a quick click's Mouse0, the Return that pressed the row)
  // is no answer to it: keys count from the next frame.
  if (engine().time().frameCount == rebindFrame_) return;
  const lb::Input* input = engine().TryGet<lb::Input>();
  if (!input || !input->anyKeyDown()) return;
  for (lb::KeyCode key : lb::AllKeyCodes()) {
    if (!rebind) break;
    // A gamepad button reads as itself here, not as the key it stands for.
    if (key == lb::KeyCode::None || !input->GetKeyDownRaw(key)) continue;
    const std::string name(lb::KeyCodeName(key));
    if (key == lb::KeyCode::Escape) {
      BackRewrite();
    } else if (name == defaultKey) {
      // The binding's own key: nothing changes.
      if (buttonText >= 0) SetLabel(InputsList[buttonText], defaultKey);
      EndRebind();
    } else {
      RebindKey(name);
    }
  }
}

void InputController::RebindKey(const std::string& kcode) {
  if (buttonText < 0) return;
  if (!ContainsKey(kcode)) {
    SetLabel(InputsList[buttonText], kcode);
    SerializeInput(inputName, kcode);
    UpdateInputs();
    EndRebind();
    return;
  }
  duplicateText = "Input key \"" + kcode + "\" is already defined";
  RewriteKeycode = kcode;
  ShowDuplicateDialog(true);
  // The buttons stay locked until the dialog is answered with Rewrite or BackRewrite.
  rebind = false;
}

void InputController::Rewrite(const std::string& rewriteKeycode) {
  for (InputMap& b : InputsList) {
    if (b.label == rewriteKeycode) {
      SetLabel(b, "None");
      SerializeInput(b.Input, "None");
    }
  }
  SetButtonsInteractive(true);
  if (InputMap* target = Find(inputName)) {
    SetLabel(*target, rewriteKeycode);
    SerializeInput(inputName, rewriteKeycode);
  }
  UpdateInputs();
  ShowDuplicateDialog(false);
  inputName.clear();
  buttonText = -1;
  rebind = false;
}

void InputController::BackRewrite() {
  if (buttonText >= 0 && buttonText < Count()) SetLabel(InputsList[buttonText], defaultKey);
  ShowDuplicateDialog(false);
  EndRebind();
}

void InputController::SerializeInput(const std::string& input, const std::string& button) {
  if (configHandler) configHandler->Serialize(kSection, input, button);
}

void InputController::UpdateInputs() {
  if (!configHandler) return;
  for (InputMap& b : InputsList) {
    const auto stored = configHandler->Deserialize(kSection, b.Input);
    const std::string text = stored.value_or("");
    if (text == lb::KeyCodeName(b.Key)) continue;
    lb::KeyCode parsed = lb::KeyCode::None;
    Halvarn::Configuration::ConvertConfigValue(text, parsed);
    b.Key = parsed;
  }
  RouteKeys();
}
