/*
 * Loads a course and answers what a round asks of it: hole records, ground height, lies, rating
 * and trees. Loading converts the file's yards to inches once, so the later queries work in inches
 * on the grid and mesh it filled. Showing a hole then reads its trees from the ini file beside the
 * course file, sets them on the ground and places the course life anew. A composite course loads
 * each distinct source course once, copies the wanted hole records and keeps an index from hole to
 * source, through which tree questions reach the right course. Holes count from 0 in the records
 * and from 1 when they are shown.
 */
#include "model/course/Course.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <utility>

#include "Engine/CourseStatsFile.h"
#include "Engine/PlayerFile.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/course/CourseTrees.h"
#include "model/course/Hole.h"
#include "model/files/TBFile.h"
#include "model/math/GridSample.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/TerrainGrass.h"
#include "scene/course/WavingFlag2.h"

using CourseData::CourseFileResult;
using CourseData::CourseFileStatus;

namespace {

// A function static is built on first use and outlives the call, so a course can keep a pointer to
// it.
const CGameSettings& DefaultSettings() {
  static const CGameSettings defaults;
  return defaults;
}

CourseFileResult Refused(CourseFileStatus status, std::string detail) {
  CourseFileResult result;
  result.status = status;
  result.detail = std::move(detail);
  return result;
}

// The lie of each surface a grid sample can have, by SurfaceE.
constexpr DWORD kSurfaceLies[CourseData::kSurfaceCount] = {
    LIE_ROUGH,
    LIE_FAIRWAY,
    LIE_FRINGE,
    LIE_GREEN,
    LIE_TEE_BOX,
    LIE_BUNKER,
    LIE_WATER | LIE_HAZARD | LIE_DROP_ALLOWED,
    LIE_OUT_OF_BOUNDS,
    0,  // a path is plain ground: played as it lies, named "Ground"
};

// Course files keep yards; the world the round plays in is measured in inches.
constexpr float kInchesPerYard = 36.0f;

APosition InInches(const APosition& yards) {
  return APosition(yards.x * kInchesPerYard, yards.y * kInchesPerYard, yards.z * kInchesPerYard);
}

// Scales every slot of the line, used or not, so linePoints is not consulted. It must run once per
// record: a composite course copies records its sources have already scaled and does not call it
// again.
void ScaleToInches(CourseData::HoleRecord& hole) {
  for (APosition& tee : hole.tees) tee = InInches(tee);
  for (APosition& pin : hole.pins) pin = InInches(pin);
  for (APosition& point : hole.line) point = InInches(point);
}

// The factor is cast to int so that spacings stay whole: 2 yards between columns become 72 inches.
void ScaleToInches(CourseData::TerrainGrid& grid) {
  grid.columnSpacing *= static_cast<int>(kInchesPerYard);
  grid.rowSpacing *= static_cast<int>(kInchesPerYard);
  for (float& height : grid.heights) height *= kInchesPerYard;
}

// Off the grid the height is 0, so the highest ground is never below it.
float HighestGround(const CourseData::TerrainGrid& grid) {
  float highest = 0.0f;
  for (float height : grid.heights) {
    // std::max(highest, NaN) gives back highest and would hide the bad sample. Infinity instead
    // means that no ball counts as being above all the ground.
    if (!std::isfinite(height)) return std::numeric_limits<float>::infinity();
    highest = std::max(highest, height);
  }
  return highest;
}

// A grid coordinate held to the grid: the line at or before it and the share of the way to the next.
void GridSpan(float position, int count, int& line, float& share) {
  const float held = std::clamp(position, 0.0f, static_cast<float>(count - 1));
  line = std::min(static_cast<int>(held), count - 2);
  share = held - static_cast<float>(line);
}

}  // namespace

// The settings are not owned: the caller's object has to outlive the course.
CCourse::CCourse(const CGameSettings* settings)
    : mSettings(settings ? settings : &DefaultSettings()),
      mInLPViewer(false),
      mWindMagnitude(0.0f),
      mStatShared(false),
      mTextureRemap{},
      mWavingFlag(std::make_unique<WavingFlag2>()),
      mWind(std::make_unique<Wind1>()) {
  // The table starts as the identity, each entry standing for itself.
  for (int i = 0; i < kTextureRemapEntries; ++i) mTextureRemap[i] = static_cast<short>(i);
}

