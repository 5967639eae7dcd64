// The bake itself: the same bytes from any number of worker threads, the tile layer cache on disk
// (a second bake loads it; damaged, truncated or stale files are baked over with one warning),
// and layouts too large for a navmesh refused with an error instead of a crash.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Log.h"
#include "platform/navigation/NavFixtures.h"
#include "platform/navigation/NavMeshBakeCache.h"
#include "platform/navigation/NavMeshBuilder.h"
#include "platform/navigation/NavigationNative.h"
#include "platform/navigation/NavigationWorld.h"
#include "support/TestEngine.h"

namespace {

using Bytes = std::vector<unsigned char>;
using lb::Vector3;

// Every tile cache layer and every polygon tile of a baked mesh, in slot order.
std::vector<Bytes> MeshBytes(const lb::NavigationNative& n) {
  std::vector<Bytes> out;
  for (int i = 0; i < n.tileCache->getTileCount(); ++i) {
    const dtCompressedTile* t = n.tileCache->getTile(i);
    if (t && t->header) out.emplace_back(t->data, t->data + t->dataSize);
  }
  const dtNavMesh& mesh = *n.navMesh;
  for (int i = 0; i < mesh.getMaxTiles(); ++i) {
    const dtMeshTile* t = mesh.getTile(i);
    if (t && t->header) out.emplace_back(t->data, t->data + t->dataSize);
  }
  return out;
}

// Four rooms off a corridor on a 30 m x 20 m floor: 7 x 5 tiles, two layers where a gallery
// stands over a room's floor.
navtest::Soup Wing() {
  navtest::Soup s;
  s.Box({0, -0.2f, 0}, {30, 0, 20});
  for (int i = 0; i < 4; ++i) {
    const float x = 7.5f * static_cast<float>(i);
    s.Box({x, 0, 8}, {x + 5.5f, navtest::kWallHeight, 8.2f});  // 2 m doorway at x + 5.5 .. x + 7.5
    s.Box({x + 1, 2.3f, 2}, {x + 5, 2.5f, 6});                 // a gallery, 2.3 m over the floor
  }
  return s;
}

class NavMeshBakeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* base = std::getenv("LASTBELL_DATA_DIR");
    folder = std::filesystem::path(base ? base : std::filesystem::temp_directory_path().string()) / "navmesh-bake-test";
    std::filesystem::remove_all(folder);
  }
  void TearDown() override { std::filesystem::remove_all(folder); }

  lb::NavMeshBuildResult Bake(int workers, bool cached) {
    lb::NavMeshBakeOptions options;
    options.workerThreads = workers;
    if (cached) options.cacheFolder = folder.string();
    return lb::NavMeshBuilder::Build(soup.vertices, soup.indices, {}, options);
  }
  std::string CacheFile() const {
    return lb::NavMeshBakeCache::FilePath(folder.string(), lb::NavMeshBakeCache::Key(soup.vertices, soup.indices, {}));
  }

  navtest::Soup soup = Wing();
  std::filesystem::path folder;
};

TEST_F(NavMeshBakeTest, EveryWorkerCountBakesTheSameBytes) {
  const lb::NavMeshBuildResult serial = Bake(1, false);
  ASSERT_TRUE(serial.mesh) << serial.error;
  EXPECT_EQ(serial.workerThreads, 1);
  EXPECT_GT(serial.tileLayers, 35) << "the galleries should stack a second layer";
  const std::vector<Bytes> expected = MeshBytes(*serial.mesh);
  for (int workers : {2, 4, 0}) {
    const lb::NavMeshBuildResult parallel = Bake(workers, false);
    ASSERT_TRUE(parallel.mesh) << parallel.error;
    EXPECT_EQ(parallel.tileLayers, serial.tileLayers);
    EXPECT_EQ(parallel.polygons, serial.polygons);
    EXPECT_TRUE(MeshBytes(*parallel.mesh) == expected) << workers << " workers";
  }
  EXPECT_EQ(lb::NavMeshBuilder::WorkerCount(64, 35), 35) << "never more workers than tiles";
  EXPECT_GE(lb::NavMeshBuilder::WorkerCount(0, 35), 1);
}

