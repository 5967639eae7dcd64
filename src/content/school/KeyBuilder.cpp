#include "content/school/KeyBuilder.h"

#include "content/school/DeadBodyBuilder.h"
#include "content/school/PickupBuilder.h"
#include "content/school/SchoolBuildContext.h"
#include "game/DoorAndKeyManager.h"
#include "inventory/InventoryItem.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshFilter.h"
#include "platform/render/MeshRenderer.h"
#include "platform/widgets/TextMesh.h"
#include "world/DeadBody.h"
#include "world/KeyNameTag.h"
#include "world/LettersPuzzleManager.h"

namespace content {
namespace {

using lb::GameObject;
using lb::Vector3;

// A non-static piece of the key: the pickup is copied and moved, so nothing of it is batched.
GameObject* Piece(lb::Engine& engine, GameObject* parent, const char* name, const Vector3& local, const Vector3& size,
                  const lb::MaterialPtr& material, lb::PrimitiveType type = lb::PrimitiveType::Box) {
  GameObject* go = engine.CreateGameObject(name, &parent->transform());
  go->transform().SetLocalPosition(local);
  go->transform().SetLocalScale(size);
  go->AddComponent<lb::MeshFilter>()->SetPrimitive(type);
  go->AddComponent<lb::MeshRenderer>()->SetSharedMaterial(material);
  go->SetLayer(kInteractLayer);
  return go;
}

}  // namespace

GameObject* KeyBuilder::BuildKeyTemplate(GameObject* parent) {
  lb::Engine& engine = context_.engine;
  lb::MaterialPtr brass = lb::Material::Create("key_brass");
  brass->SetColor(lb::Color(0.78f, 0.62f, 0.3f));
  brass->SetProceduralTexture("metal");
  lb::MaterialPtr paper = lb::Material::Create("key_tag_paper");
  paper->SetColor(lb::Color(0.9f, 0.86f, 0.72f));

  GameObject* key = engine.CreateGameObject("KeyTemplate", &parent->transform());
  key->SetLayer(kInteractLayer);
  // Lying flat: the bow, the shank along +x, two bits, and a paper tag on a loop of string.
  Piece(engine, key, "KeyBow", {-0.05f, 0.006f, 0.0f}, {0.04f, 0.006f, 0.04f}, brass, lb::PrimitiveType::Cylinder);
  Piece(engine, key, "KeyShank", {0.0f, 0.006f, 0.0f}, {0.07f, 0.008f, 0.01f}, brass);
  Piece(engine, key, "KeyBit", {0.025f, 0.006f, 0.01f}, {0.008f, 0.008f, 0.014f}, brass);
  Piece(engine, key, "KeyBit", {0.012f, 0.006f, 0.009f}, {0.008f, 0.008f, 0.01f}, brass);
  Piece(engine, key, "KeyTag", {-0.1f, 0.003f, 0.02f}, {0.06f, 0.003f, 0.035f}, paper);
  GameObject* label = engine.CreateGameObject("KeyTagText", &key->transform());
  label->transform().SetLocalPosition({-0.1f, 0.0055f, 0.02f});
  label->transform().SetLocalEulerAngles({90.0f, 0.0f, 0.0f});  // text faces up off the tag
  auto* text = label->AddComponent<lb::TextMesh>();
  text->fontSize = 24;
  text->characterSize = 0.008f;
  text->color = lb::Color(0.1f, 0.08f, 0.08f);

  // One collider over the whole key for the interaction ray, a little larger than the key so it
  // is easy to aim at on the floor.
  auto* collider = key->AddComponent<lb::BoxCollider>();
  collider->SetCenter({-0.03f, 0.02f, 0.01f});
  collider->SetSize({0.2f, 0.04f, 0.08f});

  auto* item = key->AddComponent<InventoryItem>();
  item->ItemType = InventoryItem::Type::InventoryItem;
  item->messageType = InventoryItem::MessageType::Hint;
  item->disableType = InventoryItem::DisableType::Disable;
  auto* tag = key->AddComponent<KeyNameTag>();
  tag->textMesh = text;
  AddPickupGlint(engine, key, 0.035f);
  key->SetActive(false);
  return key;
}

void KeyBuilder::BuildKeysAndDirector() {
  GameObject* keyTemplate = BuildKeyTemplate(context_.root);
  BuildDirector(keyTemplate, DeadBodyBuilder(context_).BuildDeadBody(context_.root));
}

void KeyBuilder::BuildDirector(GameObject* keyTemplate, DeadBody* body) {
  GameObject* go = context_.Child(context_.root, "KeyDirector", Vector3::zero());
  go->AddComponent<LettersPuzzleManager>();
  auto* director = go->AddComponent<DoorAndKeyManager>();
  director->keyTemplate = keyTemplate;
  director->deadbody = body;
}

}  // namespace content
