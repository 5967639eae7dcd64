#pragma once
// A service the engine steps alongside the components: physics, navigation, animation, audio,
// input. Systems are created on first use through Engine::Get<T>() (T needs a constructor taking
// Engine&) and are called in ascending Order() at each point of the frame.
namespace lb {

class Engine;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual int Order() const { return 0; }

  // Start of a frame, before any physics or frame step (input is read here).
  virtual void OnFrameBegin() {}
  // Once per physics step, after every component's FixedUpdate.
  virtual void OnPhysicsStep(float /*stepSeconds*/) {}
  // After the frame steps and the routines, before the late steps (animation is evaluated here).
  virtual void OnAnimate() {}
  // After the late steps, before end-of-frame destruction.
  virtual void OnLateFrame() {}
  // Last thing in a frame, after destruction and scene changes.
  virtual void OnFrameEnd() {}
  // A scene's objects have all been built; their creation steps have not run yet.
  virtual void OnSceneBuilt() {}
  // The current scene's objects are about to be destroyed for a scene change.
  virtual void OnSceneUnloading() {}
};

}  // namespace lb
