#pragma once
// The vertical parts, under the features parent: each open shaft (outset walls from the floor of
// the basement it drops into, or its own bottom, up to its top) and each basement (floor, ceiling
// with the shaft openings cut out, inset walls). Hall and room floors leave the openings
// themselves (see Floors).
namespace content {

struct SchoolBuildContext;

class ShaftBuilder {
 public:
  explicit ShaftBuilder(SchoolBuildContext& context) : context_(context) {}

  void BuildShafts();
  void BuildBasements();

 private:
  SchoolBuildContext& context_;
};

}  // namespace content
