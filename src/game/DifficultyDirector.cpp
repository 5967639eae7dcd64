/*
 * Copies the chosen mode's numbers onto the scene's components and reports which values ended up
 * in force. Install takes the mode and seed from GameChoice, fills in values and calls Apply.
 * Apply and ValueInForce both reach a knob through Targets, which turns it into a pointer to the
 * live field. A knob is either a float (Field) or an int (Count), so callers try both and treat
 * two nulls as "nothing to set here". Report hands out the snapshot Apply left in applied_, while
 * ValueInForce reads the components at the moment it is asked.
 */
#include "game/DifficultyDirector.h"

#include <cmath>

#include "game/Drevn_GameManager.h"
#include "game/GameChoice.h"
#include "platform/core/Engine.h"
#include "player/HealthManager.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraChase.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"
#include "stalker/VelmoraMoodController.h"

namespace {

using difficulty::Knob;

// The components the knobs live on, found once per call (null when absent).
struct Targets {
  VelmoraController* she = nullptr;
  VelmoraAI* ai = nullptr;
  VelmoraChase* chase = nullptr;
  VelmoraMoodController* mood = nullptr;
  VelmoraErrands* errands = nullptr;
  Drevn_GameManager* manager = nullptr;
  HealthManager* health = nullptr;

  // Each construction searches the scene once per component, so code that walks many knobs builds
  // one Targets and reuses it, as Apply does. The pointers are plain, so a Targets is for use
  // within one call and not for keeping.
  explicit Targets(const lb::Engine& e)
      : she(e.FindObjectOfType<VelmoraController>(true)),
        ai(e.FindObjectOfType<VelmoraAI>(true)),
        chase(e.FindObjectOfType<VelmoraChase>(true)),
        mood(e.FindObjectOfType<VelmoraMoodController>(true)),
        errands(e.FindObjectOfType<VelmoraErrands>(true)),
        manager(e.FindObjectOfType<Drevn_GameManager>(true)),
        health(e.FindObjectOfType<HealthManager>(true)) {}

  // The field behind a float knob; null when its component is absent or the knob is a count.
  float* Field(Knob k) const {
    switch (k) {
      case Knob::SightRange:
        return she ? &she->seeDistance : nullptr;
      case Knob::SightAngle:
        return she ? &she->FOVAngle : nullptr;
      case Knob::LoseSightSeconds:
        return she ? &she->maxTimeBeforeLoseSight : nullptr;
      case Knob::HearingRange:
        return ai ? &ai->hearingRange : nullptr;
      case Knob::WalkSpeed:
        return she ? &she->walkSpeed : nullptr;
      case Knob::RunSpeed:
        return she ? &she->runSpeed : nullptr;
      case Knob::PatrolSpeed:
        return she ? &she->patrolSpeed : nullptr;
      case Knob::CountSeconds:
        return errands ? &errands->countMaxSeconds : nullptr;
      case Knob::HitDamage:
        return chase ? &chase->hitDamage : nullptr;
      case Knob::LockerHitDamage:
        return chase ? &chase->instaKillDamage : nullptr;
      case Knob::AttackPause:
        return chase ? &chase->attackPause : nullptr;
      case Knob::StabThrustSeconds:
        return chase ? &chase->stabHitDelay : nullptr;
      case Knob::AngerSeconds:
        return mood ? &mood->tempAngerSeconds : nullptr;
      case Knob::HarassCooldown:
        return mood ? &mood->HarrassPlayerCooldown : nullptr;
      case Knob::HideAndSeekCooldown:
        return mood ? &mood->HarrassPlayerSecondCooldown : nullptr;
      case Knob::PowerCutCooldown:
        return mood ? &mood->PowerShutDownCoolDown : nullptr;
      case Knob::LurkSeconds:
        return errands ? &errands->lurkSeconds : nullptr;
      case Knob::LurkPerOutburst:
        return errands ? &errands->lurkPerAnger : nullptr;
      case Knob::LurkMaxSeconds:
        return errands ? &errands->lurkMaxSeconds : nullptr;
      case Knob::Regeneration:
        return health ? &health->regenerationSpeed : nullptr;
      case Knob::RegenerationDelay:
        return health ? &health->timeWaitAfterDamage : nullptr;
      case Knob::RegenerationCap:
        return health ? &health->maxRegenerateHealth : nullptr;
      // These two are ints and belong to Count. Naming them here, with no default label, lets a
      // compiler's switch warning point out a new knob that has no case yet.
      case Knob::OutburstsBeforeRage:
      case Knob::QuickTimeTaps:
        break;
    }
    return nullptr;
  }
  // For a given knob at most one of Field and Count gives a pointer, so Apply can test both in
  // turn without writing a knob twice.
  int* Count(Knob k) const {
    if (k == Knob::OutburstsBeforeRage) return mood ? &mood->enragedAfter : nullptr;
    if (k == Knob::QuickTimeTaps) return manager ? &manager->quickTimeTapsNeeded : nullptr;
    return nullptr;
  }
};

}  // namespace

