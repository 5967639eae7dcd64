#pragma once
// The ways to play the school: Practice (the school without her), and Easy, Normal, Hard and
// Nightmare, which change her authored numbers and the player's healing. The table is data
// (assets/difficulty.json); each mode lists only what it changes, and a number it leaves out keeps
// the value the scene authored. Normal changes nothing: it is her numbers as written.
//
// Knobs are named once here with their ranges; DifficultyDirector applies them to the scene. The
// reader goes through lb::DataReader: a bad value is a problem naming the mode and the knob and
// that one knob keeps its authored value; an unreadable file leaves every mode at Normal's numbers
// (Practice still without her). Units: metres, seconds, degrees, health points.
#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace lb {
class DataNode;
}

enum class GameMode { Practice = 0, Easy = 1, Normal = 2, Hard = 3, Nightmare = 4 };

namespace difficulty {

constexpr int kModeCount = 5;
constexpr const char* kAsset = "difficulty.json";  // under assets/

// Her numbers and the player's the table may change, in the file's order.
enum class Knob {
  SightRange,           // metres she sees the player from (VelmoraController::seeDistance)
  SightAngle,           // degrees of her field of view (FOVAngle)
  LoseSightSeconds,     // seconds she keeps a lost sight in mind (maxTimeBeforeLoseSight)
  HearingRange,         // metres a running player is heard from (VelmoraAI::hearingRange)
  WalkSpeed,            // metres per second
  RunSpeed,             //
  PatrolSpeed,          //
  CountSeconds,         // the count to ten ends after this at the latest
  HitDamage,            // health a slice or a stab's thrust takes
  LockerHitDamage,      // the same once she has caught him hiding in a locker before her eyes
  AttackPause,          // seconds between her attacks
  StabThrustSeconds,    // seconds between the thrusts of the held stab
  OutburstsBeforeRage,  // outbursts she takes before the next one enrages her for good
  AngerSeconds,         // the temporary anger after an outburst
  HarassCooldown,       // seconds before her first door-slam harassment
  HideAndSeekCooldown,  // seconds before her first hide-and-seek harassment
  PowerCutCooldown,     // seconds before her first power cut
  LurkSeconds,          // her lurk's limit, and its growth per outburst and its cap
  LurkPerOutburst,
  LurkMaxSeconds,
  QuickTimeTaps,      // taps beyond this tear the player free of the stab
  Regeneration,       // the player's health per second once healing
  RegenerationDelay,  // seconds after a hit before he heals
  RegenerationCap,    // he heals up to this
};
constexpr int kKnobCount = 24;

struct KnobInfo {
  Knob knob;
  const char* name;  // the file's member
  float min, max;
  bool whole;  // a whole number
};
const std::array<KnobInfo, kKnobCount>& Knobs();

const char* ModeName(GameMode mode);
// "Practice", "easy", "NIGHTMARE": the mode; anything else none.
std::optional<GameMode> ParseMode(std::string_view name);
// "Practice, Easy, Normal, Hard, Nightmare".
std::string ModeList();

struct ModeValues {
  bool stalker = true;                               // false: she is not in the school
  std::array<std::optional<float>, kKnobCount> set;  // empty: the authored value
  const std::optional<float>& operator[](Knob k) const { return set[static_cast<size_t>(k)]; }
};

struct Table {
  std::array<ModeValues, kModeCount> modes;
  const ModeValues& of(GameMode m) const { return modes[static_cast<size_t>(m)]; }
};

// Reads a table: missing modes and knobs keep the authored values; Practice is always without her
// and Normal always changes nothing (a member under Normal is a problem and is ignored). Every
// problem goes to the root's problem list, as "<file>: modes.Hard.sightRange: <what>".
Table ReadTable(const lb::DataNode& root);
// The shipped table (assets/difficulty.json), read once per call through DataReader; problems are
// logged, and an unreadable file gives the table without changes.
Table LoadTable();
Table LoadTableFile(const std::string& path);

}  // namespace difficulty
