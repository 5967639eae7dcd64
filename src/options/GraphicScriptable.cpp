/*
 * Reads graphics presets into a list, all or nothing: one bad preset fails the whole set. Load
 * takes a file and passes an error to its reader to log, while Parse takes text and hands the
 * error back to the caller. Both meet in FromJson, which checks the list and gives each item to
 * ReadPreset.
 */
#include "options/GraphicScriptable.h"

#include "platform/core/AssetPaths.h"
#include "platform/core/Log.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"

namespace {

bool ReadPreset(const lb::Json& item, GraphicPreset& preset, std::string& error) {
  if (!lb::ReadMember(item, "QualityName", preset.QualityName, error)) return false;
  if (preset.QualityName.empty()) {
    error = "a preset has an empty \"QualityName\"";
    return false;
  }
  for (int i = 0; i < kGraphicSettingCount; ++i) {
    const auto setting = static_cast<GraphicSetting>(i);
    // Starts from the default, which stands if the item has no such member.
    int value = preset.levels[i];
    if (!lb::ReadOptionalMember(item, QualityMapping::ConfigKey(setting), value, error)) {
      error = "preset \"" + preset.QualityName + "\": " + error;
      return false;
    }
    // A number out of range is pulled into it, whereas a member that cannot be read has already
    // failed the preset above.
    preset.levels[i] = QualityMapping::Clamp(setting, value);
  }
  if (!lb::ReadOptionalMember(item, "ShadowDistance", preset.m_ShadowDistance, error)) {
    error = "preset \"" + preset.QualityName + "\": " + error;
    return false;
  }
  // Negating the whole range test also catches NaN, for which each comparison is false. An unfit
  // distance becomes 0 and not the nearest bound: 1200 gives 0.
  if (!(preset.m_ShadowDistance >= 0.0f && preset.m_ShadowDistance <= 1000.0f)) preset.m_ShadowDistance = 0.0f;
  return true;
}

}  // namespace

std::optional<GraphicScriptable> GraphicScriptable::Load(const std::string& path) {
  lb::DataReader reader(lb::AssetPaths::Resolve(path), "Options Error: graphics presets", kMaxFileBytes);
  if (!reader.ok()) return std::nullopt;  // the reader logs why
  std::string error;
  auto parsed = FromJson(reader.document(), error);
  if (!parsed) reader.Root().Problem(error);
  return parsed;
}

std::optional<GraphicScriptable> GraphicScriptable::Parse(std::string_view text, std::string& error) {
  lb::Json root;
  if (!lb::JsonFile::Parse(text, root, error)) return std::nullopt;
  return FromJson(root, error);
}

std::optional<GraphicScriptable> GraphicScriptable::FromJson(const lb::Json& root, std::string& error) {
  // A member can be looked up only in an object; for anything else end() stands in, and the test
  // below rejects it.
  const auto list = root.is_object() ? root.find("qualityLevels") : root.end();
  if (!root.is_object() || list == root.end() || !list->is_array() || list->empty()) {
    error = "expected an object with a non-empty array \"qualityLevels\"";
    return std::nullopt;
  }
  if (list->size() > kMaxPresets) {
    error = std::to_string(list->size()) + " presets, more than " + std::to_string(kMaxPresets);
    return std::nullopt;
  }
  GraphicScriptable out;
  for (const lb::Json& item : *list) {
    GraphicPreset preset;
    if (!ReadPreset(item, preset, error)) return std::nullopt;
    out.qualityLevels.push_back(std::move(preset));
  }
  return out;
}

// The match is exact, including case, and the first of two equal names wins. The pointer leads
// into qualityLevels and lasts only while that list is unchanged.
const GraphicPreset* GraphicScriptable::Find(const std::string& name) const {
  for (const GraphicPreset& p : qualityLevels) {
    if (p.QualityName == name) return &p;
  }
  return nullptr;
}
