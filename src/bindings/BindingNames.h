#pragma once
// The names of the input: the bindings of the input map (assets/input/InputMap.json; each holds a
// rebindable key, asked for with InputController::GetInput) and the named buttons and axes of the
// touch-input layer (the on-screen controls, and the keys the map routes onto them; read with
// lb::Input::GetButton and GetAxis). A button and a binding may share a text ("Use"): they are
// different things that the map joins. The look axes are the engine's own (lb::Input::MouseX,
// MouseY). Character arrays, so each stands wherever its text would.

namespace binding {
inline constexpr char Forward[] = "Forward";
inline constexpr char Backward[] = "Backward";
inline constexpr char Left[] = "Left";
inline constexpr char Right[] = "Right";
inline constexpr char Jump[] = "Jump";
inline constexpr char Run[] = "Run";
inline constexpr char Crouch[] = "Crouch";
inline constexpr char Use[] = "Use";
inline constexpr char Pickup[] = "Pickup";
inline constexpr char Throw[] = "Throw";
inline constexpr char Fire[] = "Fire";
inline constexpr char Read[] = "Read";
inline constexpr char Reload[] = "Reload";
inline constexpr char Inventory[] = "Inventory";
inline constexpr char Flashlight[] = "Flashlight";
inline constexpr char LeanLeft[] = "LeanLeft";
inline constexpr char LeanRight[] = "LeanRight";
inline constexpr char Pause[] = "Pause";
}  // namespace binding

namespace input_button {
inline constexpr char Use[] = "Use";
inline constexpr char Sprint[] = "Sprint";
inline constexpr char Crouch[] = "Crouch";
inline constexpr char Pause[] = "Pause";
inline constexpr char QuickLeft[] = "QuickLeft";    // the quick-time event's left tap
inline constexpr char QuickRight[] = "QuickRight";  // and its right one
inline constexpr char Pickup[] = "Pickup";
inline constexpr char Aim[] = "Fire2";  // held while aiming
}  // namespace input_button

namespace input_axis {
inline constexpr char Horizontal[] = "Horizontal";  // move: right positive
inline constexpr char Vertical[] = "Vertical";      // move: forward positive
}  // namespace input_axis
