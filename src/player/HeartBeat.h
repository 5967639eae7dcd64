#pragma once
// Speeds up a heart clip as the health drops. The health is read back from the HUD's health text
// (a whole number). `heartBeatSpeeds` is authored in descending `health` order: every entry whose
// threshold is at or above the health sets the clip speed, so the last (lowest) one that applies
// wins; at or above the first threshold, or with no entries, the clip runs at `beatSpeed`.
//
// The heart also races as she comes near: while she hunts (switched on), within `nearDistance`
// metres of the player her distance
// gives a speed that climbs from `beatSpeed` to `nearSpeed` at `closeDistance`, and the faster of
// the two speeds wins. While it beats faster than `beatSpeed` it is heard: one `heartSound` per
// beat (a beat lasts the clip's length over the speed), louder the faster it goes.
//
// Left unset, the health text and the clip player are found at start-up (the HUD's health number
// and the heart icon beside it, given a clip player with `heartAnimation` from the animation
// library). Reports the dump's "heartbeat" member. Nothing is allocated per frame.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"
#include "platform/storage/Json.h"

namespace lb {
class Text;
}  // namespace lb

struct HeartBeatSpeed {
  int health = 0;      // threshold, health points
  float speed = 1.0f;  // clip speed at or below the threshold
};

namespace lb {
// Authored as {"health": 50, "speed": 1.5}.
template <>
struct FieldCodec<HeartBeatSpeed> {
  static constexpr const char* TypeName() { return "HeartBeatSpeed"; }
  static Json Encode(const HeartBeatSpeed& v) { return Json{{"health", v.health}, {"speed", v.speed}}; }
  static bool Decode(const Json& j, HeartBeatSpeed& out, std::string& error) {
    if (!j.is_object() || !j.contains("health") || !j.contains("speed")) {
      error = "expected an object with \"health\" and \"speed\"";
      return false;
    }
    HeartBeatSpeed v;
    if (!FromJson(j["health"], v.health, error) || !FromJson(j["speed"], v.speed, error)) return false;
    out = v;
    return true;
  }
};
}  // namespace lb

class HeartBeat : public lb::Component {
  LB_COMPONENT(HeartBeat)

 public:
  static void Reflect(lb::ComponentTypeBuilder<HeartBeat>& b);

  lb::Ref<lb::GameObject> m_animation;  // carries the clip player
  lb::Ref<lb::Text> healthText;
  std::string heartAnimation = "HeartBeat";
  float beatSpeed = 1.0f;
  std::vector<HeartBeatSpeed> heartBeatSpeeds;

  // --- her nearness ---
  float nearDistance = 12.0f;  // metres: farther, she does not quicken it
  float closeDistance = 3.0f;  // metres: at or within, the speed is nearSpeed
  float nearSpeed = 2.5f;
  std::string heartSound = "HeartBeat";  // clip name; empty: silent
  float beatVolume = 0.9f;               // at nearSpeed; softer below it

  // --- run-time, for the dump ---
  float speed = 1.0f;         // the clip speed in force
  float herDistance = -1.0f;  // metres; negative: no stalker hunting in the scene
  int beatsHeard = 0;

  // The clip speed for a health of `health` under the rule above.
  float SpeedFor(int health) const;
  // The clip speed her distance gives (beatSpeed beyond nearDistance or for a negative distance).
  float SpeedForDistance(float metres) const;

  void Awake() override;
  void Start() override;
  void OnEnable() override;
  void OnDestroy() override;
  void Update() override;

 private:
  void PlayHeart();
  void FindHud();
  void Beat(float dt);
  lb::Json Report() const;
  bool started_ = false;     // the clip player's clips are loaded by then
  float sinceBeat_ = 0.0f;   // seconds since the last beat heard
  float beatLength_ = 0.8f;  // seconds: the clip's length at speed 1
  int health_ = -1;          // as last read from the text; -1 before
};