// The lambda holds a plain this, so the registration must not outlive the component; OnDestroy
// takes it away under the same name.
void DifficultyDirector::Awake() {
  engine().SetStateReporter(
      "mode", [this] { return Report(); }, this);
}

void DifficultyDirector::OnDestroy() { engine().RemoveStateReporter("mode"); }

// Static, so it can be answered from the table before a director exists.
bool DifficultyDirector::StalkerWanted(lb::Engine& engine, const difficulty::Table& table) {
  return table.of(engine.Get<GameChoice>().mode).stalker;
}

DifficultyDirector* DifficultyDirector::Install(lb::Engine& engine, lb::GameObject& root,
                                                const difficulty::Table& table) {
  const GameChoice& choice = engine.Get<GameChoice>();
  auto* director = root.AddComponent<DifficultyDirector>();
  director->mode = choice.mode;
  director->seed = choice.seed;
  director->values = table.of(choice.mode);
  // Apply works from values alone, so they must be filled in before this call; mode and seed only
  // feed the report.
  director->Apply();
  return director;
}

void DifficultyDirector::Apply() {
  const Targets t(engine());
  for (const difficulty::KnobInfo& k : difficulty::Knobs()) {
    const std::optional<float>& v = values[k.knob];
    if (!v) continue;
    if (float* f = t.Field(k.knob)) *f = *v;
    // The cast drops the fraction: a table value of 3.9 for a count knob sets 3.
    if (int* n = t.Count(k.knob)) *n = static_cast<int>(*v);
  }
  // Read back in a second pass, after the writes, so knobs the mode leaves out appear too, with
  // the scene's own value. Starting from an empty object keeps entries of an earlier Apply from
  // lingering; a knob whose component is absent gets no entry.
  applied_ = lb::Json::object();
  // For example 0.4f widens to about 0.400000006; times 1e4 it rounds to 4000, and dividing gives
  // 0.4. Only the report is rounded, the component keeps its float.
  for (const difficulty::KnobInfo& k : difficulty::Knobs()) {
    // Rounded to what the table can say, so 0.4 prints as 0.4 and not as the float's double.
    if (const float* f = t.Field(k.knob))
      applied_[k.name] = std::round(static_cast<double>(*f) * 1e4) / 1e4;
    else if (const int* n = t.Count(k.knob))
      applied_[k.name] = *n;
  }
}

std::optional<float> DifficultyDirector::ValueInForce(difficulty::Knob knob) const {
  const Targets t(engine());
  if (const float* f = t.Field(knob)) return *f;
  if (const int* n = t.Count(knob)) return static_cast<float>(*n);
  return std::nullopt;
}

lb::Json DifficultyDirector::Report() const {
  lb::Json changed = lb::Json::array();
  // A knob is listed when the mode gives it a number, even if that number equals the scene's or
  // its component is absent.
  for (const difficulty::KnobInfo& k : difficulty::Knobs())
    if (values[k.knob]) changed.push_back(k.name);
  return lb::Json{{"name", difficulty::ModeName(mode)},
                  {"seed", seed},
                  {"stalker", values.stalker},
                  {"changed", std::move(changed)},
                  {"values", applied_}};
}