TEST_F(NavMeshBakeTest, ASecondBakeLoadsTheCacheAndGivesTheSameMesh) {
  lb::LogCapture log;
  const lb::NavMeshBuildResult first = Bake(0, true);
  ASSERT_TRUE(first.mesh) << first.error;
  EXPECT_FALSE(first.fromCache);
  ASSERT_TRUE(std::filesystem::exists(CacheFile()));
  const lb::NavMeshBuildResult second = Bake(0, true);
  ASSERT_TRUE(second.mesh) << second.error;
  EXPECT_TRUE(second.fromCache);
  EXPECT_EQ(second.workerThreads, 0);
  EXPECT_TRUE(MeshBytes(*second.mesh) == MeshBytes(*first.mesh));
  EXPECT_EQ(log.Count(lb::LogLevel::Warning), 0);

  // Other geometry has its own file and does not read this one.
  soup.Box({12, 0, 12}, {13, 1, 13});
  const lb::NavMeshBuildResult moved = Bake(0, true);
  ASSERT_TRUE(moved.mesh);
  EXPECT_FALSE(moved.fromCache);
}

TEST_F(NavMeshBakeTest, ANavigationWorldFindsTheSamePathsOnACachedMesh) {
  auto engine = testing_support::MakeEngine();
  lb::NavigationWorld& world = engine->Get<lb::NavigationWorld>();
  world.bakeCacheFolder = folder.string();
  const Vector3 from{1, 0, 1}, to{26, 0, 18};  // from a room, out through its doorway, across the wing
  lb::NavMeshPath baked, cached;
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));
  EXPECT_FALSE(world.lastBakeFromCache());
  ASSERT_TRUE(world.CalculatePath(from, to, lb::kNavMeshAllAreas, baked));
  ASSERT_TRUE(world.Bake(soup.vertices, soup.indices));
  EXPECT_TRUE(world.lastBakeFromCache());
  ASSERT_TRUE(world.CalculatePath(from, to, lb::kNavMeshAllAreas, cached));
  EXPECT_EQ(cached.status, lb::NavMeshPathStatus::PathComplete);
  ASSERT_EQ(cached.corners.size(), baked.corners.size());
  for (size_t i = 0; i < baked.corners.size(); ++i) EXPECT_EQ(cached.corners[i], baked.corners[i]) << i;
}

TEST(NavMeshBakeThreads, TheEnvironmentSetsTheWorkerCountOfNewWorlds) {
  struct Case {
    const char* value;  // null: unset
    int workers;
    int warnings;
  };
  const Case cases[] = {{nullptr, 0, 0}, {"3", 3, 0}, {"0", 0, 0}, {"two", 0, 1}, {"-1", 0, 1}, {"4x", 0, 1}};
  for (const Case& c : cases) {
    if (c.value) {
      ::setenv("LASTBELL_BAKE_THREADS", c.value, 1);
    } else {
      ::unsetenv("LASTBELL_BAKE_THREADS");
    }
    lb::LogCapture log;
    auto engine = testing_support::MakeEngine();
    EXPECT_EQ(engine->Get<lb::NavigationWorld>().bakeWorkerThreads, c.workers) << (c.value ? c.value : "unset");
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), c.warnings) << (c.value ? c.value : "unset");
  }
  ::unsetenv("LASTBELL_BAKE_THREADS");
}

TEST_F(NavMeshBakeTest, ABadCacheFileIsBakedOverWithOneWarning) {
  const Bytes good = [&] {
    EXPECT_TRUE(Bake(0, true).mesh);
    std::ifstream in(CacheFile(), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), {});
  }();
  ASSERT_GT(good.size(), 1000u);
  const std::vector<unsigned char> reference = [&] {
    Bytes all;
    for (const Bytes& b : MeshBytes(*Bake(1, false).mesh)) all.insert(all.end(), b.begin(), b.end());
    return all;
  }();

  struct Case {
    const char* what;
    Bytes file;
    const char* why;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated", Bytes(good.begin(), good.begin() + static_cast<long>(good.size() / 2)), "truncated"});
  cases.push_back({"header only", Bytes(good.begin(), good.begin() + 20), "shorter than its header"});
  Bytes flipped = good;
  flipped[good.size() - 100] ^= 0x40;
  cases.push_back({"one byte flipped", flipped, "checksum"});
  Bytes foreign = good;
  foreign[0] = 'X';
  cases.push_back({"foreign magic", foreign, "not a navmesh cache"});
  Bytes oldVersion = good;
  oldVersion[8] += 1;
  cases.push_back({"other format version", oldVersion, "format version"});
  Bytes stale = good;
  stale[16] ^= 1;  // the key of other geometry
  cases.push_back({"stale key", stale, "other geometry"});

  for (const Case& c : cases) {
    {
      std::ofstream out(CacheFile(), std::ios::binary | std::ios::trunc);
      out.write(reinterpret_cast<const char*>(c.file.data()), static_cast<std::streamsize>(c.file.size()));
    }
    lb::LogCapture log;
    const lb::NavMeshBuildResult rebuilt = Bake(0, true);
    ASSERT_TRUE(rebuilt.mesh) << c.what;
    EXPECT_FALSE(rebuilt.fromCache) << c.what;
    Bytes all;
    for (const Bytes& b : MeshBytes(*rebuilt.mesh)) all.insert(all.end(), b.begin(), b.end());
    EXPECT_TRUE(all == reference) << c.what;
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, c.why)) << c.what;
    // The bake wrote a good file again.
    EXPECT_TRUE(Bake(0, true).fromCache) << c.what;
  }
}

