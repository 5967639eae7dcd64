#pragma once
// Speeds up a heart clip as the health drops. The health is read back from the HUD's health text
// (a whole number). `heartBeatSpeeds` is authored in descending `health` order: every entry whose
// threshold is at or above the health sets the clip speed, so the last (lowest) one that applies
// wins; at or above the first threshold, or with no entries, the clip runs at `beatSpeed`.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Object.h"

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

  // The clip speed for a health of `health` under the rule above.
  float SpeedFor(int health) const;

  void Start() override;
  void OnEnable() override;
  void Update() override;

 private:
  void PlayHeart();
  bool started_ = false;  // the clip player's clips are loaded by then
};
