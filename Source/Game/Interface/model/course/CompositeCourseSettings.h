#pragma once
// A composite course: a course put together from holes of other courses, with
// the designer's levels for each hole. The settings are the whole description
// of such a course and are stored in its file (.tcc) by Serialize.
//
// A .tcc file comes from the user folder, so it is read whole and checked
// before anything of it is taken; a file that does not fit is refused and the
// settings stay as they were. Little-endian throughout:
//   "QTCC", u16 format (1), u16 name length n (at most kMaxNameLength),
//   n name bytes (none of them zero), one zero byte,
//   wind, weather and time-of-day levels (f32), the kernel's word (u32),
//   u32 hole count (exactly kNumHoles), then per hole:
//     source course GUID (16 bytes), source hole (u32, below kNumHoles),
//     rough length, wet scale, sand difficulty, pin position, fairway width,
//     fairway undulation and green size levels (f32), the kernel's word (u32),
//     swap-texture and upkeep levels (f32), active pinch layers (u32),
//     u32 tree-colour count (at most kMaxTreeTypes), each: tree type (i32),
//       r, g, b, a (f32),
//     u32 tree-difficulty count (at most kMaxTreeTypes), each: tree type
//       (i32), difficulty (f32);
//   and nothing after. Every level, colour component and difficulty lies in
//   0..1, tree types are below kMaxTreeTypes and ascend within each table.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/files/CGUID.h"
#include "model/math/Color.h"

class TBFile;

class CompositeHoleSettings {
 public:
  // Hole 0 of no course, every level 0.
  CompositeHoleSettings();
  CompositeHoleSettings(const CompositeHoleSettings&) = default;
  CompositeHoleSettings& operator=(const CompositeHoleSettings&) = default;
  ~CompositeHoleSettings() = default;

  // The entry for the tree type becomes the value; created when missing.
  void SetTreeColor(int treeType, const CColorFloat& color) { mTreeColors[treeType] = color; }
  void SetTreeDifficulty(int treeType, float difficulty) { mTreeDifficulties[treeType] = difficulty; }

  // The course the hole is taken from, and which of its holes (from 0).
  const GUID& GetCourseGuid() const { return mCourse; }
  int GetSourceHole() const { return static_cast<int>(mSourceHole); }

  float GetRoughLength() const { return mRoughLength; }
  float GetWetScale() const { return mWetScale; }
  float GetSandDifficulty() const { return mSandDifficulty; }
  float GetPinPosition() const { return mPinPosition; }
  float GetFairwayWidthLevel() const { return mFairwayWidth; }
  float GetFairwayUndulationLevel() const { return mFairwayUndulation; }
  float GetGreenSizeLevel() const { return mGreenSize; }
  float GetSwapTextureLevel() const { return mSwapTexture; }
  float GetUpkeepLevel() const { return mUpkeep; }
  const std::map<int, CColorFloat>& GetTreeColors() const { return mTreeColors; }
  const std::map<int, float>& GetTreeDifficulties() const { return mTreeDifficulties; }

 private:
  friend class CompositeCourseSettings;

  CGUID mCourse;
  DWORD mSourceHole;
  float mRoughLength;
  float mWetScale;
  float mSandDifficulty;
  float mPinPosition;
  float mFairwayWidth;
  float mFairwayUndulation;
  float mGreenSize;
  DWORD mKernelWord;
  float mSwapTexture;
  float mUpkeep;
  DWORD mPinchLayers;
  std::map<int, CColorFloat> mTreeColors;
  std::map<int, float> mTreeDifficulties;
};

class CompositeCourseSettings {
 public:
  static constexpr int kNumHoles = 18;
  static constexpr int kMaxNameLength = 127;
  static constexpr int kMaxTreeTypes = 32;
  // Only texture 1 of a hole can be swapped.
  static constexpr int kSwapTexture = 1;
  // The fairway widths and green sizes a hole can have.
  static constexpr int kShapeLevels = 5;

