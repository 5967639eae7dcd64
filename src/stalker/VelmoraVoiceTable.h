#pragma once
// Her spoken lines in one language, read from assets/voice/<code>.json:
//   {"speech": "de",                       the speech engine's voice for the language
//    "lines": {"countToTen": ["Eins...", ...], "heyyou": [...], ...}}
// Each line set named in VelmoraVoiceSets (VelmoraFacialControl.h) is a list of texts; the same text is
// shown as the subtitle and spoken. A set the table lacks, or gives in a bad shape, keeps the
// English texts; a set of fixed length (countToTen, iwillpunish, angryVoice) must have it, or it
// keeps English too. A missing or malformed table is one error naming the file, and English is
// used throughout.
#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/storage/Json.h"

// The spoken line sets, in the order of the table. Laughs, gasps and the full laugh are wordless
// sounds and live in the sound recipes instead.
enum class VoiceSet {
  Voices,
  There,
  YouAreInRoom,
  FoundYou,
  NotHere,
  DontHide,
  HeyYou,
  IWillPunish,
  LinkedVoices,
  AngryVoice,
  CountToTen,
  NotAllow,
};
inline constexpr int kVoiceSetCount = 12;

struct VoiceSetInfo {
  std::string_view name;  // member of "lines"
  int fixedLength;        // required count, 0 for any (at least one)
  bool whisper;           // spoken with the whispering variant
};
const VoiceSetInfo& InfoOf(VoiceSet set);

struct VelmoraVoiceTable {
  static constexpr std::size_t kMaxLineBytes = 512;

  std::string speech = "en";
  std::array<std::vector<std::string>, kVoiceSetCount> lines;

  const std::vector<std::string>& Set(VoiceSet set) const { return lines[static_cast<std::size_t>(set)]; }

  // Fills the sets `document` gives well over `fallback`'s; problems are appended to `problems`
  // (one line each). Never fails: what is unusable keeps the fallback.
  static VelmoraVoiceTable Parse(const lb::Json& document, const VelmoraVoiceTable& fallback,
                                 std::vector<std::string>& problems);
  // The table of a language code ("en", "de", ...) from the asset folder, over English. Errors are logged.
  static VelmoraVoiceTable Load(std::string_view code);
  // The English table (read once per process); built-in texts when its file cannot be read.
  static const VelmoraVoiceTable& English();
};