// What a hostile data folder can put where the cache lives: a link planted at the temporary name
// earlier builds used (the bake must not write through it), a pipe in the cache's place (refused at
// once, not waited on), and a file far over the size limit (refused by its size, not read). Each
// is baked over with one warning, and no temporary file is left.
TEST_F(NavMeshBakeTest, PlantedLinksPipesAndHugeFilesInTheCacheFolderAreNeverFollowedOrRead) {
  std::filesystem::create_directories(folder);
  const std::filesystem::path outside = folder.parent_path() / "navmesh-bake-outside.bin";
  std::filesystem::remove(outside);
  std::filesystem::create_symlink(outside, CacheFile() + ".tmp");
  {
    lb::LogCapture log;
    ASSERT_TRUE(Bake(0, true).mesh);
    EXPECT_EQ(log.Count(lb::LogLevel::Warning) + log.Count(lb::LogLevel::Error), 0);
  }
  EXPECT_FALSE(std::filesystem::exists(outside)) << "written through the planted link";
  EXPECT_FALSE(std::filesystem::exists(std::filesystem::symlink_status(CacheFile() + ".tmp"))) << "stale link left";
  EXPECT_TRUE(Bake(0, true).fromCache);

  struct Case {
    const char* what;
    std::function<void()> plant;
    const char* why;
  };
  const Case cases[] = {
      {"a pipe", [&] { ASSERT_EQ(::mkfifo(CacheFile().c_str(), 0600), 0); }, "not a regular file"},
      {"a huge file",
       [&] {
         std::ofstream(CacheFile()) << "LBNAVTC";
         std::filesystem::resize_file(CacheFile(), std::uint64_t{255} << 20);  // sparse
       },
       "truncated or padded"},
  };
  for (const Case& c : cases) {
    std::filesystem::remove(CacheFile());
    c.plant();
    lb::LogCapture log;
    const lb::NavMeshBuildResult rebuilt = Bake(0, true);
    ASSERT_TRUE(rebuilt.mesh) << c.what;
    EXPECT_FALSE(rebuilt.fromCache) << c.what;
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1) << c.what;
    EXPECT_TRUE(log.ContainsSubstring(lb::LogLevel::Warning, c.why)) << c.what;
    EXPECT_TRUE(Bake(0, true).fromCache) << c.what << ": the bake wrote a good file over it";
  }
  for (const auto& entry : std::filesystem::directory_iterator(folder))
    EXPECT_EQ(entry.path().string(), CacheFile()) << "only the cache is left";
}

