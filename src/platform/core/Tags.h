#pragma once
// The tags the engine itself knows: the one every object starts with, and the one that makes a
// camera the main camera (Camera::main). Gameplay tags are declared above the engine. Declared as
// character arrays so they stand wherever the text would: a std::string, a string_view, a
// comparison.

namespace lb::tags {
inline constexpr char Untagged[] = "Untagged";
inline constexpr char MainCamera[] = "MainCamera";
}  // namespace lb::tags
