#pragma once
// The play of a course in its block: the hole table and the terrain grid
// (header references 280/284 and 288, see CourseFile.h). World units are
// yards; y is up. All values little-endian.
//
// Hole record (kHoleRecordSize bytes, one per hole, in playing order):
//    0   1  par: kMinPar to kMaxPar
//    1   1  handicap (stroke index): 1 to kMaxHoles
//    2   1  pin count: 1 to kMaxPins
//    3   1  hole-line point count: 2 to kMaxHoleLinePoints
//    4  60  tee positions: x, y, z (f32) of each tee set (TeeType 0 to 4)
//   64  48  pin positions: x, y, z of each pin placement
//  112  96  hole line: x, y, z of each point, from the tee to the green
// Slots past a count are not read. Every position read lies inside the
// course's extents.
//
// Terrain grid (one per course):
//    0   4  columns, 2 to kMaxGridLines
//    4   4  rows, 2 to kMaxGridLines
//    8   4  column spacing (along x), 1 to kMaxGridSpacing
//   12   4  row spacing (along z), 1 to kMaxGridSpacing
//   16      heights: f32 per sample, row by row, each inside the y extents
//           surfaces: one SurfaceE byte per sample, in the same order
// Sample (column c, row r) lies at (MinX - 0.5 + c x column spacing,
// MinZ - 0.5 + r x row spacing), as CTerrainMesh places grid nodes.
//
// A course with holes or a grid has finite extents, each minimum at most its
// maximum.
#include <cstddef>
#include <string>
#include <vector>

#include "CourseData/CourseBlock.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class tagCourse;

namespace CourseData {

constexpr int kMaxHoles = 18;
constexpr int kTeeSets = 5;
constexpr int kMaxPins = 4;
constexpr int kMaxHoleLinePoints = 8;
constexpr int kMinPar = 3;
constexpr int kMaxPar = 6;
constexpr std::size_t kHoleRecordSize = 208;

constexpr int kMaxGridLines = 4096;
constexpr int kMaxGridSpacing = 1000;
constexpr std::size_t kTerrainGridHeaderSize = 16;

// What covers the ground at a grid sample.
enum SurfaceE : BYTE {
  SURFACE_ROUGH = 0,
  SURFACE_FAIRWAY = 1,
  SURFACE_FRINGE = 2,
  SURFACE_GREEN = 3,
  SURFACE_TEE = 4,
  SURFACE_BUNKER = 5,
  SURFACE_WATER = 6,
  SURFACE_OUT_OF_BOUNDS = 7,
  SURFACE_PATH = 8,  // a cart path: bare ground
  kSurfaceCount = 9,
};

struct HoleRecord {
  int par = 4;
  int handicap = 1;
  APosition tees[kTeeSets];
  int pinCount = 1;
  APosition pins[kMaxPins];
  int linePoints = 2;
  APosition line[kMaxHoleLinePoints];
};

struct TerrainGrid {
  int columns = 0;
  int rows = 0;
  int columnSpacing = 0;
  int rowSpacing = 0;
  std::vector<float> heights;  // rows x columns, row by row
  std::vector<BYTE> surfaces;  // the same samples
  bool IsEmpty() const { return columns == 0; }
  std::size_t StoredSize() const;
};

// A course to build: its header values and its play.
struct CourseDescription {
  GUID guid{};
  int version = 7;
  APosition min;
  APosition max;
  std::vector<HoleRecord> holes;
  TerrainGrid grid;
};

// The hole record and grid checks the loader runs; empty when they fit, else
// what does not. recordSize / regionSize is what lies before the block's end.
std::string CheckHoleRecord(const BYTE* record, const tagCourse& header);
std::string CheckTerrainGrid(const BYTE* region, std::size_t regionSize, const tagCourse& header,
                             std::size_t& storedSize);
// Whether the extents hold the rule above.
bool HasOrderedExtents(const tagCourse& header);

// The play of a block that passed the loader's checks.
std::vector<HoleRecord> ReadHoles(const tagCourse& header);
TerrainGrid ReadTerrainGrid(const tagCourse& header);

// A block holding the description: the header, then the hole table, then the
// grid. Answers an empty block, with why filled, when the description would
// not pass the loader's checks.
CourseBlock BuildCourseBlock(const CourseDescription& description, std::string* why = nullptr);

// The hole's length in whole yards from one tee set, as the kernel measures it: from the tee
// onto the line's second point (its first, for a line of one point), then along the line.
int HoleYards(const HoleRecord& hole, int teeSet);
// The keys the course's ini file keeps in a hole's section for the screens that show holes
// without loading the course: "yardage", the yards from tee sets 0 to kTeeSets - 1 separated
// by ",", and "par". One "key=value" line each.
std::string HoleIniLines(const HoleRecord& hole);

}  // namespace CourseData
