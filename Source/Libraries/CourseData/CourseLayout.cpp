/*
 * Moves the play of a course between the bytes of its block and plain structs. The check functions
 * test counts, sizes and positions on the raw bytes; the read functions repeat none of those
 * tests, so they may run only on a block that passed. Building goes the other way: it refuses what
 * could not be sized or narrowed to bytes, lays out header, holes and grid, then runs the block
 * check over the finished bytes. Yardages and ini lines need only a hole record, no block.
 */
#include "CourseData/CourseLayout.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <utility>

#include "CourseData/CourseFile.h"
#include "Host/ByteOrder.h"
#include "model/course/tagCourse.h"

namespace CourseData {
namespace {

using Platform::LoadLE;
using Platform::StoreLE;

// Hole record fields.
constexpr std::size_t kParAt = 0;
constexpr std::size_t kHandicapAt = 1;
constexpr std::size_t kPinCountAt = 2;
constexpr std::size_t kLinePointsAt = 3;
constexpr std::size_t kTeesAt = 4;
// With 5 tee sets and 4 pins the pins start at 4 + 60 = 64 and the line at 64 + 48 = 112; its 8
// points end at 208, which the assertion ties to the record size.
constexpr std::size_t kPinsAt = kTeesAt + 12 * kTeeSets;
constexpr std::size_t kLineAt = kPinsAt + 12 * kMaxPins;
static_assert(kLineAt + 12 * kMaxHoleLinePoints == kHoleRecordSize);

// Terrain grid fields.
constexpr std::size_t kColumnsAt = 0;
constexpr std::size_t kRowsAt = 4;
constexpr std::size_t kColumnSpacingAt = 8;
constexpr std::size_t kRowSpacingAt = 12;

APosition LoadPosition(const BYTE* p) {
  return APosition(LoadLE<float>(p), LoadLE<float>(p + 4), LoadLE<float>(p + 8));
}

void StorePosition(BYTE* p, const APosition& position) {
  StoreLE(p, position.x);
  StoreLE(p + 4, position.y);
  StoreLE(p + 8, position.z);
}

// Both bounds are inclusive. A NaN coordinate fails its comparisons, so it counts as outside.
bool Inside(const APosition& p, const tagCourse& h) {
  return p.x >= h.MinX() && p.x <= h.MaxX() && p.y >= h.MinY() && p.y <= h.MaxY() && p.z >= h.MinZ() && p.z <= h.MaxZ();
}

bool InRange(int value, int lowest, int highest) { return value >= lowest && value <= highest; }

// Offsets count from the header's own address, so the header must be the one lying in its block,
// not a copy. A zero offset would give the header itself; callers rule that out first.
const BYTE* At(const tagCourse& header, tagCourse::Reference field) {
  return reinterpret_cast<const BYTE*>(&header) + header.GetOffset(field);
}

// Fills fixed arrays by the record's own counts without clamping, so the counts must already be in
// range. Slots past a count keep their defaults.
HoleRecord LoadHoleRecord(const BYTE* r) {
  HoleRecord hole;
  hole.par = r[kParAt];
  hole.handicap = r[kHandicapAt];
  hole.pinCount = r[kPinCountAt];
  hole.linePoints = r[kLinePointsAt];
  for (int t = 0; t < kTeeSets; ++t) hole.tees[t] = LoadPosition(r + kTeesAt + 12 * t);
  for (int p = 0; p < hole.pinCount; ++p) hole.pins[p] = LoadPosition(r + kPinsAt + 12 * p);
  for (int p = 0; p < hole.linePoints; ++p) hole.line[p] = LoadPosition(r + kLineAt + 12 * p);
  return hole;
}

// Each number is cut to one byte, so a par of 260 would be stored as 4; BuildCourseBlock refuses
// such values beforehand. Slots past a count are left as the block had them.
void StoreHoleRecord(BYTE* r, const HoleRecord& hole) {
  r[kParAt] = static_cast<BYTE>(hole.par);
  r[kHandicapAt] = static_cast<BYTE>(hole.handicap);
  r[kPinCountAt] = static_cast<BYTE>(hole.pinCount);
  r[kLinePointsAt] = static_cast<BYTE>(hole.linePoints);
  for (int t = 0; t < kTeeSets; ++t) StorePosition(r + kTeesAt + 12 * t, hole.tees[t]);
  for (int p = 0; p < kMaxPins && p < hole.pinCount; ++p) StorePosition(r + kPinsAt + 12 * p, hole.pins[p]);
  for (int p = 0; p < kMaxHoleLinePoints && p < hole.linePoints; ++p) StorePosition(r + kLineAt + 12 * p, hole.line[p]);
}

// Emptying the block here lets the caller return it directly as the failure answer.
void Fail(CourseBlock& block, std::string* why, std::string text) {
  block = CourseBlock();
  if (why) *why = std::move(text);
}

}  // namespace

// Each sample takes 5 bytes, a 4-byte height and a surface byte: 3 columns by 2 rows give 16 + 5 x
// 6 = 46. A negative dimension would turn into a huge size, so the range is tested before this is
// called.
std::size_t TerrainGrid::StoredSize() const {
  return kTerrainGridHeaderSize + 5 * static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
}

// The finite test is needed besides the order test, since extents from minus to plus infinity are
// in order too.
bool HasOrderedExtents(const tagCourse& h) {
  const float values[] = {h.MinX(), h.MinY(), h.MinZ(), h.MaxX(), h.MaxY(), h.MaxZ()};
  for (float v : values)
    if (!std::isfinite(v)) return false;
  return h.MinX() <= h.MaxX() && h.MinY() <= h.MaxY() && h.MinZ() <= h.MaxZ();
}

// Reads a whole record, so the caller must know that kHoleRecordSize bytes are there. Only the
// slots within the counts are tested; the rest may hold anything.
std::string CheckHoleRecord(const BYTE* r, const tagCourse& header) {
  if (!InRange(r[kParAt], kMinPar, kMaxPar)) return "its par is not 3 to 6";
  if (!InRange(r[kHandicapAt], 1, kMaxHoles)) return "its handicap is not 1 to 18";
  if (!InRange(r[kPinCountAt], 1, kMaxPins)) return "its pin count is out of range";
  if (!InRange(r[kLinePointsAt], 2, kMaxHoleLinePoints)) return "its hole-line point count is out of range";
  // Must follow the count tests: loading writes as many pins and line points as the record claims.
  const HoleRecord hole = LoadHoleRecord(r);
  for (const APosition& tee : hole.tees)
    if (!Inside(tee, header)) return "a tee lies outside the course";
  for (int p = 0; p < hole.pinCount; ++p)
    if (!Inside(hole.pins[p], header)) return "a pin lies outside the course";
  for (int p = 0; p < hole.linePoints; ++p)
    if (!Inside(hole.line[p], header)) return "its hole line leaves the course";
  return {};
}

// Each test makes the next read possible: the region must hold the grid header, then the
// dimensions must be in range, then the samples they imply must fit. storedSize is set only on
// success.
std::string CheckTerrainGrid(const BYTE* g, std::size_t regionSize, const tagCourse& header, std::size_t& storedSize) {
  if (regionSize < kTerrainGridHeaderSize) return "the terrain grid lies outside the course block";
  const auto columns = LoadLE<std::int32_t>(g + kColumnsAt);
  const auto rows = LoadLE<std::int32_t>(g + kRowsAt);
  if (!InRange(columns, 2, kMaxGridLines) || !InRange(rows, 2, kMaxGridLines))
    return "the terrain grid's size is out of range";
  if (!InRange(LoadLE<std::int32_t>(g + kColumnSpacingAt), 1, kMaxGridSpacing) ||
      !InRange(LoadLE<std::int32_t>(g + kRowSpacingAt), 1, kMaxGridSpacing))
    return "the terrain grid's spacing is out of range";
  // Only the dimensions are filled in, to reuse the one size formula.
  TerrainGrid size;
  size.columns = columns;
  size.rows = rows;
  const std::size_t stored = size.StoredSize();
  if (stored > regionSize) return "the terrain grid lies outside the course block";
  const std::size_t samples = static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows);
  const BYTE* heights = g + kTerrainGridHeaderSize;
  const BYTE* surfaces = heights + 4 * samples;
  for (std::size_t i = 0; i < samples; ++i) {
    const float height = LoadLE<float>(heights + 4 * i);
    // Written as a negated range so that a NaN height is refused; testing for below or above would
    // let it through.
    if (!(height >= header.MinY() && height <= header.MaxY()))
      return "a terrain height lies outside the course's extents";
    if (surfaces[i] >= kSurfaceCount) return "a terrain sample has an unknown surface";
  }
  storedSize = stored;
  return {};
}

