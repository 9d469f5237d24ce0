#pragma once
// The kernel's loaded course: the course data (it is a CourseDataManager) and
// what a round needs around it — its catalogue entry, the settings it was
// loaded for, the wind, the course statistics, the texture remap table, the
// last terrain query, and the play of the course: its holes and its terrain
// grid. A composite course takes each hole from a course of the catalogue.
#include <memory>
#include <vector>

#include "CourseData/CourseFile.h"
#include "CourseData/CourseLayout.h"
#include "Win32/WinTypes.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseDataManager.h"
#include "model/course/CourseInfoC.h"
#include "model/course/Position.h"
#include "model/course/TerrainMesh.h"
#include "model/course/tagTree.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"

class CachedProfileC;
class CCourseManager;
class CHole;
class Wind1;
class CourseLifeManager;
class TerrainGrass;
class WavingFlag2;

// The statistics the kernel records for one course under one tee set: how
// many rounds, per hole how often it was played and in how many strokes, the
// best whole round and the counts of every round played (CourseStats reads them).
struct CourseStatsData {
  DWORD rounds = 0;
  DWORD holePlays[CourseData::kMaxHoles] = {};
  DWORD holeStrokes[CourseData::kMaxHoles] = {};
  DWORD bestRound = 0;  // 0 before a whole round
  StatCounts counts;

  // A whole round of the course's holes (from the golfer's round statistics).
  void AddRound(const StatCounts& round);
  // One hole (1 to kMaxHoles) played in that many strokes; other holes are passed over.
  void AddHole(int hole, int strokes);
};

// Adds one golfer's whole round to a course statistics file (made, with its folder, when there is
// none): the round's counts and its strokes on each course hole (index hole - 1; 0 for a hole not
// played). A file that is there but is not a whole record is left as it is and the round is not
// added. False then, for a round of no holes, and when the write fails.
bool AddRoundToStatsFile(const char* path, const StatCounts& round, const int (&holeStrokes)[CourseData::kMaxHoles]);

class CCourse : public CourseDataManager {
 public:
  static constexpr int kTextureRemapEntries = 64;

  // The settings are the kernel's live game settings; null stands for defaults.
  explicit CCourse(const CGameSettings* settings = nullptr);
  CCourse(const CCourse&) = delete;
  CCourse& operator=(const CCourse&) = delete;
  virtual ~CCourse();

  operator CourseDataManager*() { return this; }

  // Loads the course file of a catalogue entry, which the course keeps a copy
  // of. A file whose header names another GUID than the entry is refused. On
  // failure the course is as it was.
  CourseData::CourseFileResult Load(const CourseInfoC& info);

  const CGameSettings& GetSettings() const { return *mSettings; }
  // Shown in the course designer's viewer rather than played.
  bool IsInLPViewer() const { return mInLPViewer; }
  void SetInLPViewer(bool inViewer) { mInLPViewer = inViewer; }
  // The course's hole on screen (from 1; 0 before any hole is set up).
  int GetCurrentHole() const { return mCurrentHole; }
  void SetCurrentHole(int hole) { mCurrentHole = hole; }

  // The grass over the terrain. The grids hold one grass cell per grass sample of the grid
  // (rough, fairway, fringe, tee, green) at the render settings' grass detail; the terrain grass
  // is one TerrainGrass per grass surface the grid has, set up and destroyed whole.
  void InitializeGrassGrids();
  void SetupTerrainGrass();
  void DestroyTerrainGrass();
  int GetGrassGridCells() const { return mGrassGridCells; }
  int GetGrassGridBuilds() const { return mGrassGridBuilds; }
  const std::vector<std::unique_ptr<TerrainGrass>>& GetTerrainGrass() const { return mTerrainGrass; }
  // The course's life (animals, walkers), when it has one; RefreshCourseLife lets its actors go
  // and places them again on the current hole.
  CourseLifeManager* GetCourseLifeManager() const { return mCourseLife.get(); }
  void SetCourseLifeManager(std::unique_ptr<CourseLifeManager> life);
  void RefreshCourseLife();
  float GetWindMagnitude() const { return mWindMagnitude; }
  CourseStatsData* GetStatsData() { return &mStats; }
  bool IsStatShared() const { return mStatShared; }
  short* GetTextureRemapTable() { return mTextureRemap; }
  TerrainHeightInfo& GetTHInfo() { return mTHInfo; }

  virtual bool IsComposite() const { return false; }

  // The course shown hole by hole (the designer's viewer). The upkeep of the course's current
  // hole (0 ragged .. 1 kept; a course without levels is kept). LoadFirstHole makes a hole the
  // loaded one when the course is first shown (reserved is unused; withRender also cuts the
  // render's patches), LoadHole on every later change: the hole's trees go to the vegetation.
  // Both refuse a hole the course does not have (from 1), changing nothing.
  virtual float GetUpkeep() const { return 1.0f; }
  virtual bool LoadFirstHole(int hole, int reserved, int withRender);
  virtual bool LoadHole(int hole);
  // The kinds of tree of the course whose ground the current hole is on ("TreeKinds" of the
  // course ini's section "Course", at most kMaxTreeKinds; 0 without trees).
  virtual int GetNumTreeKinds();
  // The trees of a hole (from 1) as the course ini lists them: section "Hole <n>", keys
  // "Tree1", "Tree2", ... each "<kind> <x> <z>" in yards, up to the first missing key. A tree
  // whose kind is not one of the course's or whose place does not read is left out.
  virtual std::vector<tagTreeS> ReadHoleTrees(int hole);
  static constexpr int kMaxTreeKinds = 32;
  static constexpr int kMaxHoleTrees = 256;