  // No name, every level 0, and kNumHoles holes, hole i taken from hole i of
  // no course.
  CompositeCourseSettings();
  CompositeCourseSettings(const CompositeCourseSettings&) = default;
  CompositeCourseSettings& operator=(const CompositeCourseSettings&) = default;
  ~CompositeCourseSettings() = default;

  // Never null: empty when no name was set.
  const char* GetName() const { return mName.c_str(); }
  void SetName(const char* name) { mName = name ? name : ""; }
  void SetWind(float level) { mWind = level; }
  void SetWeatherLevel(float level) { mWeatherLevel = level; }
  void SetTimeOfDayLevel(float level) { mTimeOfDayLevel = level; }
  float GetWind() const { return mWind; }
  float GetWeatherLevel() const { return mWeatherLevel; }
  float GetTimeOfDayLevel() const { return mTimeOfDayLevel; }
  // The course's own value, stored after the levels.
  DWORD GetCourseValue() const { return mKernelWord; }
  void SetCourseValue(DWORD value) { mKernelWord = value; }
  // The course value of the settings stored in a course file; 0 when the file
  // does not open or does not read.
  static std::int32_t StoredCourseValue(const char* path);

  // Reads (save false) or writes the settings at the file's position. A read
  // takes the rest of the file, which must be exactly one valid record; a write
  // refuses settings that would not read back. False, with why filled when
  // given, for a file that is not open, a failed read or write, or a refused
  // record; the settings are then as they were, and a refused write marks the
  // file failed so that closing it keeps the old file.
  bool Serialize(TBFile& file, bool save, std::string* why = nullptr);

  // The stored record, and the reading of one (the settings as they were
  // unless it is whole and valid): Serialize without the file.
  std::string Image() const;
  bool Parse(const std::string& bytes, std::string* why = nullptr);

  // Whether the settings would be written: name, levels and tree tables in range.
  bool IsValid(std::string* why = nullptr) const;

  int GetNumHoles() const { return static_cast<int>(mHoles.size()); }
  // Holes count from 0; past the holes, a hole of no course.
  const CompositeHoleSettings& GetHoleSettings(int hole) const;

  // Per-hole setters. A hole past the holes, a tree type past kMaxTreeTypes and
  // a value that is not a number change nothing; levels are held to 0..1.
  void SetHoleCourse(int hole, const GUID& course, int sourceHole);
  void SetRoughLength(int hole, float level);
  void SetWetScale(int hole, float level);
  void SetSandDifficulty(int hole, float level);
  void SetPinPosition(int hole, float level);
  // These two answer the shape level the hole now has (0 to kShapeLevels - 1: the whole part of
  // kShapeLevels x level, held below kShapeLevels), -1 when the level was not taken.
  int SetFairwayWidthLevel(int hole, float level);
  void SetFairwayUndulationLevel(int hole, float level);
  int SetGreenSizeLevel(int hole, float level);
  void SetSwapTexture(int hole, int texture, float level);
  void SetUpkeepLevel(int hole, float level);
  void SetActivePinchLayers(int hole, DWORD layers);
  DWORD GetActivePinchLayers(int hole) const;
  void SetTreeColor(int hole, int treeType, const CColorFloat& color);
  void SetTreeDifficulty(int hole, int treeType, float difficulty);

 private:
  CompositeHoleSettings* Hole(int hole);
  bool SetLevel(int hole, float CompositeHoleSettings::*field, float level);
  // A hole's fixed fields in stored order, to a field writer or reader.
  template <class HoleRecord, class Visitor>
  static void VisitHoleFields(HoleRecord& hole, Visitor& visit);

  std::string mName;
  float mWind;
  float mWeatherLevel;
  float mTimeOfDayLevel;
  DWORD mKernelWord;
  std::vector<CompositeHoleSettings> mHoles;
};
