#pragma once
// The collider on one face of a door: using it works its door from that side (isSide picks the
// other opening direction, so the leaf swings away from whoever stands there). Ignored while the
// player is held or knocked down.
#include "building/DynamicNodeInterface.h"

class DynamicObject;

class DynamicNode : public DynamicNodeInterface {
  LB_COMPONENT(DynamicNode)

 public:
  static void Reflect(lb::ComponentTypeBuilder<DynamicNode>& b);

  bool isSide = false;

  DynamicObject* Door() const;
  void UseObject();
  void VelmoraUseObject();
  bool IsDoorLocked() const;
  bool IsDoorOpened() const;

 private:
  bool PlayerHandsTaken() const;
};
