#pragma once
// Puts a mode's numbers into the school: her senses, pace, blows, temper and lurk, the quick-time
// escape's taps and the player's healing, from the difficulty table (game/Difficulty.h); a number
// the mode leaves out keeps the scene's value. In Practice she is not built at all (the school's
// build asks StalkerWanted()), so her errands, voice and music never start.
//
// One per school, on the school's root, made by the school's build after everything else (Install):
// it sets the fields at once, before any creation step runs, so every component starts from the
// mode's numbers. It reports the dump's "mode" member: the mode, the seed and every knob's value in
// force as the game started, read back from the components (cooldowns count down in play; the
// report keeps where they started). Nothing runs per frame.
#include <cstdint>

#include "game/Difficulty.h"
#include "platform/core/Component.h"
#include "platform/storage/Json.h"

namespace lb {
class Engine;
class GameObject;
}  // namespace lb

class DifficultyDirector : public lb::Component {
  LB_COMPONENT(DifficultyDirector)

 public:
  GameMode mode = GameMode::Normal;
  std::uint32_t seed = 0;
  difficulty::ModeValues values;

  static void Reflect(lb::ComponentTypeBuilder<DifficultyDirector>&) {}
  void Awake() override;
  void OnDestroy() override;

  // Whether the mode of `engine`'s GameChoice has her in the school.
  static bool StalkerWanted(lb::Engine& engine, const difficulty::Table& table);
  // Adds the director to `root` for the engine's GameChoice and applies its mode.
  static DifficultyDirector* Install(lb::Engine& engine, lb::GameObject& root, const difficulty::Table& table);

  // Sets every knob the mode gives on the components of the scene.
  void Apply();
  // A knob's value in force in the scene; nullopt when its component is absent.
  std::optional<float> ValueInForce(difficulty::Knob knob) const;
  // The dump's "mode": the mode, the seed and the values in force once applied.
  lb::Json Report() const;

 private:
  lb::Json applied_ = lb::Json::object();  // every knob's value right after Apply
};
