#pragma once
// Standing water, under the features parent: a "Water"-tagged trigger volume (WaterTrigger: the
// player wades, falling props splash) and its drawn surface 0.15 m below the volume's top. Also
// the layout's sound volumes: ambience zones sharing one "Ambience" source, and one-time scares.
namespace content {

struct SchoolBuildContext;

class WaterBuilder {
 public:
  explicit WaterBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildWater();
  void BuildSoundVolumes();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