// Defined here because the header only declares the types its unique_ptr members hold, and
// destroying them needs the full types.
CCourse::~CCourse() = default;

namespace {

// Bunker, water, out of bounds and path have no grass. The cell count and the list of grass
// objects both go by this test, so they agree on what is grass.
bool IsGrassSurface(BYTE surface) {
  return surface == CourseData::SURFACE_ROUGH || surface == CourseData::SURFACE_FAIRWAY ||
         surface == CourseData::SURFACE_FRINGE || surface == CourseData::SURFACE_TEE ||
         surface == CourseData::SURFACE_GREEN;
}

}  // namespace

void CCourse::InitializeGrassGrids() {
  const CRenderSettings* render = CSystemCommand().GetRenderSettings();
  const float detail = render ? render->GrassDetail() : 1.0f;
  const auto samples = std::count_if(mGrid.surfaces.begin(), mGrid.surfaces.end(), IsGrassSurface);
  // The fraction is dropped: 1001 grass samples at detail 0.5 make 500 cells.
  mGrassGridCells = static_cast<int>(static_cast<float>(samples) * detail);
  ++mGrassGridBuilds;
}

// The old grass goes first, so a second call replaces the objects rather than doubling them.
void CCourse::SetupTerrainGrass() {
  DestroyTerrainGrass();
  bool present[CourseData::kSurfaceCount] = {};
  // Surface bytes come from the file and may lie past the known surfaces; those would index beyond
  // the array and are passed over.
  for (BYTE surface : mGrid.surfaces)
    if (surface < CourseData::kSurfaceCount) present[surface] = true;
  for (BYTE surface = 0; surface < CourseData::kSurfaceCount; ++surface)
    if (present[surface] && IsGrassSurface(surface)) mTerrainGrass.push_back(std::make_unique<TerrainGrass>(surface));
  InitializeGrassGrids();
}

void CCourse::DestroyTerrainGrass() { mTerrainGrass.clear(); }

// Takes ownership and destroys the manager held before. The new one gets its actors only at the
// next RefreshCourseLife.
void CCourse::SetCourseLifeManager(std::unique_ptr<CourseLifeManager> life) { mCourseLife = std::move(life); }

void CCourse::RefreshCourseLife() {
  if (!mCourseLife) return;
  // Cleaning comes before the hole is looked up, so with no valid current hole (0 gives index -1,
  // hence null) the old actors still go and none are placed.
  mCourseLife->CleanUpCourseLife();
  const CourseData::HoleRecord* record = GetHoleInfo(mCurrentHole - 1);
  if (!record) return;
  // This hole lives only until the end of the call, so InitCourseLife must not keep the pointer.
  CHole hole(static_cast<UINT>(mCurrentHole), *record, this);
  mCourseLife->InitCourseLife(&hole);
}

void CourseStatsData::AddRound(const StatCounts& round) {
  if (round.holes <= 0) return;
  // The old count is kept aside so that the total rises by exactly one round, whatever the Add
  // below makes of the round's own count.
  const int before = counts.rounds;
  counts.Add(round);
  counts.rounds = SaturatedSum(before, 1);
  rounds = static_cast<DWORD>(counts.rounds);
  const DWORD strokes = static_cast<DWORD>(round.strokes);
  // Zero means no best yet: rounds of 75, 72 and 80 leave 75, then 72, then 72.
  if (bestRound == 0 || strokes < bestRound) bestRound = strokes;
}

void CourseStatsData::AddHole(int hole, int strokes) {
  // Zero strokes mark a hole that was not played; counting it would add a play without strokes and
  // pull the average down.
  if (hole < 1 || hole > CourseData::kMaxHoles || strokes <= 0) return;
  ++holePlays[hole - 1];
  holeStrokes[hole - 1] += static_cast<DWORD>(strokes);
}

