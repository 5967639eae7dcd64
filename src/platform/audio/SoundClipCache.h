#pragma once
// Synthesized clips kept on disk between starts: synthesis of the music costs a few hundred
// milliseconds of every start, reading its samples back a few. An entry is keyed by a hash of its
// recipe text and the document's sample rate, so an edited recipe simply misses and is rendered
// again. Every entry is checked (magic, version, key, sample rate, size, checksum, finite samples)
// before use; a damaged one is reported as such, removed and rendered again — never trusted.
//
// Files: <folder>/sound-<key>.bin, written through FileSystem::AtomicReplace (a unique temporary
// name created exclusively, flushed, renamed), so a killed start leaves no half entry and a link
// planted in the folder is never written through. An entry is read only when it is a regular file
// no larger than the largest entry. Safe to call from several threads for different keys.
#include <cstdint>
#include <string>
#include <vector>

namespace lb {

class SoundClipCache {
 public:
  enum class Lookup { Hit, Miss, Damaged };

  // The folder entries live in (ending in "/"); empty turns the cache off (the default).
  static void SetFolder(std::string folder);
  static const std::string& Folder();

  static std::uint64_t KeyOf(const std::string& recipeText, int documentFrequency);
  // Fills `frequency` and `samples` on a hit.
  static Lookup Load(std::uint64_t key, int& frequency, std::vector<float>& samples);
  // Best effort: a folder that cannot be written leaves the cache empty.
  static void Store(std::uint64_t key, int frequency, const std::vector<float>& samples);
};

}  // namespace lb