// Copies the records out in table order, so the result does not point into the block.
std::vector<HoleRecord> ReadHoles(const tagCourse& header) {
  std::vector<HoleRecord> holes;
  const DWORD count = header.GetNumHoles();
  if (!count) return holes;
  const BYTE* table = At(header, tagCourse::kHoleTable);
  for (DWORD i = 0; i < count; ++i) holes.push_back(LoadHoleRecord(table + kHoleRecordSize * i));
  return holes;
}

// Without a grid reference the default grid comes back, whose zero columns make IsEmpty true.
TerrainGrid ReadTerrainGrid(const tagCourse& header) {
  TerrainGrid grid;
  if (!header.GetOffset(tagCourse::kTerrainGrid)) return grid;
  const BYTE* g = At(header, tagCourse::kTerrainGrid);
  grid.columns = LoadLE<std::int32_t>(g + kColumnsAt);
  grid.rows = LoadLE<std::int32_t>(g + kRowsAt);
  grid.columnSpacing = LoadLE<std::int32_t>(g + kColumnSpacingAt);
  grid.rowSpacing = LoadLE<std::int32_t>(g + kRowSpacingAt);
  const std::size_t samples = static_cast<std::size_t>(grid.columns) * static_cast<std::size_t>(grid.rows);
  const BYTE* heights = g + kTerrainGridHeaderSize;
  grid.heights.resize(samples);
  for (std::size_t i = 0; i < samples; ++i) grid.heights[i] = LoadLE<float>(heights + 4 * i);
  // The surfaces follow the last height, one byte each, so they span 4 to 5 times the sample
  // count: bytes 24 to 29 for 6 samples.
  grid.surfaces.assign(heights + 4 * samples, heights + 5 * samples);
  return grid;
}

