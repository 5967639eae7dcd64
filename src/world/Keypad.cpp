/*
 * Collects digits from the KeypadButtons and compares them with AccessCode. InsertCode only
 * changes numberInsert and raises confirmCode; Update does the check on its next run and hands
 * over to Grant or Deny, which empty the entry, stop typing and start a routine that shows the
 * verdict for kRestSeconds. While enableInsert is false Update leaves the text alone, which keeps
 * the verdict readable. The console can print the code or type on the keys.
 */
#include "world/Keypad.h"

#include "interfaces/VelmoraInterface.h"
#include "interfaces/VelmoraLink.h"
#include "interfaces/VelmoraMessages.h"
#include "platform/core/Console.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "world/KeypadButton.h"
#include "world/VelmoraProximity.h"
#include "world/WorldSounds.h"

namespace {

const lb::Color kTyping = lb::Color::white();
const lb::Color kGrantedGreen(0.2f, 1.0f, 0.3f);
const lb::Color kDeniedRed(1.0f, 0.15f, 0.1f);

// She hears the keypad: a forced alert, unless she is scaring the player, when a wrong code makes
// her attack and a right one goes unnoticed.
void TellStalker(bool granted) {
  const VelmoraInterface* her = VelmoraLink::Face();
  // A null Face counts as not scaring, so the alert is still sent.
  if (her && her->IsScaringPlayer()) {
    if (!granted) stalker_proximity::Tell(stalker_msg::AttackFromScare);
    return;
  }
  stalker_proximity::Tell(stalker_msg::AlertToPlayerPosition, true);
}

}  // namespace

void Keypad::Reflect(lb::ComponentTypeBuilder<Keypad>& b) {
  b.Field("AccessCode", &Keypad::AccessCode);
  b.Field("AccessCodeText", &Keypad::AccessCodeText);
  b.Field("LedRed", &Keypad::LedRed);
  b.Field("LedGreen", &Keypad::LedGreen);
  b.Field("enterCode", &Keypad::enterCode);
  b.Field("accessGranted", &Keypad::accessGranted);
  b.Field("accessDenied", &Keypad::accessDenied);
  b.SaveField("m_accessGranted", &Keypad::m_accessGranted);
}

void Keypad::Start() {
  lb::Engine& e = engine();
  enterClip_ = world_sounds::Find(e, enterCode);
  grantedClip_ = world_sounds::Find(e, accessGranted);
  deniedClip_ = world_sounds::Find(e, accessDenied);
  RegisterCommands();
}

void Keypad::OnDestroy() {
  // The commands capture this, so they must be gone from the console before the keypad is.
  lb::Console& console = engine().Get<lb::Console>();
  console.Unregister("code");
  console.Unregister("keypad");
}

void Keypad::InsertCode(int number) {
  // The code's length is that of its decimal form, so 4821 takes four digits and a fifth press is
  // dropped without a sound.
  const size_t codeDigits = std::to_string(AccessCode).size();
  if (numberInsert.size() < codeDigits && enableInsert && number >= 0 && number <= 9) {
    numberInsert += static_cast<char>('0' + number);
    PlayAtCamera(enterClip_);
  }
  // Enter on an empty entry is ignored, so it does not count as a wrong code. This also keeps
  // delete and enter dead during the rest, since Grant and Deny clear the entry.
  if (numberInsert.empty()) return;
  if (number == kDelete) {
    numberInsert.pop_back();
    PlayAtCamera(enterClip_);
  } else if (number == kEnter) {
    confirmCode = true;
  }
}

void Keypad::Update() {
  if (enableInsert) Display(numberInsert, kTyping);
  if (!confirmCode) return;
  // Compared as text, so the number of digits matters too: for 4821, "482" is denied.
  if (numberInsert == std::to_string(AccessCode))
    Grant();
  else
    Deny();
}

void Keypad::Grant() {
  InvokeSceneCalls(engine(), OnAccessGranted);
  ShowGrantedLamps();
  confirmCode = false;
  enableInsert = false;
  numberInsert.clear();
  m_accessGranted = true;
  StartCoroutine(GrantedRoutine());
}