bool AddRoundToStatsFile(const char* path, const StatCounts& round, const int (&holeStrokes)[CourseData::kMaxHoles]) {
  if (!path || !*path || round.holes <= 0) return false;
  CourseStatsData data;
  // A missing file or folder is no failure here: it is the first round, and the write below makes
  // the file.
  const DWORD read = Engine::ReadCourseStatsFile(path, data);
  // A damaged file may still be mended by hand: it is not overwritten by one round.
  if (read != ERROR_SUCCESS && read != ERROR_FILE_NOT_FOUND && read != ERROR_PATH_NOT_FOUND) return false;
  data.AddRound(round);
  for (int hole = 1; hole <= CourseData::kMaxHoles; ++hole) data.AddHole(hole, holeStrokes[hole - 1]);
  const std::string file(path);
  // Either separator counts. A path without a folder, or with its only slash in front, has nothing
  // to create.
  const std::size_t slash = file.find_last_of("\\/");
  // The result is not looked at: if the folder could not be made, the write fails and reports it.
  if (slash != std::string::npos && slash > 0) Engine::MakeFolders(file.substr(0, slash));
  return Engine::WriteCourseStatsFile(path, data) == ERROR_SUCCESS;
}

CourseFileResult CCourse::Load(const CourseInfoC& info) {
  CourseData::CourseBlock block;
  CourseFileResult result = CourseData::ReadCourseFile(info.GetFileName(), block);
  if (!result.ok()) return result;
  // Compared on the local block, before adoption, so a mismatch leaves the present course alone.
  if (!(block.Header()->GetGuid() == info.GetGuid()))
    return Refused(CourseFileStatus::kDamaged, "the course file holds another course than the catalogue names");
  // The last step that can refuse. From here on the members are replaced one after another without
  // a failure return, so a new check belongs above this line.
  result = AdoptCourse(std::move(block));
  if (!result.ok()) return result;
  SetCourseInfo(info);
  // The hole objects were made from the previous records. Pointers GetHole gave out end here.
  mHoleObjects.clear();
  mHoles = CourseData::ReadHoles(*courseData_);
  for (CourseData::HoleRecord& hole : mHoles) ScaleToInches(hole);
  mGrid = CourseData::ReadTerrainGrid(*courseData_);
  ScaleToInches(mGrid);
  // Taken after the scaling, so it is in inches like the heights it is compared with.
  mHighestGround = HighestGround(mGrid);
  // A course without a grid must not keep the mesh of the one before.
  mMesh = CTerrainMesh();
  if (!mGrid.IsEmpty()) {
    TerrainGridS grid;
    // A sample lies half a unit before its grid line: half a yard in the file,
    // so the origin moves to keep every sample where the file put it.
    const float shift = 0.5f - 0.5f * kInchesPerYard;
    // The shift is 0.5 - 18 = -17.5. With MinX at 10 yards, the first sample lies at 9.5 yards, or
    // 342 inches; the origin becomes 360 - 17.5 = 342.5, and half an inch before it is 342 again.
    // Heights have no such offset, so y is only scaled.
    grid.minCoords = CVector3(courseData_->MinX() * kInchesPerYard + shift, courseData_->MinY() * kInchesPerYard,
                              courseData_->MinZ() * kInchesPerYard + shift);
    grid.maxCoords = CVector3(courseData_->MaxX(), courseData_->MaxY(), courseData_->MaxZ()) * kInchesPerYard;
    grid.minCameraCoords = grid.minCoords;
    grid.maxCameraCoords = grid.maxCoords;
    grid.columns = mGrid.columns;
    grid.rows = mGrid.rows;
    grid.columnSpacing = mGrid.columnSpacing;
    grid.rowSpacing = mGrid.rowSpacing;
    mMesh.SetGrid(grid);
  }
  // The ini path follows from the catalogue entry, so the next GetCourseIniFile must look beside
  // the new course file.
  mIniFile.reset();
  return result;
}

void CCourse::SetCourseInfo(const CourseInfoC& info) {
  mInfo = info;
  // The base class points at the course's own copy, so the caller's entry may go. A null pointer
  // here is what marks a course as not loaded.
  courseInfo_ = &mInfo;
}

GUID CCourse::GetGuid() const { return courseInfo_ ? mInfo.GetGuid() : GUID{}; }

int CCourse::GetCoursePar() const {
  int par = 0;
  for (const CourseData::HoleRecord& hole : mHoles) par += hole.par;
  return par;
}

// A rating of 70.9 against a par of 72 gives -1.1.
float CCourse::GetEffectiveCoursePar() { return GetCourseScoreVelocity() - static_cast<float>(GetCoursePar()); }

