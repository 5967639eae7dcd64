// Her modelled body as the skinned renderer gets it: every mesh well formed, every vertex's
// weights heaviest first and summing to one over bones that exist, every bone of the rig moving
// some of her, and the face's moving parts where they belong — the jaw takes the chin and not the
// brow, the lids only the shells over the eyes, the hair bones only hanging hair.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "content/school/VelmoraMesh.h"

namespace {

using content::VelmoraBone;
using lb::Vector3;

// The rig's joints at rest (as VelmoraRig places them), in her Model space.
content::VelmoraBonePositions RestPose() {
  content::VelmoraBonePositions b;
  b[content::kBoneHips] = {0, 0.95f, 0};
  b[content::kBoneSpine] = {0, 1.07f, 0};
  b[content::kBoneChest] = {0, 1.25f, 0};
  b[content::kBoneNeck] = {0, 1.45f, 0};
  b[content::kBoneHead] = {0, 1.52f, 0};
  b[content::kBoneLeftShoulder] = {-0.20f, 1.41f, 0};
  b[content::kBoneLeftForearm] = {-0.234f, 1.132f, 0};
  b[content::kBoneLeftHand] = {-0.265f, 0.884f, 0};
  b[content::kBoneRightShoulder] = {0.20f, 1.41f, 0};
  b[content::kBoneRightForearm] = {0.234f, 1.132f, 0};
  b[content::kBoneRightHand] = {0.265f, 0.884f, 0};
  b[content::kBoneLeftThigh] = {-0.09f, 0.89f, 0};
  b[content::kBoneLeftShin] = {-0.09f, 0.45f, 0};
  b[content::kBoneRightThigh] = {0.09f, 0.89f, 0};
  b[content::kBoneRightShin] = {0.09f, 0.45f, 0};
  b[content::kBoneJaw] = b[content::kBoneHead] + content::VelmoraJawPivot();
  b[content::kBoneLidLeft] = b[content::kBoneHead] + content::VelmoraEyeCentre(true);
  b[content::kBoneLidRight] = b[content::kBoneHead] + content::VelmoraEyeCentre(false);
  b[content::kBoneHairLeft] = b[content::kBoneHead] + Vector3(-0.075f, 0.10f, -0.01f);
  b[content::kBoneHairBack] = b[content::kBoneHead] + Vector3(0.0f, 0.12f, -0.08f);
  b[content::kBoneHairRight] = b[content::kBoneHead] + Vector3(0.075f, 0.10f, -0.01f);
  return b;
}

TEST(VelmoraMesh, WeightsAreWellFormedAndEveryBoneMovesSomething) {
  const auto bones = RestPose();
  const content::VelmoraBodyMeshes body = content::BuildVelmoraBodyMeshes(bones);
  std::array<int, content::kVelmoraBoneCount> moved{};
  int triangles = 0;
  const float headY = bones[content::kBoneHead].y;
  for (const lb::MeshPtr& mesh :
       {body.skin, body.blouse, body.skirt, body.hair, body.socks, content::BuildVelmoraKnifeMesh()}) {
    SCOPED_TRACE(mesh->name);
    ASSERT_TRUE(mesh->IsValid());
    ASSERT_EQ(mesh->boneWeights.size(), mesh->vertices.size());
    ASSERT_EQ(mesh->colors.size(), mesh->vertices.size());
    triangles += mesh->triangleCount();
    for (size_t i = 0; i < mesh->vertices.size(); ++i) {
      const lb::BoneWeight& w = mesh->boneWeights[i];
      const Vector3& p = mesh->vertices[i];
      float sum = 0.0f;
      for (int k = 0; k < 4; ++k) {
        ASSERT_LT(w.bone[k], content::kVelmoraBoneCount);
        if (k > 0) {
          ASSERT_LE(w.weight[k], w.weight[k - 1] + 1e-6f) << "heaviest first";
        }
        sum += w.weight[k];
        if (w.weight[k] > 0.05f) ++moved[w.bone[k]];
        // Where the face's and the hair's bones may reach.
        if (w.weight[k] > 0.5f && w.bone[k] == content::kBoneJaw) {
          EXPECT_LT(p.y, headY + 0.115f - 0.05f) << "the jaw takes only what is below the mouth";
        }
        if (w.weight[k] > 0.05f && (w.bone[k] == content::kBoneLidLeft || w.bone[k] == content::kBoneLidRight)) {
          EXPECT_LT(Vector3::Distance(p, bones[w.bone[k]]), 0.02f) << "a lid is a shell round its eye";
        }
        if (w.weight[k] > 0.3f && w.bone[k] >= content::kBoneHairLeft) {
          EXPECT_EQ(mesh, body.hair) << "the hair bones move hair";
        }
      }
      ASSERT_NEAR(sum, 1.0f, 1e-4f);
    }
  }
  for (int b = 0; b < content::kVelmoraBoneCount; ++b) EXPECT_GT(moved[b], 0) << "bone " << b << " moves nothing";
  EXPECT_GT(triangles, 3000);
  EXPECT_LT(triangles, 25000);  // a budget: about 20,000 today, most of them the face
}

}  // namespace
