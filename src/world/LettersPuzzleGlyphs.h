#pragma once
// The ten chalk digits painted on the class-room boards: for each digit a mesh of chalk strokes on
// the xy plane (facing -z, as the unit quad of a board slot does, x to the viewer's right) inside
// the slot's unit square, and the chalk material it is drawn with.
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"

namespace letters_glyphs {

struct ChalkDigit {
  lb::MeshPtr glyph;
  lb::MaterialPtr material;
};

// Digit 0..9; anything else logs an error and gives the strokes of 0.
lb::MeshPtr MakeDigitGlyph(int digit);
// One chalk material (off-white, unlit by any texture) shared by the ten digits.
lb::MaterialPtr MakeChalkMaterial();

}  // namespace letters_glyphs
