#pragma once
// A checkpoint: a trigger volume that makes one full save the first time the player walks in.
// `isPlayed` is a saveable field, so a volume saved with attribute saving stays spent after a load.
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Routine.h"

class SaveGameHandler;

class Autosave : public lb::Component {
  LB_COMPONENT(Autosave)

 public:
  static void Reflect(lb::ComponentTypeBuilder<Autosave>& b);

  bool isPlayed = false;
  lb::Ref<SaveGameHandler> saveHandler;  // the GAMEMANAGER's, found at creation

  void Awake() override;
  void OnTriggerEnter(lb::Collider& other) override;

 private:
  lb::Routine SaveWhenPlayed();
};