// A file whose checksum is right (written by a bake, then altered and saved again, as a bug or a
// different build could) is still checked against the bake before use.
TEST_F(NavMeshBakeTest, ACacheWithARightChecksumIsStillChecked) {
  ASSERT_TRUE(Bake(0, true).mesh);
  const auto key = lb::NavMeshBakeCache::Key(soup.vertices, soup.indices, {});
  const lb::NavMeshLayerShape shape{7, 5, 4, 32};
  lb::NavMeshBakeCache::LoadResult good = lb::NavMeshBakeCache::Load(CacheFile(), key, shape);
  ASSERT_EQ(good.status, lb::NavMeshBakeCache::LoadStatus::Loaded);
  ASSERT_FALSE(good.polygonTiles.empty());
  EXPECT_EQ(lb::NavMeshBakeCache::Load(CacheFile() + ".none", key, shape).status,
            lb::NavMeshBakeCache::LoadStatus::Missing);

  // Another tile grid (as if other settings had written this name) is refused.
  lb::NavMeshLayerShape otherGrid = shape;
  otherGrid.gridCells = 16;
  EXPECT_EQ(lb::NavMeshBakeCache::Load(CacheFile(), key, otherGrid).status, lb::NavMeshBakeCache::LoadStatus::Damaged);

  auto views = [](const std::vector<lb::NavMeshTileData>& blobs) {
    std::vector<lb::NavMeshTileView> out;
    out.reserve(blobs.size());
    for (const lb::NavMeshTileData& b : blobs) out.push_back({b.data.get(), b.size});
    return out;
  };
  auto resaved = [&](const char* expectedWhy) {
    std::string error;
    ASSERT_TRUE(
        lb::NavMeshBakeCache::Save(CacheFile(), key, shape, views(good.layers), views(good.polygonTiles), error));
    const lb::NavMeshBakeCache::LoadResult r = lb::NavMeshBakeCache::Load(CacheFile(), key, shape);
    EXPECT_EQ(r.status, lb::NavMeshBakeCache::LoadStatus::Damaged) << expectedWhy;
    EXPECT_NE(r.why.find(expectedWhy), std::string::npos) << r.why;
    lb::LogCapture log;
    const lb::NavMeshBuildResult rebuilt = Bake(0, true);
    EXPECT_TRUE(rebuilt.mesh && !rebuilt.fromCache) << expectedWhy;
    EXPECT_EQ(log.Count(lb::LogLevel::Warning), 1) << expectedWhy;
  };

  // A polygon whose first corner is past the tile's vertices.
  lb::NavMeshTileData& tile = good.polygonTiles.front();
  dtMeshHeader header;
  std::memcpy(&header, tile.data.get(), sizeof(header));
  const size_t firstPoly = dtAlign4(sizeof(dtMeshHeader)) + dtAlign4(sizeof(float) * 3 * header.vertCount);
  dtPoly poly;
  std::memcpy(&poly, tile.data.get() + firstPoly, sizeof(poly));
  const unsigned short corner = poly.verts[0];
  poly.verts[0] = static_cast<unsigned short>(header.vertCount);
  std::memcpy(tile.data.get() + firstPoly, &poly, sizeof(poly));
  resaved("points outside");
  poly.verts[0] = corner;
  std::memcpy(tile.data.get() + firstPoly, &poly, sizeof(poly));

  // A layer claiming a tile outside the grid.
  dtTileCacheLayerHeader layer;
  std::memcpy(&layer, good.layers.back().data.get(), sizeof(layer));
  layer.tx = 7;
  std::memcpy(good.layers.back().data.get(), &layer, sizeof(layer));
  resaved("outside the tile grid");
}

TEST_F(NavMeshBakeTest, LayoutsTooLargeForANavmeshAreRefused) {
  struct Case {
    const char* what;
    float size;  // metres of a square floor
    lb::NavMeshBuildSettings settings;
  };
  lb::NavMeshBuildSettings bigTiles;
  bigTiles.tileSize = 240;
  bigTiles.agentRadius = 0.1f;
  const Case cases[] = {
      {"tile count overflows int", 1.0e6f, {}},  // 208334 x 208334 tiles of 4 layers
      {"too many tile layers", 700.0f, {}},      // 146 x 146 tiles
      {"too much layer memory", 1000.0f, bigTiles},
  };
  for (const Case& c : cases) {
    navtest::Soup huge;
    huge.Box({0, -0.2f, 0}, {c.size, 0, c.size});
    const lb::NavMeshBuildResult r = lb::NavMeshBuilder::Build(huge.vertices, huge.indices, c.settings);
    EXPECT_FALSE(r.mesh) << c.what;
    EXPECT_FALSE(r.error.empty()) << c.what;
  }
  // Just inside the limit still bakes.
  navtest::Soup large;
  large.Box({0, -0.2f, 0}, {300, 0, 300});  // 63 x 63 tiles of 4 layers
  lb::NavMeshBakeOptions options;
  const lb::NavMeshBuildResult ok = lb::NavMeshBuilder::Build(large.vertices, large.indices, {}, options);
  EXPECT_TRUE(ok.mesh) << ok.error;
}

}  // namespace
