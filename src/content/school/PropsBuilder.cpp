/*
 * Reads the placement list of the school's props, checks it and turns its entries into game
 * objects with meshes, colliders, bodies and interaction components. ParsePropsLayout fills a
 * PropsLayout entry by entry; BuildProps then makes the named furniture grabbable and hands the
 * placements to builders chosen by kind. New objects are placed through WorldPoint and get the
 * layer, tag and components that make them usable. The work is done on the scene behind context_,
 * which is also searched for furniture and notes, so those must stand there first.
 */
#include "content/school/PropsBuilder.h"

#include <algorithm>
#include <cmath>

#include "building/SceneNames.h"
#include "content/SchoolBuilder.h"
#include "content/school/FloatingPickups.h"
#include "content/school/PickupReach.h"
#include "content/school/PropMeshes.h"
#include "content/school/SchoolBuildContext.h"
#include "effects/ImpactEffect.h"
#include "inventory/InventoryItem.h"
#include "inventory/InventoryScriptable.h"
#include "inventory/PickupTemplates.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/AssetPaths.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/HingeJoint.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SliderJoint.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/storage/DataReader.h"
#include "platform/storage/JsonFile.h"
#include "world/DragSound.h"
#include "world/DynamicObject.h"
#include "world/ExamineItem.h"
#include "world/InteractAudio.h"
#include "world/WorldSounds.h"

