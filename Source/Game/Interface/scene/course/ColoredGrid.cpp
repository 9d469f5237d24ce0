/*
 * Draws coloured lines between neighbouring green samples near one player's ball, and keeps the
 * process-wide switches that decide whether they show. Draw asks IsShown first, finds the player
 * by the stored game and player ids, then walks a square of samples centred on the ball's. A line
 * needs both of its ends on the green, so the grid stops at the green's edge.
 */
#include "scene/course/ColoredGrid.h"

#include <cmath>
#include <utility>

#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "model/course/Course.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "scene/course/WorldLines.h"

namespace {

int gGameId = 0;
int gPlayerId = 0;
bool gVisible = false;
GridShowE gShowState = GRIDSHOW_NEVER;

bool OnGreen(const CCourse& course, int column, int row) {
  // The range test has to come before the casts: -1 as an unsigned short would be 65535 and name
  // some other sample.
  if (column < 0 || row < 0 || column > 0xFFFF || row > 0xFFFF) return false;
  return (course.GetTerrainAttributes(static_cast<unsigned short>(column), static_cast<unsigned short>(row)) &
          LIE_GREEN) != 0;
}

APosition Node(const CCourse& course, int column, int row) {
  const CTerrainMesh& mesh = course.GetTerrainMesh();
  const float x = mesh.ColumnToWorldX(column);
  const float z = mesh.RowToWorldZ(row);
  return APosition(x, course.GetTerrainHeight(x, z) + ColoredGrid::kLift, z);
}

COLORREF SlopeColor(const APosition& a, const APosition& b) {
  const float run = std::hypot(b.x - a.x, b.z - a.z);
  const float slope = run > 0.0f ? std::fabs(b.y - a.y) / run : 0.0f;
  if (slope < ColoredGrid::kFlat) return ColoredGrid::kFlatColor;
  return slope < ColoredGrid::kSteep ? ColoredGrid::kGentleColor : ColoredGrid::kSteepColor;
}

}  // namespace

ColoredGrid::ColoredGrid() = default;

ColoredGrid::~ColoredGrid() = default;

void ColoredGrid::SetGameID(int game) { gGameId = game; }

void ColoredGrid::SetPlayerID(int player) { gPlayerId = player; }

void ColoredGrid::SetVisible(bool visible) { gVisible = visible; }

bool ColoredGrid::IsVisible() { return gVisible; }

bool ColoredGrid::Toggle() {
  gVisible = !gVisible;
  return gVisible;
}

void ColoredGrid::SetShowState(GridShowE state) { gShowState = state; }

bool ColoredGrid::IsShown() {
  if (gShowState == GRIDSHOW_NEVER) return false;
  return gShowState == GRIDSHOW_ALWAYS || gVisible;
}

void ColoredGrid::Reset() {
  gGameId = 0;
  gPlayerId = 0;
  gVisible = false;
  gShowState = GRIDSHOW_NEVER;
}

bool ColoredGrid::NextFrame(float) { return IsShown(); }

CRect& ColoredGrid::Draw(Animator*) {
  ScopedDrawLabel label("grid");
  WorldLines lines(GetFade());
  mLineCount = 0;
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  CPlayer* player = IsShown() && state ? state->FindPlayer(gGameId, gPlayerId) : nullptr;
  const CCourse* course = Engine::LoadedCourse();
  if (player && course && course->HasTerrain()) {
    mCentre = *player->GetBallPosition();
    const CTerrainMesh& mesh = course->GetTerrainMesh();
    const int column = mesh.Column(mCentre.x);
    const int row = mesh.Row(mCentre.z);
    // A ball off the mesh fails the kOffGrid test at once and lays no line.
    for (int c = column - kReach; column != CTerrainMesh::kOffGrid && c <= column + kReach; ++c) {
      for (int r = row - kReach; row != CTerrainMesh::kOffGrid && r <= row + kReach; ++r) {
        if (!OnGreen(*course, c, r)) continue;
        const APosition here = Node(*course, c, r);
        // Joining each sample only to its next column and next row draws every edge once.
        for (const auto& [dc, dr] : {std::pair{1, 0}, std::pair{0, 1}}) {
          if (!OnGreen(*course, c + dc, r + dr)) continue;
          const APosition there = Node(*course, c + dc, r + dr);
          if (lines.Add(here, there, SlopeColor(here, there))) ++mLineCount;
        }
      }
    }
  }
  mRect = lines.Bounds();
  if (lines.Any()) MarkDrawn();
  return mRect;
}
