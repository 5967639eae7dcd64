/*
 * Reads the table of game modes into optional numbers, one slot per knob and mode, where an empty
 * slot means the authored value stays. LoadTable resolves the path, LoadTableFile opens the file,
 * ReadTable goes through the modes and ReadMode checks each knob against the ranges in Knobs. Bad
 * entries are reported and skipped one by one, so the rest of the table still counts.
 */
#include "game/Difficulty.h"

#include <cctype>

#include "platform/core/AssetPaths.h"
#include "platform/storage/DataReader.h"

namespace difficulty {
namespace {

// Indexed by the GameMode value, so the order must match the enum.
constexpr std::array<const char*, kModeCount> kModeNames = {"Practice", "Easy", "Normal", "Hard", "Nightmare"};

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  // The cast matters because tolower is undefined for negative values, which a plain char can
  // hold.
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

// Matches the exact spelling, case included; null when no knob has the name.
const KnobInfo* FindKnob(std::string_view name) {
  for (const KnobInfo& k : Knobs())
    if (name == k.name) return &k;
  return nullptr;
}

void ReadMode(const lb::DataNode& node, GameMode mode, ModeValues& out) {
  for (const auto& item : node.json().items()) {
    const std::string& key = item.key();
    const KnobInfo* knob = FindKnob(key);
    if (!knob) {
      node.Problem(key, "is no knob of the table; it is ignored");
      continue;
    }
    // Comes after the name check, so a misspelt knob under Normal is reported as unknown instead.
    if (mode == GameMode::Normal) {
      node.Problem(key, "Normal is her numbers as written and changes nothing; it is ignored");
      continue;
    }
    // A wrong value is reported by the read and gives the sentinel below the range: the knob then
    // keeps its authored value.
    const float below = knob->min - 1.0f;
    const float v = knob->whole ? static_cast<float>(node.Int(key, static_cast<int>(below), static_cast<int>(knob->min),
                                                              static_cast<int>(knob->max)))
                                : node.Float(key, below, knob->min, knob->max);
    if (v >= knob->min) out.set[static_cast<size_t>(knob->knob)] = v;
  }
}

}  // namespace

// A new knob needs its enum value, a higher kKnobCount and a row here. A missing row would compile
// as an entry with a null name, which FindKnob would then compare against.
const std::array<KnobInfo, kKnobCount>& Knobs() {
  static const std::array<KnobInfo, kKnobCount> knobs = {{
      {Knob::SightRange, "sightRange", 1.0f, 200.0f, false},
      {Knob::SightAngle, "sightAngle", 10.0f, 359.0f, false},
      {Knob::LoseSightSeconds, "loseSightSeconds", 0.0f, 120.0f, false},
      {Knob::HearingRange, "hearingRange", 0.0f, 200.0f, false},
      {Knob::WalkSpeed, "walkSpeed", 0.1f, 10.0f, false},
      {Knob::RunSpeed, "runSpeed", 0.1f, 10.0f, false},
      {Knob::PatrolSpeed, "patrolSpeed", 0.1f, 10.0f, false},
      {Knob::CountSeconds, "countSeconds", 1.0f, 600.0f, false},
      {Knob::HitDamage, "hitDamage", 0.0f, 100.0f, false},
      {Knob::LockerHitDamage, "lockerHitDamage", 0.0f, 100.0f, false},
      {Knob::AttackPause, "attackPause", 0.0f, 60.0f, false},
      {Knob::StabThrustSeconds, "stabThrustSeconds", 0.05f, 5.0f, false},
      {Knob::OutburstsBeforeRage, "outburstsBeforeRage", 0.0f, 100.0f, true},
      {Knob::AngerSeconds, "angerSeconds", 0.0f, 600.0f, false},
      {Knob::HarassCooldown, "harassCooldown", 0.0f, 3600.0f, false},
      {Knob::HideAndSeekCooldown, "hideAndSeekCooldown", 0.0f, 3600.0f, false},
      {Knob::PowerCutCooldown, "powerCutCooldown", 0.0f, 3600.0f, false},
      {Knob::LurkSeconds, "lurkSeconds", 0.0f, 3600.0f, false},
      {Knob::LurkPerOutburst, "lurkPerOutburst", 0.0f, 600.0f, false},
      {Knob::LurkMaxSeconds, "lurkMaxSeconds", 0.0f, 3600.0f, false},
      {Knob::QuickTimeTaps, "quickTimeTaps", 1.0f, 100.0f, true},
      {Knob::Regeneration, "regeneration", 0.0f, 100.0f, false},
      {Knob::RegenerationDelay, "regenerationDelay", 0.0f, 600.0f, false},
      {Knob::RegenerationCap, "regenerationCap", 0.0f, 200.0f, false},
  }};
  return knobs;
}

// A value outside the enum reads as "Normal" instead of indexing past the names.
const char* ModeName(GameMode mode) {
  const auto i = static_cast<size_t>(mode);
  return i < kModeNames.size() ? kModeNames[i] : "Normal";
}

std::optional<GameMode> ParseMode(std::string_view name) {
  for (int i = 0; i < kModeCount; ++i)
    if (SameName(name, kModeNames[static_cast<size_t>(i)])) return static_cast<GameMode>(i);
  return std::nullopt;
}

std::string ModeList() {
  std::string list;
  for (const char* name : kModeNames) list += (list.empty() ? "" : ", ") + std::string(name);
  return list;
}

Table ReadTable(const lb::DataNode& root) {
  Table table;
  // Set before the early returns, so Practice is without her even when the table cannot be used.
  table.modes[static_cast<size_t>(GameMode::Practice)].stalker = false;
  if (!root.IsObject()) {
    root.Problem("the table is no object; every mode plays her numbers as written");
    return table;
  }
  const lb::DataNode modes = root.Object("modes", lb::DataNode::Need::Required);
  if (!modes.IsObject()) return table;
  for (const auto& item : modes.json().items()) {
    const std::string& key = item.key();
    const std::optional<GameMode> mode = ParseMode(key);
    // ParseMode ignores case but the file must not: "hard" parses as a mode, differs from "Hard"
    // and is reported. This also stops two spellings from filling the same mode.
    if (!mode || key != ModeName(*mode)) {
      modes.Problem(key, "is no mode (modes: " + ModeList() + "); it is ignored");
      continue;
    }
    const lb::DataNode node = modes.Object(key);
    // Only knob slots are written, so entries under Practice cannot bring her back.
    if (node.IsObject()) ReadMode(node, *mode, table.modes[static_cast<size_t>(*mode)]);
  }
  return table;
}

Table LoadTableFile(const std::string& path) {
  lb::DataReader reader(path, "Difficulty table");
  if (!reader.ok()) {
    reader.Finish("; every mode plays her numbers as written");
    Table table;
    // ReadTable is not reached on this path, so Practice has to be set here as well.
    table.modes[static_cast<size_t>(GameMode::Practice)].stalker = false;
    return table;
  }
  return ReadTable(reader.Root());
}

Table LoadTable() { return LoadTableFile(lb::AssetPaths::Resolve(kAsset)); }

}  // namespace difficulty
