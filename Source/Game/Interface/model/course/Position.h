#pragma once
// A point on the course together with what lies under it: the lie, the render properties of the
// surface and the result of the last terrain query. Ball, body and wait positions of every
// player are Positions, and peers exchange them as 178-byte images (ToBytes / FromBytes, fields
// little-endian at the offsets below). In memory the record keeps its fields, not its bytes.
#include <cstddef>
#include <cstdint>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/kernel/KernelBlock.h"

// Bits of a position's lie; the kernel computes them from the course.
enum LieFlags : DWORD {
  LIE_FAIRWAY = 0x1,
  LIE_ROUGH = 0x2,
  LIE_GREEN = 0x4,
  LIE_BUNKER = 0x8,
  LIE_FRINGE = 0x10,
  LIE_UNPLAYABLE = 0x20,
  LIE_WATER = 0x40,
  LIE_OUT_OF_BOUNDS = 0x80,
  LIE_HAZARD = 0x100,
  LIE_DROP_ALLOWED = 0x200,
  LIE_FREE_DROP = 0x400,
  LIE_DISAPPEARS = 0x800,
  LIE_TEE_BOX = 0x1000,
  LIE_IN_THE_HOLE = 0x4000,
  LIE_ON_THE_TEE = 0x8000,
  LIE_TOUCHED_THE_HOLE = 0x10000,
  LIE_TOURN_STRUCTURE = 0x40000,
  LIE_WEED_ROUGH = 0x80000000u,
};

// Bits of the render properties of the surface under a position.
enum RenderPropFlags : DWORD {
  RENDERPROP_SKIRT = 0x80,
  RENDERPROP_STRUCTURE = 0x10000,
  RENDERPROP_FIRST_CUT = 0x80000,
};

// What the kernel's last terrain query found under a point. Its contents are the kernel's; the
// front end keeps the record and hands it back.
class TerrainHeightInfo : public KernelBlock<153> {};

static_assert(sizeof(TerrainHeightInfo) == TerrainHeightInfo::kSize);

class Position : public APosition {
 public:
  // The image exchanged with peers: offsets of its fields and its size.
  static constexpr std::size_t kX = 0;
  static constexpr std::size_t kY = 4;
  static constexpr std::size_t kZ = 8;
  static constexpr std::size_t kLie = 12;          // LieFlags
  static constexpr std::size_t kRenderProps = 16;  // RenderPropFlags
  static constexpr std::size_t kKernelWord = 20;
  static constexpr std::size_t kOnTerrain = 24;  // non-zero: the kernel placed the point on its terrain
  static constexpr std::size_t kTHInfo = 25;
  static constexpr std::size_t kSize = kTHInfo + TerrainHeightInfo::kSize;

  // The origin, with no lie, and not placed on any terrain.
  Position();
  Position(float px, float py, float pz);
  // A copy of the position, or the origin for null.
  explicit Position(const Position* other);
  // The point, with no lie, not placed on any terrain; the origin for null.
  explicit Position(const APosition* point);

  TerrainHeightInfo& GetTHInfo() { return mTHInfo; }
  const TerrainHeightInfo& GetTHInfo() const { return mTHInfo; }

  // Whether the lie has any bit of the mask (callers pass one bit).
  bool IsThis(unsigned long mask) const { return (mLie & mask) != 0; }
  // Adds lie bits.
  void SetAttribute(unsigned long bits) { mLie |= static_cast<DWORD>(bits); }
  // Whether the kernel placed the point on its terrain.
  bool IsValid() const { return mOnTerrain != 0; }

  // The ground of the loaded course under the point. SetAttributes replaces the
  // lie with the grid's (out of bounds off the grid or with no course) and marks
  // the point placed; SetElevation puts the point on the ground and answers the
  // height (the point is left as it is with no course); UpdatePosition does both,
  // at the given point when one is given.
  void SetAttributes();
  float SetElevation();
  void UpdatePosition();
  void UpdatePosition(const APosition& point);
  // UpdatePosition at the ground point (px, pz); the flags are the kernel's and change nothing here.
  void UpdatePositionDC(float px, float pz, unsigned long flags);
  // The ground's height under the point without moving it; the point's own
  // height with no course. The flags are the kernel's and change nothing here.
  float GetElevation(unsigned long flags) const;
  // The lie as a number: 1 + the place of its most telling bit in the order
  // GetLieText reads them, 0 for plain ground.
  WORD GetLieId() const;

  bool InFairway() const { return IsThis(LIE_FAIRWAY); }
  bool InRough() const { return IsThis(LIE_ROUGH); }
  bool OnGreen() const { return IsThis(LIE_GREEN); }
  bool InBunker() const { return IsThis(LIE_BUNKER); }
  bool OnFringe() const { return IsThis(LIE_FRINGE); }
  bool Unplayable() const { return IsThis(LIE_UNPLAYABLE); }
  bool InWater() const { return IsThis(LIE_WATER); }
  bool OutOfBounds() const { return IsThis(LIE_OUT_OF_BOUNDS); }
  bool InHazard() const { return IsThis(LIE_HAZARD); }
  bool FreeDrop() const { return IsThis(LIE_FREE_DROP); }
  bool OnTeeBox() const { return IsThis(LIE_TEE_BOX); }
  bool InTheHole() const { return IsThis(LIE_IN_THE_HOLE); }
  bool OnTheTee() const { return IsThis(LIE_ON_THE_TEE); }
  bool TouchedTheHole() const { return IsThis(LIE_TOUCHED_THE_HOLE); }
  bool OnTournStructure() const { return IsThis(LIE_TOURN_STRUCTURE); }
  bool InWeedRough() const { return IsThis(LIE_WEED_ROUGH); }

  bool BallDisappears() const { return IsThis(LIE_DISAPPEARS) || IsThis(LIE_IN_THE_HOLE) || IsThis(LIE_WATER); }
  bool Playable() const {
    if (!IsValid()) return false;
    return !(IsThis(LIE_UNPLAYABLE) || IsThis(LIE_OUT_OF_BOUNDS) || IsThis(LIE_WATER) || IsThis(LIE_HAZARD));
  }
  // No drop on the green or the fringe, whatever the drop bit says.
  bool AllowsDrop() const { return IsThis(LIE_DROP_ALLOWED) && !IsThis(LIE_GREEN) && !IsThis(LIE_FRINGE); }

  // The name of the lie for the player: its most telling bit (the hole, then
  // the penalty lies, then the surfaces), from the text table.
  CString GetLieText() const;

  bool IsRenderPropSet(unsigned long mask) const { return (mRenderProps & mask) != 0; }
  bool OnStructure() const { return IsRenderPropSet(RENDERPROP_STRUCTURE); }
  bool IsSkirt() const { return IsRenderPropSet(RENDERPROP_SKIRT); }
  bool IsFirstCut() const { return IsRenderPropSet(RENDERPROP_FIRST_CUT); }

  // Writes the kSize-byte image to out.
  void ToBytes(std::uint8_t* out) const;
  // Takes a received image: false, out unchanged, unless size is kSize and every coordinate is
  // finite. The kernel words and the terrain record are taken as they came.
  static bool FromBytes(const std::uint8_t* bytes, std::size_t size, Position& out);

 private:
  DWORD mLie;
  DWORD mRenderProps;
  DWORD mKernelWord;
  BYTE mOnTerrain;
  TerrainHeightInfo mTHInfo;
};

static_assert(Position::kSize == 178);