float CCourse::GetCourseScoreVelocity() {
  // A scratch golfer's rating by the widely used length model: 40.9 strokes for eighteen holes of
  // no length, and one more for each 220 yards played; a shorter course takes its share of the
  // 40.9. Par does not enter it: the rating tells how a course plays against its par.
  constexpr float kStrokesOfEighteenHoles = 40.9f;
  constexpr float kYardsPerStroke = 220.0f;
  float yards = 0.0f;
  int holes = 0;
  for (int hole = 1; hole <= GetNumHoles(); ++hole) {
    const CHole* info = GetHole(hole);
    if (!info) continue;
    // GetStatsTee is virtual: a composite course is measured from a different tee set than a plain
    // one.
    yards += info->TotalYards(GetStatsTee());
    ++holes;
  }
  // Eighteen holes of 6600 yards rate 40.9 + 30 = 70.9; nine of 3300 yards rate 20.45 + 15 =
  // 35.45. Only holes that were measured are counted, so both terms cover the same holes.
  return kStrokesOfEighteenHoles * static_cast<float>(holes) / 18.0f + yards / kYardsPerStroke;
}

// Only a file that was found is kept; without one, each call looks on the disk again.
CachedProfileC* CCourse::GetCourseIniFile() {
  if (!mIniFile && courseInfo_) {
    std::string path = mInfo.GetFileName();
    const std::size_t dot = path.find_last_of('.');
    const std::size_t slash = path.find_last_of("\\/");
    // The dot must come after the last slash, or a folder such as "v1.2/links" would be cut at its
    // own dot. "courses/links.dat" becomes "courses/links.ini".
    if (dot != std::string::npos && (slash == std::string::npos || dot > slash)) path.erase(dot);
    path += ".ini";
    if (TBFile::Exist(path.c_str())) mIniFile = std::make_unique<CachedProfileC>(path.c_str());
  }
  return mIniFile.get();
}

void CCourse::ReleaseCourseIniFile() { mIniFile.reset(); }

// The pointer goes into mHoles and is good only until the course is loaded again.
const CourseData::HoleRecord* CCourse::GetHoleInfo(int hole) const {
  return hole >= 0 && hole < GetNumHoles() ? &mHoles[static_cast<std::size_t>(hole)] : nullptr;
}

bool CCourse::IsOverTerrain(float x, float z) const {
  const CVector3 low = mMesh.GetMinCoords();
  const CVector3 high = mMesh.GetMaxCoords();
  return x >= low.x && x <= high.x && z >= low.z && z <= high.z;
}

float CCourse::GetTerrainHeight(float x, float z) const {
  // A NaN would pass through the clamp in GridSpan and then be cast to int, which has no defined
  // result.
  if (mGrid.IsEmpty() || !std::isfinite(x) || !std::isfinite(z)) return 0.0f;
  const CVector3 origin = mMesh.GetMinCoords();
  int column, row;
  float across, along;
  // A sample lies half an inch before its grid line, hence the 0.5. With origin 342.5 and spacing
  // 72, x = 396 gives 54 / 72 = 0.75: column 0, three quarters across. Points past an edge are
  // held to it and take the edge's height.
  GridSpan((x - origin.x + 0.5f) / static_cast<float>(mGrid.columnSpacing), mGrid.columns, column, across);
  GridSpan((z - origin.z + 0.5f) / static_cast<float>(mGrid.rowSpacing), mGrid.rows, row, along);
  // Samples are stored row by row. GridSpan leaves room for the + 1 neighbours, so there is no
  // bounds check here.
  const auto at = [this](int c, int r) {
    return mGrid
        .heights[static_cast<std::size_t>(r) * static_cast<std::size_t>(mGrid.columns) + static_cast<std::size_t>(c)];
  };
  // The ground as it is drawn: each cell two flat triangles meeting along the diagonal from its
  // (c + 1, r) corner to its (c, r + 1). A smooth blend of the four corners lay inches under the
  // drawn ground in a twisted cell, and a ball resting there was hidden in it.
  if (across + along <= 1.0f)
    return at(column, row) + (at(column + 1, row) - at(column, row)) * across +
           (at(column, row + 1) - at(column, row)) * along;
  // The far triangle is measured back from its (c + 1, r + 1) corner. With corners 0, 10 (next
  // column), 20 (next row) and 50 (far), across 0.75 and along 0.5 give 50 - 7.5 - 20 = 22.5. On
  // the diagonal, at 0.5 and 0.5, both formulas give 15, so the ground has no step there.
  return at(column + 1, row + 1) + (at(column, row + 1) - at(column + 1, row + 1)) * (1.0f - across) +
         (at(column + 1, row) - at(column + 1, row + 1)) * (1.0f - along);
}

