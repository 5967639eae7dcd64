#pragma once
// Parameters of a navmesh bake. The defaults describe a human-sized agent on a school floor.
namespace lb {

struct NavMeshBuildSettings {
  float agentRadius = 0.3f;       // metres; walls and inflated obstacles keep agents this far off
  float agentHeight = 1.8f;       // metres of clearance needed under ceilings and tables
  float agentClimb = 0.4f;        // highest step walked up, metres
  float agentSlope = 45.0f;       // steepest walkable slope, degrees
  float cellSize = 0.1f;          // horizontal voxel size, metres (smaller: finer and slower)
  float cellHeight = 0.1f;        // vertical voxel size, metres
  int tileSize = 48;              // cells per tile side; tileSize + 2 * border must stay <= 255
  int maxLayersPerTile = 4;       // stacked walkable layers (floors, tables) a tile can hold
  int maxObstacles = 256;         // carving obstacles alive at once
  float maxEdgeError = 1.3f;      // contour simplification tolerance, cells
};

}  // namespace lb
