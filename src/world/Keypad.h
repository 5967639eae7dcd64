#pragma once
// The exit's keypad. Keys type digits (at most as many as the code has), 10 deletes the last one
// and 11 asks for the code to be checked on the next frame. The right code raises OnAccessGranted
// (the scene binds it to unlocking the exit door), lights the green lamp and leaves the keys dead
// for good; a wrong one raises OnAccessDenied and shows "DENIED". Either way the keys rest for
// one second, and she hears it: a forced alert to the player's position, except that while she
// is scaring the player a wrong code makes her attack and a right one leaves her be.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"
#include "world/SceneCall.h"

class KeypadButton;

class Keypad : public lb::Component {
  LB_COMPONENT(Keypad)

 public:
  static constexpr int kDelete = 10;
  static constexpr int kEnter = 11;
  static constexpr float kRestSeconds = 1.0f;  // keys dead after a granted or denied code

  int AccessCode = 0;  // set by the letters puzzle
  lb::Ref<lb::TextMesh> AccessCodeText;
  lb::Ref<lb::MeshRenderer> LedRed, LedGreen;
  lb::MaterialPtr LedGreenOn, LedOff;
  std::string enterCode, accessGranted, accessDenied;  // clip names
  std::vector<SceneCall> OnAccessGranted, OnAccessDenied;
  std::string numberInsert;  // digits typed so far
  bool confirmCode = false;
  bool enableInsert = true;
  bool m_accessGranted = false;
  int deniedCount = 0;  // wrong codes entered this game (for the dump and tests)

  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void InsertCode(int number);
  // Restores an opened keypad from a save: the lamps of a grant, no event, sound or alert.
  void SetAccessGranted();
  // The key with this number (0..11) among the keypad's children, or null.
  KeypadButton* Button(int number) const;

  static void Reflect(lb::ComponentTypeBuilder<Keypad>& b);

 private:
  void ShowGrantedLamps();
  void Grant();
  void Deny();
  lb::Routine GrantedRoutine();
  lb::Routine DeniedRoutine();
  void PlayAtCamera(const lb::AudioClipPtr& clip);
  void Display(const std::string& text, const lb::Color& color);
  void RegisterCommands();
  std::string TypeCommand(const std::vector<std::string>& args);

  lb::AudioClipPtr enterClip_, grantedClip_, deniedClip_;
};
