#pragma once
// The engine's clocks. Scaled game time advances by the frame length times `timeScale` (0 pauses);
// real time always advances. Inside a physics step `deltaTime()` is the fixed step length.
namespace lb {

class Time {
 public:
  float deltaTime() const { return inFixedTimeStep ? fixedDeltaTime : frameDeltaTime; }

  float frameDeltaTime = 0.0f;           // scaled length of the current frame, seconds
  float unscaledDeltaTime = 0.0f;        // real length of the current frame, seconds
  double time = 0.0;                     // scaled seconds since start-up (physics-step time inside a step)
  double frameTime = 0.0;                // scaled seconds at the start of this frame
  double unscaledTime = 0.0;             // real seconds since start-up, stepped per frame
  double fixedTime = 0.0;                // scaled seconds at the last physics step
  float fixedDeltaTime = 0.02f;          // physics step length, seconds
  float timeScale = 1.0f;                // 0 pauses scaled time; real time goes on
  float maximumDeltaTime = 1.0f / 3.0f;  // longest frame the physics catches up on
  long long frameCount = 0;              // frames begun since start-up
  long long fixedStepCount = 0;          // physics steps run since start-up
  bool inFixedTimeStep = false;
};

}  // namespace lb
