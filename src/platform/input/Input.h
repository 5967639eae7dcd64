#pragma once
// The touch-input layer (named axes and buttons, key codes, pointer). Scripted and device input
// both arrive through Apply().
#include <string>
#include <unordered_map>

#include "platform/core/EngineSystem.h"
#include "platform/input/InputScript.h"

namespace lb {

class Engine;

class Input : public EngineSystem {
 public:
  explicit Input(Engine& engine) : engine_(engine) {}
  int Order() const override { return -100; }
  void Apply(const InputEvent& event);
  int appliedEvents() const { return applied_; }

 private:
  Engine& engine_;
  int applied_ = 0;
};

}  // namespace lb
