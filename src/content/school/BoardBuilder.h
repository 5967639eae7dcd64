#pragma once
// Chalkboards: a "Board" with its surface and four digit slots ("DigitSlot0".."DigitSlot3"), slot
// k standing for the k-th digit of the keypad code.
namespace content {

struct RoomSite;
struct SchoolBuildContext;

class BoardBuilder {
 public:
  explicit BoardBuilder(SchoolBuildContext& context) : context_(context) {}

  // Nothing when the room has no board.
  void BuildRoomBoard(const RoomSite& site);

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
