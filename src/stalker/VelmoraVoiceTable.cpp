/*
 * Builds her line table in layers, so that each set has at least one text whatever the files hold:
 * built-in placeholders, then the English file, then the requested language. Parse starts from a
 * copy of the layer below and replaces a set only after ReadSet has accepted the whole list.
 * Problems are collected as text and logged by the caller, which knows the file's path. English is
 * kept after its first use, while another language is read again on each Load.
 */
#include "stalker/VelmoraVoiceTable.h"

#include <algorithm>
#include <cctype>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"

namespace {

// Rows are indexed by the integer value of VoiceSet, so they must stay in the enum's order:
// CountToTen is 10 and its row is the eleventh. The columns are the name, the fixed length and the
// whisper flag.
constexpr VoiceSetInfo kInfo[kVoiceSetCount] = {
    {"voices", 0, false},      {"there", 0, false},      {"youAreInRoom", 0, true}, {"foundYou", 0, false},
    {"notHere", 0, true},      {"dontHide", 0, true},    {"heyyou", 0, false},      {"iwillpunish", 3, true},
    {"linkedVoices", 0, true}, {"angryVoice", 5, false}, {"countToTen", 10, false}, {"notAllow", 1, true},
};

// A language code as the speech engine names its voices: a letter, then letters, digits and
// hyphens, under 32 bytes. Never a path: the engine opens a voice name as a file.
bool IsVoiceName(const std::string& name) {
  // "en-us" passes; "DE" fails on its first letter and "de/x" on the slash. The casts to unsigned
  // char matter because the character tests are undefined for negative values, which bytes above
  // 127 can be.
  if (name.empty() || name.size() >= 32 || !std::islower(static_cast<unsigned char>(name[0]))) return false;
  return std::all_of(name.begin(), name.end(), [](char c) {
    return std::islower(static_cast<unsigned char>(c)) || std::isdigit(static_cast<unsigned char>(c)) || c == '-';
  });
}

std::string PathOf(std::string_view code) { return lb::AssetPaths::Resolve("voice/" + std::string(code) + ".json"); }

// The texts used when even the English table cannot be read, so she is never mute.
VelmoraVoiceTable BuiltIn() {
  VelmoraVoiceTable t;
  for (int i = 0; i < kVoiceSetCount; ++i) {
    const VoiceSetInfo& info = kInfo[i];
    // A set of any length gets one placeholder and a fixed one gets its full count, so angryVoice
    // receives five.
    const int count = info.fixedLength > 0 ? info.fixedLength : 1;
    for (int k = 0; k < count; ++k) t.lines[static_cast<std::size_t>(i)].push_back("...");
  }
  auto& count = t.lines[static_cast<std::size_t>(VoiceSet::CountToTen)];
  // Overwrites the ten placeholders made above with "1..." to "10...", which relies on countToTen
  // having a fixed length of at least 10.
  for (int k = 0; k < 10; ++k) count[static_cast<std::size_t>(k)] = std::to_string(k + 1) + "...";
  return t;
}

// On failure `why` holds the end of a sentence that Parse begins with the set's name, as in:
// "countToTen" has 9 lines, needs 10. `out` may then hold the lines read before the bad one, so
// the caller must discard it.
bool ReadSet(const lb::Json& value, const VoiceSetInfo& info, std::vector<std::string>& out, std::string& why) {
  if (!value.is_array()) {
    why = "is not a list";
    return false;
  }
  if (value.empty() || (info.fixedLength > 0 && static_cast<int>(value.size()) != info.fixedLength)) {
    why = "has " + std::to_string(value.size()) + " lines, needs " +
          (info.fixedLength > 0 ? std::to_string(info.fixedLength) : std::string("at least 1"));
    return false;
  }
  out.clear();
  for (const lb::Json& line : value) {
    // The type is tested first, so text is only taken from a string. The limit counts bytes, not
    // characters: 512 bytes pass and 513 do not, and an accented letter in UTF-8 uses at least
    // two.
    if (!line.is_string() || line.get<std::string>().empty() ||
        line.get<std::string>().size() > VelmoraVoiceTable::kMaxLineBytes) {
      why = "has a line that is not text of 1.." + std::to_string(VelmoraVoiceTable::kMaxLineBytes) + " bytes";
      return false;
    }
    out.push_back(line.get<std::string>());
  }
  return true;
}

}  // namespace

// The index is not range-checked; `set` must be one of the enum's values.
const VoiceSetInfo& InfoOf(VoiceSet set) { return kInfo[static_cast<int>(set)]; }

VelmoraVoiceTable VelmoraVoiceTable::Parse(const lb::Json& document, const VelmoraVoiceTable& fallback,
                                           std::vector<std::string>& problems) {
  VelmoraVoiceTable t = fallback;
  if (!document.is_object()) {
    problems.push_back("the table is not an object");
    return t;
  }
  // A table without "speech" is no problem and keeps the fallback's voice. A good value stays in
  // effect even if "lines" turns out to be unusable below.
  if (auto speech = document.find("speech"); speech != document.end()) {
    if (speech->is_string() && IsVoiceName(speech->get_ref<const std::string&>()))
      t.speech = speech->get<std::string>();
    else
      problems.push_back("speech: " +
                         lb::DataNode::Expected("a voice name (a language code such as \"de\" or \"en-us\")", *speech));
  }
  const auto lines = document.find("lines");
  if (lines == document.end() || !lines->is_object()) {
    problems.push_back("\"lines\" is missing or not an object");
    return t;
  }
  for (int i = 0; i < kVoiceSetCount; ++i) {
    const VoiceSetInfo& info = kInfo[i];
    const auto value = lines->find(std::string(info.name));
    if (value == lines->end()) {
      problems.push_back("no \"" + std::string(info.name) + "\"");
      // Carries on after a missing set, so one load reports the problems of all the sets.
      continue;
    }
    // Read into a local list first, so a set rejected halfway leaves the fallback's texts whole.
    std::vector<std::string> read;
    std::string why;
    if (ReadSet(*value, info, read, why))
      t.lines[static_cast<std::size_t>(i)] = std::move(read);
    else
      problems.push_back("\"" + std::string(info.name) + "\" " + why);
  }
  return t;
}

const VelmoraVoiceTable& VelmoraVoiceTable::English() {
  // The static initialiser runs once, on first use, and its result is final: if the file cannot be
  // read then, the placeholders remain until the process ends. Parse is given the built-in table
  // here because calling English again from inside its own initialiser would be undefined.
  static const VelmoraVoiceTable english = [] {
    VelmoraVoiceTable builtIn = BuiltIn();
    lb::DataReader reader(PathOf("en"), "voice table");
    if (!reader.ok()) return builtIn;  // the reader logs why
    std::vector<std::string> problems;
    VelmoraVoiceTable t = Parse(reader.document(), builtIn, problems);
    for (const std::string& p : problems) lb::Log::Error("voice table " + PathOf("en") + ": " + p);
    return t;
  }();
  return english;
}

VelmoraVoiceTable VelmoraVoiceTable::Load(std::string_view code) {
  const VelmoraVoiceTable& english = English();
  if (code.empty() || code == "en") return english;
  const std::string path = PathOf(code);
  lb::DataReader reader(path, "voice table");
  if (!reader.ok()) {
    reader.Finish("; she speaks English");
    // Returns the whole English table, speech voice included, so that text and voice still belong
    // together.
    return english;
  }
  std::vector<std::string> problems;
  VelmoraVoiceTable t = Parse(reader.document(), english, problems);
  for (const std::string& p : problems) lb::Log::Error("voice table " + path + ": " + p + " (English kept)");
  return t;
}
