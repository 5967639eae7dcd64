// Cost of the physics layer against the bare Bullet calls on the same world: closest rays of 3 m
// and 100 m, a 2 m sphere cast, a sphere overlap and one physics step with 20 awake bodies (the
// two kinds of step alternate on the world), in a building-sized scene (a 60 x 40 m floor, about
// 200 wall boxes). Prints each pair and its ratio.
//
// Then steady frames of the game's school (past the tutorial, the player standing in the hall):
// the share of a frame spent bringing colliders up to date before physics steps, and what
// visiting every collider each step would cost instead.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "building/SceneNames.h"
#include "content/GameScenes.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PhysicsWorldImpl.h"
#include "platform/physics/Rigidbody.h"
#include "support/BenchSummary.h"

namespace {

struct Building {
  std::unique_ptr<lb::Engine> engine = std::make_unique<lb::Engine>();
  lb::PhysicsWorld& world = engine->Get<lb::PhysicsWorld>();
  int walls = 0;

  Building() {
    Box("floor", {0, -0.5f, 0}, {60, 1, 40});
    // A grid of rooms 6 x 5 m: wall segments with 1.2 m doorways.
    for (int ix = 0; ix <= 10; ++ix) {
      for (int iz = 0; iz < 8; ++iz) {
        const float x = -30.0f + 6.0f * static_cast<float>(ix), z = -20.0f + 5.0f * static_cast<float>(iz);
        Box("wall", {x, 1.5f, z + 1.4f}, {0.2f, 3, 1.9f});
        Box("wall", {x, 1.5f, z + 4.0f}, {0.2f, 3, 1.9f});
      }
    }
    for (int iz = 0; iz <= 8; ++iz) {
      for (int ix = 0; ix < 10; ++ix) {
        if ((ix + iz) % 3 == 0) continue;
        const float x = -30.0f + 6.0f * static_cast<float>(ix), z = -20.0f + 5.0f * static_cast<float>(iz);
        Box("wall", {x + 3.0f, 1.5f, z}, {6, 3, 0.2f});
      }
    }
    for (int i = 0; i < 20; ++i) {
      const int row = i / 10, column = i % 10;
      lb::GameObject* o =
          Box("crate", {-27.0f + 6.0f * static_cast<float>(column), 0.3f, -17.5f + 5.0f * static_cast<float>(row)},
              {0.6f, 0.6f, 0.6f});
      o->AddComponent<lb::Rigidbody>()->mass = 5.0f;
    }
    for (int i = 0; i < 5; ++i) engine->Step(0.02f);
    // Keep the crates awake so every step simulates all 20.
    for (auto& slot : world.impl().bodies) {
      if (slot.rigid) slot.rigid->forceActivationState(DISABLE_DEACTIVATION);
    }
  }
  lb::GameObject* Box(const char* name, lb::Vector3 c, lb::Vector3 s) {
    lb::GameObject* o = engine->CreateGameObject(name);
    o->transform().SetPosition(c);
    o->AddComponent<lb::BoxCollider>()->SetSize(s);
    walls += std::string(name) == "wall" ? 1 : 0;
    return o;
  }
};

Building& Scene() {
  static Building b;
  return b;
}

const lb::Vector3 kOrigin{-28.5f, 1.2f, -18.0f};
const lb::Vector3 kDirection = lb::Vector3(1.0f, 0.0f, 0.8f).normalized();

void Ray(benchmark::State& state, float length) {
  Building& b = Scene();
  lb::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(b.world.Raycast(kOrigin, kDirection, hit, length));
}
void BareRay(benchmark::State& state, float length) {
  Building& b = Scene();
  const btVector3 from = lb::ToBt(kOrigin), to = lb::ToBt(kOrigin + kDirection * length);
  for (auto _ : state) {
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    b.world.impl().world->rayTest(from, to, cb);
    benchmark::DoNotOptimize(cb.m_closestHitFraction);
  }
}
void BM_Ray3m_Layer(benchmark::State& s) { Ray(s, 3.0f); }
void BM_Ray3m_Bare(benchmark::State& s) { BareRay(s, 3.0f); }
void BM_Ray100m_Layer(benchmark::State& s) { Ray(s, 100.0f); }
void BM_Ray100m_Bare(benchmark::State& s) { BareRay(s, 100.0f); }

void BM_SphereCast2m_Layer(benchmark::State& state) {
  Building& b = Scene();
  lb::RaycastHit hit;
  for (auto _ : state) benchmark::DoNotOptimize(b.world.SphereCast(kOrigin, 0.3f, kDirection, hit, 2.0f));
}
void BM_SphereCast2m_Bare(benchmark::State& state) {
  Building& b = Scene();
  const btTransform from(btQuaternion::getIdentity(), lb::ToBt(kOrigin));
  const btTransform to(btQuaternion::getIdentity(), lb::ToBt(kOrigin + kDirection * 2.0f));
  for (auto _ : state) {
    btSphereShape sphere(0.3f);
    btCollisionWorld::ClosestConvexResultCallback cb(from.getOrigin(), to.getOrigin());
    b.world.impl().world->convexSweepTest(&sphere, from, to, cb, 0.0f);
    benchmark::DoNotOptimize(cb.m_closestHitFraction);
  }
}

const lb::Vector3 kOverlapCentre{-27.0f, 1.0f, -17.5f};  // a crate, the floor and two walls nearby

void BM_Overlap_Layer(benchmark::State& state) {
  Building& b = Scene();
  std::vector<lb::Collider*> out;
  out.reserve(64);
  for (auto _ : state) benchmark::DoNotOptimize(b.world.OverlapSphere(kOverlapCentre, 3.0f, out));
}
struct CountContacts final : btCollisionWorld::ContactResultCallback {
  int count = 0;
  btScalar addSingleResult(btManifoldPoint&, const btCollisionObjectWrapper*, int, int, const btCollisionObjectWrapper*,
                           int, int) override {
    ++count;
    return 0;
  }
};
void BM_Overlap_Bare(benchmark::State& state) {
  Building& b = Scene();
  btSphereShape sphere(3.0f);
  btCollisionObject probe;
  probe.setCollisionShape(&sphere);
  probe.setWorldTransform(btTransform(btQuaternion::getIdentity(), lb::ToBt(kOverlapCentre)));
  for (auto _ : state) {
    CountContacts cb;
    b.world.impl().world->contactTest(&probe, cb);
    benchmark::DoNotOptimize(cb.count);
  }
}

// One step through our layer and one bare Bullet step, alternating on the same world and timed
// each on its own, so both see the same crates and the same machine load.
void BM_Step20Bodies(benchmark::State& state) {
  Building& b = Scene();
  btDiscreteDynamicsWorld& bare = *b.world.impl().world;
  double layerSeconds = 0.0, bareSeconds = 0.0;
  for (auto _ : state) {
    const auto t0 = std::chrono::steady_clock::now();
    b.world.OnPhysicsStep(0.02f);
    const auto t1 = std::chrono::steady_clock::now();
    bare.stepSimulation(0.02f, 1, 0.02f);
    const auto t2 = std::chrono::steady_clock::now();
    layerSeconds += std::chrono::duration<double>(t1 - t0).count();
    bareSeconds += std::chrono::duration<double>(t2 - t1).count();
  }
  const double n = static_cast<double>(state.iterations());
  state.counters["layer_ns"] = layerSeconds * 1e9 / n;
  state.counters["bare_ns"] = bareSeconds * 1e9 / n;
}

// --- the school ---

struct School {
  std::unique_ptr<lb::Engine> engine = std::make_unique<lb::Engine>();
  School() {
    lb::Log::SetEchoLevel(lb::LogLevel::Warning);  // the game's own info lines would flood the table
    engine->random().Seed(7);
    engine->Get<lb::Input>();
    content::RegisterScenes(*engine);
    if (!engine->scenes().LoadSceneNow(scene_name::School)) std::abort();
    for (int i = 0; i < 40; ++i) engine->Step(1.0f / 60.0f);
    engine->Get<lb::Input>().TapKey(lb::KeyCode::Space);
    for (int i = 0; i < 60; ++i) engine->Step(1.0f / 60.0f);
  }
  lb::PhysicsWorld::Impl& physics() { return engine->Get<lb::PhysicsWorld>().impl(); }
  int colliders() {
    int n = 0;
    for (const auto& slot : physics().colliders) n += slot.collider ? 1 : 0;
    return n;
  }
};

School& SchoolScene() {
  static School school;
  return school;
}

void BM_SchoolFrame(benchmark::State& state) {
  School& s = SchoolScene();
  lb::PhysicsWorld::Impl& impl = s.physics();
  impl.timeColliderSync = true;
  impl.colliderSyncSeconds = 0.0;
  impl.collidersSynced = 0;
  for (auto _ : state) s.engine->Step(1.0f / 60.0f);
  impl.timeColliderSync = false;
  const double frames = static_cast<double>(state.iterations());
  state.counters["sync_ns"] = impl.colliderSyncSeconds * 1e9 / frames;
  state.counters["synced"] = static_cast<double>(impl.collidersSynced) / frames;
  state.counters["colliders"] = s.colliders();
}
BENCHMARK(BM_SchoolFrame)->Unit(benchmark::kMicrosecond);

// Visiting every collider of the school, as a step would if it did not know which ones changed.
void BM_SchoolVisitEveryCollider(benchmark::State& state) {
  School& s = SchoolScene();
  lb::PhysicsWorld::Impl& impl = s.physics();
  for (auto _ : state) {
    for (size_t i = 0; i < impl.colliders.size(); ++i) {
      if (impl.colliders[i].collider && !impl.colliders[i].pendingAdd) impl.SyncCollider(static_cast<int>(i));
    }
  }
}
BENCHMARK(BM_SchoolVisitEveryCollider)->Unit(benchmark::kMicrosecond);

BENCHMARK(BM_Ray3m_Layer);
BENCHMARK(BM_Ray3m_Bare);
BENCHMARK(BM_Ray100m_Layer);
BENCHMARK(BM_Ray100m_Bare);
BENCHMARK(BM_SphereCast2m_Layer);
BENCHMARK(BM_SphereCast2m_Bare);
BENCHMARK(BM_Overlap_Layer);
BENCHMARK(BM_Overlap_Bare);
BENCHMARK(BM_Step20Bodies)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  return bench_support::RunWithSummary(argc, argv, [](const bench_support::RunTimes& t) {
    std::printf("\nscene: 60 x 40 m floor, %d wall boxes, 20 awake crates\n", Scene().walls);
    for (const std::string name : {"Ray3m", "Ray100m", "SphereCast2m", "Overlap"}) {
      const double layer = t.real("BM_" + name + "_Layer"), bare = t.real("BM_" + name + "_Bare");
      if (layer > 0 && bare > 0) {
        std::printf("%-14s layer %9.0f ns   bare Bullet %9.0f ns   ratio %.2fx\n", name.c_str(), layer, bare,
                    layer / bare);
      }
    }
    const double layerStep = t.counter("BM_Step20Bodies", "layer_ns"),
                 bareStep = t.counter("BM_Step20Bodies", "bare_ns");
    if (layerStep > 0 && bareStep > 0) {
      std::printf("%-14s layer %9.0f ns   bare Bullet %9.0f ns   ratio %.2fx   (alternating steps)\n", "Step20Bodies",
                  layerStep, bareStep, layerStep / bareStep);
    }
    const double frame = t.real("BM_SchoolFrame");
    if (frame > 0) {
      const double sync = t.counter("BM_SchoolFrame", "sync_ns");
      std::printf(
          "\nschool, steady frame: %.1f us, of which syncing colliders %.2f us (%.1f%%), %.1f colliders synced of "
          "%.0f\n",
          frame / 1e3, sync / 1e3, 100.0 * sync / frame, t.counter("BM_SchoolFrame", "synced"),
          t.counter("BM_SchoolFrame", "colliders"));
      const double every = t.real("BM_SchoolVisitEveryCollider");
      if (every > 0) {
        std::printf("visiting every collider instead would take %.2f us per step (%.1f%% of the frame)\n", every / 1e3,
                    100.0 * every / frame);
      }
    }
  });
}
