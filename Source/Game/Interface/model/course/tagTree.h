#pragma once
#include <cstddef>

// One tree standing on a hole, as the course's vegetation places it: its kind (an index into the
// course's tree kinds), which tree of the hole it is, and where it stands (inches, y the ground).
struct tagTreeS {
  short kind = 0;
  short instance = 0;
  float position[3] = {0.0f, 0.0f, 0.0f};
};

// A tree as an obstacle the kernel's searches find: where it stands and the box of its bounds
// (inches). The designer reads the position and the lowest and highest y.
struct tagSurfaceStructure {
  float position[3] = {0.0f, 0.0f, 0.0f};
  float minX = 0.0f;
  float minZ = 0.0f;
  float maxX = 0.0f;
  float maxZ = 0.0f;
  float radius = 0.0f;
  float minY = 0.0f;  // bytes 32-35
  float reserved[2] = {0.0f, 0.0f};
  float maxY = 0.0f;  // bytes 44-47
  int kind = 0;
};
static_assert(offsetof(tagSurfaceStructure, minY) == 32 && offsetof(tagSurfaceStructure, maxY) == 44);
