/*
 * Resolves sprite paths to shared sprites. A lookup tries registered sprites, then the cache, then
 * a PNG file in the sprite folder, then the JSON index of procedural art, and caches what the last
 * two produce. Pixels are not decoded here: a file sprite carries its path and header size, a
 * procedural one its recipe. All state sits in one store behind one mutex, which the public
 * functions take before touching it.
 */
#include "platform/widgets/Resources.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <sstream>
#include <unordered_map>

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/Json.h"

namespace lb {

namespace {

// The sprite cache is process-wide like the asset folder it mirrors; the lock lets loading
// screens ask from a background thread.
struct SpriteStore {
  std::mutex mutex;
  std::string folderOverride;
  std::unordered_map<std::string, SpritePtr> cache;
  std::unordered_map<std::string, SpritePtr> registered;
  bool indexLoaded = false;
  Json index;
};

SpriteStore& Store() {
  static SpriteStore store;
  return store;
}

std::string DefaultFolder() { return AssetPaths::Resolve("sprites/"); }

// The Locked helpers expect the caller to hold the store's mutex; std::mutex is not recursive, so
// they must not take it again.
std::string FolderLocked(const SpriteStore& s) { return s.folderOverride.empty() ? DefaultFolder() : s.folderOverride; }

// Width and height from a PNG header (IHDR is always the first chunk); false when not a PNG.
bool ReadPngSize(const std::string& file, int& width, int& height) {
  std::ifstream in(file, std::ios::binary);
  // 24 bytes reach just past the size: 8 of signature, 4 of chunk length, 4 of chunk type, then
  // width at 16 and height at 20.
  unsigned char header[24] = {};
  if (!in.read(reinterpret_cast<char*>(header), sizeof header)) return false;
  static const unsigned char signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  for (int i = 0; i < 8; ++i) {
    if (header[i] != signature[i]) return false;
  }
  auto be32 = [&](int at) {
    // Big-endian: bytes 00 00 01 40 give 320.
    return static_cast<int>((header[at] << 24) | (header[at + 1] << 16) | (header[at + 2] << 8) | header[at + 3]);
  };
  width = be32(16);
  height = be32(20);
  return width > 0 && height > 0;
}

void LoadIndexLocked(SpriteStore& s) {
  if (s.indexLoaded) return;
  // Set before reading, so a missing or malformed index is tried and logged once, not on every
  // lookup, until the folder is set or the cache cleared.
  s.indexLoaded = true;
  s.index = Json::object();
  const std::string file = FolderLocked(s) + "sprites.json";
  std::ifstream in(file);
  if (!in) return;  // an index is optional
  std::stringstream text;
  text << in.rdbuf();
  // With exceptions turned off, bad JSON comes back as a discarded value, tested below.
  Json parsed = Json::parse(text.str(), nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    Log::Error("Sprite index " + file + " is not a JSON object; procedural sprites are unavailable");
    return;
  }
  s.index = std::move(parsed);
}

SpritePtr MakeProcedural(const std::string& path, const Json& entry) {
  // 64 by 64 stays in force for a size that is absent or not an integer; integers below 1 become
  // 1.
  auto texture = std::make_shared<Texture>(path, 64, 64);
  if (entry.is_object()) {
    if (entry.contains("width") && entry["width"].is_number_integer())
      texture->width = std::max(1, entry["width"].get<int>());
    if (entry.contains("height") && entry["height"].is_number_integer())
      texture->height = std::max(1, entry["height"].get<int>());
    if (entry.contains("recipe") && entry["recipe"].is_string())
      texture->proceduralRecipe = entry["recipe"].get<std::string>();
  }
  if (texture->proceduralRecipe.empty()) texture->proceduralRecipe = "solid";
  auto sprite = std::make_shared<Sprite>();
  sprite->name = path;
  sprite->texture = std::move(texture);
  return sprite;
}

}  // namespace

SpritePtr Resources::LoadSprite(std::string_view pathView) {
  const std::string path(pathView);
  // Any ".." in the path is refused, even inside a name such as "a..b", so lookups stay relative
  // to the sprite folder.
  if (path.empty() || path.find("..") != std::string::npos) {
    Log::Error("Sprite not found: " + path);
    return nullptr;
  }
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  // Registered sprites come first and so override a cached sprite or a file of the same path.
  if (auto it = s.registered.find(path); it != s.registered.end()) return it->second;
  if (auto it = s.cache.find(path); it != s.cache.end()) return it->second;

  const std::string file = FolderLocked(s) + path + ".png";
  int w = 0, h = 0;
  if (std::filesystem::is_regular_file(file)) {
    if (!ReadPngSize(file, w, h)) {
      Log::Error("Sprite " + path + ": " + file + " is not a PNG image");
      // Failures are not cached, so a later call looks again. A file that is not a PNG also ends
      // the lookup without trying the index.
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
  if (s.index.contains(path)) {
    SpritePtr sprite = MakeProcedural(path, s.index[path]);
    s.cache.emplace(path, sprite);
    return sprite;
  }
  Log::Error("Sprite not found: " + path);
  return nullptr;
}

void Resources::RegisterSprite(std::string_view path, SpritePtr sprite) {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  if (!sprite) {
    // Registering null removes the override; the path then resolves from the cache, folder or
    // index again.
    s.registered.erase(std::string(path));
    return;
  }
  s.registered[std::string(path)] = std::move(sprite);
}

void Resources::SetSpriteFolder(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  s.folderOverride = std::move(folder);
  // Cached sprites and the index belong to the old folder. Registered sprites stay, and sprites
  // already handed out live on through their shared pointers.
  s.cache.clear();
  s.indexLoaded = false;
}

std::string Resources::spriteFolder() {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  return FolderLocked(s);
}

void Resources::ClearCache() {
  SpriteStore& s = Store();
  std::lock_guard lock(s.mutex);
  s.cache.clear();
  s.indexLoaded = false;
}

}  // namespace lb
