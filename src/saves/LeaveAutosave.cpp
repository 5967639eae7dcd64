#include "saves/LeaveAutosave.h"

#include <chrono>
#include <cstdint>

#include "building/SceneNames.h"
#include "interfaces/GameManagerInterface.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/HealthManager.h"
#include "saves/SaveGameHandler.h"
#include "saves/SaveWriter.h"

namespace saves {

bool AutosaveOnLeave(lb::Engine& engine, LeaveReason why) {
  SaveGameHandler* handler = SaveGameHandler::instance;
  if (!handler) return false;
  lb::GameObject* player = engine.FindWithTag(scene_tag::Player);
  const HealthManager* health = player ? player->GetComponent<HealthManager>() : nullptr;
  if (!health || health->Health <= 0.0f) return false;  // a dead player's game is not kept
  // The spacing holds within one play of a level: a new level's coordinator may save at once.
  static std::chrono::steady_clock::time_point last{};
  static std::uint64_t lastHandler = 0;
  if (lastHandler != handler->instanceId()) last = {};
  lastHandler = handler->instanceId();
  const auto now = std::chrono::steady_clock::now();
  const bool closing = why == LeaveReason::WindowClosed;
  if (!closing && last != std::chrono::steady_clock::time_point{} &&
      std::chrono::duration<double>(now - last).count() < kMinSecondsBetweenLeaveSaves)
    return false;
  last = now;
  handler->Save(true);
  // The coordinator may have queued it behind a write in flight: it is built now, not on a
  // frame that will not come.
  if (closing) handler->FinishWaitingSaves();
  lb::Log::Info(std::string("Saved on leaving: ") + (closing                          ? "window closed"
                                                     : why == LeaveReason::Background ? "to the background"
                                                                                      : "focus lost"));
  return true;
}

void FinishPendingSaves() {
  if (SaveGameHandler::instance) SaveGameHandler::instance->FinishWaitingSaves();
  SaveWriter::Instance().WaitIdle();
}

}  // namespace saves
