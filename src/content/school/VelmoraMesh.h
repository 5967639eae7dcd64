#pragma once
// Her body as skinned meshes, modelled and painted in code: smooth lofted limbs and torso, a head
// with hollow eye sockets, wet dark eyes, lids and a hinged jaw, long black hair in hanging
// strands, a torn and stained school uniform (blouse, pleated skirt, knee socks, shoes), and the
// knife she holds. Vertex colours are the paint (they multiply the material's colour and its
// glow), so the toon materials her glow drives stay one per part.
//
// Everything is modelled in the "Model" object's space of her rig (feet at the origin, facing +z,
// her right at +x) at the bind pose, from the bone positions given; each vertex is weighted to one
// to four bones of VelmoraBones. About 20,000 triangles over five meshes (most of them the face, and the
// hair's and the cloth's two sides); built once per scene, in a few milliseconds.
#include <array>

#include "platform/core/Vector3.h"
#include "platform/render/Mesh.h"

namespace content {

// Bone indices of her skinned meshes (the order of VelmoraBodyMeshes::bones).
enum VelmoraBone : int {
  kBoneHips,
  kBoneSpine,
  kBoneChest,
  kBoneNeck,
  kBoneHead,
  kBoneLeftShoulder,
  kBoneLeftForearm,
  kBoneLeftHand,
  kBoneRightShoulder,
  kBoneRightForearm,
  kBoneRightHand,
  kBoneLeftThigh,
  kBoneLeftShin,
  kBoneRightThigh,
  kBoneRightShin,
  kBoneJaw,
  kBoneLidLeft,
  kBoneLidRight,
  kBoneHairLeft,
  kBoneHairBack,
  kBoneHairRight,
  kVelmoraBoneCount
};

// Bone origins in Model space at the bind pose (metres).
using VelmoraBonePositions = std::array<lb::Vector3, kVelmoraBoneCount>;

struct VelmoraBodyMeshes {
  lb::MeshPtr skin;    // face, neck, arms, hands, thighs, eyes, lids (skin material)
  lb::MeshPtr blouse;  // blouse, sleeves and the ribbon at the collar (blouse material)
  lb::MeshPtr skirt;   // pleated skirt (skirt material)
  lb::MeshPtr hair;    // cap, fringe and hanging strands (hair material)
  lb::MeshPtr socks;   // knee socks and shoes (socks material)
};

// Where the lid and jaw pivots sit relative to the head bone's origin, for the rig that adds them.
lb::Vector3 VelmoraJawPivot();
lb::Vector3 VelmoraEyeCentre(bool left);

VelmoraBodyMeshes BuildVelmoraBodyMeshes(const VelmoraBonePositions& bones);

// Her kitchen knife in its own space: handle round the origin, blade along +z to its point at
// 0.27 m, the edge towards -x, flat faces along y. One bone (0).
lb::MeshPtr BuildVelmoraKnifeMesh();

}  // namespace content
