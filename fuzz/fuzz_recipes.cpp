// The sound recipe reader, as a modder's recipes.json reaches it: JSON text, the typed reads and
// the synthesizer. Any bytes end in clips and problems, never a crash or undefined behaviour
// (numbers out of range are refused before they are converted): every clip registered is a name
// with finite samples in -1..1 and at most 30 s long, and a document's rendering stays inside its
// budget.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/audio/AudioLibrary.h"
#include "platform/audio/SoundRecipes.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static lb::Engine* engine = [] {
    lb::Log::SetEcho(false);
    return new lb::Engine();  // kept for the whole run
  }();
  lb::DataReader reader =
      lb::DataReader::FromText(std::string_view(reinterpret_cast<const char*>(data), size), "recipes.json");
  lb::AudioLibrary library(*engine);
  if (reader.ok()) lb::SoundRecipes::LoadDocument(reader.Root(), library);
  for (const std::string& name : library.Names()) {
    const lb::AudioClipPtr clip = library.Get(name);
    if (!clip || clip->name != name || !(clip->length > 0.0f) || clip->length > 30.5f) __builtin_trap();
    for (float s : clip->samples)
      if (!std::isfinite(s) || std::fabs(s) > 1.0f) __builtin_trap();
  }
  reader.problems() = lb::DataProblems("recipes.json");  // not logged
  return 0;
}
