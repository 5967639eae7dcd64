#pragma once
// Lays the key-binding rows under its object out in columns, top to bottom then left to right:
// `rowsPerColumn` rows of `rowHeight` canvas units, columns `columnWidth` apart, centred in the
// object's rectangle. The rows come into being at the bindings' start-up, so the layout is redone
// whenever the number of rows changes.
#include "platform/core/Component.h"

class BindingListLayout : public lb::Component {
  LB_COMPONENT(BindingListLayout)

 public:
  static void Reflect(lb::ComponentTypeBuilder<BindingListLayout>& b);

  int rowsPerColumn = 9;
  float rowHeight = 44.0f;
  float columnWidth = 560.0f;
  float rowWidth = 520.0f;

  void Layout();
  void Update() override;

 private:
  int laidOut_ = -1;
};
