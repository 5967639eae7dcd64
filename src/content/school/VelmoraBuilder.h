#pragma once
// The stalker: "Velmora" (VelmoraRig: body, skeleton, decision layer, controller, agent) at the
// layout's start, dressed in her skinned body (DressVelmora), and the "RandomSpawner" with the start and counting spots
// it chooses her place from.
namespace content {

struct SchoolBuildContext;

class VelmoraBuilder {
 public:
  explicit VelmoraBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildStalker();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
