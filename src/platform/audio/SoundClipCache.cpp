/*
 * Keeps rendered samples on disk, one file per key, as a fixed Header followed by the raw floats.
 * KeyOf turns a recipe text and sample rate into the key, Load checks an entry before handing it
 * out, and Store writes one once the caller has rendered it. Load and Store copy the folder name
 * under the mutex and do their file work without holding it; with an empty folder Load misses and
 * Store does nothing.
 */
#include "platform/audio/SoundClipCache.h"

#include <zlib.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <mutex>

#include "platform/storage/FileSystem.h"

namespace lb {

namespace {

constexpr char kMagic[4] = {'L', 'B', 'S', 'C'};
// 2: clips are stored only for recipes that read without a problem (1 stored what a lenient reader
// made of broken values).
constexpr std::uint32_t kVersion = 3;                    // 3: samples checked by CRC-32
constexpr std::uint64_t kMaxSamples = 96000ull * 60ull;  // a minute at the highest sample rate

// Copied to and from the file as raw memory, so its layout is the file format and a changed field
// needs a new kVersion. It takes 40 bytes: a clip of 22050 samples makes a file of 40 + 88200 =
// 88240 bytes.
struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t frequency;
  std::uint32_t reserved;
  std::uint64_t count;
  std::uint64_t checksum;
};

std::mutex folderMutex;
std::string folder;

std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
}

// Megabytes of samples are checked at every start: zlib's CRC-32 runs several bytes a cycle.
std::uint64_t SamplesChecksum(const std::vector<float>& samples) {
  const auto* bytes = reinterpret_cast<const Bytef*>(samples.data());
  return crc32_z(crc32_z(0L, Z_NULL, 0), bytes, samples.size() * sizeof(float));
}

std::string PathOf(const std::string& dir, std::uint64_t key) {
  char name[40];
  std::snprintf(name, sizeof name, "sound-%016llx.bin", static_cast<unsigned long long>(key));
  return dir + name;
}

std::string CurrentFolder() {
  std::lock_guard<std::mutex> lock(folderMutex);
  return folder;
}

}  // namespace

void SoundClipCache::SetFolder(std::string dir) {
  std::lock_guard<std::mutex> lock(folderMutex);
  folder = std::move(dir);
}

const std::string& SoundClipCache::Folder() { return folder; }

std::uint64_t SoundClipCache::KeyOf(const std::string& recipeText, int documentFrequency) {
  // With the version in the key, entries of another version lie under other names and simply miss,
  // instead of being read and counted as damaged.
  std::uint64_t h = Fnv1a(&kVersion, sizeof kVersion);
  h = Fnv1a(&documentFrequency, sizeof documentFrequency, h);
  return Fnv1a(recipeText.data(), recipeText.size(), h);
}

SoundClipCache::Lookup SoundClipCache::Load(std::uint64_t key, int& frequency, std::vector<float>& samples) {
  const std::string dir = CurrentFolder();
  if (dir.empty()) return Lookup::Miss;
  const std::string path = PathOf(dir, key);
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is handled as
  // damage, not as a miss.
  if (std::filesystem::symlink_status(path, ec).type() == std::filesystem::file_type::not_found) return Lookup::Miss;
  // Regular files only, and no more than the largest entry: anything else in its place is damage.
  std::string bytes, why;
  Header h{};
  bool ok =
      FileSystem::ReadAllText(path, bytes, why, sizeof h + kMaxSamples * sizeof(float)) && bytes.size() >= sizeof h;
  if (ok) {
    std::memcpy(&h, bytes.data(), sizeof h);
    // The count is bounded before it is multiplied, so the size comparison cannot wrap, and the
    // exact size match keeps the sample copy below inside bytes.
    ok = std::memcmp(h.magic, kMagic, 4) == 0 && h.version == kVersion && h.key == key && h.frequency >= 8000 &&
         h.frequency <= 96000 && h.count <= kMaxSamples && bytes.size() == sizeof h + h.count * sizeof(float);
  }
  if (ok) {
    samples.resize(static_cast<std::size_t>(h.count));
    std::memcpy(samples.data(), bytes.data() + sizeof h, samples.size() * sizeof(float));
    ok = SamplesChecksum(samples) == h.checksum;
  }
  for (std::size_t i = 0; ok && i < samples.size(); ++i)
    ok = std::isfinite(samples[i]) && std::fabs(samples[i]) <= 1.0f;
  if (!ok) {
    samples.clear();
    std::filesystem::remove(path, ec);
    return Lookup::Damaged;
  }
  frequency = h.frequency;
  return Lookup::Hit;
}

// The caller keeps samples within -1..1 and the frequency within 8000..96000, because Load reports
// an entry outside these ranges as damaged and removes it.
void SoundClipCache::Store(std::uint64_t key, int frequency, const std::vector<float>& samples) {
  const std::string dir = CurrentFolder();
  if (dir.empty() || samples.size() > kMaxSamples) return;
  if (!FileSystem::CreateFolders(dir)) return;
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.version = kVersion;
  h.key = key;
  h.frequency = frequency;
  h.count = samples.size();
  h.checksum = SamplesChecksum(samples);
  std::string bytes(sizeof h + samples.size() * sizeof(float), '\0');
  std::memcpy(bytes.data(), &h, sizeof h);
  std::memcpy(bytes.data() + sizeof h, samples.data(), samples.size() * sizeof(float));
  std::string error;
  FileSystem::AtomicReplace(PathOf(dir, key), bytes, error);  // best effort: a cache that cannot be written stays empty
}

}  // namespace lb