DWORD CCourse::GetTerrainTypeAttributes(int terrainType) {
  return terrainType >= 0 && terrainType < CourseData::kSurfaceCount ? kSurfaceLies[terrainType] : LIE_OUT_OF_BOUNDS;
}

DWORD CCourse::GetTerrainAttributes(unsigned short column, unsigned short row) const {
  // The arguments are unsigned, so only the upper bounds need a check. A caller with int indices
  // must bring them into range before the cast, as -1 would turn into 65535.
  if (column >= mGrid.columns || row >= mGrid.rows) return LIE_OUT_OF_BOUNDS;
  return GetTerrainTypeAttributes(
      mGrid.surfaces[static_cast<std::size_t>(row) * static_cast<std::size_t>(mGrid.columns) + column]);
}

DWORD CCourse::GetTerrainLie(float x, float z) const {
  int column = 0;
  int row = 0;
  if (!NearestGridSample(mGrid, mMesh, x, z, column, row)) return LIE_OUT_OF_BOUNDS;
  return GetTerrainAttributes(static_cast<unsigned short>(column), static_cast<unsigned short>(row));
}

bool CCourse::FindNearestLie(const APosition& from, DWORD lie, float within, APosition& found) const {
  // Written as !(within > 0) so that a NaN distance is refused as well.
  if (mGrid.IsEmpty() || !std::isfinite(from.x) || !std::isfinite(from.z) || !(within > 0.0f)) return false;
  const CVector3 origin = mMesh.GetMinCoords();
  // The extra column makes up for rounding the centre by up to half a cell. Within 100 at spacing
  // 72 a sample is at most 1.39 + 0.5 columns away, and the reach is 2.
  const int reachColumns = static_cast<int>(within / static_cast<float>(mGrid.columnSpacing)) + 1;
  const int reachRows = static_cast<int>(within / static_cast<float>(mGrid.rowSpacing)) + 1;
  const int centreColumn =
      static_cast<int>(std::round((from.x - origin.x + 0.5f) / static_cast<float>(mGrid.columnSpacing)));
  const int centreRow = static_cast<int>(std::round((from.z - origin.z + 0.5f) / static_cast<float>(mGrid.rowSpacing)));
  // Starting at the limit lets a sample at exactly that distance count. As only greater distances
  // are skipped, the later of two equally near samples wins.
  float best = within;
  bool any = false;
  for (int row = std::max(0, centreRow - reachRows); row <= std::min(mGrid.rows - 1, centreRow + reachRows); ++row) {
    for (int column = std::max(0, centreColumn - reachColumns);
         column <= std::min(mGrid.columns - 1, centreColumn + reachColumns); ++column) {
      // The whole attribute word must be equal, so water is found only when its three flags are
      // asked for together.
      if (GetTerrainAttributes(static_cast<unsigned short>(column), static_cast<unsigned short>(row)) != lie) continue;
      const float x = mMesh.ColumnToWorldX(column);
      const float z = mMesh.RowToWorldZ(row);
      const float distance = std::hypot(x - from.x, z - from.z);
      if (distance > best) continue;
      best = distance;
      found = APosition(x, GetTerrainHeight(x, z), z);
      any = true;
    }
  }
  return any;
}

bool ReadCourseTreeLine(const char* text, int kinds, tagTreeS& tree) {
  if (!text) return false;
  std::istringstream in(text);
  int kind = -1;
  float x = 0.0f;
  float z = 0.0f;
  std::string rest;
  // Reading one more word refuses trailing text: "2 10.5 -30" is a tree, "2 10.5 -30 x" is not.
  // The tree is written only after every check has passed.
  if (!(in >> kind >> x >> z) || (in >> rest) || kind < 0 || kind >= kinds || !std::isfinite(x) || !std::isfinite(z) ||
      std::fabs(x) > 1.0e5f || std::fabs(z) > 1.0e5f)
    return false;
  tree.kind = static_cast<short>(kind);
  // 10.5 yards become 378 inches. The height, position[1], is left for LoadHole to fill from the
  // ground.
  tree.position[0] = x * kInchesPerYard;
  tree.position[2] = z * kInchesPerYard;
  return true;
}

