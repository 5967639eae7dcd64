#include "bot/PlayerBot.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "bindings/BindingNames.h"
#include "bot/BotGeometry.h"
#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "building/AIRoomManager.h"
#include "building/SceneNames.h"
#include "content/SchoolLayout.h"
#include "effects/EndGameTrigger.h"
#include "game/Drevn_GameManager.h"
#include "interfaces/InventoryInterface.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/Mathf.h"
#include "platform/input/Input.h"
#include "platform/physics/PhysicsWorld.h"
#include "player/MouseLook.h"
#include "player/PlayerController.h"
#include "world/DynamicObject.h"
#include "world/Electricity.h"
#include "world/InteractManager.h"
#include "world/KeyNameTag.h"
#include "world/Keypad.h"
#include "world/KeypadButton.h"
#include "world/LettersPuzzleBoard.h"

namespace bot {
namespace {

constexpr int kExitKeyId = 10;              // the database's exit key
constexpr float kThreatSeen = 12.0f;        // metres: seen this close, she is a threat
constexpr float kThreatHeard = 7.0f;        // metres: heard this close, likewise
constexpr float kLockerReach = 9.0f;        // metres: a locker farther than this is no refuge
constexpr float kSneakDistance = 20.0f;     // metres: while she is about this near, walk crouched
constexpr double kUnseenToHide = 20.0;      // seconds since it last saw her before a locker is a refuge
constexpr double kHideAtLeast = 10.0;       // seconds in a locker before thinking of leaving
constexpr double kCalmToLeave = 8.0;        // seconds without sensing her before leaving a refuge
constexpr double kHideAtMost = 50.0;        // a player does not wait forever
constexpr double kUseAimSeconds = 4.0;      // seconds to get an object in the sights
constexpr double kBlockSeconds = 120.0;     // a failed object waits this long before another try
constexpr float kStandReach = 0.6f;         // metres from a standing spot
constexpr float kPickupDetour = 6.0f;       // metres it goes out of its way for an item it does not need
constexpr float kBoardReadMetres = 6.0f;    // chalk digits are legible from this near
constexpr float kBoardReadDegrees = 40.0f;  // and within this angle of the view's centre
constexpr double kKeyPressSeconds = 0.35;   // between two keypad presses
constexpr float kGrabReach = 2.5f;          // metres: a key this near is snatched before running
constexpr float kGrabUnlessSheIs = 2.5f;    // metres: unless she is this near
constexpr float kCowerDistance = 5.5f;      // metres: come this close, a player may freeze instead
constexpr int kCowerPercent = 10;           // of the times she comes that close
constexpr double kCowerSeconds = 5.0;       // how long the fright holds it
constexpr float kHerHeadHeight = 1.55f;     // metres above her feet
constexpr float kCowerLookUp = 15.0f;       // degrees above her face: crouched at her feet, it looks up

lb::Vector3 Facing(float yawDegrees) {
  const float r = yawDegrees * lb::Mathf::Deg2Rad;
  return {std::sin(r), 0.0f, std::cos(r)};
}

// A room behind a locked or jammed door is no place to walk to until that door is opened.
bool ClosedToPlayer(const AIRoom* room) {
  // The doors say it, as they would to a player (the room's own flag is her belief).
  if (!room) return false;
  for (const lb::Ref<AIInteractibleObject>& door : room->door) {
    if (door && door->dynamicObj && door->dynamicObj->useType != Type_Use::Normal) return true;
  }
  return false;
}

PlayerController* Player(lb::Engine& engine) { return engine.FindObjectOfType<PlayerController>(); }

InventoryInterface* Inventory() {
  if (!GameManagerInterface::instance) return nullptr;
  return GameManagerInterface::instance->inventoryScript.get();
}

// A standing spot in front of `object`, `metres` toward `from` on the floor.
lb::Vector3 InFrontOf(const lb::Vector3& object, const lb::Vector3& from, float metres) {
  lb::Vector3 d{from.x - object.x, 0.0f, from.z - object.z};
  const float length = d.magnitude();
  if (length < 1e-3f) return object;
  return {object.x + d.x / length * metres, from.y, object.z + d.z / length * metres};
}

// A point out on the floor in front of a locker: the way in comes from straight ahead, not along
// the row, where a neighbour's open door stands in the way.
lb::Vector3 InFrontOfLocker(const lb::Vector3& inside, const lb::Vector3& front) {
  lb::Vector3 out{front.x - inside.x, 0.0f, front.z - inside.z};
  const float length = out.magnitude();
  if (length < 1e-3f) return front;
  return front + out / length * 1.2f;
}

}  // namespace

struct PlayerBot::Place {
  std::string name;
  lb::Vector3 middle;
  lb::Ref<AIRoom> room;
  content::LayoutRect rect;
};

struct PlayerBot::Locker {
  lb::Ref<AIInteractibleObject> object;
  lb::Vector3 inside;   // the door's hinge, at the cabinet's front corner
  lb::Vector3 centre;   // the cabinet's floor
  lb::Vector3 front;    // where one stands to open it
  float outYaw = 0.0f;  // facing out of the cabinet
};

struct PlayerBot::Board {
  lb::Ref<LettersPuzzleBoard> board;
  std::string room;
  lb::Vector3 face;   // the board's centre
  lb::Vector3 stand;  // where one reads it from
  bool read = false;
  bool lockedAtStart = false;  // its room was locked when the game began
};

PlayerBot::PlayerBot(lb::Engine& engine, const content::SchoolLayout& layout, unsigned seed)
    : engine_(engine),
      random_(seed),
      input_(engine),
      walker_(engine, input_, random_),
      senses_(engine),
      escapes_(layout),
      trace_(std::getenv("LASTBELL_BOT_TRACE") != nullptr) {
  for (const content::LayoutRoom& room : layout.rooms) {
    const lb::Vector3 corner{room.rect.xMin, room.floorY, room.rect.zMin};
    const lb::Vector3 middle = room.hasWaypoint ? corner + room.waypoint : room.rect.Center(room.floorY);
    rooms_.push_back({room.name, middle, {}, room.rect});
    if (room.hasPowerSwitch) {
      powerPose_ = corner + room.powerSwitch.at;
      powerYaw_ = room.powerSwitch.yaw;
      hasPower_ = true;
    }
  }
  // The exit: a point inside the building in front of its door, and one out on the porch.
  exitBeyond_ = layout.exit.volumeCenter;
  exitBeyond_.y = 0.0f;
  exitInside_ = {layout.outer.rect.xMin + 2.0f, 0.0f, layout.exit.volumeCenter.z};
  for (size_t i = 0; i < rooms_.size(); ++i) exploreOrder_.push_back(i);
  for (size_t i = exploreOrder_.size(); i > 1; --i)
    std::swap(exploreOrder_[i - 1], exploreOrder_[static_cast<size_t>(random_.Range(0, static_cast<int>(i)))]);
}

PlayerBot::~PlayerBot() = default;

bool PlayerBot::wantsToMove() const { return walker_.moving() && (mode_ == Mode::Walk || mode_ == Mode::Flee); }

void PlayerBot::Trace(const char* what) const {
  if (!trace_) return;
  const PlayerController* p = Player(engine_);
  const lb::Vector3 at = p ? p->transform().position() : lb::Vector3{};
  std::fprintf(stderr, "bot %9.3f %-24s %s at (%.1f, %.1f, %.1f)\n", input_.time(), taskName_.c_str(), what,
               static_cast<double>(at.x), static_cast<double>(at.y), static_cast<double>(at.z));
}

// The building's rooms and lockers as the scene holds them (their objects exist once it started).
void PlayerBot::Scan() {
  if (lockers_.empty() && AIRoomManager::instance) {
    for (const lb::Ref<AIRoom>& room : AIRoomManager::instance->rooms) {
      if (!room) continue;
      for (Place& p : rooms_)
        if (p.name == room->roomName) p.room = room;
      for (const lb::Ref<AIInteractibleObject>& l : room->lockers) {
        if (!l || l->pointsOfInteraction.empty() || !l->pointsOfInteraction[0]) continue;
        Locker locker;
        locker.object = l;
        locker.inside = l->transform().position();
        locker.centre = l->transform().parent() ? l->transform().parent()->position() : locker.inside;
        locker.front = l->pointsOfInteraction[0]->transform().position();
        locker.outYaw =
            std::atan2(locker.front.x - locker.inside.x, locker.front.z - locker.inside.z) * lb::Mathf::Rad2Deg;
        lockers_.push_back(locker);
      }
    }
  }
  if (boards_.empty()) {
    for (LettersPuzzleBoard* b : engine_.FindObjectsOfType<LettersPuzzleBoard>()) {
      Board board;
      board.board = b;
      board.room = b->roomName;
      board.face = b->transform().position();
      const lb::Vector3 out = Facing(b->transform().eulerAngles().y);
      board.stand = {board.face.x + out.x * 2.5f, 0.0f, board.face.z + out.z * 2.5f};
      for (const Place& p : rooms_)
        if (p.name == board.room) board.lockedAtStart = ClosedToPlayer(p.room.get());
      boards_.push_back(board);
      if (trace_)
        std::fprintf(stderr, "bot board in %s%s, digits %d %d %d %d\n", board.room.c_str(),
                     board.lockedAtStart ? " (locked)" : "", b->shownDigits[0], b->shownDigits[1], b->shownDigits[2],
                     b->shownDigits[3]);
    }
  }
}

// Any board in front of the player's eyes, near enough to read and not behind a wall, gives up
// the digits painted on it.
void PlayerBot::ReadBoards() {
  const auto* look = engine_.FindObjectOfType<MouseLook>();
  const PlayerController* player = Player(engine_);
  auto* physics = engine_.TryGet<lb::PhysicsWorld>();
  if (!look || !player || !physics) return;
  const lb::Vector3 eye = look->transform().position();
  const lb::Vector3 forward = Facing(player->transform().eulerAngles().y);
  for (Board& b : boards_) {
    if (b.read || !b.board) continue;
    lb::Vector3 to = b.face - eye;
    const float distance = to.magnitude();
    if (distance > kBoardReadMetres || distance < 0.1f) continue;
    to = to / distance;
    const float flat = std::sqrt(to.x * to.x + to.z * to.z);
    if (flat < 1e-3f || (to.x * forward.x + to.z * forward.z) / flat < std::cos(kBoardReadDegrees * lb::Mathf::Deg2Rad))
      continue;
    // Its face must look back at the player.
    const lb::Vector3 out = Facing(b.board->transform().eulerAngles().y);
    if (out.x * to.x + out.z * to.z > -0.2f) continue;
    lb::RaycastHit hit;
    const lb::Vector3 from = eye + to * 0.45f;
    const lb::Vector3 target = b.face + out * 0.1f;
    if (physics->Linecast(from, target, hit, lb::LayerMask::All(), lb::QueryTriggerInteraction::Ignore)) continue;
    b.read = true;
    ++counters_.boardsRead;
    for (int k = 0; k < LettersPuzzleBoard::kSlots; ++k)
      if (b.board->shownDigits[static_cast<size_t>(k)] >= 0)
        code_[static_cast<size_t>(k)] = b.board->shownDigits[static_cast<size_t>(k)];
    if (trace_) std::fprintf(stderr, "bot read the board of %s\n", b.room.c_str());
  }
}

bool PlayerBot::CodeKnown() const {
  return std::all_of(code_.begin(), code_.end(), [](int d) { return d >= 0; });
}

bool PlayerBot::InClosedRoom(const lb::Vector3& at) const {
  for (const Place& p : rooms_)
    if (p.rect.Contains(at.x, at.z)) return ClosedToPlayer(p.room.get());
  return false;
}

// Where one stands to work a room's door from the hall: 1.2 m out from it, square to the wall
// (a spot along the wall is in the wall), on the side no room covers, the nearer if both.
lb::Vector3 PlayerBot::OutsideDoor(const lb::Vector3& door, const lb::Vector3& here) const {
  const lb::Vector3 offsets[] = {{1.2f, 0.0f, 0.0f}, {-1.2f, 0.0f, 0.0f}, {0.0f, 0.0f, 1.2f}, {0.0f, 0.0f, -1.2f}};
  lb::Vector3 best = InFrontOf(door, here, 1.2f);
  float bestDistance = 1e9f;
  for (const lb::Vector3& o : offsets) {
    const lb::Vector3 spot{door.x + o.x, here.y, door.z + o.z};
    bool inRoom = false;
    for (const Place& p : rooms_) inRoom = inRoom || p.rect.Contains(spot.x, spot.z);
    if (inRoom || FlatDistance(spot, here) >= bestDistance) continue;
    bestDistance = FlatDistance(spot, here);
    best = spot;
  }
  return best;
}

bool PlayerBot::HoldsItem(int id) const {
  const InventoryInterface* inventory = Inventory();
  return inventory && inventory->CheckItemIDInventory(id);
}

bool PlayerBot::Blocked(const lb::GameObject* object, double now) const {
  for (const Blocked_& b : blocked_)
    if (b.object == object && now < b.until) return true;
  return false;
}

void PlayerBot::Block(const lb::GameObject* object, double now, double seconds) {
  for (Blocked_& b : blocked_) {
    if (b.object == object) {
      b.until = now + seconds;
      return;
    }
  }
  blocked_.push_back({object, now + seconds});
}

void PlayerBot::Stance(bool crouched, double now) {
  const PlayerController* p = Player(engine_);
  if (!p || now < stanceRetry_) return;
  if ((p->state != 0) != crouched) {
    input_.Tap(input_button::Crouch);
    stanceRetry_ = now + 1.2;
  }
}

void PlayerBot::Tick(double now) {
  input_.SetTime(now);
  PlayerController* player = Player(engine_);
  if (!player) return;
  if (mode_ == Mode::Tutorial) {
    // Dismiss the tutorial as a player does: release Space once it is up, again if it stays.
    if (now >= tutorialRetry_) {
      const lb::GameObject* tutorial = engine_.Find(scene_object::Tutorial);
      if (tutorial && tutorial->activeInHierarchy()) {
        input_.ReleaseSpace();
        tutorialRetry_ = now + 1.0;
      } else if (now > 0.6) {
        Scan();
        mode_ = Mode::Plan;
      }
    }
    return;
  }
  if (Drevn_GameManager::instance && Drevn_GameManager::instance->isPaused) {
    input_.Tap(input_button::Pause);  // a pause it did not ask for is answered as a player would
    return;
  }
  if (player->attacked) {
    TickQuickTime(now);
    return;
  }
  const bool justFreed = wasAttacked_;
  wasAttacked_ = false;
  if (now >= nextScan_) {
    Scan();
    nextScan_ = now + 2.0;
  }
  senses_.Sense(now);
  ReadBoards();
  // Free of her hold, or cut by her knife: she waits a few seconds before the next blow; that
  // is the time to run.
  const float health = player->GetHealth();
  const bool hurt = health < lastHealth_ - 0.5f;
  lastHealth_ = health;
  if ((justFreed || hurt) && senses_.everKnown() && mode_ != Mode::Hide) {
    input_.ReleaseAll();
    mode_ = Mode::Plan;
    StartFlee(now, senses_.lastKnownPosition());
    return;
  }
  if (ReactToHer(now)) return;
  switch (mode_) {
    case Mode::Plan:
      ChooseGoal(now);
      break;
    case Mode::Walk:
      TickWalk(now);
      break;
    case Mode::Use:
      TickUse(now);
      break;
    case Mode::Hide:
      TickHide(now);
      break;
    case Mode::Flee:
      TickFlee(now);
      break;
    case Mode::Cower:
      TickCower(now);
      break;
    case Mode::Look:
      TickLook(now);
      break;
    case Mode::Keypad:
      TickKeypad(now);
      break;
    case Mode::Exit:
    case Mode::Tutorial:
      break;
  }
}

// Held by her: tap the two buttons in turn, 5 to 8 taps a second, the pace jittered as a
// person's is. A tap on the wrong side is ignored by the game, so plain alternation keeps step.
void PlayerBot::TickQuickTime(double now) {
  if (!wasAttacked_) {
    wasAttacked_ = true;
    input_.ReleaseAll();
    quickLeftNext_ = true;
    nextQuickTap_ = now + random_.Range(0.15f, 0.3f);  // the moment it takes to notice
  }
  if (now < nextQuickTap_) return;
  const char* side = quickLeftNext_ ? input_button::QuickLeft : input_button::QuickRight;
  input_.Tap(side);
  quickTapTimes_.push_back(now);
  quickTapSides_.emplace_back(side);
  ++counters_.quickTimeTaps;
  quickLeftNext_ = !quickLeftNext_;
  nextQuickTap_ = now + 1.0 / static_cast<double>(random_.Range(5.5f, 7.5f));
}

// She is close: get into a locker if one is near and she is not looking, else run out of her
// sight. While she is about but not close: sneak. Returns true when it took over the frame.
bool PlayerBot::ReactToHer(double now) {
  const Sighting& s = senses_.now();
  if (s.seen) lastSeenHer_ = now;
  crouchWanted_ = s.known && s.distance < kSneakDistance && !(s.seen && s.distance < kThreatSeen);
  if (mode_ == Mode::Flee || mode_ == Mode::Cower) return false;
  // On the way to a locker she comes into view: she sees it too, and a locker she watched it
  // enter is a trap, so it runs instead.
  if (mode_ == Mode::Hide) {
    if (phase_ > 2 || !s.seen || s.distance > kThreatSeen) return false;
    Block(lockers_[hideLocker_].object ? &lockers_[hideLocker_].object->gameObject() : nullptr, now, kBlockSeconds);
    input_.ReleaseAll();
    StartFlee(now, s.position);
    return true;
  }
  const bool threat = (s.seen && s.distance < kThreatSeen) || (s.heard && s.distance < kThreatHeard);
  if (!s.known) cowerDrawn_ = false;
  if (!threat || GrabsKeyFirst(s)) return false;
  if (CowersAt(s)) {
    StartCower(now);
    return true;
  }
  const PlayerController* player = Player(engine_);
  const lb::Vector3 here = player->transform().position();
  // Once she hunts the player she knows which locker he is in and opens it, and a blow dealt into
  // a locker kills: a locker is a refuge only from her steps heard round a corner while she has
  // not been in its sight for a while (she is most likely searching, not hunting).
  const bool unawareOfIt = !s.seen && (lastSeenHer_ < 0.0 || now - lastSeenHer_ > kUnseenToHide);
  if (unawareOfIt && now >= hideCooldown_) {
    size_t best = lockers_.size();
    float bestDistance = kLockerReach;
    for (size_t i = 0; i < lockers_.size(); ++i) {
      const Locker& l = lockers_[i];
      if (!l.object || Blocked(&l.object->gameObject(), now)) continue;
      const float d = FlatDistance(here, l.front);
      // A refuge on her side of the player is no refuge.
      if (d < bestDistance && FlatDistance(l.front, s.position) > d + 2.0f) {
        best = i;
        bestDistance = d;
      }
    }
    if (best < lockers_.size()) {
      StartHide(now, best);
      return true;
    }
  }
  StartFlee(now, s.position);
  return true;
}

void PlayerBot::ChooseGoal(double now) {
  if (now < nextChoice_) return;
  nextChoice_ = now + 0.25;
  const PlayerController* player = Player(engine_);
  const lb::Vector3 here = player->transform().position();

  // 1. A locked door whose key it holds, the exit's last of all.
  // The exit's door is the one its volume waits on.
  DynamicObject* exitDoor = nullptr;
  if (const EndGameTrigger* exit = engine_.FindObjectOfType<EndGameTrigger>())
    exitDoor = exit->exitDoor ? exit->exitDoor->GetComponent<DynamicObject>() : nullptr;
  for (DynamicObject* door : engine_.FindObjectsOfType<DynamicObject>()) {
    if (!door->IsDoor()) continue;
    if (door->useType != Type_Use::Locked || door->keyID < 0 || !HoldsItem(door->keyID)) continue;
    if (door == exitDoor || Blocked(&door->gameObject(), now)) continue;
    goal_ = Goal::Unlock;
    // The leaf's own place is its hinge, by the frame's post: aim at the middle of the doorway,
    // halfway between the standing spots on either side of it.
    lb::Vector3 middle = door->transform().position();
    if (const auto* marker = door->gameObject().GetComponent<AIInteractibleObject>();
        marker && marker->pointsOfInteraction.size() >= 2 && marker->pointsOfInteraction[0] &&
        marker->pointsOfInteraction[1])
      middle = (marker->pointsOfInteraction[0]->transform().position() +
                marker->pointsOfInteraction[1]->transform().position()) *
               0.5f;
    const lb::Vector3 at{middle.x, door->transform().position().y + 1.1f, middle.z};
    StartUse(now, &door->gameObject(), OutsideDoor(at, here), at, "unlock " + door->gameObject().name());
    return;
  }

  // 2. What lies about in the rooms it can get into: a light first, then keys; anything else
  // only when it is close by.
  const InventoryItem* bestItem = nullptr;
  float bestScore = 1e9f;
  for (const InventoryItem* item : engine_.FindObjectsOfType<InventoryItem>()) {
    const lb::GameObject& o = item->gameObject();
    if (!o.activeInHierarchy() || Blocked(&o, now) || InClosedRoom(o.transform().position())) continue;
    const bool light = item->ItemType == InventoryItem::Type::SwitcherItem;
    const bool key = item->ItemType == InventoryItem::Type::InventoryItem && item->InventoryID <= kExitKeyId;
    float score = FlatDistance(here, o.transform().position());
    if (!light && !key && score > kPickupDetour) continue;
    if (light) score -= 100.0f;
    if (key) score -= 50.0f;
    if (score < bestScore) {
      bestScore = score;
      bestItem = item;
    }
  }
  if (bestItem) {
    goal_ = Goal::Pickup;
    // Aimed a little above its centre: a key lies flush on a locker's floor, whose top the ray
    // would meet first.
    const lb::Vector3 at = bestItem->transform().position() + lb::Vector3{0.0f, 0.08f, 0.0f};
    // A key left in a locker: open the locker first, then take it standing in front of it.
    for (const Locker& l : lockers_) {
      const AIInteractibleObject* o = l.object.get();
      if (!o || !o->dynamicObj || FlatDistance(at, l.centre) > 0.8f) continue;
      if (o->IsDynamicObjectOpen()) {
        // Within the ray's 3 m of the eyes, and far enough that the view need not dip past
        // the look's limit (60 degrees down).
        StartUse(now, &bestItem->gameObject(), InFrontOf(at, l.front, 1.3f), at,
                 "take " + bestItem->gameObject().name());
      } else {
        const lb::Vector3 doorAim = l.inside + lb::Vector3{0.0f, 1.2f, 0.0f} + (l.front - l.inside) * 0.45f;
        StartUse(now, &o->dynamicObj->gameObject(), l.front, doorAim, "open a locker");
      }
      ApproachFrom(now, InFrontOfLocker(l.centre, l.front));
      return;
    }
    // Stood at from the side of its room's middle: toward the player could be through a wall.
    lb::Vector3 side = here;
    for (const Place& p : rooms_)
      if (p.rect.Contains(at.x, at.z)) side = p.middle;
    StartUse(now, &bestItem->gameObject(), InFrontOf(at, side, at.y < 0.5f ? 1.1f : 0.9f), at,
             "take " + bestItem->gameObject().name());
    return;
  }

  // 3. The power, once: from the lever in the storage room.
  const Electricity* power = engine_.FindObjectOfType<Electricity>();
  if (hasPower_ && power && !power->isPoweredOn) {
    DynamicObject* lever = nullptr;
    float nearest = 3.0f;
    for (DynamicObject* o : engine_.FindObjectsOfType<DynamicObject>()) {
      if (o->dynamicType != Type_Dynamic::Lever) continue;
      const float d = FlatDistance(o->transform().position(), powerPose_);
      if (d < nearest) {
        nearest = d;
        lever = o;
      }
    }
    if (lever && !Blocked(&lever->gameObject(), now)) {
      goal_ = Goal::Power;
      const float r = powerYaw_ * lb::Mathf::Deg2Rad;
      const lb::Vector3 stand = powerPose_ + lb::Vector3{std::sin(r), 0.0f, std::cos(r)} * 1.0f;
      StartUse(now, &lever->gameObject(), {stand.x, 0.0f, stand.z}, lever->transform().position(), "power");
      ++counters_.powerTries;
      return;
    }
  }

  // 4. The boards of the rooms that were locked, then the code on the keypad.
  if (StartReadingBoard(now) || StartTypingCode(now)) return;

  // 5. The exit: unlock it with its key, then out through it.
  if (exitDoor) {
    if (exitDoor->useType == Type_Use::Locked && HoldsItem(kExitKeyId) && !Blocked(&exitDoor->gameObject(), now)) {
      goal_ = Goal::OpenExit;
      const lb::Vector3 at = exitDoor->transform().position() + lb::Vector3{0.0f, 1.1f, 0.0f};
      StartUse(now, &exitDoor->gameObject(), exitInside_, at, "unlock the exit");
      return;
    }
    if (exitDoor->useType != Type_Use::Locked) {
      goal_ = Goal::Leave;
      StartWalk(now, exitBeyond_, 0.8f, "leave");
      return;
    }
  }

  // 6. Nothing to do yet: look through the next room, then the next (and round again).
  goal_ = Goal::Explore;
  for (size_t tries = 0; tries < exploreOrder_.size(); ++tries) {
    Place& p = rooms_[exploreOrder_[exploreNext_]];
    exploreNext_ = (exploreNext_ + 1) % exploreOrder_.size();
    if (ClosedToPlayer(p.room.get())) continue;
    StartWalk(now, p.middle, 1.0f, "explore " + p.name);
    return;
  }
  StartWalk(now, exitInside_, 1.0f, "explore the exit hall");
}

bool PlayerBot::StartReadingBoard(double now) {
  if (CodeKnown()) return false;
  const lb::Vector3 here = Player(engine_)->transform().position();
  const Board* best = nullptr;
  for (const Board& b : boards_) {
    if (b.read || !b.lockedAtStart || !b.board || Blocked(&b.board->gameObject(), now)) continue;
    const Place* room = nullptr;
    for (const Place& p : rooms_)
      if (p.name == b.room) room = &p;
    if (room && ClosedToPlayer(room->room.get())) continue;
    if (!best || FlatDistance(here, b.stand) < FlatDistance(here, best->stand)) best = &b;
  }
  if (!best) return false;
  goal_ = Goal::ReadBoard;
  StartUse(now, &best->board->gameObject(), best->stand, best->face, "read the board of " + best->room);
  mode_ = Mode::Look;
  return true;
}

bool PlayerBot::StartTypingCode(double now) {
  if (!CodeKnown()) return false;
  Keypad* pad = engine_.FindObjectOfType<Keypad>();
  if (!pad || pad->m_accessGranted || Blocked(&pad->gameObject(), now)) return false;
  typed_.clear();
  for (int d : code_) typed_ += static_cast<char>('0' + d);
  // The keypad takes the code as a number: a leading nought is not typed.
  typed_.erase(0, std::min(typed_.find_first_not_of('0'), typed_.size() - 1));
  typedNext_ = 0;
  goal_ = Goal::TypeCode;
  const lb::Vector3 at = pad->transform().position();
  const lb::Vector3 out = Facing(pad->transform().eulerAngles().y);
  StartUse(now, &pad->gameObject(), {at.x + out.x * 0.75f, 0.0f, at.z + out.z * 0.75f}, at, "type the code");
  mode_ = Mode::Keypad;
  return true;
}

// The first phase of a task: walk to its spot (at walking pace); on arrival the next phase
// starts, and a walk given up ends the task as failed.
void PlayerBot::WalkToTask(double now, bool crouched) {
  const WalkStatus status = walker_.Tick(now, false);
  Stance(crouched, now);
  if (status == WalkStatus::GaveUp) {
    ++counters_.walkGiveUps;
    Finish(now, true);
  } else if (status == WalkStatus::Arrived && approaching_) {
    approaching_ = false;
    walker_.Start(now, approachGoal_, approachReach_);
  } else if (status == WalkStatus::Arrived) {
    phase_ = 1;
    phaseTime_ = now;
  }
}

// The walk just started goes first by `via`, then on to its goal.
void PlayerBot::ApproachFrom(double now, const lb::Vector3& via) {
  approachGoal_ = walker_.goal();
  approachReach_ = walker_.reach();
  approaching_ = true;
  walker_.Start(now, via, 0.5f);
}

// Like a Use task's walk, then a long look at the board (ReadBoards takes its digits).
void PlayerBot::TickLook(double now) {
  if (phase_ == 0) {
    WalkToTask(now, crouchWanted_);
    return;
  }
  input_.Axis(input_axis::Horizontal, 0.0f);
  input_.Axis(input_axis::Vertical, 0.0f);
  walker_.LookAt(useAim_, 0.0f);
  bool read = false;
  for (const Board& b : boards_)
    if (b.board && &b.board->gameObject() == useTarget_.get()) read = b.read;
  if (read || now - phaseTime_ > 3.0) Finish(now, !read);
}

// At the keypad: each digit's key in the sights, a tap on Use, a short pause; then Enter. What
// the display shows is checked against what was meant: a wrong digit is deleted and typed again.
void PlayerBot::TickKeypad(double now) {
  Keypad* pad = engine_.FindObjectOfType<Keypad>();
  if (!pad || pad->m_accessGranted) {
    Finish(now, false);
    return;
  }
  if (phase_ == 0) {
    WalkToTask(now, false);
    return;
  }
  input_.Axis(input_axis::Horizontal, 0.0f);
  input_.Axis(input_axis::Vertical, 0.0f);
  if (now - modeStart_ > 40.0) {
    ++counters_.useFailures;
    Finish(now, true);
    return;
  }
  const std::string& shown = pad->numberInsert;
  int next = Keypad::kEnter;
  if (shown.size() > typed_.size() || typed_.compare(0, shown.size(), shown) != 0)
    next = Keypad::kDelete;
  else if (shown.size() < typed_.size())
    next = typed_[shown.size()] - '0';
  else if (phase_ == 2)
    next = -1;  // entered: wait for the answer
  if (next < 0) {
    if (now - phaseTime_ > 2.0) Finish(now, !pad->m_accessGranted);
    return;
  }
  KeypadButton* button = pad->Button(next);
  if (!button) {
    Finish(now, true);
    return;
  }
  walker_.LookAt(button->transform().position(), 0.0f);
  if (now >= phaseTime_ + kKeyPressSeconds && Targets(&button->gameObject())) {
    input_.Tap(input_button::Use);
    ++counters_.keypadPresses;
    phaseTime_ = now;
    if (next == Keypad::kEnter) {
      ++counters_.codesEntered;
      phase_ = 2;
    }
  }
}

void PlayerBot::StartWalk(double now, const lb::Vector3& to, float reach, const std::string& name) {
  mode_ = Mode::Walk;
  taskName_ = name;
  modeStart_ = now;
  // Running steps carry through the whole school: it walks, which already outpaces her.
  sprint_ = false;
  walker_.Start(now, to, reach);
  Trace("start");
}

void PlayerBot::StartUse(double now, lb::GameObject* target, const lb::Vector3& stand, const lb::Vector3& aim,
                         const std::string& name) {
  mode_ = Mode::Use;
  taskName_ = name;
  modeStart_ = now;
  useTarget_ = target;
  useStand_ = stand;
  useAim_ = aim;
  useTries_ = 0;
  phase_ = 0;
  sprint_ = false;
  approaching_ = false;
  walker_.Start(now, stand, kStandReach);
  Trace("start");
}

void PlayerBot::StartHide(double now, size_t locker) {
  input_.ReleaseAll();
  mode_ = Mode::Hide;
  taskName_ = "hide";
  modeStart_ = phaseTime_ = now;
  hideLocker_ = locker;
  phase_ = 0;
  ++counters_.hides;
  walker_.Start(now, lockers_[locker].front, 0.45f);
  approaching_ = false;
  ApproachFrom(now, InFrontOfLocker(lockers_[locker].centre, lockers_[locker].front));
  Trace("start");
}

// Runs to the room whose middle is far from her and not much farther from the player.
void PlayerBot::StartFlee(double now, const lb::Vector3& from) {
  const lb::Vector3 here = Player(engine_)->transform().position();
  lb::Vector3 spot;
  if (escapes_.Choose(engine_, here, from, spot)) {
    mode_ = Mode::Flee;
    taskName_ = "flee along the halls";
    modeStart_ = calmSince_ = now;
    fleeFrom_ = from;
    ++counters_.flights;
    ++counters_.hallFlights;
    walker_.Start(now, spot, 1.0f);
    Trace("start");
    return;
  }
  const Place* best = nullptr;
  float bestScore = -1e9f;
  for (const Place& p : rooms_) {
    if (ClosedToPlayer(p.room.get())) continue;
    const float score = FlatDistance(p.middle, from) - 0.6f * FlatDistance(p.middle, here);
    if (FlatDistance(p.middle, from) < FlatDistance(p.middle, here)) continue;  // toward her
    if (score > bestScore) {
      bestScore = score;
      best = &p;
    }
  }
  mode_ = Mode::Flee;
  taskName_ = best ? "flee to " + best->name : "flee";
  modeStart_ = calmSince_ = now;
  fleeFrom_ = from;
  ++counters_.flights;
  walker_.Start(now, best ? best->middle : exitInside_, 1.0f);
  Trace("start");
}

void PlayerBot::Finish(double now, bool failed) {
  if (failed && useTarget_) Block(useTarget_.get(), now, kBlockSeconds);
  walker_.Stop();
  input_.Button(input_button::Sprint, false);
  mode_ = Mode::Plan;
  goal_ = Goal::None;
  useTarget_ = {};
  Trace(failed ? "failed" : "done");
  taskName_ = "plan";
}

void PlayerBot::TickWalk(double now) {
  const bool sneak = crouchWanted_;
  if (sneak && walker_.moving()) ++counters_.sneaks;
  const WalkStatus status = walker_.Tick(now, sprint_ && !sneak);
  Stance(sneak, now);
  if (status == WalkStatus::Arrived) {
    if (goal_ == Goal::Explore) ++counters_.roomsExplored;
    Finish(now, false);
  } else if (status == WalkStatus::GaveUp) {
    ++counters_.walkGiveUps;
    Finish(now, true);
  }
}

bool PlayerBot::Targets(const lb::GameObject* target) const {
  const auto* interact = engine_.FindObjectOfType<InteractManager>();
  const lb::GameObject* hit = interact ? interact->RaycastObject.get() : nullptr;
  for (const lb::Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == target) return true;
  if (!hit || !target) return false;
  // A part of the object (a door's handle node) counts too.
  for (const lb::Transform* t = &target->transform(); t; t = t->parent())
    if (&t->gameObject() == hit) return true;
  return false;
}

// Phase 0: walk to the standing spot. Phase 1: get the object in the sights and tap Use.
// Phase 2: a moment for the object to answer, then plan again.
void PlayerBot::TickUse(double now) {
  if (!useTarget_ || !useTarget_->activeInHierarchy()) {
    if (goal_ == Goal::Pickup) ++counters_.pickups;
    Finish(now, false);
    return;
  }
  if (phase_ == 0) {
    WalkToTask(now, crouchWanted_);
    return;
  }
  if (phase_ == 1) {
    input_.Axis(input_axis::Horizontal, 0.0f);
    input_.Axis(input_axis::Vertical, 0.0f);
    walker_.LookAt(useAim_, 0.0f);
    if (Targets(useTarget_.get())) {
      input_.Tap(input_button::Use);
      if (goal_ == Goal::Unlock || goal_ == Goal::OpenExit) ++counters_.unlocks;
      phase_ = 2;
      phaseTime_ = now;
    } else if (now - phaseTime_ > kUseAimSeconds) {
      // Out of reach of the ray: step closer along the line to it, once; then give up.
      if (++useTries_ > 2) {
        ++counters_.useFailures;
        Finish(now, true);
        return;
      }
      phase_ = 0;
      // Something on the floor is aimed at from farther off: the view dips 60 degrees at most.
      const float near = useAim_.y < 0.5f ? 1.1f : 0.6f;
      useStand_ = InFrontOf(useAim_, Player(engine_)->transform().position(), near);
      walker_.Start(now, useStand_, 0.35f);
    }
    return;
  }
  input_.Axis(lb::Input::MouseX, 0.0f);
  input_.Axis(lb::Input::MouseY, 0.0f);
  if (now - phaseTime_ > 1.0) {
    if (goal_ == Goal::Pickup) {
      ++counters_.pickups;
      // Still lying there after a Use: it cannot be taken (yet), as a player learns.
      Block(useTarget_.get(), now, 4.0 * kBlockSeconds);
    } else {
      Block(useTarget_.get(), now, 8.0);
    }
    Finish(now, false);
  }
}

// Phase 0: to the front of the locker. 1: open it. 2: step in. 3: turn round and pull the door
// shut. 4: wait, still, until she has been gone a while. 5: open up and step out.
void PlayerBot::TickHide(double now) {
  const Locker& l = lockers_[hideLocker_];
  const PlayerController* player = Player(engine_);
  const AIInteractibleObject* object = l.object.get();
  const bool open = object && object->IsDynamicObjectOpen();
  const lb::GameObject* door = object && object->dynamicObj ? &object->dynamicObj->gameObject() : nullptr;
  const lb::Vector3 doorAim = l.inside + lb::Vector3{0.0f, 1.2f, 0.0f} + (l.front - l.inside) * 0.45f;
  const Sighting& s = senses_.now();
  if (s.known) calmSince_ = now;
  auto giveUp = [&] {
    Block(object ? &object->gameObject() : nullptr, now, kBlockSeconds);
    hideCooldown_ = now + 5.0;
    Finish(now, false);
  };
  switch (phase_) {
    case 0: {
      // Walking: running steps would bring her to the very locker.
      const WalkStatus status = walker_.Tick(now, false);
      if (status == WalkStatus::GaveUp) {
        giveUp();
      } else if (status == WalkStatus::Arrived && approaching_) {
        approaching_ = false;
        walker_.Start(now, approachGoal_, approachReach_);
      } else if (status == WalkStatus::Arrived) {
        phase_ = 1;
        phaseTime_ = now;
      }
      if (now - modeStart_ > 15.0) giveUp();
      return;
    }
    case 1:
      input_.Axis(input_axis::Horizontal, 0.0f);
      input_.Axis(input_axis::Vertical, 0.0f);
      if (open) {
        phase_ = 2;
        phaseTime_ = now;
        return;
      }
      walker_.LookAt(doorAim, 0.0f);
      if (door && Targets(door) && now - phaseTime_ > 0.2) {
        input_.Tap(input_button::Use);
        phaseTime_ = now + 0.8;  // the door swings
      }
      if (now - modeStart_ > 15.0) giveUp();
      return;
    case 2: {
      lb::Vector3 d = l.inside - player->transform().position();
      d.y = 0.0f;
      walker_.TurnTo(std::atan2(d.x, d.z) * lb::Mathf::Rad2Deg, 0.0f);
      input_.Axis(input_axis::Vertical, 0.8f);
      input_.Axis(input_axis::Horizontal, 0.0f);
      if (player->isInLocker || d.magnitude() < 0.25f) {
        input_.Axis(input_axis::Vertical, 0.0f);
        phase_ = 3;
        phaseTime_ = now;
      } else if (now - phaseTime_ > 3.0) {
        giveUp();
      }
      return;
    }
    case 3:
      input_.Axis(input_axis::Vertical, 0.0f);
      if (!open || now - phaseTime_ > 3.0) {
        input_.Axis(lb::Input::MouseX, 0.0f);
        input_.Axis(lb::Input::MouseY, 0.0f);
        phase_ = 4;
        phaseTime_ = now;
        return;
      }
      walker_.LookAt(doorAim + (l.front - l.inside) * 0.3f, 0.0f);
      if (door && Targets(door) && now >= phaseTime_ + 0.3) {
        input_.Tap(input_button::Use);
        phaseTime_ = now + 1.0;
      }
      return;
    case 4: {
      input_.Axis(lb::Input::MouseX, 0.0f);
      input_.Axis(lb::Input::MouseY, 0.0f);
      const double inside = now - phaseTime_;
      if ((inside > kHideAtLeast && now - calmSince_ > kCalmToLeave) || inside > kHideAtMost) {
        phase_ = 5;
        phaseTime_ = now;
      }
      return;
    }
    default:
      if (open || now - phaseTime_ > 3.0) {
        hideCooldown_ = now + 20.0;
        Finish(now, false);
        return;
      }
      walker_.LookAt(doorAim + (l.front - l.inside) * 0.3f, 0.0f);
      if (door && Targets(door) && now >= phaseTime_ + 0.3) {
        input_.Tap(input_button::Use);
        phaseTime_ = now + 1.0;
      }
      return;
  }
}

void PlayerBot::TickFlee(double now) {
  const Sighting& s = senses_.now();
  if (s.known) calmSince_ = now;
  if (CowersAt(s)) {
    StartCower(now);
    return;
  }
  const WalkStatus status = walker_.Tick(now, true);
  if (status != WalkStatus::Walking || now - calmSince_ > 6.0 || now - modeStart_ > 25.0) {
    if (status == WalkStatus::GaveUp) ++counters_.walkGiveUps;
    hideCooldown_ = std::min(hideCooldown_, now);
    Finish(now, false);
  }
}

// A key a step away is taken before running, as a player would snatch it, her near or not
// (unless she is already within reach of him).
bool PlayerBot::GrabsKeyFirst(const Sighting& s) const {
  if (mode_ != Mode::Use || goal_ != Goal::Pickup || s.distance < kGrabUnlessSheIs) return false;
  const lb::GameObject* target = useTarget_.get();
  if (!target || !target->GetComponent<KeyNameTag>()) return false;
  const PlayerController* player = Player(engine_);
  return player && FlatDistance(player->transform().position(), target->transform().position()) < kGrabReach;
}

// She has come up close: once in a while (one draw while she stays about) a player freezes,
// crouches and stares up at her face instead of running.
bool PlayerBot::CowersAt(const Sighting& s) {
  if (!s.known || s.distance >= kCowerDistance || cowerDrawn_) return false;
  cowerDrawn_ = true;
  return random_.Range(0, 100) < kCowerPercent;
}

void PlayerBot::StartCower(double now) {
  walker_.Stop();
  input_.ReleaseAll();
  mode_ = Mode::Cower;
  taskName_ = "cower";
  modeStart_ = now;
  ++counters_.cowers;
  Trace("start");
}

// Frozen by fright: crouched, still, looking up at her face, until she is gone or it comes to.
void PlayerBot::TickCower(double now) {
  const Sighting& s = senses_.now();
  Stance(true, now);
  if (s.known) walker_.LookAt(s.position + lb::Vector3::up() * kHerHeadHeight, kCowerLookUp);
  if (now - modeStart_ > kCowerSeconds || !s.known || s.distance > 2.0f * kCowerDistance) {
    input_.ReleaseAll();
    Finish(now, false);
  }
}

}  // namespace bot
