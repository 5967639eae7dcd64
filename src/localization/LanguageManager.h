#pragma once
// The game's languages: English, the language the screens are authored in, and translation tables
// read from assets/languages/<code>.json. The chosen language is the stored preference
// "Language" (0 English, 1 Deutsch, 2 Español, 3 Français, 4 Polski); screens are built in it,
// so a change takes effect in the next scene that is built.
//
// A table is one JSON object:
//   {"languageName": "Deutsch", "subtitleFont": "DejaVuSans",
//    "strings": {"menu.new_game": "Neues Spiel", ...},
//    "roomSigns": {"Staff room": "Lehrerzimmer", ...},
//    "dialogues": ["...", ...]}
// "strings" holds every label by key; a key a table lacks shows its English text. "roomSigns"
// maps a sign's authored text (the room's name) to the shown one, "dialogues" are her voice-line
// subtitles by index. en.json is the reference: the English texts as the screens are authored,
// which every other table must translate key for key (English itself is never read from it).
//
// A missing, oversized (over kMaxFileBytes) or malformed table logs one error naming the file and
// what is wrong, and English stays in force; the failure is remembered, so it is not logged again
// in this process (Reset forgets it). Process-wide, main thread only, like the config store.
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

class LanguageManager {
 public:
  LanguageManager() = delete;

  static constexpr std::size_t kMaxFileBytes = 256 * 1024;
  static constexpr std::size_t kMaxStrings = 2000;
  static constexpr std::size_t kMaxStringBytes = 4096;
  static constexpr const char* kPreference = "Language";

  // Languages in preference order: their codes and their own names.
  static int LanguageCount();
  static std::string_view Code(int index);
  static std::string_view NativeName(int index);

  // The stored preference, clamped to a known language (an unknown value reads as English).
  static int StoredLanguage();
  static bool HasStoredLanguage();
  // Stores the preference (an unknown index stores English) and saves the preferences.
  static void StoreLanguage(int index);

  // Makes `index` the language in force, reading its table the first time. Returns false, with
  // English in force, when the table cannot be used.
  static bool Use(int index);
  // Use(StoredLanguage()).
  static bool UseStored();
  static int current();

  // The current language's text for `key`, or `english` when it has none (English in force, or a
  // key the table lacks).
  static std::string Text(std::string_view key, std::string_view english);
  // `text` with its first "{name}" replaced by `value` (the tables' texts carry such fields).
  static std::string Fill(std::string text, std::string_view name, std::string_view value);
  // The shown text of a room sign whose English text is `english`.
  static std::string RoomSign(std::string_view english);
  // Voice-line subtitle `index` of the current language, or nothing (English, or no such line).
  static std::optional<std::string> Dialogue(int index);
  // The font the subtitle line uses in this language; empty keeps the default.
  static std::string SubtitleFont();

  // Reads the tables from `folder` instead of the asset folder's "languages" (tests); empty
  // restores it. Forgets loaded tables.
  static void SetFolder(const std::string& folder);
  // Forgets loaded tables and failures, and goes back to English.
  static void Reset();

  struct Table {
    std::string languageName;
    std::string subtitleFont;
    std::unordered_map<std::string, std::string> strings;
    std::unordered_map<std::string, std::string> roomSigns;
    std::vector<std::string> dialogues;
  };
  // Parses a table; on failure fills `error` and returns nothing.
  static std::optional<Table> ParseTable(const std::string& path, std::string& error);
};
