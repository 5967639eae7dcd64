#include "bot/SoakBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bindings/BindingNames.h"
#include "bot/BotGeometry.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/SceneNames.h"
#include "game/Drevn_GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "world/DynamicObject.h"

namespace bot {
namespace {

// The look turns 15 / 30 * 60 degrees per unit of "Mouse X" per frame with the rig's default
// sensitivity and field of view; the bot turns by fractions of that.
constexpr float kDegreesPerLookUnit = 15.0f;
constexpr float kApproachReach = 0.675f;     // metres: the walk to an errand's approach point is done
constexpr float kLadderReach = 0.5f;         // metres: at the ladder's foot
constexpr float kGoalReach = 0.35f;          // metres: the goal counts as reached
constexpr double kErrandSeconds = 75.0;      // an errand that takes longer is given up
constexpr float kFeetBelowRoot = 1.0f;       // the capsule's centre sits this high above the feet
constexpr float kDropDamageReserve = 60.0f;  // health below which the bot keeps away from the shaft

float Quantize(float v) { return std::round(v * 1000.0f) / 1000.0f; }

lb::Vector3 Forward(float yawDegrees) {
  const float r = yawDegrees * lb::Mathf::Deg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

PlayerController* FindPlayer(lb::Engine& engine) { return engine.FindObjectOfType<PlayerController>(); }

}  // namespace

SoakBot::SoakBot(lb::Engine& engine, const content::SchoolLayout& layout, unsigned seed)
    : engine_(engine),
      random_(seed),
      trace_(std::getenv("LASTBELL_SOAK_TRACE") != nullptr),
      input_(engine),
      walker_(engine, input_, random_) {
  BuildDestinations(layout);
}

// Every place a restless player would go, taken from the authored layout so a moved room moves
// the errand with it.
void SoakBot::BuildDestinations(const content::SchoolLayout& layout) {
  for (const content::LayoutRoom& room : layout.rooms) {
    // A room behind a locked or jammed door is out of reach until its key is found.
    if (!room.doors.empty() && room.doors[0].use != Type_Use::Normal) continue;
    const lb::Vector3 corner{room.rect.xMin, room.floorY, room.rect.zMin};
    const lb::Vector3 middle = room.hasWaypoint ? corner + room.waypoint : room.rect.Center(room.floorY);
    places_.push_back({room.name, middle, middle, Finish::None, 1.0f, room.name});
    int index = 0;
    for (const content::LayoutPose& locker : room.lockers) {
      // Step from in front of the open cabinet onto its floor, stay a moment, walk out again.
      const lb::Vector3 centre = corner + lb::Vector3{locker.at.x, 0.0f, locker.at.z};
      const lb::Vector3 front = Forward(locker.yaw);
      lockers_.push_back({room.name + " locker " + std::to_string(index++), centre + front * 1.4f, centre,
                          Finish::Straight, 2.0f, room.name});
    }
  }
  // The open shaft first: the fall and the climb back up the ladder take the longest.
  for (const content::LayoutShaft& s : layout.shafts) {
    const lb::Vector3 middle = s.rect.Center(s.topY);
    destinations_.push_back({s.name, {middle.x, s.topY, s.rect.zMax + 2.0f}, middle, Finish::Straight, 0.0f});
    shaftName_ = s.name;
  }
  for (const content::LayoutVolume& w : layout.water) {
    const lb::Vector3 at{w.center.x, w.center.y - w.size.y * 0.5f, w.center.z};
    if (at.y < -1.0f) continue;  // pools below the main floor are only reached by falling
    destinations_.push_back({w.name, at, at, Finish::Straight, 2.5f});
  }
  // Crawl zones and low passages: walked through along x, from the west side to the east side.
  for (const content::LayoutVolume& c : layout.crawlZones) {
    const float y = c.center.y - c.size.y * 0.5f;
    destinations_.push_back({c.name,
                             {c.center.x - c.size.x * 0.5f - 1.0f, y, c.center.z},
                             {c.center.x + 5.5f, y, c.center.z},
                             Finish::Straight,
                             0.5f});
  }
  for (const content::LayoutBox& p : layout.lowPassages) {
    if (p.name != "LowPassage") continue;  // the other one is the crawl tunnel, reached from its zone
    destinations_.push_back({p.name,
                             {p.center.x - p.size.x * 0.5f - 1.2f, 0.0f, p.center.z},
                             {p.center.x + p.size.x * 0.5f - 0.2f, 0.0f, p.center.z},
                             Finish::Crouched,
                             0.5f});
  }
  // Ramps rise toward +z (negative pitch): walked at from their foot, up toward their top.
  for (const content::LayoutBox& r : layout.ramps) {
    const float run = r.size.z * 0.5f * std::cos(r.pitch * lb::Mathf::Deg2Rad);
    destinations_.push_back({r.name,
                             {r.center.x, 0.0f, r.center.z - run - 0.8f},
                             {r.center.x, 0.0f, r.center.z + run},
                             Finish::Straight,
                             0.0f});
  }
  if (!layout.ladders.empty()) {
    ladderFoot_ = layout.ladders.front().bottom;
    ladderYaw_ = layout.ladders.front().yaw;
  }
  if (!layout.basements.empty()) basementY_ = layout.basements.front().floorY;
  fallback_ = {"start", layout.playerStart.at, layout.playerStart.at, Finish::None, 0.0f};
}

void SoakBot::Tick(double now) {
  now_ = now;
  input_.SetTime(now);
  PlayerController* player = FindPlayer(engine_);
  if (!player) return;
  if (kind_ == Kind::Tutorial) {
    // Dismiss the tutorial as a player does: release Space once it is up, again if it stays.
    if (now >= tutorialRetry_) {
      if (TutorialShown()) {
        input_.ReleaseSpace();
        tutorialRetry_ = now + 1.0;
      } else if (now > 0.6) {
        StartNextErrand(now);
      }
    }
    return;
  }
  // A pause the bot did not ask for (none expected) is answered like a player would.
  if (kind_ != Kind::Pause && PlayerPaused()) {
    Tap(input_button::Pause);
    return;
  }
  // Held by her knife: tear free as a player does, tapping the escape's two buttons in turn.
  if (player->attacked) {
    if (now >= nextEscapeTap_) {
      Tap(escapeLeft_ ? input_button::QuickLeft : input_button::QuickRight);
      escapeLeft_ = !escapeLeft_;
      nextEscapeTap_ = now + kEscapeTapSeconds;
    }
    return;
  }
  escapeLeft_ = true;
  // Fallen into the basement: the only way back is the ladder.
  const float feet = player->transform().position().y - kFeetBelowRoot;
  if (feet < basementY_ + 3.0f && kind_ != Kind::Climb && kind_ != Kind::Pause) {
    ++counters_.shaftDrops;
    StartClimb(now);
  }
  // A closed door in the way is opened on any errand, as a player does (the walk does it too).
  walker_.OpenDoorAhead(now);
  counters_.doorsOpened = walker_.doorsOpened();
  switch (kind_) {
    case Kind::Goto:
      TickGoto(now);
      break;
    case Kind::Wander:
      TickWander(now);
      break;
    case Kind::Fidget:
      TickFidget(now);
      break;
    case Kind::Pause:
      TickPause(now);
      break;
    case Kind::Climb:
      TickClimb(now);
      break;
    case Kind::Tutorial:
      break;
  }
}

void SoakBot::Trace(const char* what) const {
  if (!trace_) return;
  const PlayerController* player = FindPlayer(engine_);
  const lb::Vector3 p = player ? player->transform().position() : lb::Vector3{};
  std::fprintf(stderr, "soak %9.3f  %-28s %s  at (%.2f, %.2f, %.2f) state %d health %.1f\n", now_, errandName_.c_str(),
               what, static_cast<double>(p.x), static_cast<double>(p.y), static_cast<double>(p.z),
               player ? player->state : -1, player ? static_cast<double>(player->GetHealth()) : 0.0);
}

void SoakBot::StartNextErrand(double now) {
  if (trace_) Trace("done");
  ReleaseAll();
  ++counters_.errands;
  phase_ = 0;
  phaseTime_ = now;
  // Errands to places alternate with restless moments: wandering, fidgeting, pausing.
  const bool restless = !lastWasRestless_ && random_.value() < 0.35f;
  lastWasRestless_ = restless;
  const float roll = random_.value();
  if (!restless) {
    StartGoto(now, NextDestination());
  } else if (roll < 0.45f) {
    kind_ = Kind::Wander;
    errandName_ = "wander";
    errandEnd_ = now + random_.Range(2.0f, 6.0f);
    wanderTurn_ = 0.0f;
  } else if (roll < 0.75f) {
    kind_ = Kind::Fidget;
    errandName_ = "fidget";
    errandEnd_ = now + random_.Range(3.0f, 7.0f);
    pitchGoal_ = random_.Range(-45.0f, 45.0f);
  } else {
    kind_ = Kind::Pause;
    errandName_ = "pause";
    errandEnd_ = now + random_.Range(0.5f, 3.0f);
  }
  Trace("start");
}

// Turn by turn a movement feature, a room, a feature, a locker, each drawn from its own shuffled
// deck, so every feature comes up often. The first round of features goes in layout order, so
// even a short run has been down the shaft and up the ladder.
const SoakBot::Destination& SoakBot::NextDestination() {
  std::vector<Destination>* pools[] = {&destinations_, &places_, &destinations_, &lockers_};
  std::vector<size_t>* decks[] = {&featureDeck_, &placeDeck_, &featureDeck_, &lockerDeck_};
  if (!dealtFirstRound_) {
    dealtFirstRound_ = true;
    for (size_t i = destinations_.size(); i > 0; --i) featureDeck_.push_back(i - 1);
  }
  for (int tries = 0; tries < 8; ++tries) {
    const int which = nextPool_;
    nextPool_ = (nextPool_ + 1) % 4;
    std::vector<Destination>& pool = *pools[which];
    std::vector<size_t>& deck = *decks[which];
    if (pool.empty()) continue;
    if (deck.empty()) {
      for (size_t i = 0; i < pool.size(); ++i) deck.push_back(i);
      for (size_t i = deck.size(); i > 1; --i) {
        std::swap(deck[i - 1], deck[static_cast<size_t>(random_.Range(0, static_cast<int>(i)))]);
      }
    }
    const size_t index = deck.back();
    deck.pop_back();
    // The key director locks four class rooms when the game starts; their keys are not sought.
    if (const AIRoom* room = AIRoomManager::instance && !pool[index].room.empty()
                                 ? AIRoomManager::instance->FindRoom(pool[index].room)
                                 : nullptr;
        room && room->isLockedRoom)
      continue;
    // Health does not come back on its own: a player who has fallen once thinks twice before
    // jumping down again with too little left to live through it.
    if (pool[index].name == shaftName_) {
      const PlayerController* player = FindPlayer(engine_);
      if (player && player->GetHealth() <= kDropDamageReserve) continue;
    }
    return pool[index];
  }
  return fallback_;
}

void SoakBot::StartGoto(double now, const Destination& d) {
  kind_ = Kind::Goto;
  target_ = d;
  errandName_ = "goto " + d.name;
  errandEnd_ = now + kErrandSeconds;
  sprint_ = random_.value() < 0.4f;
  pitchGoal_ = random_.Range(-20.0f, 20.0f);
  walker_.Start(now, d.approach, kApproachReach);
}

void SoakBot::StartClimb(double now) {
  // A fall on the way to a room: the way is taken up again once out (not the shaft's own errand).
  if (kind_ == Kind::Goto && target_.name != shaftName_) {
    resume_ = target_;
    resumeAfterClimb_ = true;
  }
  ReleaseAll();
  kind_ = Kind::Climb;
  errandName_ = "climb out";
  errandEnd_ = now + kErrandSeconds;
  phase_ = 0;
  phaseTime_ = now;
  target_ = {"ladder", ladderFoot_ - Forward(ladderYaw_) * 0.9f, ladderFoot_, Finish::Straight, 0.0f};
  walker_.Start(now, target_.approach, kLadderReach);
  Trace("start");
}

// Phase 0: walk the navmesh to the approach point. Phase 1: walk straight (crouched if
// asked) to the goal. Phase 2: linger there, then the next errand.
void SoakBot::TickGoto(double now) {
  const PlayerController* player = FindPlayer(engine_);
  const lb::Vector3 here = player->transform().position();
  if (now > errandEnd_) {
    ++counters_.errandsGivenUp;
    StartNextErrand(now);
    return;
  }
  if (phase_ == 0) {
    // Along the navmesh with the player bot's walk: it gets up, opens doors, backs off from what
    // blocks the way and gives up on a way that stays blocked (an open locker door she left across
    // it, her body in a doorway), and then a player goes elsewhere.
    const WalkStatus walk = walker_.Tick(now, sprint_);
    wantsToMove_ = walker_.moving();
    if (walk == WalkStatus::GaveUp) {
      ++counters_.errandsGivenUp;
      Trace("blocked: giving up");
      StartNextErrand(now);
      return;
    }
    if (walk == WalkStatus::Arrived) {
      phase_ = 1;
      phaseTime_ = now;
      bestDistance_ = 1e9f;
      lastProgressTime_ = now;
      if (target_.finish == Finish::Crouched && player->state == 0) {
        Tap(input_button::Crouch);
        ++counters_.stanceTaps;
      }
    }
    return;
  }
  if (phase_ == 1) {
    const float toGoal = FlatDistance(here, target_.goal);
    const bool stalled = now - lastProgressTime_ > 4.0;
    if (toGoal < kGoalReach || stalled) {
      if (toGoal < kGoalReach || target_.finish == Finish::None) ++counters_.errandsReached;
      phase_ = 2;
      phaseTime_ = now;
      ReleaseAll();
      return;
    }
    if (toGoal < bestDistance_ - 0.1f) {
      bestDistance_ = toGoal;
      lastProgressTime_ = now;
    }
    // Under a low ceiling the bot keeps asking to stand; the game must refuse.
    if (target_.finish == Finish::Crouched && now - phaseTime_ > 1.5 && now >= standRetry_) {
      standRetry_ = now + random_.Range(0.5f, 1.5f);
      Tap(input_button::Crouch);
      ++counters_.stanceTaps;
    }
    SteerTowards(target_.goal, false, 0.6f);
    return;
  }
  if (now - phaseTime_ >= target_.linger) {
    // Back on one's feet after a crawl or a crouch.
    if (player->state != 0) {
      Tap(input_button::Crouch);
      ++counters_.stanceTaps;
    }
    StartNextErrand(now);
  }
}

void SoakBot::TickWander(double now) {
  if (now > errandEnd_) {
    StartNextErrand(now);
    return;
  }
  // New sticks every so often: any direction, sometimes running, turning at a random rate.
  if (now >= phaseTime_) {
    phaseTime_ = now + random_.Range(0.4f, 1.5f);
    Axis(input_axis::Horizontal, Quantize(random_.Range(-1.0f, 1.0f)));
    Axis(input_axis::Vertical, Quantize(random_.Range(-1.0f, 1.0f)));
    Button(input_button::Sprint, random_.value() < 0.35f);
    wanderTurn_ = Quantize(random_.Range(-0.2f, 0.2f));
    pitchGoal_ = random_.Range(-50.0f, 50.0f);
  }
  Axis(lb::Input::MouseX, wanderTurn_);
  const MouseLook* look = engine_.FindObjectOfType<MouseLook>();
  const float pitch = look ? look->rotationY : 0.0f;
  Axis(lb::Input::MouseY, Quantize(lb::Mathf::Clamp((pitchGoal_ - pitch) / kDegreesPerLookUnit * 0.1f, -0.1f, 0.1f)));
  wantsToMove_ = true;
}

void SoakBot::TickFidget(double now) {
  wantsToMove_ = false;
  if (now > errandEnd_) {
    StartNextErrand(now);
    return;
  }
  if (now >= phaseTime_) {
    phaseTime_ = now + random_.Range(0.3f, 1.2f);
    const float roll = random_.value();
    Key("Q", false);
    Key("X", false);
    Key("Mouse1", false);
    if (roll < 0.3f) {
      Tap(input_button::Crouch);
      ++counters_.stanceTaps;
    } else if (roll < 0.6f) {
      Key(random_.value() < 0.5f ? "Q" : "X", true);  // lean left or right while held
      ++counters_.leans;
    } else if (roll < 0.75f) {
      Key("Mouse1", true);  // zoom
    }
    pitchGoal_ = random_.Range(-60.0f, 60.0f);
    wanderTurn_ = Quantize(random_.Range(-0.15f, 0.15f));
  }
  const MouseLook* look = engine_.FindObjectOfType<MouseLook>();
  const float pitch = look ? look->rotationY : 0.0f;
  Axis(lb::Input::MouseX, wanderTurn_);
  Axis(lb::Input::MouseY, Quantize(lb::Mathf::Clamp((pitchGoal_ - pitch) / kDegreesPerLookUnit * 0.1f, -0.15f, 0.15f)));
}

// Phase 0: tap Pause. Phase 1: wait paused. Phase 2: tap Pause again, then check it resumed.
void SoakBot::TickPause(double now) {
  wantsToMove_ = false;
  switch (phase_) {
    case 0:
      ReleaseAll();
      Tap(input_button::Pause);
      ++counters_.pauses;
      phase_ = 1;
      break;
    case 1:
      if (now >= errandEnd_) {
        Tap(input_button::Pause);
        phase_ = 2;
        phaseTime_ = now + 0.3;
      }
      break;
    default:
      if (now >= phaseTime_) {
        if (PlayerPaused()) {
          Tap(input_button::Pause);
          phaseTime_ = now + 0.3;
        } else {
          StartNextErrand(now);
        }
      }
      break;
  }
}

// Phase 0: to the foot of the ladder. Phase 1: face the rungs, look up and climb until off the
// ladder at the top. Phase 2: step away from the opening.
void SoakBot::TickClimb(double now) {
  const PlayerController* player = FindPlayer(engine_);
  const lb::Vector3 here = player->transform().position();
  const float feet = here.y - kFeetBelowRoot;
  if (now > errandEnd_) {
    ++counters_.errandsGivenUp;
    StartClimb(now);
    return;
  }
  if (phase_ == 0) {
    const WalkStatus walk = walker_.Tick(now, false);
    wantsToMove_ = walker_.moving();
    if (walk == WalkStatus::GaveUp) {
      walker_.Start(now, target_.approach, kLadderReach);  // there is no other way out
    } else if (walk == WalkStatus::Arrived || player->onLadder) {
      walker_.Stop();
      phase_ = 1;
      phaseTime_ = now;
      ReleaseAll();
    }
    return;
  }
  const MouseLook* look = engine_.FindObjectOfType<MouseLook>();
  const float pitch = look ? look->rotationY : 0.0f;
  const float yawError = WrapDegrees(ladderYaw_ - player->transform().eulerAngles().y);
  Axis(lb::Input::MouseX, Quantize(lb::Mathf::Clamp(yawError / kDegreesPerLookUnit * 0.2f, -0.2f, 0.2f)));
  if (phase_ == 1) {
    Axis(lb::Input::MouseY, Quantize(lb::Mathf::Clamp((30.0f - pitch) / kDegreesPerLookUnit * 0.2f, -0.2f, 0.2f)));
    // Keep pressing into the ladder; a little sideways help to line up with it.
    const float side = lb::Mathf::Clamp((ladderFoot_.x - here.x) * 2.0f, -1.0f, 1.0f);
    Axis(input_axis::Horizontal, player->onLadder ? 0.0f : Quantize(side));
    Axis(input_axis::Vertical, 1.0f);
    wantsToMove_ = true;
    if (feet > -0.5f && !player->onLadder) {
      ++counters_.ladderClimbs;
      phase_ = 2;
      phaseTime_ = now;
    }
    return;
  }
  Axis(lb::Input::MouseY, 0.0f);
  Axis(input_axis::Vertical, 1.0f);
  if (now - phaseTime_ > 1.5) {
    ++counters_.errandsReached;
    // Out again: on to where the fall interrupted the way, as a player would.
    if (resumeAfterClimb_) {
      resumeAfterClimb_ = false;
      ReleaseAll();
      phase_ = 0;
      phaseTime_ = now;
      StartGoto(now, resume_);
      Trace("resume");
      return;
    }
    StartNextErrand(now);
  }
}

// Sticks toward `point` whatever the facing, while the look turns toward it at a rate scaled by
// `turnGain`, and the pitch drifts to the errand's goal.
void SoakBot::SteerTowards(const lb::Vector3& point, bool sprint, float turnGain) {
  const PlayerController* player = FindPlayer(engine_);
  const lb::Vector3 here = player->transform().position();
  lb::Vector3 d{point.x - here.x, 0.0f, point.z - here.z};
  const float length = d.magnitude();
  if (length < 1e-4f) return;
  d = d / length;
  const float yaw = player->transform().eulerAngles().y;
  const lb::Vector3 forward = Forward(yaw);
  const lb::Vector3 right{forward.z, 0.0f, -forward.x};
  float x = lb::Vector3::Dot(d, right), z = lb::Vector3::Dot(d, forward);
  const float biggest = std::max(std::fabs(x), std::fabs(z));
  x /= biggest;
  z /= biggest;
  Axis(input_axis::Horizontal, Quantize(x));
  Axis(input_axis::Vertical, Quantize(z));
  Button(input_button::Sprint, sprint && z > 0.9f);
  const float wanted = std::atan2(d.x, d.z) * lb::Mathf::Rad2Deg;
  const float error = WrapDegrees(wanted - yaw);
  Axis(lb::Input::MouseX, Quantize(lb::Mathf::Clamp(error / kDegreesPerLookUnit * 0.1f * turnGain, -0.2f, 0.2f)));
  const MouseLook* look = engine_.FindObjectOfType<MouseLook>();
  const float pitch = look ? look->rotationY : 0.0f;
  Axis(lb::Input::MouseY, Quantize(lb::Mathf::Clamp((pitchGoal_ - pitch) / kDegreesPerLookUnit * 0.1f, -0.1f, 0.1f)));
  wantsToMove_ = true;
}

bool SoakBot::PlayerPaused() const {
  return Drevn_GameManager::instance != nullptr && Drevn_GameManager::instance->isPaused;
}

bool SoakBot::TutorialShown() const {
  const lb::GameObject* tutorial = engine_.Find(scene_object::Tutorial);
  return tutorial != nullptr && tutorial->activeInHierarchy();
}

void SoakBot::ReleaseAll() {
  input_.ReleaseAll();
  wantsToMove_ = false;
}

}  // namespace bot
