#pragma once
// What changes how the player moves, under the features parent: ladders (a "Ladder"-tagged
// trigger in front of solid rails), crawl zones ("StartCrawl" triggers), low passages (boxes to
// crouch under) and ramps too steep to walk (floors with an untyped CustomTag).
namespace content {

struct SchoolBuildContext;

class MovementFeatureBuilder {
 public:
  explicit MovementFeatureBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildLadders();
  void BuildCrawlZones();
  void BuildLowPassages();
  void BuildRamps();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