  // The catalogue entry's GUID (all zero before a course is loaded).
  GUID GetGuid() const;
  // The par of every hole of the course.
  int GetCoursePar() const;
  // The course rating, a value of the course alone whichever holes a game plays: the strokes a
  // scratch golfer is expected to take over all its holes, by the length model (40.9 for eighteen
  // holes, in share for fewer, and a stroke for each 220 yards from the stats tee). 0 without
  // holes.
  float GetCourseScoreVelocity();
  // The rating less the course's par: how many strokes the course plays above it (below when
  // negative).
  float GetEffectiveCoursePar();
  // The course's ini file (its course file's name with ".ini"), read once and
  // kept until released; null when the course has no ini file.
  CachedProfileC* GetCourseIniFile();
  void ReleaseCourseIniFile();
  // The pin's waving flag, the course's own for as long as it lives.
  WavingFlag2* GetWavingFlag() { return mWavingFlag.get(); }

  // The holes in playing order, from 0; null past the last.
  int GetNumHoles() const { return static_cast<int>(mHoles.size()); }
  const CourseData::HoleRecord* GetHoleInfo(int hole) const;

  // The terrain: its grid (no grid: every point off it), the ground height
  // between the samples, and the lie bits (LieFlags) of a sample; off the grid
  // the height is 0 and the lie out of bounds.
  bool HasTerrain() const { return !mGrid.IsEmpty(); }
  const CTerrainMesh& GetTerrainMesh() const { return mMesh; }
  // The samples' heights and surfaces, in inches as the mesh lays them.
  const CourseData::TerrainGrid& GetTerrainGrid() const { return mGrid; }
  float GetTerrainHeight(float x, float z) const;
  // No height GetTerrainHeight gives is above this but by its rounding (infinite for a grid
  // with a sample that is not finite): a ball higher up needs no look at the ground.
  float GetHighestGround() const { return mHighestGround; }
  // Whether a point of the ground plane lies within the terrain's extents.
  bool IsOverTerrain(float x, float z) const;
  DWORD GetTerrainAttributes(unsigned short column, unsigned short row) const;
  // The terrain searches. A terrain type is a grid sample's surface; a hit is a grid cell whose
  // sample's attributes (LieFlags, ANDed with the mask) match the flags as the operation says:
  // FLAGOP_ANY has one of the flags, FLAGOP_LACKS has none of them (the edge of a surface seen
  // from inside it). Each hit's record holds its point, its terrain type and the three corners
  // of its triangle (model/course/TerrainHit.h). The searches answer how many hits they filled, at
  // most maxHits; the patch layers (a composite course's pinch layers) are accepted and unused,
  // as our grid has one layer.
  enum FlagOp : int { FLAGOP_ANY = 0, FLAGOP_BLOCKS = 1, FLAGOP_HEIGHT = 2, FLAGOP_LACKS = 4 };
  // The attribute bits (LieFlags) of a terrain type; out of bounds for one the grid has not.
  static DWORD GetTerrainTypeAttributes(int terrainType);
  // The ground height, with the hit record of the point filled when one is given.
  float GetTerrainHeight(float x, float z, TerrainHeightInfo* hit) const;
  // Along a ray from a point (the direction on the ground plane; its length does not matter) up
  // to range: the cells met in order, each once.
  int FindTerrain(const APosition& from, const APosition& direction, float range, DWORD flags, int op, DWORD mask,
                  TerrainHeightInfo* hits, int maxHits, const DWORD* patchLayers = nullptr) const;
  // In the square (x0, z0)-(x1, z1): the cells whose samples lie in it, row by row.
  int FindTerrainRect(float x0, float z0, float x1, float z1, DWORD flags, int op, DWORD mask, TerrainHeightInfo* hits,
                      int maxHits, const DWORD* patchLayers = nullptr) const;
  // Whether the ground rises above the straight line between two points (the first such point
  // in the hit record when one is given).
  bool RayIntersect(const APosition& from, const APosition& to, TerrainHeightInfo* hit) const;
  // The trees of the current hole as obstacles: those whose trunk lies within range of the ray
  // (on the ground plane, ahead of its start), nearest first; and those standing in a square.
  int FindTreeObstacle(const APosition& from, const APosition& direction, float range, tagSurfaceStructure* trees,
                       int maxTrees);
  int FindTreeObstacleRect(float x0, float z0, float x1, float z1, tagSurfaceStructure* trees, int maxTrees);
  // A tree kind's height and trunk radius (inches): "TreeHeight<kind>" of section "Course" of the
  // course ini, kDefaultTreeHeight when missing or out of range.
  float GetTreeHeight(int kind);
  static constexpr float kDefaultTreeHeight = 600.0f;
  static constexpr float kTreeRadius = 48.0f;
  // A hole of the course (from 1) with its pin in play, kept until the course loads anew; null
  // for a hole the course has not.
  CHole* GetHole(int hole);
  // The designer's hole values the course shows: the undulation of the current hole and its
  // refresh, the tree colour and difficulty of a kind on the current hole (false when the course
  // has none), and the grass brought up to date.
  virtual float GetUndulation() const { return 0.0f; }
  void RefreshUndulation() { ++mUndulationRefreshes; }
  int GetUndulationRefreshes() const { return mUndulationRefreshes; }
  virtual bool GetTreeColor(int kind, CColorFloat& color) const;
  virtual bool GetTreeDifficulty(int kind, float& difficulty) const;
  void ForceGrassUpdate() { ++mGrassUpdates; }
  int GetGrassUpdates() const { return mGrassUpdates; }
  void ResizeGrassGrids() { InitializeGrassGrids(); }
  // How many swappable textures of a kind the course has ("SwapTextures<kind>" of section
  // "Course" of its ini, 0 to kMaxSwapTextures).
  int GetNumSwapableTextures(int kind);
  static constexpr int kMaxSwapTextures = 16;
  // The course's wind object (the designer's wind slider sets it).
  Wind1* GetWindObject() { return mWind.get(); }
  // The lie of the sample nearest a point; out of bounds off the grid.
  DWORD GetTerrainLie(float x, float z) const;
  // The sample of that lie nearest a point within a distance (on the ground
  // plane), on the ground; false, found unchanged, when there is none.
  bool FindNearestLie(const APosition& from, DWORD lie, float within, APosition& found) const;

