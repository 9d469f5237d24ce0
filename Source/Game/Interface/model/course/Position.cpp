/*
 * Keeps a course point together with its lie, and converts it to and from the byte image that
 * peers exchange. The ground methods ask the loaded course for the height and lie at x and z, and
 * UpdatePosition joins the two, so it must run again after a move for y and the lie to fit the new
 * place. The lie's number and its text both come from one ordered table of lie bits.
 */
#include "model/course/Position.h"

#include <cmath>
#include <cstring>
#include <iterator>

#include "Engine/Ground.h"
#include "Host/ByteOrder.h"
#include "Language/Language.h"
#include "model/course/Course.h"

namespace {

// The lie bits in the order they name a lie, with their text ids.
struct LieName {
  DWORD bit;
  UINT textId;
};
// The order is the priority: the first bit found names the lie, and its place plus one is the
// number GetLieId returns. Moving an entry changes both.
constexpr LieName kLieNames[] = {
    {LIE_IN_THE_HOLE, 23020}, {LIE_WATER, 23021},   {LIE_OUT_OF_BOUNDS, 23022}, {LIE_UNPLAYABLE, 23023},
    {LIE_HAZARD, 23024},      {LIE_BUNKER, 23025},  {LIE_GREEN, 23026},         {LIE_FRINGE, 23027},
    {LIE_TEE_BOX, 23028},     {LIE_FAIRWAY, 23029}, {LIE_WEED_ROUGH, 23030},    {LIE_ROUGH, 23031},
};
// A lie with none of those bits.
constexpr UINT kPlainGroundText = 23032;

}  // namespace

Position::Position() : Position(0.0f, 0.0f, 0.0f) {}

Position::Position(float px, float py, float pz)
    : APosition(px, py, pz), mLie(0), mRenderProps(0), mKernelWord(0), mOnTerrain(0) {}

Position::Position(const Position* other) : Position() {
  if (other) *this = *other;
}

Position::Position(const APosition* point) : Position() {
  // Assigns the coordinates only; the lie and the other fields keep the empty values just set.
  if (point) APosition::operator=(*point);
}

// The caller must provide kSize bytes. Fields are stored one by one because their layout in
// memory, padding included, is not that of the image.
void Position::ToBytes(std::uint8_t* out) const {
  Platform::StoreLE(out + kX, x);
  Platform::StoreLE(out + kY, y);
  Platform::StoreLE(out + kZ, z);
  Platform::StoreLE<std::uint32_t>(out + kLie, mLie);
  Platform::StoreLE<std::uint32_t>(out + kRenderProps, mRenderProps);
  Platform::StoreLE<std::uint32_t>(out + kKernelWord, mKernelWord);
  out[kOnTerrain] = mOnTerrain;
  std::memcpy(out + kTHInfo, mTHInfo.Bytes(), TerrainHeightInfo::kSize);
}

// Everything is read into a local position and copied out at the end, so a refused image cannot
// leave out half filled.
bool Position::FromBytes(const std::uint8_t* bytes, std::size_t size, Position& out) {
  if (!bytes || size != kSize) return false;
  Position read(Platform::LoadLE<float>(bytes + kX), Platform::LoadLE<float>(bytes + kY),
                Platform::LoadLE<float>(bytes + kZ));
  // A point that is not a number would reach every distance and terrain lookup.
  if (!std::isfinite(read.x) || !std::isfinite(read.y) || !std::isfinite(read.z)) return false;
  read.mLie = Platform::LoadLE<std::uint32_t>(bytes + kLie);
  read.mRenderProps = Platform::LoadLE<std::uint32_t>(bytes + kRenderProps);
  read.mKernelWord = Platform::LoadLE<std::uint32_t>(bytes + kKernelWord);
  read.mOnTerrain = bytes[kOnTerrain];
  std::memcpy(read.mTHInfo.Bytes(), bytes + kTHInfo, TerrainHeightInfo::kSize);
  out = read;
  return true;
}

WORD Position::GetLieId() const {
  // A lie of 0x108, bunker and hazard, stops at the hazard entry, index 4, and gives 5.
  for (std::size_t i = 0; i < std::size(kLieNames); ++i)
    if (IsThis(kLieNames[i].bit)) return static_cast<WORD>(i + 1);
  return 0;
}

CString Position::GetLieText() const {
  const WORD id = GetLieId();
  const UINT textId = id == 0 ? kPlainGroundText : kLieNames[id - 1].textId;
  CString text;
  GetString(textId, text);
  return text;
}

void Position::SetAttributes() {
  const CCourse* course = Engine::LoadedCourse();
  // The lie is replaced, not merged, so bits added earlier with SetAttribute are lost here.
  mLie = course ? course->GetTerrainLie(x, z) : static_cast<DWORD>(LIE_OUT_OF_BOUNDS);
  mOnTerrain = course && course->HasTerrain() ? 1 : 0;
}

float Position::SetElevation() {
  Engine::GroundHeightAt(x, z, &y);
  return y;
}

// Changes y, the lie and the terrain mark; the render properties and the terrain record keep their
// earlier values.
void Position::UpdatePosition() {
  SetElevation();
  SetAttributes();
}

float Position::GetElevation(unsigned long) const {
  // Starting from the point's own y gives the answer when there is no ground to ask.
  float height = y;
  Engine::GroundHeightAt(x, z, &height);
  return height;
}

void Position::UpdatePositionDC(float px, float pz, unsigned long) {
  x = px;
  z = pz;
  UpdatePosition();
}

void Position::UpdatePosition(const APosition& point) {
  APosition::operator=(point);
  UpdatePosition();
}
