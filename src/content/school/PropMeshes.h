#pragma once
// Low-poly props made of boxes merged into one mesh each, so a prop is one draw call (static props
// are then batched by material with the rest of the level). Local frame of every prop: origin on
// the floor at the centre of its footprint, +z its front (a chair's front is where one sits down
// from, a shelf's is its open side), sizes in metres. Meshes are built once and shared.
#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace content::prop_meshes {

enum class Prop { Desk, Chair, Shelf, Bin, Crate, Bench, HallLockers, NoticeBoard, Papers, Sign, Stain, ChalkLedge };

// The shared mesh of `prop`.
lb::MeshPtr Get(Prop prop);
// Full size of the prop's bounds (the collider of a solid prop).
lb::Vector3 Size(Prop prop);

}  // namespace content::prop_meshes
