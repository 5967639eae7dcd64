#pragma once
// Parameters of a navmesh bake. The defaults describe a human-sized agent on a school floor.
namespace lb {

struct NavMeshBuildSettings {
  float agentRadius = 0.3f;  // metres; walls and inflated obstacles keep agents this far off
  float agentHeight = 1.8f;  // metres of clearance needed under ceilings and tables
  float agentClimb = 0.4f;   // highest step walked up, metres
  float agentSlope = 45.0f;  // steepest walkable slope, degrees
  // 0.15 m cells and 32-cell (4.8 m) tiles: a 60 m x 40 m floor bakes in ~80 ms and a carved
  // door rebuilds its tiles in ~35 us; 0.1 m cells double the bake and the rebuilds.
  float cellSize = 0.15f;     // horizontal voxel size, metres (smaller: finer and slower)
  float cellHeight = 0.1f;    // vertical voxel size, metres
  int tileSize = 32;          // cells per tile side; tileSize + 2 * border must stay <= 255
  int maxLayersPerTile = 4;   // stacked walkable layers (floors, tables) a tile can hold
  int maxObstacles = 256;     // carving obstacles alive at once
  float maxEdgeError = 1.3f;  // contour simplification tolerance, cells
};

}  // namespace lb