void Keypad::Deny() {
  InvokeSceneCalls(engine(), OnAccessDenied);
  confirmCode = false;
  enableInsert = false;
  m_accessGranted = false;
  numberInsert.clear();
  ++deniedCount;
  StartCoroutine(DeniedRoutine());
}

lb::Routine Keypad::GrantedRoutine() {
  PlayAtCamera(grantedClip_);
  Display("GRANTED", kGrantedGreen);
  TellStalker(true);
  co_await lb::WaitForSeconds{kRestSeconds};
  // From here on KeypadButton refuses presses through m_accessGranted; raising this only lets
  // Update replace GRANTED with the empty entry.
  enableInsert = true;  // the keys stay dead: access is granted
}

lb::Routine Keypad::DeniedRoutine() {
  PlayAtCamera(deniedClip_);
  Display("DENIED", kDeniedRed);
  TellStalker(false);
  co_await lb::WaitForSeconds{kRestSeconds};
  enableInsert = true;
}

// No routine follows to raise enableInsert again, so it stays false and Update leaves the text as
// it was.
void Keypad::SetAccessGranted() {
  ShowGrantedLamps();
  confirmCode = false;
  enableInsert = false;
  m_accessGranted = true;
  numberInsert.clear();
}

void Keypad::ShowGrantedLamps() {
  if (LedRed && LedOff) LedRed->SetSharedMaterial(LedOff);
  if (LedGreen && LedGreenOn) LedGreen->SetSharedMaterial(LedGreenOn);
}

void Keypad::PlayAtCamera(const lb::AudioClipPtr& clip) {
  // Without a main camera the sound comes from the keypad itself.
  const lb::Camera* camera = lb::Camera::main(engine());
  world_sounds::PlayAt(engine(), clip, camera ? camera->transform().position() : transform().position(), 1.0f);
}

void Keypad::Display(const std::string& text, const lb::Color& color) {
  // Only on a change: a new text is laid out again by the renderer.
  if (!AccessCodeText || (AccessCodeText->text == text && AccessCodeText->color == color)) return;
  AccessCodeText->text = text;
  AccessCodeText->color = color;
}

KeypadButton* Keypad::Button(int number) const {
  std::vector<KeypadButton*> buttons;
  gameObject().GetComponentsInChildren(buttons);
  for (KeypadButton* button : buttons)
    if (button->number == number) return button;
  return nullptr;
}

// ---------------------------------------------------------------- console

void Keypad::RegisterCommands() {
  lb::Console& console = engine().Get<lb::Console>();
  console.Register("code", "code: prints the keypad's code", [this](const lb::Console::Words&) {
    engine().Get<lb::Console>().Print(std::to_string(AccessCode));
    return std::string();
  });
  console.Register("keypad", "keypad DIGITS|del: presses those keys then enter, or delete once",
                   [this](const lb::Console::Words& args) { return TypeCommand(args); });
}

std::string Keypad::TypeCommand(const std::vector<std::string>& args) {
  if (args.size() != 1 || args[0].empty()) return "usage: keypad DIGITS|del";
  std::vector<int> presses;
  if (args[0] == "del") {
    presses.push_back(kDelete);
  } else {
    for (char c : args[0]) {
      if (c < '0' || c > '9') return "keypad: \"" + args[0] + "\" is neither digits nor del";
      presses.push_back(c - '0');
    }
    presses.push_back(kEnter);
  }
  // All keys are looked up before the first is pressed, so a missing one leaves the entry
  // untouched.
  for (int number : presses) {
    KeypadButton* button = Button(number);
    if (!button) return "keypad: no key " + std::to_string(number);
  }
  // Pressing through the buttons keeps their rule that a granted keypad takes no input. For "482"
  // the presses are 4, 8, 2 and 11, and the digits are added to those already typed.
  for (int number : presses) Button(number)->UseObject(false);
  return {};
}
