// Finding components by type answers from a kept scan: after any change to the objects it must
// give exactly what a walk over every object gives, in the same order.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "support/TestEngine.h"

namespace {

// Shares no base with lb::Component, so a query for Noted reaches a Marker through its second
// base.
struct Noted {
  virtual ~Noted() = default;
};

class Marker : public lb::Component, public Noted {
  LB_COMPONENT(Marker)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Marker>& b) { b.Field("n", &Marker::n); }
  int n = 0;
};

// Queried nowhere here: adding one changes an object's components while the expected answers stay
// the same.
class Other : public lb::Component {
  LB_COMPONENT(Other)
 public:
  static void Reflect(lb::ComponentTypeBuilder<Other>&) {}
};

// The reference answer, rebuilt from the engine's objects on each call and so independent of any
// kept scan.
template <class T>
std::vector<T*> Walk(const lb::Engine& engine, bool includeInactive) {
  std::vector<T*> out;
  for (const auto& o : engine.objects()) {
    // Templates are left out even when inactive objects are wanted, so the marker on the shelf
    // never counts.
    if (o->isTemplate() || (!includeInactive && !o->activeInHierarchy())) continue;
    // Relies on GetComponents appending to out; the results of earlier objects have to survive
    // each call.
    o->GetComponents(out);
  }
  return out;
}

template <class T>
void ExpectSameAsWalk(const lb::Engine& engine, const std::string& after) {
  for (const bool all : {false, true}) {
    const std::vector<T*> walked = Walk<T>(engine, all);
    // Vector equality compares pointers position by position, so a right set in the wrong order
    // fails too.
    EXPECT_EQ(engine.FindObjectsOfType<T>(all), walked) << after << (all ? " (inactive too)" : "");
    EXPECT_EQ(engine.FindObjectOfType<T>(all), walked.empty() ? nullptr : walked.front()) << after;
  }
}

TEST(FindObjects, EveryKindOfChangeIsSeenByTheNextQuery) {
  auto engine = testing_support::MakeEngine();
  lb::GameObject* shelf = engine->CreateTemplate("shelf");
  shelf->AddComponent<Marker>();
  std::vector<lb::Ref<lb::GameObject>> objects;
  // The fixed seed repeats the same run with a given standard library, so a step named in a
  // failure can be reached again.
  std::mt19937 rng(7);
  // Null while the list is empty; without that check size() - 1 would wrap round to a huge upper
  // bound.
  const auto pick = [&]() -> lb::GameObject* {
    if (objects.empty()) return nullptr;
    return objects[std::uniform_int_distribution<std::size_t>(0, objects.size() - 1)(rng)].get();
  };
  for (int step = 0; step < 600; ++step) {
    // Weighted towards growth so the world stays populated.
    static constexpr int kOps[] = {0, 0, 0, 1, 1, 1, 2, 3, 3, 4, 4, 5, 6, 7, 7, 8};
    // Each slot is equally likely: creating holds 3 of 16 and cloning 2, against 1 each for the
    // two ways of destroying an object.
    const int op = kOps[std::uniform_int_distribution<std::size_t>(0, std::size(kOps) - 1)(rng)];
    lb::GameObject* g = pick();
    std::string what;
    switch (op) {
      case 0:
        objects.emplace_back(engine->CreateGameObject("o" + std::to_string(step), g ? &g->transform() : nullptr));
        what = "a new object";
        break;
      case 1:
        if (g) g->AddComponent<Marker>()->n = step;
        what = "a marker added";
        break;
      case 2:
        if (g) g->AddComponent<Other>();
        what = "another component added";
        break;
      case 3:
        if (g) g->SetActive(!g->activeSelf());
        what = "an object switched";
        break;
      case 4:
        // The IsChildOf check keeps an object from being moved under its own descendant, which
        // would close a loop.
        if (lb::GameObject* parent = pick();
            g && parent && parent != g && !parent->transform().IsChildOf(g->transform()))
          g->transform().SetParent(&parent->transform(), false);
        what = "an object moved under another";
        break;
      case 5:
        if (g) engine->DestroyImmediate(g);
        what = "an object destroyed at once";
        break;
      case 6:
        if (g) {
          if (auto* m = g->GetComponent<Marker>()) engine->Destroy(m);
        }
        // Destroy waits for the end of the frame, so a step has to run before the comparison.
        engine->Step(1.0f / 60.0f);
        what = "a marker destroyed at the frame's end";
        break;
      case 7:
        objects.emplace_back(engine->Instantiate(g ? *g : *shelf));
        what = "an object cloned";
        break;
      default:
        if (g) engine->Destroy(g);
        engine->Step(1.0f / 60.0f);
        what = "an object destroyed at the frame's end";
        break;
    }
    // Drops references that destruction has emptied, so the next pick yields null only when no
    // object is left.
    std::erase_if(objects, [](const lb::Ref<lb::GameObject>& r) { return !r; });
    ExpectSameAsWalk<Marker>(*engine, "step " + std::to_string(step) + ": " + what);
    ExpectSameAsWalk<Noted>(*engine, "step " + std::to_string(step) + ": " + what);
    if (::testing::Test::HasFailure()) return;
  }
  // Two empty lists also compare equal, so this shows the comparisons had something to find.
  EXPECT_FALSE(engine->FindObjectsOfType<Marker>().empty()) << "the run should leave some markers to find";
}

}  // namespace
