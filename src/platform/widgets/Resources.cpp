/*
 * Turns resource paths into shared sprites and remembers the results in one process-wide store. A
 * lookup tries registered sprites first, then the cache, then a PNG in the sprites folder, and
 * last the index of procedural sprites, which is read on first need. PNG pixels are not decoded
 * here; just the header is read for the size. The public methods take the store's mutex, and the
 * helpers whose names end in Locked rely on it being held already.
 */
#include "platform/widgets/Resources.h"

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/FileSystem.h"

namespace lb {

namespace {

// The sprite cache is process-wide like the asset folder it mirrors; the lock lets loading
// screens ask from a background thread.
// A procedural sprite of the index, as read (and checked) from sprites.json.
struct SpriteSpec {
  int width = 64, height = 64;
  std::string recipe = "solid";
};

// Registrations are kept apart from the cache so that clearing the cache or changing the folder
// does not lose them.
struct SpriteStore {
  std::mutex mutex;
  std::string folderOverride;
  std::unordered_map<std::string, SpritePtr> cache;
  std::unordered_map<std::string, SpritePtr> registered;
  // Means an attempt was made, not that it succeeded: a missing or unreadable index is not tried
  // again until the cache is cleared or the folder set.
  bool indexLoaded = false;
  std::unordered_map<std::string, SpriteSpec> index;
  std::unordered_set<std::string> reported;  // paths already logged as not found
};

// The insert succeeds just once per path, so a widget asking every frame logs a single line until
// `reported` is cleared.
void NotFoundLocked(SpriteStore& s, const std::string& path) {
  if (s.reported.insert(path).second) Log::Error("Sprite not found: " + path);
}

SpriteStore& Store() {
  static SpriteStore store;
  return store;
}

std::string DefaultFolder() { return AssetPaths::Resolve("sprites/"); }

// Code already holding the mutex must use this and not spriteFolder(), which would lock the
// non-recursive mutex a second time.
std::string FolderLocked(const SpriteStore& s) { return s.folderOverride.empty() ? DefaultFolder() : s.folderOverride; }

// Width and height from a PNG header (IHDR is always the first chunk); false when not a PNG or
// not a regular file.
bool ReadPngSize(const std::string& file, int& width, int& height) {
  std::string header, why;
  std::uint64_t size = 0;
  // 24 bytes reach exactly to the end of the height: 8 of signature, 4 of chunk length, 4 of chunk
  // type, then 4 each for width and height.
  if (!FileSystem::ReadPrefix(file, 24, header, size, why) || header.size() < 24) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (static_cast<unsigned char>(header[i]) != signature[i]) return false;
  }
  // Big-endian, so bytes 0, 0, 1, 0 give 256. The cast to unsigned char stops bytes above 127 from
  // sign-extending into the higher bits. A value with the top bit set turns negative and fails the
  // check below.
  auto be32 = [&](int at) {
    const auto b = [&](int i) { return static_cast<std::uint32_t>(static_cast<unsigned char>(header[at + i])); };
    return static_cast<std::int32_t>((b(0) << 24) | (b(1) << 16) | (b(2) << 8) | b(3));
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

// Reads sprites.json: {"<path>": {"width": 1..4096, "height": 1..4096, "recipe": "circle"}, ...}.
// An entry with a problem is left out (its sprite is then not found); each problem is one line.
void LoadIndexLocked(SpriteStore& s) {
  if (s.indexLoaded) return;
  s.indexLoaded = true;
  s.index.clear();
  const std::string file = FolderLocked(s) + "sprites.json";
  std::error_code ec;
  if (std::filesystem::symlink_status(file, ec).type() == std::filesystem::file_type::not_found) return;  // optional
  DataReader reader(file, "Sprite index");
  if (!reader.ok()) {
    reader.Finish("; procedural sprites are unavailable");
    return;
  }
  const DataNode root = reader.Root();
  if (!root.IsObject()) {
    root.Problem(DataNode::Expected("an object of sprites by path", root.json()));
    return;
  }
  for (auto it = root.json().begin(); it != root.json().end(); ++it) {
    const DataNode entry = root.Member(it.key());
    if (!entry.IsObject()) {
      entry.Problem(DataNode::Expected("an object", entry.json()));
      continue;
    }
    // Comparing the problem count before and after ties a failure to this entry alone, so one bad
    // width does not discard its neighbours.
    const int before = reader.problems().count();
    SpriteSpec spec;
    spec.width = entry.Int("width", 64, 1, 4096);
    spec.height = entry.Int("height", 64, 1, 4096);
    spec.recipe = entry.Text("recipe", "solid", DataNode::Need::Optional, 64, true);
    if (reader.problems().count() == before) s.index.emplace(it.key(), std::move(spec));
  }
}

// Leaves the texture's filePath unset, which is what Sprite::procedural() tests.
SpritePtr MakeProcedural(const std::string& path, const SpriteSpec& spec) {
  auto texture = std::make_shared<Texture>(path, spec.width, spec.height);
  texture->proceduralRecipe = spec.recipe;
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

SpritePtr Resources::LoadSprite(std::string_view pathView) {
  const std::string path(pathView);
  SpriteStore& s = Store();
  // Held through the file reads too, so two threads asking for one new path end up with the same
  // sprite.
  std::lock_guard lock(s.mutex);
  if (path.empty() || path.find("..") != std::string::npos) {
    NotFoundLocked(s, path);
    return nullptr;
  }
  if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;

  const std::string file = FolderLocked(s) + path + ".png";
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link counts as present and is reported as
  // a bad image. A present but unusable file ends the lookup; the index is not consulted for it.
  if (std::filesystem::symlink_status(file, ec).type() != std::filesystem::file_type::not_found) {
    int w = 0, h = 0;
    if (!ReadPngSize(file, w, h) || w > kMaxImageSide || h > kMaxImageSide) {
      if (s.reported.insert(path).second)
        Log::Error("Sprite " + path + ": " + file + " is not a PNG image of at most " + std::to_string(kMaxImageSide) +
                   " pixels a side");
      return nullptr;
    }
    auto texture = std::make_shared<Texture>(path, w, h);
    texture->filePath = file;
    auto sprite = std::make_shared<Sprite>();
    sprite->name = path;
    sprite->texture = std::move(texture);
    s.cache.emplace(path, sprite);
    return sprite;
  }
  LoadIndexLocked(s);
  if (auto it = s.index.find(path); it != s.index.end()) {
    SpritePtr sprite = MakeProcedural(path, it->second);
    s.cache.emplace(path, sprite);
    return sprite;
  }
  NotFoundLocked(s, path);
  return nullptr;
}

// A registered sprite hides a file or index entry of the same path, even one already cached. Null
// removes the registration, making that entry visible again.
void Resources::RegisterSprite(std::string_view path, SpritePtr sprite) {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  if (!sprite) {
    s.registered.erase(std::string(path));
    return;
  }
  s.registered[std::string(path)] = std::move(sprite);
}

void Resources::SetSpriteFolder(std::string folder) {
  // Paths are appended directly, so "art" must become "art/". Empty text stays empty because that
  // selects the default folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  s.folderOverride = std::move(folder);
  s.cache.clear();
  s.reported.clear();
  s.indexLoaded = false;
}

std::string Resources::spriteFolder() {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  return FolderLocked(s);
}

// Sprites already handed out stay alive through their shared pointers, but the next load of such a
// path creates a new object.
void Resources::ClearCache() {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
  s.reported.clear();
  s.indexLoaded = false;
}

}  // namespace lb
