#pragma once
// Which key codes also drive the touch-input layer's named buttons and axes, and which second key
// code (typically a gamepad button) also reads as a key. Devices only report raw key codes and raw
// axes; the game's input bindings fill these tables from the input map and the config file each
// time the bindings change, so a rebound key moves, runs and crouches on every device alike.
//
// With empty tables (the default, and whenever no bindings are live) named buttons and axes read
// only what the on-screen controls and scripts set, and every key reads only itself.
//
// The tables hold a dozen entries at most and are searched linearly; reads never allocate, filling
// them does (once per change of the bindings, never per frame).
#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/input/KeyCode.h"

namespace lb {

class InputRouting {
 public:
  // The named button `button` also reads as held / down / up when `key` does.
  struct ButtonRoute {
    std::string button;
    KeyCode key = KeyCode::None;
  };
  // The named axis `axis` also gets +1 while `positive` is held, -1 while `negative` is held and
  // the value of the raw axis `rawAxis` (empty for none); a routed axis reads clamped to -1..1.
  struct AxisRoute {
    std::string axis;
    KeyCode positive = KeyCode::None;
    KeyCode negative = KeyCode::None;
    std::string rawAxis;
  };

  InputRouting();

  // `source` also reads as `key` (GetKey, GetKeyDown, GetKeyUp of `key` read either); a source of
  // None removes the alias. Ignored for a `key` that is None or not a key code.
  void SetKeyAlias(KeyCode key, KeyCode source);
  // The key code aliased onto `key`, None when there is none.
  KeyCode AliasOf(KeyCode key) const;
  // Routes with a None key (an unbound binding) are dropped: they could never read as pressed.
  void AddButtonKey(std::string_view button, KeyCode key);
  void AddAxisKeys(std::string_view axis, KeyCode positive, KeyCode negative, std::string_view rawAxis = {});
  // Forgets every alias and route.
  void Clear();

  std::span<const ButtonRoute> buttonRoutes() const { return buttons_; }
  std::span<const AxisRoute> axisRoutes() const { return axes_; }
  bool empty() const { return buttons_.empty() && axes_.empty() && aliasCount_ == 0; }
  // Goes up with every change of an alias or a route: text naming the keys can be kept and built
  // again only when this moves.
  unsigned generation() const { return generation_; }

 private:
  std::array<KeyCode, KeyCodeLimit> alias_{};
  int aliasCount_ = 0;
  unsigned generation_ = 0;
  std::vector<ButtonRoute> buttons_;
  std::vector<AxisRoute> axes_;
};

}  // namespace lb
