#pragma once
// The one scene-wide sound player of the hunt. Every physics step it balances three looping music
// layers by what the stalker is doing: the calm ambience (`source`, the audio source on its own
// object) while she is not chasing a player who knows of her, the chase music (`music`) while she
// is, and the danger layer (`danger`) while she holds the player; both music layers duck under her
// background murmurs (`wordsSource`). It also plays the encounter's one-shots on `misc`.
//
// Volumes move by the physics step length d per step (the calm and chase layers between 0 and
// 0.2, so a full cross-fade takes 0.2 s of game time); the danger layer rises by 5 d and falls by
// 10 d, and is disabled once silent. The stalker is read through VelmoraLink each step, so a
// scene without her keeps the calm layer.
//
// Clips are named (AudioLibrary); a missing name is an error when it is played, and stays silent.
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

namespace lb {
class AudioSource;
}  // namespace lb

class VelmoraInterface;

class SoundManager : public lb::Component {
  LB_COMPONENT(SoundManager)

 public:
  static void Reflect(lb::ComponentTypeBuilder<SoundManager>& b);

  // The scene's manager, published at its creation step; null when there is none.
  static SoundManager* instance;

  static constexpr float kLayerVolume = 0.2f;  // full volume of the calm and chase layers
  static constexpr int kStabChoices = 3;       // stabs are drawn from the first three clips

  lb::Ref<lb::AudioSource> source;       // calm ambience; the source on this object, taken at start-up
  lb::Ref<lb::AudioSource> wordsSource;  // her background murmurs
  lb::Ref<lb::AudioSource> music;        // chase music
  lb::Ref<lb::AudioSource> danger;       // while the player is held
  lb::Ref<lb::AudioSource> misc;         // one-shot effects

  std::vector<std::string> wordsBackground;  // murmur clips, indexed by her voice lines
  std::vector<std::string> aiDetectedSound;  // kept with the scene; nothing plays them
  std::vector<std::string> stabbingSound;    // at least three
  std::string sneakAttackSound;
  std::string doorSlamDoor;
  std::string slice;
  std::string jumpscare;
  std::string powerSwitch;

  // The stalker whose hunt the mix follows: VelmoraLink's interface, or null.
  VelmoraInterface* aicontroller() const;

  void PlayRandomAIDetectedSound();
  void PlaySneakAttackSound();
  void PlayRandomStab();
  void PlaySlice();
  void PlayPowerSwitch();
  void PlayJumpScare();
  void PlayWordsBackGround(int index);
  void PlayAudio(const lb::AudioClipPtr& clip);
  void PlayDoorSlam();

  // The index into stabbingSound that the last PlayRandomStab drew, or -1.
  int lastStab() const { return lastStab_; }

  void Awake() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void BalanceLayers(float d, const VelmoraInterface* stalker);
  void StepDanger(float d, const VelmoraInterface* stalker);
  // Plays the named clip once on `on`; an unknown name or a missing source is an error.
  void PlayNamed(lb::AudioSource* on, const std::string& clip, const char* what);
  void ReportState();

  int lastStab_ = -1;
};
