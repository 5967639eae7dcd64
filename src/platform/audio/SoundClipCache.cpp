/*
 * Stores synthesized samples as one file per key, a fixed header followed by raw floats in the
 * machine's own byte order. Load accepts an entry when header, size, checksum and sample range all
 * agree, and deletes one that fails; Store builds the entry under a temporary name and renames it
 * into place. Both copy the folder once under the mutex and use that copy to the end, so a
 * SetFolder in between does not split an operation over two folders.
 */
#include "platform/audio/SoundClipCache.h"

#include <unistd.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace lb {

namespace {

constexpr char kMagic[4] = {'L', 'B', 'S', 'C'};
// Goes into both the key and the header, so raising it makes older entries miss. A change in the
// synthesis code alone leaves the keys as they are and needs a raise here.
constexpr std::uint32_t kVersion = 1;
constexpr std::uint64_t kMaxSamples = 96000ull * 60ull;  // a minute at the highest sample rate

struct Header {
  char magic[4];
  std::uint32_t version;
  std::uint64_t key;
  std::int32_t frequency;
  // Fills the four bytes that aligning count would otherwise leave as padding, so the header is 40
  // bytes with no gaps.
  std::uint32_t reserved;
  std::uint64_t count;
  std::uint64_t checksum;
};

std::mutex folderMutex;
std::string folder;

// The hash parameter takes an earlier result, so several pieces can be chained into one hash, as
// KeyOf does.
std::uint64_t Fnv1a(const void* data, std::size_t size, std::uint64_t hash = 1469598103934665603ull) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (std::size_t i = 0; i < size; ++i) hash = (hash ^ bytes[i]) * 1099511628211ull;
  return hash;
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
  std::uint64_t h = Fnv1a(&kVersion, sizeof kVersion);
  h = Fnv1a(&documentFrequency, sizeof documentFrequency, h);
  return Fnv1a(recipeText.data(), recipeText.size(), h);
}

SoundClipCache::Lookup SoundClipCache::Load(std::uint64_t key, int& frequency, std::vector<float>& samples) {
  const std::string dir = CurrentFolder();
  if (dir.empty()) return Lookup::Miss;
  const std::string path = PathOf(dir, key);
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec) return Lookup::Miss;
  std::ifstream in(path, std::ios::binary);
  Header h{};
  // The checks run left to right: the cap on count comes before the size product and the resize
  // below, so a damaged count cannot ask for a huge buffer. 22050 samples need exactly 40 + 88200
  // = 88240 bytes.
  const bool headerOk = in.read(reinterpret_cast<char*>(&h), sizeof h) && std::memcmp(h.magic, kMagic, 4) == 0 &&
                        h.version == kVersion && h.key == key && h.frequency >= 8000 && h.frequency <= 96000 &&
                        h.count <= kMaxSamples && size == sizeof h + h.count * sizeof(float);
  bool ok = headerOk;
  if (ok) {
    samples.resize(static_cast<std::size_t>(h.count));
    ok = static_cast<bool>(
        in.read(reinterpret_cast<char*>(samples.data()), static_cast<std::streamsize>(samples.size() * sizeof(float))));
  }
  if (ok) ok = Fnv1a(samples.data(), samples.size() * sizeof(float)) == h.checksum;
  for (std::size_t i = 0; ok && i < samples.size(); ++i)
    ok = std::isfinite(samples[i]) && std::fabs(samples[i]) <= 1.0f;
  if (!ok) {
    samples.clear();
    in.close();
    std::filesystem::remove(path, ec);
    return Lookup::Damaged;
  }
  frequency = h.frequency;
  return Lookup::Hit;
}

void SoundClipCache::Store(std::uint64_t key, int frequency, const std::vector<float>& samples) {
  const std::string dir = CurrentFolder();
  if (dir.empty() || samples.size() > kMaxSamples) return;
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  static std::atomic<unsigned> serial{0};
  const std::string path = PathOf(dir, key);
  // Process id and serial keep two writers of the same key, in one process or two, off each
  // other's temporary file.
  const std::string temp = path + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(serial++);
  Header h{};
  std::memcpy(h.magic, kMagic, 4);
  h.version = kVersion;
  h.key = key;
  h.frequency = frequency;
  h.count = samples.size();
  h.checksum = Fnv1a(samples.data(), samples.size() * sizeof(float));
  {
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(&h), sizeof h);
    out.write(reinterpret_cast<const char*>(samples.data()),
              static_cast<std::streamsize>(samples.size() * sizeof(float)));
    // Pushes the buffered bytes out so that the check below sees a failed write before the rename.
    out.flush();
    if (!out) {
      out.close();
      std::filesystem::remove(temp, ec);
      return;
    }
  }
  std::filesystem::rename(temp, path, ec);
  if (ec) std::filesystem::remove(temp, ec);
}

}  // namespace lb
