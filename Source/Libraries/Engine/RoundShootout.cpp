// The shootout's eliminations and chip-offs, and the spots short of the pin
// that chip-offs and the practice places start from (see RoundGame.h).
#include <algorithm>
#include <cmath>

#include "Engine/RoundGame.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace Engine {

bool RoundGame::IsShootout() const { return mSettings && mSettings->TypeOfPlay() == TYPEOFPLAY_SHOOTOUT; }

// A golfer who has not holed out counts at least the stroke limit. With a limit of 8, a pick-up
// after 3 strokes scores 8, so stopping early cannot beat finishing the hole.
int RoundGame::HoleScore(const Seat& seat) const {
  const int strokes = seat.player->GetStrokesThisHole();
  return seat.holedOut ? strokes : std::max(strokes, StrokeLimit(Par()));
}

int RoundGame::GolfersLeft() const {
  return static_cast<int>(
      std::count_if(mSeats.begin(), mSeats.end(), [](const Seat& seat) { return !seat.eliminated; }));
}

std::vector<int> RoundGame::WorstOnHole() const {
  // Once anyone has a chip-off score, only golfers with one are compared; the rest have already
  // survived the hole.
  const bool chipping =
      std::any_of(mSeats.begin(), mSeats.end(), [](const Seat& seat) { return seat.chipOffScore >= 0; });
  std::vector<int> worst;
  int worstScore = -1;
  for (int i = 0; i < GetNumPlayers(); ++i) {
    const Seat& seat = mSeats[static_cast<std::size_t>(i)];
    if (seat.eliminated || (chipping && seat.chipOffScore < 0)) continue;
    const int score = HoleScore(seat);
    // A worse score starts the list again and an equal one joins it, so scores of 5, 6 and 6 give
    // seats 1 and 2, in rising order.
    if (score > worstScore) {
      worstScore = score;
      worst.clear();
    }
    if (score == worstScore) worst.push_back(i);
  }
  return worst;
}

bool RoundGame::IsChipOffRequired() const {
  if (!IsShootout() || mState != HoleState::kInPlay || PlayHole() != 0 || mChipOffs >= kMaxChipOffs) return false;
  return GolfersLeft() > 1 && WorstOnHole().size() > 1;
}

bool RoundGame::SetupChipOff() {
  if (!IsChipOffRequired() || !mCurrentHole) return false;
  // The tied golfers must be read before the loop sets their strokes to zero, as WorstOnHole works
  // from those strokes.
  const std::vector<int> tied = WorstOnHole();
  ++mChipOffs;
  const Position spot = SpotShortOfPin(kChipOffReach);
  for (int index : tied) {
    Seat& seat = mSeats[static_cast<std::size_t>(index)];
    // The hole's score stands; the chip-off's strokes count from nothing.
    if (seat.chipOffScore < 0) seat.chipOffScore = HoleScore(seat);
    FollowShot(index, spot);
    seat.player->SetStrokesThisHole(0);
  }
  mActivePlayer = -1;
  return true;
}

Position RoundGame::SpotShortOfPin(float reach) const {
  const APosition pin = mCurrentHole->PinPosition();
  const APosition tee = mCurrentHole->TeePosition(mSettings->Tee());
  const float dx = tee.x - pin.x;
  const float dz = tee.z - pin.z;
  const float length = std::sqrt(dx * dx + dz * dz);
  // Walks from the pin toward the tee, no farther than the tee itself. A reach of 30 on a length
  // of 300 gives a share of 0.1, and a zero length stays at the pin instead of dividing by zero.
  const float share = length > 0.0f ? std::min(reach, length) / length : 0.0f;
  const APosition at(pin.x + dx * share, pin.y, pin.z + dz * share);
  Position spot(&at);
  // The ground there gives the spot its height and lie.
  spot.UpdatePosition();
  return spot;
}

int RoundGame::EliminatedOnHole() const {
  if (!IsShootout() || mState != HoleState::kInPlay || GolfersLeft() <= 1) return -1;
  const std::vector<int> worst = WorstOnHole();
  // If a tie remains, the golfer in the highest seat goes out: seats 1 and 3 give 3.
  return worst.empty() ? -1 : worst.back();
}

}  // namespace Engine