// The grid starts right after the last hole record. With an 804-byte header, two holes and a 3 x 2
// grid, the holes start at 804, the grid at 804 + 416 = 1220, and the block ends at 1266.
CourseBlock BuildCourseBlock(const CourseDescription& d, std::string* why) {
  CourseBlock block;
  if (d.holes.size() > static_cast<std::size_t>(kMaxHoles)) {
    Fail(block, why, "a course has at most 18 holes");
    return block;
  }
  const bool hasGrid = !d.grid.IsEmpty();
  if (hasGrid) {
    // Bounds the dimensions before they are multiplied and used as a size. Lower limits are left
    // to the final check, so a single column gets past this point.
    if (d.grid.columns < 0 || d.grid.rows < 0 || d.grid.columns > kMaxGridLines || d.grid.rows > kMaxGridLines) {
      Fail(block, why, "the terrain grid's size is out of range");
      return block;
    }
    const std::size_t samples = static_cast<std::size_t>(d.grid.columns) * static_cast<std::size_t>(d.grid.rows);
    // The block is sized from the dimensions but filled from the vectors, so a longer vector would
    // be written past its place.
    if (d.grid.heights.size() != samples || d.grid.surfaces.size() != samples) {
      Fail(block, why, "the terrain grid does not hold one height and one surface per sample");
      return block;
    }
  }
  // The counts are stored in bytes: one out of range would wrap into range.
  for (const HoleRecord& hole : d.holes) {
    if (!InRange(hole.par, kMinPar, kMaxPar) || !InRange(hole.handicap, 1, kMaxHoles) ||
        !InRange(hole.pinCount, 1, kMaxPins) || !InRange(hole.linePoints, 2, kMaxHoleLinePoints)) {
      Fail(block, why, "a hole's par, handicap, pin count or hole-line point count is out of range");
      return block;
    }
  }
  const std::size_t holeTable = tagCourse::kSize;
  const std::size_t gridAt = holeTable + kHoleRecordSize * d.holes.size();
  block = CourseBlock(gridAt + (hasGrid ? d.grid.StoredSize() : 0));
  // Taken only after the sized block is assigned, because the header lies inside the block's data.
  tagCourse* h = block.Header();
  h->SetVersion(d.version, false);
  h->SetGuid(d.guid);
  h->SetMin(d.min.x, d.min.y, d.min.z);
  h->SetMax(d.max.x, d.max.y, d.max.z);
  h->SetNumHoles(static_cast<DWORD>(d.holes.size()));
  // A zero reference means none, so one is set only when there is a table to point to.
  if (!d.holes.empty()) h->SetOffset(tagCourse::kHoleTable, static_cast<DWORD>(holeTable));
  for (std::size_t i = 0; i < d.holes.size(); ++i)
    StoreHoleRecord(block.Data() + holeTable + kHoleRecordSize * i, d.holes[i]);
  if (hasGrid) {
    h->SetOffset(tagCourse::kTerrainGrid, static_cast<DWORD>(gridAt));
    BYTE* g = block.Data() + gridAt;
    StoreLE<std::int32_t>(g + kColumnsAt, d.grid.columns);
    StoreLE<std::int32_t>(g + kRowsAt, d.grid.rows);
    StoreLE<std::int32_t>(g + kColumnSpacingAt, d.grid.columnSpacing);
    StoreLE<std::int32_t>(g + kRowSpacingAt, d.grid.rowSpacing);
    BYTE* heights = g + kTerrainGridHeaderSize;
    for (std::size_t i = 0; i < d.grid.heights.size(); ++i) StoreLE(heights + 4 * i, d.grid.heights[i]);
    std::copy(d.grid.surfaces.begin(), d.grid.surfaces.end(), heights + 4 * d.grid.heights.size());
  }
  // Catches what the tests above leave out, such as a tee outside the extents, a bad spacing or a
  // height out of bounds.
  const CourseFileResult checked = CheckCourseBlock(block.Data(), block.Size());
  if (!checked.ok()) Fail(block, why, checked.detail);
  return block;
}

