// Cloning copies what a component type registers and turns references into the cloned tree to the
// clone's own objects.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace {

// Builds a small template tree, instantiates it and compares pointers to see which references were
// redirected to the clone. Linker holds the references and plain values under test, while Part is
// the component they can point to. Fixture wires both into a root with one leaf and adds an object
// outside the tree, so each test can aim a reference inward or outward before it clones.
class Part : public lb::Component {
  LB_COMPONENT(Part)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Part>& b) { b.Field("label", &Part::label); }
  std::string label;
};

// Carries a reference of each kind the cloning has to handle: object, transform, component and a
// list of objects. Members registered with Field have a name, those registered with Copied have
// none, and a clone receives both.
class Linker : public lb::Component {
  LB_COMPONENT(Linker)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Linker>& b) {
    b.Field("speed", &Linker::speed)
        .Field("object", &Linker::object)
        .Field("transform", &Linker::transform_)
        .Field("part", &Linker::part)
        .Field("list", &Linker::list)
        .Copied(&Linker::hidden)
        .Copied(&Linker::shape);
  }
  float speed = 1.0f;
  lb::Ref<lb::GameObject> object;
  lb::Ref<lb::Transform> transform_;
  lb::Ref<Part> part;
  std::vector<lb::Ref<lb::GameObject>> list;
  lb::Ref<Part> hidden;    // not authored, still cloned and remapped
  std::vector<int> shape;  // not authored, still cloned
  int runtimeCounter = 0;  // not registered: starts fresh in a clone
};

// The engine is declared first because the initializers after it call it, and members are
// initialized in declaration order. Root and leaf are templates, whereas outside is an ordinary
// object.
struct Fixture {
  std::unique_ptr<lb::Engine> engine = testing_support::MakeEngine();
  lb::GameObject* outside = engine->CreateGameObject("Outside");
  Part* outsidePart = outside->AddComponent<Part>();
  lb::GameObject* root = engine->CreateTemplate("Door");
  lb::GameObject* leaf = engine->CreateTemplate("Leaf");
  Part* leafPart = nullptr;
  Linker* linker = nullptr;

  Fixture() {
    leaf->transform().SetParent(&root->transform(), false);
    leafPart = leaf->AddComponent<Part>();
    leafPart->label = "leaf";
    linker = root->AddComponent<Linker>();
    // Speed, the enabled flag, the counter and the shape all get values that differ from the
    // defaults, so a copied value can be told from a fresh one.
    linker->speed = 4.0f;
    linker->SetEnabled(false);
    linker->runtimeCounter = 5;
    linker->shape = {1, 2, 3};
  }
};

TEST(Clone, ReferencesIntoTheTreePointAtTheCloneAndOthersStay) {
  Fixture f;
  Linker& t = *f.linker;
  t.object = f.leaf;
  t.transform_ = &f.leaf->transform();
  t.part = f.leafPart;
  // The list mixes a child, an outsider and the root itself. In the clone they become the cloned
  // leaf, the same outsider and the clone.
  t.list = {f.leaf, f.outside, f.root};
  t.hidden = f.leafPart;

  lb::GameObject* clone = f.engine->Instantiate(*f.root);
  ASSERT_EQ(clone->transform().childCount(), 1);
  // Found through the hierarchy and not through a reference, so it is an independent yardstick for
  // the remapped pointers.
  lb::GameObject* cloneLeaf = &clone->transform().GetChild(0)->gameObject();
  auto* c = clone->GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->object.get(), cloneLeaf);
  EXPECT_EQ(c->transform_.get(), &cloneLeaf->transform());
  EXPECT_EQ(c->part.get(), cloneLeaf->GetComponent<Part>());
  EXPECT_EQ(c->hidden.get(), cloneLeaf->GetComponent<Part>());
  ASSERT_EQ(c->list.size(), 3u);
  EXPECT_EQ(c->list[0].get(), cloneLeaf);
  EXPECT_EQ(c->list[1].get(), f.outside);
  EXPECT_EQ(c->list[2].get(), clone);
  EXPECT_EQ(cloneLeaf->GetComponent<Part>()->label, "leaf");
  // The template keeps its own references.
  EXPECT_EQ(t.object.get(), f.leaf);
  EXPECT_EQ(t.list[2].get(), f.root);

  // References that leave the tree are kept, for each kind of reference.
  t.object = f.outside;
  t.transform_ = &f.outside->transform();
  t.part = f.outsidePart;
  auto* second = f.engine->Instantiate(*f.root)->GetComponent<Linker>();
  EXPECT_EQ(second->object.get(), f.outside);
  EXPECT_EQ(second->transform_.get(), &f.outside->transform());
  EXPECT_EQ(second->part.get(), f.outsidePart);
}

TEST(Clone, CopiesRegisteredStateAndTheEnabledFlagOnly) {
  Fixture f;
  auto* c = f.engine->Instantiate(*f.root)->GetComponent<Linker>();
  ASSERT_NE(c, nullptr);
  EXPECT_FLOAT_EQ(c->speed, 4.0f);
  EXPECT_EQ(c->shape, (std::vector<int>{1, 2, 3}));
  EXPECT_FALSE(c->enabled());
  // The template's counter is 5. The clone shows the member's initializer instead, because the
  // counter was never registered.
  EXPECT_EQ(c->runtimeCounter, 0);
  EXPECT_NE(c->instanceId(), f.linker->instanceId());
}

TEST(Clone, ATransformReferenceReadsEmptyOnceItsObjectIsDestroyed) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* o = engine->CreateGameObject("o");
  lb::Ref<lb::Transform> ref(&o->transform());
  EXPECT_EQ(ref.get(), &o->transform());
  engine->Destroy(o);
  // Destroy alone does not remove the object; the step carries it out. The transform goes with its
  // object, and the Ref then tests false.
  engine->Step(1.0f / 60.0f);
  EXPECT_FALSE(ref);
}

}  // namespace