 protected:
  // The tee set under which the course statistics are recorded.
  virtual TeeType GetStatsTee() const { return static_cast<TeeType>(3); }

  // Makes the course the catalogue entry's (a copy of it).
  void SetCourseInfo(const CourseInfoC& info);

  std::vector<CourseData::HoleRecord> mHoles;

 private:
  CourseInfoC mInfo;
  const CGameSettings* mSettings;
  bool mInLPViewer;
  float mWindMagnitude;
  CourseStatsData mStats;
  bool mStatShared;
  short mTextureRemap[kTextureRemapEntries];
  TerrainHeightInfo mTHInfo;
  CourseData::TerrainGrid mGrid;
  float mHighestGround = 0.0f;
  CTerrainMesh mMesh;
  std::unique_ptr<CachedProfileC> mIniFile;
  int mCurrentHole = 0;
  int mGrassGridCells = 0;
  int mGrassGridBuilds = 0;
  std::vector<std::unique_ptr<TerrainGrass>> mTerrainGrass;
  std::unique_ptr<CourseLifeManager> mCourseLife;
  std::unique_ptr<WavingFlag2> mWavingFlag;
  std::unique_ptr<Wind1> mWind;
  std::vector<std::unique_ptr<CHole>> mHoleObjects;
  int mUndulationRefreshes = 0;
  int mGrassUpdates = 0;
};

class CompositeCourse : public CCourse {
 public:
  explicit CompositeCourse(const CGameSettings* settings = nullptr);
  ~CompositeCourse() override;

  bool IsComposite() const override { return true; }
  CompositeCourseSettings& GetCompositeCourseSettings() { return mCompositeSettings; }
  // The current hole's upkeep level; its trees and tree kinds are those of the hole's own course.
  float GetUpkeep() const override;
  int GetNumTreeKinds() override;
  std::vector<tagTreeS> ReadHoleTrees(int hole) override;

  // Loads the composite course of a catalogue entry: its settings from its
  // file, and each hole from the course of the catalogue it names. The course
  // data and terrain are those of the first hole's course; GetHoleCourse gives
  // each hole's. Refused, with the course as it was, when the settings file is
  // refused or a hole's course is missing, composite itself, or lacks the hole.
  CourseData::CourseFileResult Load(const CourseInfoC& info, CCourseManager& catalogue);

  // The course whose ground a hole is on; null past the holes.
  CCourse* GetHoleCourse(int hole);
  // A hole (from 0) is to be a hole (from 0) of a plain course of the catalogue: its par and
  // line at once, its ground and trees once the course loads again. False, nothing changed,
  // past the holes, for a composite source, or one that does not load or lacks the hole.
  bool SetHole(int hole, const CourseInfoC& source, int sourceHole);

  float GetUndulation() const override;
  bool GetTreeColor(int kind, CColorFloat& color) const override;
  bool GetTreeDifficulty(int kind, float& difficulty) const override;
  // Level of a swap texture of a hole (only texture 1 is kept).
  void SetSwapTextureIndex(int hole, int texture, float level) {
    mCompositeSettings.SetSwapTexture(hole, texture, level);
  }

 protected:
  TeeType GetStatsTee() const override { return static_cast<TeeType>(4); }

 private:
  CompositeCourseSettings mCompositeSettings;
  std::vector<std::unique_ptr<CCourse>> mSources;
  std::vector<std::size_t> mHoleSource;  // per hole, its course in mSources
};
