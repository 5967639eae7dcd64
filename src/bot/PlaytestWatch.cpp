/*
 * Gathers the facts of one playtest run after each engine step and turns them into a JSON report
 * at the end. AfterStep is the per-frame entry: it looks up the player and her afresh, reads her
 * new state changes first, then updates the idle and stuck spans, and tests for an ending until
 * one is found. The reading of state changes comes before the idle test because both share the
 * time until which she counts as having heard him. Report closes what is still open, such as her
 * last stay and the pending log lines, so it belongs after the last step.
 */
#include "bot/PlaytestWatch.h"

#include <algorithm>
#include <cmath>

#include "bot/PlayerBot.h"
#include "building/AIRoom.h"
#include "building/CustomTag.h"
#include "effects/EndGameTrigger.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/navigation/NavMeshAgent.h"
#include "player/HealthManager.h"
#include "player/PlayerController.h"
#include "stalker/VelmoraAI.h"
#include "stalker/VelmoraController.h"
#include "stalker/VelmoraErrands.h"
#include "stalker/VelmoraHooks.h"

namespace bot {
namespace {

// Caps the distinct lines quoted in the report; the error and warning totals come from the log
// itself and are not capped.
constexpr size_t kMaxLogLines = 20;
constexpr float kArrivedMetres = 1.0f;  // nearer than this to her destination she is there
constexpr double kHeardSeconds = 1.0;   // a run or a door she heard keeps her busy this long

// A hunt's ending as the report counts it: the state she went to and why, without the numbers a
// reason may carry ("(12.3 m)").
std::string EndingName(const VelmoraController::StateRecord& r) {
  // Read up to its terminating zero. The cut makes "lost (12.3 m)" and "lost (4.0 m)" the same
  // ending, so they add up under one key instead of making one key per distance.
  std::string why(r.why.data());
  const size_t cut = why.find(" (");
  if (cut != std::string::npos) why.resize(cut);
  return std::string(AIStateName(r.to)) + ": " + why;
}

lb::Json Vec(const lb::Vector3& v) { return lb::Json::array({v.x, v.y, v.z}); }

// Rounds to three decimals: 12.34567 becomes 12.346.
double Round3(double v) { return std::round(v * 1000.0) / 1000.0; }

// Takes the vector by value because nth_element reorders it and the caller's samples must stay as
// they were. The index is p times the count, cut down to a whole number: four samples at 0.50 give
// index 2, the upper of the middle two. The clamp to the last index keeps p = 1.0 inside the
// vector; no samples give 0.
double Percentile(std::vector<float> values, double p) {
  if (values.empty()) return 0.0;
  const size_t at = std::min(values.size() - 1, static_cast<size_t>(p * static_cast<double>(values.size())));
  std::nth_element(values.begin(), values.begin() + static_cast<long>(at), values.end());
  return values[at];
}

}  // namespace

// The reserved room also serves as the sample limit, since AfterStep stops adding once the
// capacity is reached.
PlaytestWatch::PlaytestWatch(lb::Engine& engine) : engine_(engine) { stepMicros_.reserve(1 << 16); }

// A span runs from the frame its anchor was set until the walker gets kStuckMetres away from it or
// stops being underway. With the anchor set at 100 s and no progress by 112 s, the length is 12 s:
// spans rose by one when it passed 10 s, and longest keeps growing with it. The counted flag stops
// later frames of the same span from adding again. The longest span is kept even when it stays
// under the limit, so it can be nonzero while spans is 0.
void PlaytestWatch::Span::Frame(double now, const lb::Vector3& at, bool underway, const std::string& what) {
  if (!underway || lb::Vector3::Distance(at, anchor) >= kStuckMetres) {
    anchor = at;
    since = now;
    counted = false;
    return;
  }
  const double length = now - since;
  if (length > kStuckSeconds && !counted) {
    counted = true;
    ++spans;
  }
  if (length > longest) {
    longest = length;
    longestStart = since;
    longestAt = at;
    longestWhat = what;
  }
}

void PlaytestWatch::AfterStep(double now, double frameSeconds, double stepMicros, const PlayerBot* bot) {
  ++frames_;
  // Never grows the vector, so long runs neither reallocate nor use more memory; the percentiles
  // then describe the earliest steps only.
  if (stepMicros_.size() < stepMicros_.capacity()) stepMicros_.push_back(static_cast<float>(stepMicros));
  const auto* player = engine_.FindObjectOfType<PlayerController>();
  const auto* she = engine_.FindObjectOfType<VelmoraController>();
  if (player) {
    finalPosition_ = player->transform().position();
    lowestHealth_ = std::min(lowestHealth_, player->GetHealth());
    // A replay has no bot, so trying stays false and the player's span restarts each frame.
    const bool trying = bot && bot->wantsToMove() && player->controllable;
    player_.Frame(now, finalPosition_, trying, bot ? bot->task() : std::string());
  }
  // Done even while she is inactive, and ahead of IdleFrame, which needs heardUntil_ up to date.
  if (she) ReadTransitions(*she);
  if (she && she->isActive) {
    const AIState state = she->state();
    stateSeconds_[static_cast<size_t>(state)] += frameSeconds;
    IdleFrame(now, *she);
    if (firstEncounter_ < 0.0 && she->SeesPlayer()) firstEncounter_ = now;
    if (firstChase_ < 0.0 && she->inChase) firstChase_ = now;
    const lb::Vector3 here = she->transform().position();
    const lb::NavMeshAgent* agent = she->playerAgent.get();
    // All four conditions matter: a stopped agent or one already within kArrivedMetres of its
    // destination stands still rightly and must not count as stuck.
    const bool underway = agent && she->HasDestination() && !agent->isStopped &&
                          lb::Vector3::Distance(agent->destination(), here) > kArrivedMetres;
    her_.Frame(now, here, underway, std::string(AIStateName(state)));
  }
  // Emptying the capture at intervals keeps it from growing through the run; Report fetches the
  // remainder.
  if (now >= nextDrain_) {
    DrainLog();
    nextDrain_ = now + 30.0;
  }
  if (!over()) CheckEnd(now);
}

void PlaytestWatch::ReadTransitions(const VelmoraController& she) {
  const long long total = she.transitionCount();
  // Only the newest records are unread. With 12 changes in total, 9 seen and 8 held, fresh is 3
  // and the loop reads indices 5 to 7. The minimum keeps the start index from going below zero
  // when more changes happened than the record holds.
  const long long fresh = std::min<long long>(total - transitionsSeen_, she.historyCount());
  transitionsSeen_ = total;
  for (int i = she.historyCount() - static_cast<int>(fresh); i < she.historyCount(); ++i) {
    const VelmoraController::StateRecord& r = she.historyAt(i);
    ++stateEntries_[static_cast<size_t>(r.to)];
    // The stay belongs to the state she left, so it is measured before stateSince_ moves on to
    // this change.
    const double stay = r.time - stateSince_;
    auto& longest = longestInState_[static_cast<size_t>(r.from)];
    longest = std::max(longest, stay);
    stateSince_ = r.time;
    lastState_ = r.to;
    if (r.cue == VelmoraCue::HeardRun || r.cue == VelmoraCue::HeardDoor) heardUntil_ = r.time + kHeardSeconds;
    // A change from one hunting state to another is still the same hunt and is not counted.
    if (IsHuntingState(r.from) && !IsHuntingState(r.to)) {
      const std::string ending = EndingName(r);
      huntEndings_[ending] = huntEndings_.value(ending, 0) + 1;
    }
  }
}

void PlaytestWatch::IdleFrame(double now, const VelmoraController& she) {
  const PlayerController* player = engine_.FindObjectOfType<PlayerController>();
  const CustomTag* herTag = she.lastFloorTag.get();
  // Without a known room for her, sameRoom is false and the idle span may run on.
  const AIRoom* herRoom = herTag ? herTag->room.get() : nullptr;
  const bool sameRoom = herRoom && player && player->currentRoom.get() == herRoom;
  // A negative heardRunAt means no run to count. Taking the maximum keeps a later time set by
  // ReadTransitions from being shortened.
  if (she.heardRunAt >= 0.0) heardUntil_ = std::max(heardUntil_, she.heardRunAt + kHeardSeconds);
  const bool busy = she.SeesPlayer() || now <= heardUntil_ || IsHuntingState(she.state());
  if (busy || sameRoom) {
    // Each busy frame drags the start along, so idle time counts from the last busy one: a run
    // heard at 50 s holds the start back until about 51 s.
    idleSince_ = now;
    return;
  }
  if (now - idleSince_ > longestIdle_) {
    longestIdle_ = now - idleSince_;
    longestIdleStart_ = idleSince_;
    longestIdleState_ = std::string(AIStateName(she.state()));
  }
}

void PlaytestWatch::CheckEnd(double now) {
  // Tested before death, so a frame that shows both counts as an escape.
  for (const EndGameTrigger* exit : engine_.FindObjectsOfType<EndGameTrigger>()) {
    if (exit->completed) {
      outcome_ = "escaped";
      endTime_ = now;
      return;
    }
  }
  const Drevn_GameManager* gm = Drevn_GameManager::Current();
  const HealthManager* health = engine_.FindObjectOfType<HealthManager>();
  if ((gm && gm->PlayerDeadPanel && gm->PlayerDeadPanel->activeSelf()) || (health && health->isDead)) {
    outcome_ = "died";
    endTime_ = now;
    // The death card's cause, when the game reports one.
    const lb::Json state = engine_.DumpState();
    // Points into state, which must outlive it. Each level is checked for its type, and anything
    // unfit leaves the cause to become "unknown".
    const lb::Json* game = state.is_object() && state.contains("game") ? &state["game"] : nullptr;
    if (game && game->is_object() && game->contains("deathCause") && (*game)["deathCause"].is_string())
      deathCause_ = (*game)["deathCause"].get<std::string>();
    if (deathCause_.empty()) deathCause_ = "unknown";
  }
}

void PlaytestWatch::DrainLog() {
  for (const lb::LogEntry& e : capture_.Entries()) {
    if (e.level == lb::LogLevel::Info) continue;
    const std::string line = std::string(lb::Log::LevelName(e.level)) + ": " + e.text;
    if (logLines_.size() < kMaxLogLines && std::find(logLines_.begin(), logLines_.end(), line) == logLines_.end())
      logLines_.push_back(line);
  }
  // Cleared even when the line limit is reached, or the next drain would go through the same
  // entries again.
  capture_.Clear();
}

lb::Json PlaytestWatch::Report(double endTime) {
  DrainLog();
  lb::Json r = lb::Json::object();
  r["outcome"] = over() ? outcome_ : "timeout";
  r["deathCause"] = deathCause_.empty() ? lb::Json(nullptr) : lb::Json(deathCause_);
  r["playSeconds"] = Round3(over() ? endTime_ : endTime);
  r["frames"] = frames_;
  r["firstEncounter"] = firstEncounter_ < 0.0 ? lb::Json(nullptr) : lb::Json(Round3(firstEncounter_));
  r["firstChase"] = firstChase_ < 0.0 ? lb::Json(nullptr) : lb::Json(Round3(firstChase_));
  lb::Json states = lb::Json::object();
  for (int i = 0; i < kAIStateCount; ++i) {
    const double s = stateSeconds_[static_cast<size_t>(i)];
    if (s > 0.0) states[std::string(AIStateName(static_cast<AIState>(i)))] = Round3(s);
  }
  r["herStates"] = states;
  lb::Json entries = lb::Json::object();
  lb::Json lurks = lb::Json::object();
  const auto* she = engine_.FindObjectOfType<VelmoraController>();
  if (she) {
    const double endAt = over() ? endTime_ : endTime;
    auto& longest = longestInState_[static_cast<size_t>(lastState_)];
    // Her current stay has no closing change yet, so it is measured up to the end: entered at 200
    // s with the end at 260 s, it counts as 60 s. The maximum lets a longer earlier stay in that
    // state stand.
    longest = std::max(longest, endAt - stateSince_);
  }
  for (int i = 0; i < kAIStateCount; ++i) {
    if (stateEntries_[static_cast<size_t>(i)] > 0)
      entries[std::string(AIStateName(static_cast<AIState>(i)))] = stateEntries_[static_cast<size_t>(i)];
  }
  // These three are written even at zero, so they can be set beside the limits below.
  for (const AIState s : {AIState::WaitInsideRoom, AIState::HideInsideLocker, AIState::AroundLocker})
    lurks[std::string(AIStateName(s))] = Round3(longestInState_[static_cast<size_t>(s)]);
  r["herStateEntries"] = entries;
  r["herLongestStay"] = lurks;
  r["herStayLimits"] = {{"WaitInsideRoom", VelmoraErrands::kLurkMaxSeconds},
                        {"HideInsideLocker", VelmoraErrands::kLurkMaxSeconds},
                        {"AroundLocker", VelmoraErrands::kAroundLockerGiveUp}};
  r["huntEndings"] = huntEndings_;
  r["herLongestIdle"] = {
      {"seconds", Round3(longestIdle_)}, {"start", Round3(longestIdleStart_)}, {"during", longestIdleState_}};
  lb::Json voice = lb::Json::object();
  if (she && she->voice) {
    const VelmoraVoiceHooks& v = *she->voice;
    for (int i = 0; i < kVelmoraLineCount; ++i) {
      if (v.spoken[i] > 0) voice[std::string(VelmoraLineName(static_cast<VelmoraLine>(i)))] = v.spoken[i];
    }
    if (v.angrySpoken > 0) voice["Angry"] = v.angrySpoken;
    if (v.countingSpoken > 0) voice["Counting"] = v.countingSpoken;
  }
  r["voiceSpoken"] = voice;
  lb::Json errands = lb::Json::object();
  if (const VelmoraErrands* e = she ? she->errandStates.get() : nullptr) {
    errands = {{"doorsWorked", e->doorsWorked},
               {"switchesTurnedOff", e->switchesTurnedOff},
               {"lockersOpened", e->lockersOpened},
               {"powerCuts", e->powerCuts},
               {"keysHidden", e->keysHidden},
               {"lockerCheckUps", stateEntries_[static_cast<size_t>(AIState::LockerCheckUp)]},
               {"lockerPeeks", stateEntries_[static_cast<size_t>(AIState::LookInsideLocker)]},
               {"harassments", stateEntries_[static_cast<size_t>(AIState::Harrass)]}};
  }
  r["errands"] = errands;
  auto span = [](const Span& s) {
    lb::Json j = lb::Json::object();
    j["over10s"] = s.spans;
    j["longest"] = Round3(s.longest);
    j["longestStart"] = Round3(s.longestStart);
    j["longestAt"] = Vec(s.longestAt);
    j["during"] = s.longestWhat;
    return j;
  };
  r["herStuck"] = span(her_);
  r["botStuck"] = span(player_);
  r["errors"] = lb::Log::ErrorCount();
  r["warnings"] = lb::Log::WarningCount();
  r["logLines"] = logLines_;
  r["finalPosition"] = Vec(finalPosition_);
  // The starting value of 1e9 survives only if no player was ever found; 0 is reported then.
  r["lowestHealth"] = lowestHealth_ > 1e8f ? 0.0f : lowestHealth_;
  lb::Json timing = lb::Json::object();
  timing["stepMicrosP50"] = std::round(Percentile(stepMicros_, 0.50));
  timing["stepMicrosP99"] = std::round(Percentile(stepMicros_, 0.99));
  r["timing"] = timing;
  return r;
}

}  // namespace bot
