#include "content/school/BoardBuilder.h"

#include <string>

#include "building/SceneNames.h"
#include "content/school/RoomBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "world/LettersPuzzleBoard.h"

namespace content {

using lb::GameObject;
using lb::Vector3;

void BoardBuilder::BuildRoomBoard(const RoomSite& site) {
  if (!site.data.hasBoard) return;
  const Vector3 at = site.At(site.data.board.at);
  const float yaw = site.data.board.yaw;
  GameObject* board = context_.Child(site.object, "Board", at, yaw);
  context_.Box(board, "BoardSurface", at, {2.4f, 1.2f, 0.05f}, "chalkboard", true, yaw);
  // The board's front is its +z side, so the viewer's right is the board's -x: slot 0, the code's
  // first digit, sits at +x to read first from the left. A slot stays undrawn until a digit is
  // painted into it (a blank quad would only show the board texture's frame as a rectangle).
  for (int k = 0; k < 4; ++k) {
    const Vector3 p = board->transform().TransformPoint({0.75f - 0.5f * k, 0.0f, 0.03f});
    GameObject* slot = context_.Child(board, scene_object::DigitSlotPrefix + std::to_string(k), p, yaw + 180.0f);
    slot->transform().SetLocalScale({0.4f, 0.5f, 1.0f});
    context_.AddMesh(slot, "chalkboard", lb::PrimitiveType::Quad, false);
    slot->GetComponent<lb::MeshRenderer>()->SetEnabled(false);
  }
  // Its room and slots are taken when it wakes (the slots by their names).
  board->AddComponent<LettersPuzzleBoard>();
}

}  // namespace content
