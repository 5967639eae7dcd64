/*
 * Places the child rows in a grid centred on their parent. Update runs Layout only when the child
 * count differs from that of the last layout, so a changed field needs a direct call to Layout.
 */
#include "options/BindingListLayout.h"

#include <algorithm>

#include "platform/core/GameObject.h"
#include "platform/widgets/RectTransform.h"

void BindingListLayout::Reflect(lb::ComponentTypeBuilder<BindingListLayout>& b) {
  b.Field("rowsPerColumn", &BindingListLayout::rowsPerColumn);
  b.Field("rowHeight", &BindingListLayout::rowHeight);
  b.Field("columnWidth", &BindingListLayout::columnWidth);
  b.Field("rowWidth", &BindingListLayout::rowWidth);
}

void BindingListLayout::Layout() {
  const int count = transform().childCount();
  // At least one row per column, since the count is a divisor below.
  const int perColumn = std::max(1, rowsPerColumn);
  // Rounds up: 20 rows at 9 per column give (20 + 8) / 9 = 3 columns.
  const int columns = (count + perColumn - 1) / perColumn;
  const float left = -0.5f * static_cast<float>(std::max(0, columns - 1)) * columnWidth;
  // Nine rows of 44 start at 0.5 * 8 * 44 = 176 and end at -176.
  const float top = 0.5f * static_cast<float>(std::min(count, perColumn) - 1) * rowHeight;
  for (int i = 0; i < count; ++i) {
    lb::GameObject& row = transform().GetChild(i)->gameObject();
    auto* rect = row.GetComponent<lb::RectTransform>();
    if (!rect) rect = row.AddComponent<lb::RectTransform>();
    const int column = i / perColumn;  // rows fill a column before the next begins
    const float x = left + static_cast<float>(column) * columnWidth;
    const float y = top - static_cast<float>(i % perColumn) * rowHeight;
    rect->Place({0.5f, 0.5f}, {x, y}, {rowWidth, rowHeight - 6.0f});
  }
  laidOut_ = count;
}

void BindingListLayout::Update() {
  if (transform().childCount() != laidOut_) Layout();
}
