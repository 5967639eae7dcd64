#pragma once
// Standing water, under the features parent: a "Water"-tagged trigger volume and its drawn
// surface 0.15 m below the volume's top.
namespace content {

struct SchoolBuildContext;

class WaterBuilder {
 public:
  explicit WaterBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildWater();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
