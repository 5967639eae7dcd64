#pragma once
// A bullet mark's look: at start-up its renderer (on this object or its first child) takes one of
// `BulletHoles` at random, so a row of marks on one wall never repeats exactly.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ComponentType.h"
#include "platform/render/Material.h"

class BulletHole : public lb::Component {
  LB_COMPONENT(BulletHole)

 public:
  static void Reflect(lb::ComponentTypeBuilder<BulletHole>& b);

  std::vector<lb::MaterialPtr> BulletHoles;

  void Start() override;
};