bool CCourse::LoadFirstHole(int hole, int /*reserved*/, int withRender) {
  // The trees must be with the vegetation before the render loads the hole. A render showing
  // another course is left alone, and the call still succeeds.
  if (!LoadHole(hole)) return false;
  CRManager* render = GetCourseRender();
  if (withRender && render && render->GetCourse() == this) render->LoadHole();
  return true;
}

bool CCourse::LoadHole(int hole) {
  const CourseData::HoleRecord* record = GetHoleInfo(hole - 1);
  if (!record) return false;
  // Set before the rest because RefreshCourseLife and a composite course's tree kinds go by the
  // current hole.
  SetCurrentHole(hole);
  std::vector<tagTreeS> trees = ReadHoleTrees(hole);
  for (tagTreeS& tree : trees) tree.position[1] = GetTerrainHeight(tree.position[0], tree.position[2]);
  CRManager* render = GetCourseRender();
  if (render && render->GetCourse() == this && render->GetCRVegetation()) {
    // The record's point count is held to the array's size, so a wrong count cannot read past it.
    std::vector<APosition> line(record->line,
                                record->line + std::clamp(record->linePoints, 0, CourseData::kMaxHoleLinePoints));
    render->GetCRVegetation()->SetHoleTrees(std::move(trees), std::move(line));
  }
  RefreshCourseLife();
  return true;
}

int CCourse::GetNumTreeKinds() {
  CachedProfileC* ini = GetCourseIniFile();
  return ini ? std::clamp(ini->GetInt("Course", "TreeKinds", 0), 0, kMaxTreeKinds) : 0;
}

std::vector<tagTreeS> CCourse::ReadHoleTrees(int hole) {
  std::vector<tagTreeS> trees;
  const int kinds = GetNumTreeKinds();
  CachedProfileC* ini = GetCourseIniFile();
  if (!ini || kinds == 0) return trees;
  const std::string section = "Hole " + std::to_string(hole);
  for (int i = 1; i <= kMaxHoleTrees; ++i) {
    char text[128] = {};
    // A missing or empty key ends the list, even if later numbers exist.
    if (!ini->GetString(section.c_str(), ("Tree" + std::to_string(i)).c_str(), text, sizeof text) || !text[0]) break;
    tagTreeS tree;
    // A bad line is only skipped: with Tree2 unreadable, Tree1 and Tree3 still come through.
    if (!ReadCourseTreeLine(text, kinds, tree)) continue;
    // Numbered by place in the result, not by key, so skipped lines leave no gaps.
    tree.instance = static_cast<short>(trees.size());
    trees.push_back(tree);
  }
  return trees;
}

CompositeCourse::CompositeCourse(const CGameSettings* settings) : CCourse(settings) {}

float CompositeCourse::GetUpkeep() const {
  return mCompositeSettings.GetHoleSettings(GetCurrentHole() - 1).GetUpkeepLevel();
}

int CompositeCourse::GetNumTreeKinds() {
  // Before any hole is shown the index is -1, which gives no course and so no tree kinds.
  CCourse* source = GetHoleCourse(GetCurrentHole() - 1);
  return source ? source->GetNumTreeKinds() : 0;
}

std::vector<tagTreeS> CompositeCourse::ReadHoleTrees(int hole) {
  CCourse* source = GetHoleCourse(hole - 1);
  if (!source) return {};
  // Source holes count from 0 and ini sections from 1: source hole 4 reads "Hole 5". The call runs
  // on the source course, so its own ini and tree kinds apply.
  return source->ReadHoleTrees(mCompositeSettings.GetHoleSettings(hole - 1).GetSourceHole() + 1);
}

CompositeCourse::~CompositeCourse() = default;

