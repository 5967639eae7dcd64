/*
 * Hands a pending seed to the shared random generator and keeps mode and seed as preference text,
 * which is checked when it is read back.
 */
#include "game/GameChoice.h"

#include "platform/core/Engine.h"
#include "platform/storage/PlayerPrefs.h"

namespace {
constexpr const char* kModeKey = "GameMode";
constexpr const char* kSeedKey = "GameSeed";
}  // namespace

void GameChoice::TakeSeed() {
  if (nextSeed) engine_.random().Seed(*nextSeed);
  nextSeed.reset();
  // Read back from the generator, so `seed` is also filled in when none was pending.
  seed = engine_.random().seed();
}

GameMode GameChoice::LastMode() {
  return difficulty::ParseMode(lb::PlayerPrefs::GetString(kModeKey, "Normal")).value_or(GameMode::Normal);
}

std::optional<std::uint32_t> GameChoice::LastSeed() {
  // Kept as text: the preferences' integers are 32-bit signed.
  const std::string text = lb::PlayerPrefs::GetString(kSeedKey, "");
  // Ten digits are enough for 4294967295, and the limit keeps the 64-bit sum below from
  // overflowing.
  if (text.empty() || text.size() > 10) return std::nullopt;
  std::uint64_t v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    v = v * 10 + static_cast<std::uint64_t>(c - '0');
  }
  if (v > 0xFFFFFFFFull) return std::nullopt;
  return static_cast<std::uint32_t>(v);
}

void GameChoice::Remember(GameMode mode, std::optional<std::uint32_t> seed) {
  lb::PlayerPrefs::SetString(kModeKey, difficulty::ModeName(mode));
  // Without a seed the one stored earlier stays.
  if (seed) lb::PlayerPrefs::SetString(kSeedKey, std::to_string(*seed));
}

std::uint32_t GameChoice::DaySeed(std::time_t now) {
  std::tm local{};
  localtime_r(&now, &local);
  return static_cast<std::uint32_t>((local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday);
}
