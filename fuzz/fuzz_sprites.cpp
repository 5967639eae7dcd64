// The sprite index, as a modder's sprites.json reaches it: written to a scratch sprite folder and
// read by the sprite loader. Any bytes end in sprites and problems: every sprite given out has a
// size of 1..4096 pixels a side and a recipe.
#include <stdlib.h>

#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "platform/core/Log.h"
#include "platform/storage/JsonFile.h"
#include "platform/widgets/Resources.h"

namespace {

const std::string& Folder() {
  static const std::string* folder = [] {
    char shm[] = "/dev/shm/lastbell-fuzz-sprites-XXXXXX";
    char tmp[] = "/tmp/lastbell-fuzz-sprites-XXXXXX";
    const char* made = mkdtemp(shm);
    if (!made) made = mkdtemp(tmp);
    if (!made) __builtin_trap();
    lb::Log::SetEcho(false);
    return new std::string(std::string(made) + "/");
  }();
  return *folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string& folder = Folder();
  std::ofstream(folder + "sprites.json", std::ios::binary | std::ios::trunc)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  lb::Resources::SetSpriteFolder(folder);
  // Every member name the text holds, when it parses; a few fixed ones otherwise.
  lb::Json json;
  std::string error;
  std::vector<std::string> paths = {"Crosshair/Default", "Icons/Battery", ""};
  if (lb::JsonFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), json, error) && json.is_object())
    for (auto it = json.begin(); it != json.end(); ++it) paths.push_back(it.key());
  for (const std::string& path : paths) {
    const lb::SpritePtr sprite = lb::Resources::LoadSprite(path);
    if (!sprite) continue;
    if (!sprite->texture || sprite->width() < 1 || sprite->height() < 1 || sprite->width() > 4096 ||
        sprite->height() > 4096 || (sprite->procedural() && sprite->texture->proceduralRecipe.empty()))
      __builtin_trap();
  }
  return 0;
}