CourseFileResult CompositeCourse::Load(const CourseInfoC& info, CCourseManager& catalogue) {
  CompositeCourseSettings settings;
  {
    TBFile file(info.GetFileName(), "rb");
    if (!file.IsOpen()) {
      CourseFileResult result = Refused(CourseFileStatus::kCannotRead, "the composite course file does not open");
      result.error = GetLastError();
      return result;
    }
    std::string why;
    if (!settings.Serialize(file, false, &why)) return Refused(CourseFileStatus::kDamaged, why);
  }

  // Everything is gathered in locals, and members change only after each hole has been resolved,
  // so a refusal in the loop leaves the course as it was.
  std::vector<std::unique_ptr<CCourse>> sources;
  std::vector<std::size_t> holeSource;
  std::vector<CourseData::HoleRecord> holes;
  for (int i = 0; i < settings.GetNumHoles(); ++i) {
    const CompositeHoleSettings& hole = settings.GetHoleSettings(i);
    const std::string which = "hole " + std::to_string(i + 1);
    const CourseInfoC* source = catalogue.GetCourseInfo(hole);
    if (!source) return Refused(CourseFileStatus::kNoCourse, which + " comes from a course that is not installed");
    // Sources are loaded as plain courses, which cannot resolve holes of their own from a
    // catalogue.
    if (source->ReadsAsComposite())
      return Refused(CourseFileStatus::kBadLayout, which + " comes from another composite course");
    // Holes from courses A, B and A load two courses and give the source indices 0, 1, 0.
    auto known = std::find_if(sources.begin(), sources.end(),
                              [&](const std::unique_ptr<CCourse>& c) { return c->GetGuid() == source->GetGuid(); });
    if (known == sources.end()) {
      auto course = std::make_unique<CCourse>(&GetSettings());
      CourseFileResult loaded = course->Load(*source);
      if (!loaded.ok()) {
        loaded.detail = which + ": " + loaded.detail;
        return loaded;
      }
      sources.push_back(std::move(course));
      // The push may have moved the vector's storage, so the iterator is taken again.
      known = sources.end() - 1;
    }
    const CourseData::HoleRecord* record = (*known)->GetHoleInfo(hole.GetSourceHole());
    if (!record) return Refused(CourseFileStatus::kBadLayout, which + " names a hole its course does not have");
    holeSource.push_back(static_cast<std::size_t>(known - sources.begin()));
    holes.push_back(*record);
  }

  // The ground the round starts on: the first hole's course.
  const CourseInfoC first = *sources.front()->GetCourseInfo();
  // This loads the first hole's course a second time, into this object, and fills mHoles with that
  // course's holes; the composite's own replace them below.
  CourseFileResult result = CCourse::Load(first);
  if (!result.ok()) return result;
  // Must follow the base load, which has just set the first source's entry; otherwise the GUID and
  // ini path would be that course's.
  SetCourseInfo(info);
  mHoles = std::move(holes);
  mCompositeSettings = std::move(settings);
  // mHoleSource holds indices into mSources, so the two must be replaced together.
  mSources = std::move(sources);
  mHoleSource = std::move(holeSource);
  return result;
}

bool CompositeCourse::SetHole(int hole, const CourseInfoC& source, int sourceHole) {
  if (hole < 0 || static_cast<std::size_t>(hole) >= mHoleSource.size() ||
      static_cast<std::size_t>(hole) >= mHoles.size() || source.ReadsAsComposite())
    return false;
  auto known = std::find_if(mSources.begin(), mSources.end(),
                            [&](const std::unique_ptr<CCourse>& c) { return c->GetGuid() == source.GetGuid(); });
  // A newly loaded course stays in this local until its hole is known to exist; on failure it is
  // dropped and mSources is unchanged.
  std::unique_ptr<CCourse> loaded;
  const CCourse* from = known != mSources.end() ? known->get() : nullptr;
  if (!from) {
    loaded = std::make_unique<CCourse>(&GetSettings());
    if (!loaded->Load(source).ok()) return false;
    from = loaded.get();
  }
  const CourseData::HoleRecord* record = from->GetHoleInfo(sourceHole);
  if (!record) return false;
  if (loaded) {
    mSources.push_back(std::move(loaded));
    known = mSources.end() - 1;
  }
  mHoles[static_cast<std::size_t>(hole)] = *record;
  // The hole's former source stays in mSources even if no hole uses it now: removing it would
  // shift the indices of the others.
  mHoleSource[static_cast<std::size_t>(hole)] = static_cast<std::size_t>(known - mSources.begin());
  mCompositeSettings.SetHoleCourse(hole, source.GetGuid(), sourceHole);
  return true;
}

CCourse* CompositeCourse::GetHoleCourse(int hole) {
  if (hole < 0 || static_cast<std::size_t>(hole) >= mHoleSource.size()) return nullptr;
  // The inner index needs no check, as Load and SetHole store only places that exist in mSources.
  // The course stays owned here and ends when the composite loads anew.
  return mSources[mHoleSource[static_cast<std::size_t>(hole)]].get();
}