namespace content {
namespace {

constexpr int kMaxProps = 256;
// Bounds the yaw as well as the position, so it is metres for one and degrees for the other.
constexpr float kMaxCoordinate = 1000.0f;
constexpr const char* kPropsFile = "layouts/school-props.json";

// What a loose thing is made of: a prop mesh or a plain shape, its weight and the knock it makes.
struct LooseKind {
  const char* kind;
  float mass;          // kg
  const char* knock;   // impact clip
  const char* scrape;  // clip played when it is picked up (empty: none)
};
// Only weight and sounds are set here; shape and material are chosen in BuildLoose. A kind added
// here without a branch there is built as the wooden box.
constexpr LooseKind kLoose[] = {
    {"chair", 4.0f, "LeverThunk", "DoorCreak"},
    {"bin", 2.0f, "LeverThunk", ""},
    {"book", 0.6f, "DoorShut", ""},
    {"box", 1.5f, "WoodCrack", ""},
    {"ball", 0.4f, "DoorShut", ""},
};
// The reader refuses a kind that is neither here nor in kLoose. A new one also needs its branch in
// BuildProps.
constexpr const char* kOtherKinds[] = {"paper", "photo", "musicbox", "drawer", "hingeDoor", "valve", "scare"};

// Returns an entry of the static table, or null when the kind is not a loose one; BuildProps uses
// that null to tell the two groups apart.
const LooseKind* Loose(const std::string& kind) {
  for (const LooseKind& k : kLoose)
    if (kind == k.kind) return &k;
  return nullptr;
}

bool KnownKind(const std::string& kind) {
  return Loose(kind) || std::find(std::begin(kOtherKinds), std::end(kOtherKinds), kind) != std::end(kOtherKinds);
}

bool ReadProp(const lb::Json& j, PropPlacement& p, std::string& error) {
  if (!j.is_object()) {
    error = "expected an object";
    return false;
  }
  // The chain stops at the first member that cannot be read, so `error` is about that one. Only
  // `kind` and `at` are required.
  if (!lb::ReadMember(j, "kind", p.kind, error) || !lb::ReadOptionalMember(j, "room", p.room, error) ||
      !lb::ReadMember(j, "at", p.at, error) || !lb::ReadOptionalMember(j, "yaw", p.yaw, error) ||
      !lb::ReadOptionalMember(j, "name", p.name, error) || !lb::ReadOptionalMember(j, "text", p.text, error) ||
      !lb::ReadOptionalMember(j, "item", p.item, error) || !lb::ReadOptionalMember(j, "english", p.english, error))
    return false;
  // This is running text, not a key, so it gets a far larger limit than the 64 characters of the
  // other strings below.
  if (p.english.size() > 4096) {
    error = "english: at most 4096 characters";
    return false;
  }
  if (!KnownKind(p.kind)) {
    // The kind comes straight from the file and its length has not been checked, so only its first
    // 32 characters go into the message.
    error = "kind: \"" + p.kind.substr(0, 32) + "\" is not a kind of prop";
    return false;
  }
  for (float v : {p.at.x, p.at.y, p.at.z, p.yaw}) {
    // The finite test is needed beside the range test: a comparison with NaN is false, so `abs(v)
    // > 1000` alone would let NaN through into the transforms.
    if (!std::isfinite(v) || std::abs(v) > kMaxCoordinate) {
      error = "at / yaw: values must be finite and within 1000";
      return false;
    }
  }
  for (const std::string* s : {&p.room, &p.name, &p.text, &p.item}) {
    if (s->size() > 64) {
      error = "room / name / text / item: at most 64 characters";
      return false;
    }
  }
  return true;
}

}  // namespace

bool ParsePropsLayout(const lb::Json& json, PropsLayout& out, std::string& error) {
  // Whatever `out` held is dropped at once, also when the parse then fails.
  out = {};
  if (!json.is_object() || json.find("props") == json.end() || !json.at("props").is_array()) {
    error = "expected an object with a list \"props\"";
    return false;
  }
  // Optional: without it the list stays empty and no furniture is changed. It is read before the
  // props, so a fault in a prop still leaves the names usable.
  if (auto names = json.find("grabbable"); names != json.end()) {
    if (!names->is_array() || names->size() > 16) {
      error = "grabbable: expected a list of at most 16 names";
      return false;
    }
    for (const lb::Json& n : *names) {
      std::string name;
      if (!lb::FromJson(n, name, error)) return false;
      out.grabbable.push_back(std::move(name));
    }
  }
  const lb::Json& list = json.at("props");
  // A list that is too long is refused whole; it is not cut to the first 256 entries.
  if (list.size() > static_cast<std::size_t>(kMaxProps)) {
    error = "props: more than 256 props";
    return false;
  }
  for (std::size_t i = 0; i < list.size(); ++i) {
    PropPlacement p;
    std::string why;
    if (!ReadProp(list[i], p, why)) {
      // The index counts from zero: a fault in the third entry is reported as "props[2]", and
      // entries 0 and 1 stay in `out`.
      error = "props[" + std::to_string(i) + "]: " + why;
      return false;
    }
    out.props.push_back(std::move(p));
  }
  return true;
}

// Adds the offset to the room's lowest x and z and its floor height: with xMin 10, zMin -4 and
// floorY 0, an `at` of {2, 0.8, 1} becomes {12, 0.8, -3}. Offsets run along the world axes,
// whatever the prop's yaw. With an unknown room the error is logged and `at` is taken as a world
// position, so the prop is still built.
lb::Vector3 PropsBuilder::WorldPoint(const PropPlacement& p) const {
  if (p.room.empty()) return p.at;
  for (const LayoutRoom& room : context_.layout.rooms)
    if (room.name == p.room) return {room.rect.xMin + p.at.x, room.floorY + p.at.y, room.rect.zMin + p.at.z};
  lb::Log::Error("Props: no room \"" + p.room + "\" for a " + p.kind);
  return p.at;
}

namespace {

// A loose body the player can carry and throw: on the interact layer, tagged for grabbing only,
// knocking when it hits something and heard by her when a throw lands hard.
void MakeLoose(lb::GameObject* go, float mass, const std::string& knock, const std::string& scrape) {
  go->SetLayer(kInteractLayer);
  go->SetTag(scene_tag::OnlyGrab);
  auto* body = go->AddComponent<lb::Rigidbody>();
  body->mass = mass;
  body->angularDrag = 0.5f;
  auto* source = go->AddComponent<lb::AudioSource>();
  source->playOnAwake = false;
  source->spatialBlend = 1.0f;
  source->minDistance = 1.5f;
  source->maxDistance = 25.0f;
  go->AddComponent<ImpactEffect>()->impactSounds = {knock};
  auto* sound = go->AddComponent<DragSound>();
  sound->dragSound = scrape;
}

}  // namespace

void PropsBuilder::MakeFurnitureGrabbable(const std::vector<std::string>& names) {
  for (lb::Rigidbody* body : context_.engine.FindObjectsOfType<lb::Rigidbody>(true)) {
    lb::GameObject& go = body->gameObject();
    // Furniture that already carries a tag has a role of its own and keeps it. The name must match
    // exactly, and each body of that name is changed, not just the first.
    if (go.layer() != kInteractLayer || !go.CompareTag(scene_tag::Untagged)) continue;
    if (std::find(names.begin(), names.end(), go.name()) == names.end()) continue;
    go.SetTag(scene_tag::OnlyGrab);
    // Components the furniture builder already added are kept with their settings; only what is
    // absent is filled in.
    if (!go.GetComponent<lb::AudioSource>()) {
      auto* source = go.AddComponent<lb::AudioSource>();
      source->playOnAwake = false;
      source->spatialBlend = 1.0f;
      source->maxDistance = 25.0f;
    }
    // A sound is given only to an ImpactEffect that exists and has none; furniture without the
    // component does not get one.
    if (auto* impact = go.GetComponent<ImpactEffect>(); impact && impact->impactSounds.empty())
      impact->impactSounds = {"LeverThunk"};
    if (!go.GetComponent<DragSound>()) go.AddComponent<DragSound>();
  }
}

void PropsBuilder::BuildLoose(lb::GameObject* parent, const PropPlacement& p) {
  // Precondition: the kind is in kLoose, as the pointer is not checked. BuildProps calls this only
  // after Loose has found it.
  const LooseKind& kind = *Loose(p.kind);
  const lb::Vector3 at = WorldPoint(p);
  lb::GameObject* go = nullptr;
  if (p.kind == "chair" || p.kind == "bin") {
    const prop_meshes::Prop prop = p.kind == "chair" ? prop_meshes::Prop::Chair : prop_meshes::Prop::Bin;
    // The prop meshes have their origin on the floor, so `at` is used as it is. The ball, book and
    // box below have theirs in the middle and are lifted by half their height to rest on the given
    // point.
    go = context_.Child(parent, p.kind == "chair" ? "LooseChair" : "LooseBin", at, p.yaw);
    const lb::MeshPtr mesh = prop_meshes::Get(prop);
    go->AddComponent<lb::MeshFilter>()->mesh = mesh;
    auto* renderer = go->AddComponent<lb::MeshRenderer>();
    renderer->SetSharedMaterial(context_.materials.Named(p.kind == "chair" ? "chair_metal" : "bin_metal"));
    renderer->isStatic = false;
    auto* box = go->AddComponent<lb::BoxCollider>();
    // The collider has to be shifted because the mesh origin is at its base: bounds from 0 to 0.9
    // m in height would put the centre at 0.45 m.
    box->SetCenter((mesh->boundsMin + mesh->boundsMax) * 0.5f);
    box->SetSize(mesh->boundsMax - mesh->boundsMin);
  } else if (p.kind == "ball") {
    constexpr float kRadius = 0.11f;
    go = context_.Child(parent, "Ball", at + lb::Vector3(0.0f, kRadius, 0.0f), p.yaw);
    // The scale is the diameter, 0.22 m. The collider added below keeps its default size and gets
    // its real one from this scale.
    go->transform().SetLocalScale({kRadius * 2.0f, kRadius * 2.0f, kRadius * 2.0f});
    context_.AddMesh(go, "bin_metal", lb::PrimitiveType::Sphere, false);
    go->AddComponent<lb::SphereCollider>();
  } else {
    const bool book = p.kind == "book";
    const lb::Vector3 size = book ? lb::Vector3{0.17f, 0.04f, 0.23f} : lb::Vector3{0.36f, 0.3f, 0.36f};
    go = context_.Child(parent, book ? "Book" : "Box", at + lb::Vector3(0.0f, size.y * 0.5f, 0.0f), p.yaw);
    go->transform().SetLocalScale(size);
    context_.AddMesh(go, book ? "shelf_wood" : "crate_wood", lb::PrimitiveType::Box, false);
    go->AddComponent<lb::BoxCollider>();
  }
  // Each branch above has set `go` and given it a shape and a collider; the body and sounds are
  // the same for all of them.
  MakeLoose(go, kind.mass, kind.knock, kind.scrape);
}

void PropsBuilder::BuildExaminable(lb::GameObject* parent, const PropPlacement& p) {
  const bool paper = p.kind == "paper";
  lb::GameObject* go = nullptr;
  // Here `at`, `room` and `yaw` play no part, as the note stays where the pickup already lies. If
  // several pickups carry the same message the last one found is used. For a photo or a music box
  // `item` is ignored.
  if (paper && !p.item.empty()) {
    // A note of the item database lying about as a pickup: it is read where it lies, then taken.
    for (InventoryItem* pickup : context_.engine.FindObjectsOfType<InventoryItem>(true))
      if (pickup->message == p.item) go = &pickup->gameObject();
    if (!go) {
      lb::Log::Error("Props: no pickup \"" + p.item + "\" to read");
      return;
    }
  } else {
    const lb::Vector3 at = WorldPoint(p);
    struct Shape {
      const char* kind;
      const char* object;
      lb::Vector3 size;
      const char* material;
    };
    static constexpr Shape kShapes[] = {
        {"paper", "Paper", {0.21f, 0.004f, 0.297f}, "paper"},
        {"photo", "SchoolPhoto", {0.15f, 0.01f, 0.1f}, "sign"},
        {"musicbox", "MusicBox", {0.16f, 0.1f, 0.11f}, "desk_wood"},
    };
    // Starting from the first entry keeps the pointer valid even if a kind has no row of its own.
    const Shape* shape = &kShapes[0];
    for (const Shape& k : kShapes)
      if (p.kind == k.kind) shape = &k;
    go = context_.Child(parent, shape->object, at + lb::Vector3(0.0f, shape->size.y * 0.5f, 0.0f), p.yaw);
    go->transform().SetLocalScale(shape->size);
    context_.AddMesh(go, shape->material, lb::PrimitiveType::Box, false);
    go->AddComponent<lb::BoxCollider>();
    auto* body = go->AddComponent<lb::Rigidbody>();
    body->mass = 0.2f;
    body->isKinematic = true;  // laid on a desk or a shelf, it stays there until looked at
  }
  // Both routes meet here, so an existing pickup also has its layer and tag replaced, while its
  // collider and body stay as they were built.
  go->SetLayer(kInteractLayer);
  go->SetTag(paper ? scene_tag::Paper : scene_tag::Examine);
  auto* item = go->AddComponent<ExamineItem>();
  item->examineType = paper ? ExamineItem::Type::Paper : ExamineItem::Type::Object;
  item->examineDistance = paper ? 0.42f : 0.5f;
  item->examineSound = paper ? "ItemPickup" : "ItemUse";
  item->examineObjectName = p.name;
  // The file has one English string for two fields: with a `text` key it becomes the page's text,
  // otherwise the object's name. An entry with both keys therefore sets no English for its name.
  item->paperReadText = p.text;
  (p.text.empty() ? item->englishName : item->englishText) = p.english;
  item->paperRotation = {-90.0f, 0.0f, 0.0f};  // the page's face towards the eye
}

namespace {

// A physics-driven object the controller works: on the interact layer, tagged for it, Mouse type.
DynamicObject* MakeMouseObject(lb::GameObject* go, Type_Dynamic type) {
  go->SetLayer(kInteractLayer);
  go->SetTag(scene_tag::Dynamic);
  // The caller gets the component back to add what differs per object: the joint, travel limits,
  // sounds or events.
  auto* d = go->AddComponent<DynamicObject>();
  d->interactType = Type_Interact::Mouse;
  d->dynamicType = type;
  return d;
}

}  // namespace

// A desk-side cabinet with one drawer: a static shell open at the front and the drawer on its
// slider, holding a pickup of the item database that rides along with it.
void PropsBuilder::BuildDrawer(lb::GameObject* parent, const PropPlacement& p) {
  const lb::Vector3 at = WorldPoint(p);
  const lb::Quaternion turn = lb::Quaternion::Euler(0.0f, p.yaw, 0.0f);
  lb::GameObject* cabinet = context_.Child(parent, p.room + " DrawerCabinet", at, p.yaw);
  // Turns a point of the cabinet's own frame into a world position. Box and Child are given world
  // positions here, so each part needs both this and the yaw; with only one of them a turned
  // cabinet would come apart.
  auto local = [&](const lb::Vector3& v) { return at + turn * v; };
  constexpr float kW = 0.5f, kH = 0.72f, kD = 0.5f, kT = 0.03f;
  // Sides, back, top and the floor of the drawer's bay; the bay's front (+z) stays open.
  context_.Box(cabinet, "Side", local({-kW * 0.5f + kT * 0.5f, kH * 0.5f, 0}), {kT, kH, kD}, "desk_wood", true, p.yaw);
  context_.Box(cabinet, "Side", local({kW * 0.5f - kT * 0.5f, kH * 0.5f, 0}), {kT, kH, kD}, "desk_wood", true, p.yaw);
  context_.Box(cabinet, "Back", local({0, kH * 0.5f, -kD * 0.5f + kT * 0.5f}), {kW, kH, kT}, "desk_wood", true, p.yaw);
  context_.Box(cabinet, "Top", local({0, kH - kT * 0.5f, 0}), {kW, kT, kD}, "desk_wood", true, p.yaw);
  // The base's top is at 0.50 m and the underside of the top board at 0.69 m, which leaves a bay
  // 0.19 m high for the drawer.
  context_.Box(cabinet, "Base", local({0, 0.25f, 0}), {kW, 0.5f, kD}, "desk_wood", true, p.yaw);
  // The drawer: a tray under the top, its face flush with the front.
  lb::GameObject* drawer = context_.Child(cabinet, "drawer", local({0, 0.53f, 0.01f}), p.yaw);
  auto* tray = drawer->AddComponent<lb::BoxCollider>();
  // The tray must not touch the shell or it would jam. It is 0.42 m wide in a 0.44 m bay, its
  // underside is at 0.515 m over a base ending at 0.50 m, and its rear edge stays 1 cm off the
  // back board.
  tray->SetSize({kW - 2 * kT - 0.02f, 0.03f, kD - kT - 0.03f});
  lb::GameObject* face = context_.Box(drawer, "Face", local({0, 0.58f, kD * 0.5f}), {kW - 2 * kT - 0.01f, 0.13f, 0.02f},
                                      "wood", true, p.yaw, 0.0f, false);
  // The face is an object of its own, and MakeMouseObject marks only the drawer, so the face needs
  // the layer and tag too for the player's ray to accept it.
  face->SetLayer(kInteractLayer);
  face->SetTag(scene_tag::Dynamic);
  // The visible board of the tray collider, with the same size and centre; change both together.
  context_.Box(drawer, "Bottom", local({0, 0.53f, 0.01f}), {kW - 2 * kT - 0.02f, 0.03f, kD - kT - 0.03f}, "shelf_wood",
               false, p.yaw, 0.0f, false);
  auto* body = drawer->AddComponent<lb::Rigidbody>();
  body->mass = 2.0f;
  // The slider carries the drawer, so gravity is off; the high drag makes it stop soon after it is
  // let go.
  body->useGravity = false;
  body->drag = 4.0f;
  auto* slide = drawer->AddComponent<lb::SliderJoint>();
  slide->axis = {0, 0, 1};
  DynamicObject* d = MakeMouseObject(drawer, Type_Dynamic::Drawer);
  // Fully out, the tray's rear edge moves from z -0.21 to 0.17, still 8 cm behind the cabinet's
  // front at 0.25.
  d->minMaxMove = {0.0f, 0.38f};
  d->Slider = slide;
  d->reverseMove = true;  // pulling the view down (towards oneself) pulls the drawer out
  // The drawer is complete at this point; without an item it is simply empty.
  if (p.item.empty()) return;
  const InventoryScriptable& database = InventoryScriptable::Bundled();
  for (const ItemMapper& m : database.ItemDatabase) {
    if (m.Title != p.item) continue;
    lb::GameObject* go = pickup_templates::Build(context_.engine, m.dropObject, MakeItem(m.ID, m));
    if (!go) return;
    // A simulated body would fall or be pushed about by the moving tray; a kinematic one follows
    // its parent.
    if (auto* rb = go->GetComponent<lb::Rigidbody>()) rb->isKinematic = true;
    // Parent first, then set the world pose: the other way round, parenting would move the pickup.
    // Having the drawer as its direct parent also makes PickupReach leave it out.
    go->transform().SetParent(&drawer->transform(), false);
    go->transform().SetPosition(local({0.04f, 0.575f, 0.05f}));  // clear of the tray
    go->transform().SetRotation(lb::Quaternion::Euler(0.0f, p.yaw + 20.0f, 0.0f));
    return;
  }
  lb::Log::Error("Props: no item \"" + p.item + "\" for a drawer");
}

// A cupboard whose door swings on a hinge by the look.
void PropsBuilder::BuildHingeDoor(lb::GameObject* parent, const PropPlacement& p) {
  const lb::Vector3 at = WorldPoint(p);
  const lb::Quaternion turn = lb::Quaternion::Euler(0.0f, p.yaw, 0.0f);
  auto local = [&](const lb::Vector3& v) { return at + turn * v; };
  lb::GameObject* cupboard = context_.Child(parent, p.room + " Cupboard", at, p.yaw);
  constexpr float kW = 0.8f, kH = 1.9f, kD = 0.45f, kT = 0.03f;
  context_.Box(cupboard, "Side", local({-kW * 0.5f, kH * 0.5f, 0}), {kT, kH, kD}, "metal_locker", true, p.yaw);
  context_.Box(cupboard, "Side", local({kW * 0.5f, kH * 0.5f, 0}), {kT, kH, kD}, "metal_locker", true, p.yaw);
  context_.Box(cupboard, "Back", local({0, kH * 0.5f, -kD * 0.5f}), {kW, kH, kT}, "metal_locker", true, p.yaw);
  context_.Box(cupboard, "Top", local({0, kH, 0}), {kW, kT, kD}, "metal_locker", true, p.yaw);
  context_.Box(cupboard, "Shelf", local({0, 0.9f, 0}), {kW - kT, kT, kD - kT}, "metal_locker", true, p.yaw);
  // The leaf hangs in front of the shell: its rear face is at z 0.2725 and the sides end at 0.225,
  // so it can swing without catching on them.
  lb::GameObject* door = context_.Box(cupboard, "CupboardLeaf", local({0, kH * 0.5f, kD * 0.5f + 0.06f}),
                                      {kW - 0.04f, kH - 0.1f, 0.025f}, "metal_locker", true, p.yaw, 0.0f, false);
  auto* body = door->AddComponent<lb::Rigidbody>();
  body->mass = 6.0f;
  body->useGravity = false;
  body->angularDrag = 3.0f;
  auto* hinge = door->AddComponent<lb::HingeJoint>();
  // In metres this is 0.38 to the left of the middle of a leaf 0.76 m wide.
  hinge->anchor = {-0.5f, 0.0f, 0.0f};  // the left edge (the box's scale carries the size)
  hinge->axis = {0, 1, 0};
  hinge->useLimits = true;
  // The door opens to one side only, by up to 105 degrees; the other way it has one degree of play
  // around shut.
  hinge->limits = {-105.0f, 1.0f};
  DynamicObject* d = MakeMouseObject(door, Type_Dynamic::Door);
  d->Joint = hinge;
  d->Open = "LockerOpen";
  d->Close = "LockerClose";
}

// A wheel valve on a pipe: turned shut, it raises its event (the running water stops).
void PropsBuilder::BuildValve(lb::GameObject* parent, const PropPlacement& p) {
  const lb::Vector3 at = WorldPoint(p);
  // The pipe runs down the wall behind the wheel.
  const lb::Vector3 behind = lb::Quaternion::Euler(0.0f, p.yaw, 0.0f) * lb::Vector3(0.0f, -0.3f, -0.1f);
  // The pipe is 1.2 m long with its middle 0.3 m below the wheel, so it runs from 0.9 m below the
  // wheel to 0.3 m above it.
  lb::GameObject* pipe =
      context_.Box(parent, "ValvePipe", at + behind, {0.08f, 1.2f, 0.08f}, "metal_locker", true, p.yaw);
  lb::GameObject* wheel = context_.Child(pipe, "valve", at, p.yaw);
  context_.Box(wheel, "Rim", at, {0.34f, 0.34f, 0.04f}, "bin_metal", false, p.yaw, 0.0f, false);
  context_.Box(wheel, "Spoke", at, {0.04f, 0.3f, 0.05f}, "chair_metal", false, p.yaw, 0.0f, false);
  // Rim and spoke are there for the eye only. This single box takes the player's ray, so it meets
  // the object that holds the DynamicObject.
  auto* grip = wheel->AddComponent<lb::BoxCollider>();
  grip->SetSize({0.36f, 0.36f, 0.08f});
  DynamicObject* d = MakeMouseObject(wheel, Type_Dynamic::Valve);
  d->valveTurnSounds = {"LeverThunk", "DoorCreak", "SwitchClick"};
  d->valveTurnTime = 3.0f;
  // The water it shuts off: a running sound by the basement's pool, stopped by the event.
  lb::GameObject* flow = context_.Child(parent, "WaterFlow", at + lb::Vector3(0, 0.5f, 0));
  auto* source = flow->AddComponent<lb::AudioSource>();
  source->clip = world_sounds::Find(context_.engine, "Footstep_Water_2");
  source->loop = true;
  source->playOnAwake = true;
  source->spatialBlend = 1.0f;
  source->maxDistance = 12.0f;
  source->volume = 0.5f;
  auto* audio = flow->AddComponent<InteractAudio>();
  audio->audioType = AudioType::Switch;
  // Has to agree with playOnAwake above: the valve's event calls Interact on this switch, and it
  // must count as running for that call to stop the water.
  audio->isPlaying = true;  // it runs from the start
  d->InteractEvent.push_back(SceneCall{flow, "", "Interact"});
}

void PropsBuilder::BuildProps() {
  lb::DataReader reader(lb::AssetPaths::Resolve(kPropsFile), "Props");
  // Without a readable file the furniture stays as it was built, and the two checks below are not
  // added either.
  if (!reader.ok()) return;  // the reader logs why
  std::string error;
  PropsLayout layout;
  // A fault does not end the build: if entry 5 is faulty, the message says 5 were read and entries
  // 0 to 4 are still built below.
  if (!ParsePropsLayout(reader.document(), layout, error))
    reader.Root().Problem(error + " (" + std::to_string(layout.props.size()) + " read)");
  reader.Finish();
  // Runs before any prop is made, so it only meets bodies that the earlier builders left in the
  // scene.
  MakeFurnitureGrabbable(layout.grabbable);
  // Once everything stands where it will: every pickup can be aimed at from a standing point.
  context_.root->AddComponent<PickupReach>();
  context_.root->AddComponent<FloatingPickups>();
  lb::GameObject* parent = context_.Child(context_.root, "Props", {});
  for (const PropPlacement& p : layout.props) {
    // Asked first, which is what lets BuildLoose use the table entry without a null check.
    if (Loose(p.kind)) {
      BuildLoose(parent, p);
    } else if (p.kind == "paper" || p.kind == "photo" || p.kind == "musicbox") {
      BuildExaminable(parent, p);
    } else if (p.kind == "drawer") {
      BuildDrawer(parent, p);
    } else if (p.kind == "hingeDoor") {
      BuildHingeDoor(parent, p);
    } else if (p.kind == "valve") {
      BuildValve(parent, p);
    }
  }
}

}  // namespace content
