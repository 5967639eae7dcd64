/*
 * Defines the numbering that the rest of the input code shares, with one macro list as the single
 * source for both the enum and the name tables in KeyCode.cpp. A key travels as its KeyCode value,
 * which also serves as an array index, and becomes text or comes back from text through the name
 * functions. Gamepad buttons have a small enum of their own, and GamepadKey turns a button and a
 * pad number into a key code by arithmetic. That arithmetic depends on the joystick entries
 * staying in unbroken runs, so the list, the two gamepad counts and KeyCodeLimit have to change
 * together.
 */
#pragma once
// Key codes: every key, mouse button and gamepad button the game can test. A code is written in
// config files and shown on screen by its name ("E", "Mouse1", "LeftShift", "None") and read back
// by parsing that name; names are case-sensitive. Values are stable: printable keys use their
// ASCII code (letters lower-case), the rest sit above 255. None is 0.
//
// Gamepad buttons: "JoystickButtonN" is button N of any gamepad, "JoystickKButtonN" (K 1..8) the
// same button of gamepad K only. Buttons are numbered in the usual twin-stick layout (see
// GamepadButton), so a config file can name them: "JoystickButton0" is A, "JoystickButton7" Start.
#include <cstdint>
#include <span>
#include <string_view>

namespace lb {

// LB_KEY(name, value) for every key code, in ascending value order.
#define LB_KEY_CODES(LB_KEY)     \
  LB_KEY(None, 0)                \
  LB_KEY(Backspace, 8)           \
  LB_KEY(Tab, 9)                 \
  LB_KEY(Clear, 12)              \
  LB_KEY(Return, 13)             \
  LB_KEY(Pause, 19)              \
  LB_KEY(Escape, 27)             \
  LB_KEY(Space, 32)              \
  LB_KEY(Exclaim, 33)            \
  LB_KEY(DoubleQuote, 34)        \
  LB_KEY(Hash, 35)               \
  LB_KEY(Dollar, 36)             \
  LB_KEY(Percent, 37)            \
  LB_KEY(Ampersand, 38)          \
  LB_KEY(Quote, 39)              \
  LB_KEY(LeftParen, 40)          \
  LB_KEY(RightParen, 41)         \
  LB_KEY(Asterisk, 42)           \
  LB_KEY(Plus, 43)               \
  LB_KEY(Comma, 44)              \
  LB_KEY(Minus, 45)              \
  LB_KEY(Period, 46)             \
  LB_KEY(Slash, 47)              \
  LB_KEY(Alpha0, 48)             \
  LB_KEY(Alpha1, 49)             \
  LB_KEY(Alpha2, 50)             \
  LB_KEY(Alpha3, 51)             \
  LB_KEY(Alpha4, 52)             \
  LB_KEY(Alpha5, 53)             \
  LB_KEY(Alpha6, 54)             \
  LB_KEY(Alpha7, 55)             \
  LB_KEY(Alpha8, 56)             \
  LB_KEY(Alpha9, 57)             \
  LB_KEY(Colon, 58)              \
  LB_KEY(Semicolon, 59)          \
  LB_KEY(Less, 60)               \
  LB_KEY(Equals, 61)             \
  LB_KEY(Greater, 62)            \
  LB_KEY(Question, 63)           \
  LB_KEY(At, 64)                 \
  LB_KEY(LeftBracket, 91)        \
  LB_KEY(Backslash, 92)          \
  LB_KEY(RightBracket, 93)       \
  LB_KEY(Caret, 94)              \
  LB_KEY(Underscore, 95)         \
  LB_KEY(BackQuote, 96)          \
  LB_KEY(A, 97)                  \
  LB_KEY(B, 98)                  \
  LB_KEY(C, 99)                  \
  LB_KEY(D, 100)                 \
  LB_KEY(E, 101)                 \
  LB_KEY(F, 102)                 \
  LB_KEY(G, 103)                 \
  LB_KEY(H, 104)                 \
  LB_KEY(I, 105)                 \
  LB_KEY(J, 106)                 \
  LB_KEY(K, 107)                 \
  LB_KEY(L, 108)                 \
  LB_KEY(M, 109)                 \
  LB_KEY(N, 110)                 \
  LB_KEY(O, 111)                 \
  LB_KEY(P, 112)                 \
  LB_KEY(Q, 113)                 \
  LB_KEY(R, 114)                 \
  LB_KEY(S, 115)                 \
  LB_KEY(T, 116)                 \
  LB_KEY(U, 117)                 \
  LB_KEY(V, 118)                 \
  LB_KEY(W, 119)                 \
  LB_KEY(X, 120)                 \
  LB_KEY(Y, 121)                 \
  LB_KEY(Z, 122)                 \
  LB_KEY(LeftCurlyBracket, 123)  \
  LB_KEY(Pipe, 124)              \
  LB_KEY(RightCurlyBracket, 125) \
  LB_KEY(Tilde, 126)             \
  LB_KEY(Delete, 127)            \
  LB_KEY(Keypad0, 256)           \
  LB_KEY(Keypad1, 257)           \
  LB_KEY(Keypad2, 258)           \
  LB_KEY(Keypad3, 259)           \
  LB_KEY(Keypad4, 260)           \
  LB_KEY(Keypad5, 261)           \
  LB_KEY(Keypad6, 262)           \
  LB_KEY(Keypad7, 263)           \
  LB_KEY(Keypad8, 264)           \
  LB_KEY(Keypad9, 265)           \
  LB_KEY(KeypadPeriod, 266)      \
  LB_KEY(KeypadDivide, 267)      \
  LB_KEY(KeypadMultiply, 268)    \
  LB_KEY(KeypadMinus, 269)       \
  LB_KEY(KeypadPlus, 270)        \
  LB_KEY(KeypadEnter, 271)       \
  LB_KEY(KeypadEquals, 272)      \
  LB_KEY(UpArrow, 273)           \
  LB_KEY(DownArrow, 274)         \
  LB_KEY(RightArrow, 275)        \
  LB_KEY(LeftArrow, 276)         \
  LB_KEY(Insert, 277)            \
  LB_KEY(Home, 278)              \
  LB_KEY(End, 279)               \
  LB_KEY(PageUp, 280)            \
  LB_KEY(PageDown, 281)          \
  LB_KEY(F1, 282)                \
  LB_KEY(F2, 283)                \
  LB_KEY(F3, 284)                \
  LB_KEY(F4, 285)                \
  LB_KEY(F5, 286)                \
  LB_KEY(F6, 287)                \
  LB_KEY(F7, 288)                \
  LB_KEY(F8, 289)                \
  LB_KEY(F9, 290)                \
  LB_KEY(F10, 291)               \
  LB_KEY(F11, 292)               \
  LB_KEY(F12, 293)               \
  LB_KEY(F13, 294)               \
  LB_KEY(F14, 295)               \
  LB_KEY(F15, 296)               \
  LB_KEY(Numlock, 300)           \
  LB_KEY(CapsLock, 301)          \
  LB_KEY(ScrollLock, 302)        \
  LB_KEY(RightShift, 303)        \
  LB_KEY(LeftShift, 304)         \
  LB_KEY(RightControl, 305)      \
  LB_KEY(LeftControl, 306)       \
  LB_KEY(RightAlt, 307)          \
  LB_KEY(LeftAlt, 308)           \
  LB_KEY(RightCommand, 309)      \
  LB_KEY(LeftCommand, 310)       \
  LB_KEY(LeftWindows, 311)       \
  LB_KEY(RightWindows, 312)      \
  LB_KEY(AltGr, 313)             \
  LB_KEY(Help, 315)              \
  LB_KEY(Print, 316)             \
  LB_KEY(SysReq, 317)            \
  LB_KEY(Break, 318)             \
  LB_KEY(Menu, 319)              \
  LB_KEY(Mouse0, 323)            \
  LB_KEY(Mouse1, 324)            \
  LB_KEY(Mouse2, 325)            \
  LB_KEY(Mouse3, 326)            \
  LB_KEY(Mouse4, 327)            \
  LB_KEY(Mouse5, 328)            \
  LB_KEY(Mouse6, 329)            \
  LB_KEY(JoystickButton0, 330)   \
  LB_KEY(JoystickButton1, 331)   \
  LB_KEY(JoystickButton2, 332)   \
  LB_KEY(JoystickButton3, 333)   \
  LB_KEY(JoystickButton4, 334)   \
  LB_KEY(JoystickButton5, 335)   \
  LB_KEY(JoystickButton6, 336)   \
  LB_KEY(JoystickButton7, 337)   \
  LB_KEY(JoystickButton8, 338)   \
  LB_KEY(JoystickButton9, 339)   \
  LB_KEY(JoystickButton10, 340)  \
  LB_KEY(JoystickButton11, 341)  \
  LB_KEY(JoystickButton12, 342)  \
  LB_KEY(JoystickButton13, 343)  \
  LB_KEY(JoystickButton14, 344)  \
  LB_KEY(JoystickButton15, 345)  \
  LB_KEY(JoystickButton16, 346)  \
  LB_KEY(JoystickButton17, 347)  \
  LB_KEY(JoystickButton18, 348)  \
  LB_KEY(JoystickButton19, 349)  \
  LB_KEY(Joystick1Button0, 350)  \
  LB_KEY(Joystick1Button1, 351)  \
  LB_KEY(Joystick1Button2, 352)  \
  LB_KEY(Joystick1Button3, 353)  \
  LB_KEY(Joystick1Button4, 354)  \
  LB_KEY(Joystick1Button5, 355)  \
  LB_KEY(Joystick1Button6, 356)  \
  LB_KEY(Joystick1Button7, 357)  \
  LB_KEY(Joystick1Button8, 358)  \
  LB_KEY(Joystick1Button9, 359)  \
  LB_KEY(Joystick1Button10, 360) \
  LB_KEY(Joystick1Button11, 361) \
  LB_KEY(Joystick1Button12, 362) \
  LB_KEY(Joystick1Button13, 363) \
  LB_KEY(Joystick1Button14, 364) \
  LB_KEY(Joystick1Button15, 365) \
  LB_KEY(Joystick1Button16, 366) \
  LB_KEY(Joystick1Button17, 367) \
  LB_KEY(Joystick1Button18, 368) \
  LB_KEY(Joystick1Button19, 369) \
  LB_KEY(Joystick2Button0, 370)  \
  LB_KEY(Joystick2Button1, 371)  \
  LB_KEY(Joystick2Button2, 372)  \
  LB_KEY(Joystick2Button3, 373)  \
  LB_KEY(Joystick2Button4, 374)  \
  LB_KEY(Joystick2Button5, 375)  \
  LB_KEY(Joystick2Button6, 376)  \
  LB_KEY(Joystick2Button7, 377)  \
  LB_KEY(Joystick2Button8, 378)  \
  LB_KEY(Joystick2Button9, 379)  \
  LB_KEY(Joystick2Button10, 380) \
  LB_KEY(Joystick2Button11, 381) \
  LB_KEY(Joystick2Button12, 382) \
  LB_KEY(Joystick2Button13, 383) \
  LB_KEY(Joystick2Button14, 384) \
  LB_KEY(Joystick2Button15, 385) \
  LB_KEY(Joystick2Button16, 386) \
  LB_KEY(Joystick2Button17, 387) \
  LB_KEY(Joystick2Button18, 388) \
  LB_KEY(Joystick2Button19, 389) \
  LB_KEY(Joystick3Button0, 390)  \
  LB_KEY(Joystick3Button1, 391)  \
  LB_KEY(Joystick3Button2, 392)  \
  LB_KEY(Joystick3Button3, 393)  \
  LB_KEY(Joystick3Button4, 394)  \
  LB_KEY(Joystick3Button5, 395)  \
  LB_KEY(Joystick3Button6, 396)  \
  LB_KEY(Joystick3Button7, 397)  \
  LB_KEY(Joystick3Button8, 398)  \
  LB_KEY(Joystick3Button9, 399)  \
  LB_KEY(Joystick3Button10, 400) \
  LB_KEY(Joystick3Button11, 401) \
  LB_KEY(Joystick3Button12, 402) \
  LB_KEY(Joystick3Button13, 403) \
  LB_KEY(Joystick3Button14, 404) \
  LB_KEY(Joystick3Button15, 405) \
  LB_KEY(Joystick3Button16, 406) \
  LB_KEY(Joystick3Button17, 407) \
  LB_KEY(Joystick3Button18, 408) \
  LB_KEY(Joystick3Button19, 409) \
  LB_KEY(Joystick4Button0, 410)  \
  LB_KEY(Joystick4Button1, 411)  \
  LB_KEY(Joystick4Button2, 412)  \
  LB_KEY(Joystick4Button3, 413)  \
  LB_KEY(Joystick4Button4, 414)  \
  LB_KEY(Joystick4Button5, 415)  \
  LB_KEY(Joystick4Button6, 416)  \
  LB_KEY(Joystick4Button7, 417)  \
  LB_KEY(Joystick4Button8, 418)  \
  LB_KEY(Joystick4Button9, 419)  \
  LB_KEY(Joystick4Button10, 420) \
  LB_KEY(Joystick4Button11, 421) \
  LB_KEY(Joystick4Button12, 422) \
  LB_KEY(Joystick4Button13, 423) \
  LB_KEY(Joystick4Button14, 424) \
  LB_KEY(Joystick4Button15, 425) \
  LB_KEY(Joystick4Button16, 426) \
  LB_KEY(Joystick4Button17, 427) \
  LB_KEY(Joystick4Button18, 428) \
  LB_KEY(Joystick4Button19, 429) \
  LB_KEY(Joystick5Button0, 430)  \
  LB_KEY(Joystick5Button1, 431)  \
  LB_KEY(Joystick5Button2, 432)  \
  LB_KEY(Joystick5Button3, 433)  \
  LB_KEY(Joystick5Button4, 434)  \
  LB_KEY(Joystick5Button5, 435)  \
  LB_KEY(Joystick5Button6, 436)  \
  LB_KEY(Joystick5Button7, 437)  \
  LB_KEY(Joystick5Button8, 438)  \
  LB_KEY(Joystick5Button9, 439)  \
  LB_KEY(Joystick5Button10, 440) \
  LB_KEY(Joystick5Button11, 441) \
  LB_KEY(Joystick5Button12, 442) \
  LB_KEY(Joystick5Button13, 443) \
  LB_KEY(Joystick5Button14, 444) \
  LB_KEY(Joystick5Button15, 445) \
  LB_KEY(Joystick5Button16, 446) \
  LB_KEY(Joystick5Button17, 447) \
  LB_KEY(Joystick5Button18, 448) \
  LB_KEY(Joystick5Button19, 449) \
  LB_KEY(Joystick6Button0, 450)  \
  LB_KEY(Joystick6Button1, 451)  \
  LB_KEY(Joystick6Button2, 452)  \
  LB_KEY(Joystick6Button3, 453)  \
  LB_KEY(Joystick6Button4, 454)  \
  LB_KEY(Joystick6Button5, 455)  \
  LB_KEY(Joystick6Button6, 456)  \
  LB_KEY(Joystick6Button7, 457)  \
  LB_KEY(Joystick6Button8, 458)  \
  LB_KEY(Joystick6Button9, 459)  \
  LB_KEY(Joystick6Button10, 460) \
  LB_KEY(Joystick6Button11, 461) \
  LB_KEY(Joystick6Button12, 462) \
  LB_KEY(Joystick6Button13, 463) \
  LB_KEY(Joystick6Button14, 464) \
  LB_KEY(Joystick6Button15, 465) \
  LB_KEY(Joystick6Button16, 466) \
  LB_KEY(Joystick6Button17, 467) \
  LB_KEY(Joystick6Button18, 468) \
  LB_KEY(Joystick6Button19, 469) \
  LB_KEY(Joystick7Button0, 470)  \
  LB_KEY(Joystick7Button1, 471)  \
  LB_KEY(Joystick7Button2, 472)  \
  LB_KEY(Joystick7Button3, 473)  \
  LB_KEY(Joystick7Button4, 474)  \
  LB_KEY(Joystick7Button5, 475)  \
  LB_KEY(Joystick7Button6, 476)  \
  LB_KEY(Joystick7Button7, 477)  \
  LB_KEY(Joystick7Button8, 478)  \
  LB_KEY(Joystick7Button9, 479)  \
  LB_KEY(Joystick7Button10, 480) \
  LB_KEY(Joystick7Button11, 481) \
  LB_KEY(Joystick7Button12, 482) \
  LB_KEY(Joystick7Button13, 483) \
  LB_KEY(Joystick7Button14, 484) \
  LB_KEY(Joystick7Button15, 485) \
  LB_KEY(Joystick7Button16, 486) \
  LB_KEY(Joystick7Button17, 487) \
  LB_KEY(Joystick7Button18, 488) \
  LB_KEY(Joystick7Button19, 489) \
  LB_KEY(Joystick8Button0, 490)  \
  LB_KEY(Joystick8Button1, 491)  \
  LB_KEY(Joystick8Button2, 492)  \
  LB_KEY(Joystick8Button3, 493)  \
  LB_KEY(Joystick8Button4, 494)  \
  LB_KEY(Joystick8Button5, 495)  \
  LB_KEY(Joystick8Button6, 496)  \
  LB_KEY(Joystick8Button7, 497)  \
  LB_KEY(Joystick8Button8, 498)  \
  LB_KEY(Joystick8Button9, 499)  \
  LB_KEY(Joystick8Button10, 500) \
  LB_KEY(Joystick8Button11, 501) \
  LB_KEY(Joystick8Button12, 502) \
  LB_KEY(Joystick8Button13, 503) \
  LB_KEY(Joystick8Button14, 504) \
  LB_KEY(Joystick8Button15, 505) \
  LB_KEY(Joystick8Button16, 506) \
  LB_KEY(Joystick8Button17, 507) \
  LB_KEY(Joystick8Button18, 508) \
  LB_KEY(Joystick8Button19, 509)

// The largest code is 509, too big for 8 bits, hence the 16-bit base. The values have holes, such
// as 65 to 90 and 297 to 299, so a number cast to this type is not necessarily a key; IsKeyCode
// tells them apart. Because None is 0, a zero-filled array of codes holds None throughout. A new
// code above 509 also needs a higher KeyCodeLimit: the index table in KeyCode.cpp is filled at
// compile time, and a write past its end there stops the build.
enum class KeyCode : std::int16_t {
// Makes one enumerator from one list entry, so LB_KEY(E, 101) becomes "E = 101,". The comma after
// the last entry is allowed in an enum. The helper is undefined again right after use, so it does
// not leak into files that include this header.
#define LB_KEY_CODE_ENUMERATOR(name, value) name = value,
  // From JoystickButton0 on, the order and values carry meaning: nine runs of 20 codes, first the
  // one for any gamepad at 330 to 349, then gamepad 1 at 350 to 369, and so on up to gamepad 8 at
  // 490 to 509. GamepadKey computes codes from this layout without looking at the list, so a code
  // inserted or moved within these runs would make it return the wrong button.
  LB_KEY_CODES(LB_KEY_CODE_ENUMERATOR)
#undef LB_KEY_CODE_ENUMERATOR
};

// One past the largest key code value; key state tables are indexed by value.
inline constexpr int KeyCodeLimit = 510;

// Button numbers of a gamepad as its key codes carry them (JoystickButton0 + number).
enum class GamepadButton : std::int8_t {
  // Numbers start at 0, so the first button of a run has the run's first code: 330 for any
  // gamepad, 350 for gamepad 1. GamepadKey refuses negative numbers, which the signed base type
  // can hold.
  A = 0,
  // The shared code and the code of one gamepad are different values: this button is 331 for any
  // gamepad and 351 for gamepad 1. A table indexed by key code therefore has a separate slot for
  // each.
  B = 1,
  // Not the same as KeyCode::X, which is the letter key with value 120. Both enums are scoped, so
  // the compiler does not let one stand in for the other without a cast.
  X = 2,
  // A config file cannot reach this button by the name "Y", since ParseKeyCode reads that as the
  // letter key, 121. The name that works is "JoystickButton3", or "Joystick4Button3" for gamepad 4
  // alone, which is 330 + 80 + 3 = 413.
  Y = 3,
  LeftShoulder = 4,
  // On gamepad 8 this gives 330 + 160 + 5 = 495, Joystick8Button5.
  RightShoulder = 5,
  Back = 6,
  // KeyCodeName knows only the names in the key list, so this button is shown as "JoystickButton7"
  // and not by its name here.
  Start = 7,
  // Go through GamepadKey and do not cast a button number straight to KeyCode: small numbers there
  // belong to the keyboard. A cast of 8 would give Backspace, 9 would give Tab and 13 would give
  // Return.
  LeftStick = 8,  // stick pressed in
  RightStick = 9,
  // The four directions are numbered like ordinary buttons, so each has its own key code and can
  // be bound by itself. Up on gamepad 5 is 330 + 100 + 10 = 440, Joystick5Button10.
  DPadUp = 10,
  DPadDown = 11,
  DPadLeft = 12,
  DPadRight = 13,
  Guide = 14,
  // The sum can be undone as well: for code 365, 365 - 330 = 35, and 35 divided by 20 gives
  // gamepad 1 with 15 left over, which is this button.
  Misc = 15,
  Paddle1 = 16,
  Paddle2 = 17,
  Paddle3 = 18,
  // The last number that fits in a run. On gamepad 8 it gives 330 + 160 + 19 = 509, the largest
  // key code. A button numbered 20 would spill into the next run: for any gamepad it would come
  // out as 350, which is already Joystick1Button0.
  Paddle4 = 19,
};
// Both the first refused button number and the distance between two gamepads' runs. Raising it
// alone would shift the runs away from the list: with 21, button 0 of gamepad 1 would become 351,
// which is named Joystick1Button1.
inline constexpr int GamepadButtonCount = 20;
// Pad numbers run from 0 to 8 inclusive, because 0 stands for any gamepad, so there are nine runs
// and 9 * 20 = 180 joystick codes. A ninth gamepad would start at 330 + 180 = 510, which equals
// KeyCodeLimit and so lies just outside tables of that size; it would need new list entries and a
// higher limit too.
inline constexpr int GamepadCount = 8;  // gamepads with a key code range of their own

// The key code of `button` on gamepad `pad` (1..GamepadCount), or of that button on any gamepad
// when `pad` is 0. None for a pad number out of range.
KeyCode GamepadKey(GamepadButton button, int pad = 0);

// Every key code in ascending value order (None first).
std::span<const KeyCode> AllKeyCodes();

// The enumeration name of `key`; "None" for a value that is not a key code.
std::string_view KeyCodeName(KeyCode key);

// Parses an exact enumeration name. False (and `out` unchanged) for an unknown name.
bool ParseKeyCode(std::string_view name, KeyCode& out);

// True when `key` is one of the enumerated values.
bool IsKeyCode(KeyCode key);

}  // namespace lb
