/*
 * Builds a jointed body out of boxes, and the loose heads that wait on doors. BuildDeadBody makes
 * a torso, hinges each part of the kLimbs table to it and lists all the rigid bodies in the
 * torso's ApplyForce, which the DeadBody component points to. Every body starts kinematic and
 * without gravity, so physics does not move it until other code releases it. BuildFallingHeads
 * looks its doors up in the scene, so the rooms and their doors must be built first.
 */
#include "content/school/DeadBodyBuilder.h"

#include "building/AIInteractibleObject.h"
#include "building/AIRoom.h"
#include "content/school/SchoolBuildContext.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "world/ApplyForce.h"
#include "world/ApplyForceHead.h"
#include "world/DeadBody.h"

namespace content {
namespace {

using lb::GameObject;
using lb::Vector3;

struct Limb {
  const char* name;
  Vector3 center;  // in the body's space, feet at the origin, facing +z
  Vector3 size;
  float mass;  // kg
  bool skin;
  Vector3 hingeAxis;
  float minAngle, maxAngle;  // degrees
};

// Standing in the locker, arms hanging, face to the door.
const Limb kLimbs[] = {
    {"Head", {0.0f, 1.55f, 0.02f}, {0.2f, 0.24f, 0.22f}, 5.0f, true, {1, 0, 0}, -50.0f, 40.0f},
    {"ArmL", {-0.27f, 1.1f, 0.0f}, {0.1f, 0.62f, 0.1f}, 4.0f, true, {1, 0, 0}, -90.0f, 90.0f},
    {"ArmR", {0.27f, 1.1f, 0.0f}, {0.1f, 0.62f, 0.1f}, 4.0f, true, {1, 0, 0}, -90.0f, 90.0f},
    {"LegL", {-0.1f, 0.42f, 0.0f}, {0.15f, 0.84f, 0.15f}, 9.0f, false, {1, 0, 0}, -20.0f, 100.0f},
    {"LegR", {0.1f, 0.42f, 0.0f}, {0.15f, 0.84f, 0.15f}, 9.0f, false, {1, 0, 0}, -20.0f, 100.0f},
};
const Vector3 kTorsoCenter{0.0f, 1.12f, 0.0f};
const Vector3 kTorsoSize{0.42f, 0.6f, 0.24f};
constexpr float kTorsoMass = 30.0f;  // kg: the 5000 N push for one step throws it out at ~3 m/s

lb::Rigidbody* AddBody(GameObject* go, float mass) {
  auto* body = go->AddComponent<lb::Rigidbody>();
  body->mass = mass;
  body->isKinematic = true;
  body->useGravity = false;
  body->angularDrag = 0.5f;
  return body;
}

void Paint(GameObject* go, const lb::MaterialPtr& material) {
  go->AddComponent<lb::MeshFilter>()->SetPrimitive(lb::PrimitiveType::Box);
  go->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(material);
}

}  // namespace

DeadBody* DeadBodyBuilder::BuildDeadBody(GameObject* parent) {
  lb::MaterialPtr skin = lb::Material::Create("dead_skin");
  skin->SetColor(lb::Color(0.62f, 0.6f, 0.55f));
  skin->SetProceduralTexture("skin");
  lb::MaterialPtr cloth = lb::Material::Create("dead_cloth");
  cloth->SetColor(lb::Color(0.22f, 0.24f, 0.3f));
  cloth->SetProceduralTexture("cloth");

  GameObject* root = context_.Child(parent, "DeadBody", Vector3::zero());
  auto* deadBody = root->AddComponent<DeadBody>();
  deadBody->pos = {0.0f, 0.06f, -0.3f};  // on the floor plate, slumped against the back

  GameObject* torso = context_.engine.CreateGameObject("Torso", &root->transform());
  torso->transform().SetLocalPosition(kTorsoCenter);
  torso->transform().SetLocalScale(kTorsoSize);
  Paint(torso, cloth);
  torso->AddComponent<lb::BoxCollider>();
  lb::Rigidbody* torsoBody = AddBody(torso, kTorsoMass);
  auto* force = torso->AddComponent<ApplyForce>();
  force->body = torsoBody;
  // The torso goes in first and the limbs follow in table order, which makes six entries: torso,
  // head, two arms, two legs.
  force->bodyParts.emplace_back(torsoBody);
  deadBody->bodyForce = force;

  for (const Limb& limb : kLimbs) {
    // Parts hang from the root beside the torso, not under it: the torso is scaled to its size and
    // a child would inherit that stretch. The hinge alone ties them together.
    GameObject* part = context_.engine.CreateGameObject(limb.name, &root->transform());
    part->transform().SetLocalPosition(limb.center);
    part->transform().SetLocalScale(limb.size);
    Paint(part, limb.skin ? skin : cloth);
    part->AddComponent<lb::BoxCollider>();
    force->bodyParts.emplace_back(AddBody(part, limb.mass));
    auto* hinge = part->AddComponent<lb::HingeJoint>();
    // The anchor below is in the part's own unit-box space. The split lies at 1.12 + 0.2 = 1.32 m:
    // the head at 1.55 takes -0.5 and pivots at 1.55 - 0.12 = 1.43, while an arm at 1.1 takes +0.5
    // and pivots at 1.1 + 0.31 = 1.41, both close to the torso's top at 1.42.
    hinge->connectedBody = torsoBody;
    // The head hinges at its bottom, the limbs at their top (unit box: half a size from centre).
    hinge->anchor = {0.0f, limb.center.y > kTorsoCenter.y + 0.2f ? -0.5f : 0.5f, 0.0f};
    hinge->axis = limb.hingeAxis;
    hinge->useLimits = true;
    hinge->limits.min = limb.minAngle;
    hinge->limits.max = limb.maxAngle;
  }
  // Hidden last, once all parts and links are in place; the caller shows the body through the
  // returned component's object.
  root->SetActive(false);
  return deadBody;
}

void DeadBodyBuilder::BuildFallingHeads() {
  lb::MaterialPtr skin = lb::Material::Create("severed_skin");
  skin->SetColor(lb::Color(0.55f, 0.5f, 0.46f));
  skin->SetProceduralTexture("skin");
  for (const LayoutFallingHead& h : context_.layout.fallingHeads) {
    DynamicObjectInterface* door = nullptr;
    // Matches by room name and needs a first door with a dynamic object. The loop does not stop at
    // a match, so if two rooms share the name the last one found wins.
    for (AIRoom* room : context_.engine.FindObjectsOfType<AIRoom>(true)) {
      if (room->roomName == h.room && !room->door.empty() && room->door[0] && room->door[0]->dynamicObj)
        door = room->door[0]->dynamicObj.get();
    }
    if (!door) {
      lb::Log::Error("DeadBodyBuilder: falling head for room \"" + h.room + "\" has no door to wait on; not built");
      continue;
    }
    GameObject* head = context_.Child(context_.features, "FallingHead", h.at);
    // Row 0 of kLimbs has to stay the head: size and mass are taken from it by position, here and
    // below.
    head->transform().SetLocalScale(kLimbs[0].size);
    Paint(head, skin);
    head->AddComponent<lb::BoxCollider>();
    AddBody(head, kLimbs[0].mass);
    head->AddComponent<ApplyForceHead>()->interaction = door;
  }
}

}  // namespace content