// Measures over x and z only, so slopes add nothing. From a tee at z 0 with line points at z 10,
// 200 and 350, the first point is skipped: 200 + 150 = 350 yards.
int HoleYards(const HoleRecord& hole, int teeSet) {
  // Clamped because a record that never went through the checks may come in; a count of 0 is
  // measured as one point, and an unknown tee set as the nearest valid one.
  const int points = std::clamp(hole.linePoints, 1, kMaxHoleLinePoints);
  const APosition& tee = hole.tees[std::clamp(teeSet, 0, kTeeSets - 1)];
  const auto ground = [](const APosition& a, const APosition& b) { return std::hypot(a.x - b.x, a.z - b.z); };
  float yards = ground(tee, hole.line[points > 1 ? 1 : 0]);
  // Starts at the second point, where the tee's leg ended; with two points or fewer it adds
  // nothing.
  for (int i = 1; i + 1 < points; ++i) yards += ground(hole.line[i], hole.line[i + 1]);
  return static_cast<int>(std::lround(yards));
}

std::string HoleIniLines(const HoleRecord& hole) {
  std::string lines = "yardage=";
  // The comma goes before each yardage but the first, giving for example
  // "yardage=350,340,330,320,310".
  for (int tee = 0; tee < kTeeSets; ++tee) lines += (tee ? "," : "") + std::to_string(HoleYards(hole, tee));
  return lines + "\npar=" + std::to_string(hole.par) + "\n";
}

}  // namespace CourseData
