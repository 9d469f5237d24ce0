/*
 * Holds what golfers have in common: their traits and bag, strokes and statistics, positions,
 * swings, winnings and the record that carries a turn to a peer. The traits interpreter edits the
 * player's own traits and falls back to the kernel's game settings where a golfer has no choice of
 * his own. Statistics, caddie and body live in mOwned, while mState holds plain pointers to them
 * that must be set again whenever the owned objects are made or copied. Initialize starts a round,
 * the stroke and hole calls feed the statistics, and EndTurn closes a turn.
 */
#include "model/players/Player.h"

#include <algorithm>
#include <bit>
#include <cctype>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "Engine/BallPhysics.h"
#include "Engine/Clubs.h"
#include "Engine/Ground.h"
#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "model/Commands/CareerCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/SaturateCast.h"
#include "model/players/Caddy.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/players/PlayerInformation.h"
#include "model/players/Stats.h"
#include "model/players/Team.h"
#include "scene/course/GolfBall.h"

namespace {

// A new golfer carries the round's thirteen clubs and the putter; its shaft is the regular one.
DWORD DefaultBag() {
  // Bag bits follow the bag's own numbering, not the round's, so each round club is translated
  // before its bit is set. The putter has a bit of its own and is put in first.
  DWORD bag = PlayerTraitsInterp::kPutterBit;
  for (int club = 0; club < Engine::CLUB_PUTTER; ++club) bag |= DWORD{1} << Engine::BagClubOfRoundClub(club);
  return bag;
}

}  // namespace

// A tee of -1 means none is chosen, which lets GetTee fall through to the next source. The chip
// club starts as the pitching wedge, in bag numbering like the bits of clubsInBag.
PlayerTraits::PlayerTraits()
    : name{},
      ballType{},
      clubHeadType{},
      clubShaftType{1},
      strokesToPrimedState(0),
      modelScale(1.0f),
      difficultyLevel(0),
      clubsInBag(DefaultBag()),
      chipClub(Engine::BagClubOfRoundClub(Engine::CLUB_PITCHING_WEDGE)),
      ballTexture{},
      mugShot{},
      modelName{},
      modelType(0),
      bodyTable(0),
      tee(-1),
      remoteTee(-1),
      ballMarkColor(0xFFFFFFFFu) {}

namespace {

// The whole field is zeroed first and at most size - 1 characters are copied, so the text ends in
// a zero and no bytes of a longer earlier name remain. A null text leaves the field empty, and a
// long one is cut.
void CopyText(char (&into)[PlayerTraits::kNameSize], const char* text) {
  std::memset(into, 0, sizeof into);
  if (text) std::strncpy(into, text, sizeof into - 1);
}

// Null when there is no kernel state, so the getters below test it before they read the game
// settings.
const Engine::KernelState* LiveState() { return Engine::StateOf(CGolfKernel::GetKernel()); }

}  // namespace

void PlayerTraitsInterp::SetName(const char* name) { CopyText(mTraits->name, name); }

void PlayerTraitsInterp::SetMugShot(const char* name) { CopyText(mTraits->mugShot, name); }

void PlayerTraitsInterp::SetModelName(const char* name) { CopyText(mTraits->modelName, name); }

// Level 0 doubles as "no level of his own": with gameDefault set, such a golfer takes the game's
// setting, clamped to 0 to kHardest. A golfer set to 2 keeps 2 whatever the game says.
int PlayerTraitsInterp::GetDifficultyLevel(bool gameDefault) const {
  const Engine::KernelState* state = LiveState();
  if (mTraits->difficultyLevel != 0 || !gameDefault || !state) return mTraits->difficultyLevel;
  return std::clamp<int>(state->gameSettings.DifficultySetting(), 0, kHardest);
}

void PlayerTraitsInterp::SetDifficultyLevel(int level) {
  mTraits->difficultyLevel = static_cast<BYTE>(std::clamp(level, 0, kHardest));
}

bool PlayerTraitsInterp::ClubExists(int club) const {
  return club >= 0 && club < kBagClubs && (mTraits->clubsInBag & (DWORD{1} << club)) != 0;
}

void PlayerTraitsInterp::MarkClubExists(int club, bool exists) {
  if (club < 0 || club >= kBagClubs) return;
  const DWORD bit = DWORD{1} << club;
  mTraits->clubsInBag = exists ? (mTraits->clubsInBag | bit) : (mTraits->clubsInBag & ~bit);
}

// Taking one from the putter's bit gives a mask of the bits below it, so the putter is not
// counted.
int PlayerTraitsInterp::NumClubs() const { return std::popcount(mTraits->clubsInBag & (kPutterBit - 1)); }

// The choice must be kNoChipClub or a club from kFirstChipClub up that is in the bag now.
// MarkClubExists does not revisit it when a club is taken out later, so BagAgrees tests it again.
bool PlayerTraitsInterp::SetChipClub(int club) {
  if (club != kNoChipClub && (club < kFirstChipClub || !ClubExists(club))) return false;
  mTraits->chipClub = static_cast<BYTE>(club);
  return true;
}

// Answers for a club in the round's numbering. More than one bag club can stand for the same round
// club, so the whole bag is searched and one match is enough.
bool PlayerTraitsInterp::CarriesClub(int roundClub) const {
  if (roundClub == Engine::CLUB_PUTTER) return (mTraits->clubsInBag & kPutterBit) != 0;
  if (!Engine::IsValidClub(roundClub)) return false;
  for (int club = 0; club < kBagClubs; ++club)
    if (Engine::RoundClubOfBagClub(club) == roundClub && ClubExists(club)) return true;
  return false;
}

void PlayerTraitsInterp::MarkClubCarried(int roundClub, bool carried) {
  if (roundClub == Engine::CLUB_PUTTER) {
    mTraits->clubsInBag = carried ? (mTraits->clubsInBag | kPutterBit) : (mTraits->clubsInBag & ~kPutterBit);
    return;
  }
  if (!Engine::IsValidClub(roundClub)) return;
  if (carried) {
    // When some bag club already serves as this round club, nothing is added, so a golfer keeps
    // his own variant instead of getting the standard one beside it.
    if (!CarriesClub(roundClub)) MarkClubExists(Engine::BagClubOfRoundClub(roundClub), true);
    return;
  }
  // Taking the round club out clears all the bag clubs that map to it; one left behind would make
  // CarriesClub still answer true.
  for (int club = 0; club < kBagClubs; ++club)
    if (Engine::RoundClubOfBagClub(club) == roundClub) MarkClubExists(club, false);
}

int PlayerTraitsInterp::GetChipRoundClub() const { return Engine::RoundClubOfBagClub(mTraits->chipClub); }

// Accepts an empty name or digits followed by ".dds": "0042.dds" passes, while ".dds" alone and
// "ball1.dds" fail. The length is measured up to kBallTextureSize at most, so a name without a
// terminator in that span is refused as too long. Null is refused, although the empty name is
// accepted.
bool PlayerTraitsInterp::IsBallTextureName(const char* name) {
  if (!name) return false;
  const std::string_view text(name, strnlen(name, kBallTextureSize));
  if (text.empty()) return true;
  // Digits, then ".dds"; the whole name and its terminator fit the field.
  constexpr std::string_view kSuffix = ".dds";
  if (text.size() >= static_cast<std::size_t>(kBallTextureSize) || text.size() <= kSuffix.size() ||
      !text.ends_with(kSuffix))
    return false;
  const std::string_view digits = text.substr(0, text.size() - kSuffix.size());
  return std::all_of(digits.begin(), digits.end(),
                     [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; });
}

bool PlayerTraitsInterp::SetBallTexture(const char* name) {
  if (!IsBallTextureName(name)) return false;
  std::memset(mTraits->ballTexture, 0, sizeof mTraits->ballTexture);
  std::strncpy(mTraits->ballTexture, name, sizeof mTraits->ballTexture - 1);
  return true;
}

// Checks the bag as a whole: no unknown bits, no more than kMostClubs besides the putter, not
// clubs 0 and 1 together, and a chip club that is either none or really carried.
bool PlayerTraitsInterp::BagAgrees() const {
  const int chip = mTraits->chipClub;
  return (mTraits->clubsInBag & ~kAllClubBits) == 0 && NumClubs() <= kMostClubs && !(ClubExists(0) && ClubExists(1)) &&
         (chip == kNoChipClub || (chip >= kFirstChipClub && ClubExists(chip)));
}

// Turns a bag and chip club stored in the round's numbering into the bag's numbering. Both are
// tested before anything is written, so a refusal leaves the traits as they were. It must run on
// traits still in the old numbering, since bits already converted would be translated a second
// time.
bool PlayerTraitsInterp::AdoptRoundBag() {
  const DWORD round = mTraits->clubsInBag;
  const int chip = mTraits->chipClub;
  if (round >= (DWORD{1} << Engine::CLUB_COUNT) || !Engine::IsValidClub(chip)) return false;
  mTraits->clubsInBag = 0;
  for (int club = 0; club < Engine::CLUB_COUNT; ++club)
    if (round & (DWORD{1} << club)) MarkClubCarried(club, true);
  const int bagChip = Engine::BagClubOfRoundClub(chip);
  // A chip club below kFirstChipClub, or one not carried after the conversion, becomes
  // kNoChipClub, so the choice meets the chip rule in BagAgrees.
  mTraits->chipClub = static_cast<BYTE>(bagChip >= kFirstChipClub && ClubExists(bagChip) ? bagChip : kNoChipClub);
  return true;
}

// The remote tee wins over everything. Next comes the game's tee, when it is asked for or the
// golfer has none, and last his own. With neither a kernel nor a tee of his own the answer is tee
// 0.
TeeType PlayerTraitsInterp::GetTee(bool gameDefault) const {
  if (mTraits->remoteTee >= 0) return static_cast<TeeType>(mTraits->remoteTee);
  const Engine::KernelState* state = LiveState();
  if ((gameDefault || mTraits->tee < 0) && state) return state->gameSettings.Tee();
  return static_cast<TeeType>(std::max(mTraits->tee, 0));
}

void PlayerTraitsInterp::SetRemoteTee(TeeType tee) { mTraits->remoteTee = tee < 0 ? -1 : static_cast<int>(tee); }

void PlayerTraitsInterp::SetNumStrokesToPrimedState(unsigned count) {
  mTraits->strokesToPrimedState = SaturateCast<WORD>(count);
}

BasePlayer::BasePlayer()
    : mStrokesThisHole(0),
      mPuttsThisHole(0),
      mTotalScore(0),
      mMulligansLeft(0),
      mMulligansUsed(0),
      mGimmesUsed(0),
      mWinnings(0),
      mRemoteId(0),
      mAimAngleDontRotateBody(0.0f),
      mStrokes{},
      mViolations(0) {}

// The interpreter's pointer is set in the bodies: the traits it refers to belong to the
// BasePlayer part, which is built after the interpreter.
DWORD PlayerTraitsInterp::GetControlMethod(bool gameDefault) const {
  if (mControlMethod != 0 || !gameDefault) return mControlMethod;
  const Engine::KernelState* state = LiveState();
  return state ? state->gameSettings.ControlMethod() : 0;
}

CPlayer::CPlayer(const char* name) : PlayerTraitsInterp(nullptr) {
  mTraits = &mPlayerTraits;
  SetName(name);
}

CPlayer::CPlayer(const CPlayer& other)
    : PlayerTraitsInterp(other), BasePlayer(other), mState(other.mState), mShipped(other.mShipped), mLook(other.mLook) {
  mTraits = &mPlayerTraits;
  // The destructor deletes the ball, so a copy starts without one; sharing the pointer would
  // delete the same ball twice.
  mState.golfBall = nullptr;
  CopyOwned(other);
}

CPlayer& CPlayer::operator=(const CPlayer& other) {
  if (this == &other) return *this;
  // The interpreter keeps pointing at this player's own traits.
  BasePlayer::operator=(other);
  // This player's own ball is set aside while the state is copied over it. Otherwise it would be
  // lost, and both golfers would own the other's ball.
  CGolfBall* const ball = mState.golfBall;
  mState = other.mState;
  mState.golfBall = ball;
  mShipped = other.mShipped;
  mLook = other.mLook;
  mControlMethod = other.mControlMethod;
  CopyOwned(other);
  return *this;
}

CPlayer::~CPlayer() { delete mState.golfBall; }

// Makes deep copies of what the other golfer owns and points mState at them, replacing the
// pointers that came across with the state. The copies are gathered in a local Owned and moved in
// at the end, so this golfer's earlier objects live until the new set is complete.
void CPlayer::CopyOwned(const CPlayer& other) {
  Owned owned;
  if (other.mOwned.caddie) {
    owned.caddie = other.mOwned.caddie->CloneFor(this);
    mState.caddie = owned.caddie.get();
  }
  auto copy = [this](const auto& from, auto& into, auto*& slot) {
    if (!from) return;
    into = std::make_unique<std::remove_reference_t<decltype(*from)>>(*from);
    // The copied statistics still refer to the golfer they came from, so they are told of their
    // new owner before use.
    into->SetPlayer(this);
    slot = into.get();
  };
  copy(other.mOwned.career, owned.career, mState.stats);
  copy(other.mOwned.round, owned.round, mState.roundAndHoleStats[0]);
  for (int hole = 0; hole < kHoles; ++hole) {
    PlayerStats* slot = mState.roundAndHoleStats[hole + 1];
    copy(other.mOwned.holes[hole], owned.holes[hole], slot);
    mState.roundAndHoleStats[hole + 1] = slot;
  }
  if (other.mOwned.body) {
    owned.body = std::make_shared<Golfer>(*other.mOwned.body);
    mState.body = owned.body.get();
  }
  mOwned = std::move(owned);
}

// Makes the body on the first call and returns the same one afterwards, so a look already put on
// it is kept.
Golfer* CPlayer::CreateGolferBody(void*) {
  if (!mState.body) {
    mOwned.body = std::make_shared<Golfer>();
    mState.body = mOwned.body.get();
  }
  return mState.body;
}

// Takes the ball over and deletes the one held before. Passing the ball already held must do
// nothing, or it would be deleted and then kept.
void CPlayer::SetGolfBall(CGolfBall* ball) {
  if (ball == mState.golfBall) return;
  delete mState.golfBall;
  mState.golfBall = ball;
}

// Career golfers are filed in a folder of their own, so a career golfer and an ordinary one of the
// same name do not share a file.
bool CPlayer::MakeFileName(CString& path) const {
  return Engine::UserPlayerFileName(IsCareerPlayer() ? "Career\\Players" : "Players", nullptr, GetName(), path);
}

bool CPlayer::PlayMotion(int motion, MotionTypeE, int) {
  if (!mState.body) return false;
  mState.body->PlayMotion(Platform::GetClock().NowMs() + kMotionMs);
  mState.lastMotion = motion;
  return true;
}

bool CPlayer::IsMotionPlaying() const { return mState.body && mState.body->IsMotionInProgress(); }

// The count is held in 16 bits at the nearest end of the range: 70000 becomes 65535 and a negative
// count becomes 0, where a plain cast would wrap.
void CPlayer::SetStrokesThisHole(int strokes) { mStrokesThisHole = SaturateCast<WORD>(strokes); }

void CPlayer::SetPuttsThisHole(int putts) { mPuttsThisHole = SaturateCast<WORD>(putts); }

void CPlayer::SetTotalScore(int score) { mTotalScore = SaturateCast<SHORT>(score); }

int CPlayer::GetStrokesEntry(int index) const {
  if (index < 0 || index >= kStrokeEntries) return 0;
  return mStrokes[index];
}

void CPlayer::SetStrokesEntry(int index, int strokes) {
  if (index < 0 || index >= kStrokeEntries) return;
  mStrokes[index] = SaturateCast<WORD>(strokes);
}

void CPlayer::AddStroke() { SetStrokesThisHole(GetStrokesThisHole() + 1); }

void CPlayer::SetStrokeCap(int index, int cap) {
  if (index < 0 || index >= kStrokeEntries) return;
  mStrokeCaps[index] = SaturateCast<BYTE>(cap);
}

// A cap of 0 means the hole has none. With 9 strokes and a cap of 7 the adjusted count is 7, and
// with 5 strokes it stays 5. The strokes themselves are not changed.
int CPlayer::GetAdjustedStrokes(int index, bool adjusted) const {
  const int strokes = GetStrokesEntry(index);
  if (!adjusted || index < 0 || index >= kStrokeEntries || mStrokeCaps[index] == 0) return strokes;
  return std::min<int>(strokes, mStrokeCaps[index]);
}

int CPlayer::GetAdjustedRoundTotal(int round) const {
  constexpr int kRoundHoles = 18;
  constexpr int kRounds = (kStrokeEntries - 1) / kRoundHoles;
  if (round < 0 || round > kRounds) return 0;
  // Round 0 stands for all rounds together. Entries are indexed by hole number starting at 1, so
  // round 2 runs from (2 - 1) * 18 + 1 = 19 to 2 * 18 = 36.
  const int first = round == 0 ? 1 : (round - 1) * kRoundHoles + 1;
  const int last = round == 0 ? kStrokeEntries - 1 : round * kRoundHoles;
  int total = 0;
  for (int hole = first; hole <= last; ++hole) total += GetAdjustedStrokes(hole, true);
  return total;
}

// Sums the strokes as played for holes 1 to 9, without the caps that GetAdjustedRoundTotal
// applies.
int CPlayer::OutScore() const {
  int strokes = 0;
  for (int hole = 1; hole <= 9; ++hole) strokes += mStrokes[hole];
  return strokes;
}

int CPlayer::InScore() const {
  int strokes = 0;
  for (int hole = 10; hole <= kHoles; ++hole) strokes += mStrokes[hole];
  return strokes;
}

void CPlayer::ResetStrokes() {
  std::fill(std::begin(mStrokes), std::end(mStrokes), WORD{0});
  std::fill(std::begin(mStrokeCaps), std::end(mStrokeCaps), BYTE{0});
  mStrokesThisHole = 0;
  mPuttsThisHole = 0;
  mTotalScore = 0;
  mState.runningHole = 0;
  mState.currentHole = nullptr;
  ClearStats();
}

// Makes the round's statistics and those of the holes where they do not exist yet, then sets the
// slots: 0 for the round, n for hole n. The loops in AfterStrokeStats, InHoleStats and
// CountSavedHoleStats call through the slots without a null test, so they need this call first.
PlayerStats* CPlayer::CountedRoundStats() {
  if (!mOwned.round) mOwned.round = std::make_unique<PlayerStats>(this);
  mState.roundAndHoleStats[0] = mOwned.round.get();
  MakeHoleStats();
  return mOwned.round.get();
}

void CPlayer::MakeHoleStats() {
  for (int hole = 0; hole < kHoles; ++hole) {
    if (!mOwned.holes[hole]) mOwned.holes[hole] = std::make_unique<HoleStats>(this, hole + 1);
    mState.roundAndHoleStats[hole + 1] = mOwned.holes[hole].get();
  }
}

// Made on first use, so a golfer who has not played has no career object; GetHandicap and
// GetAverageDistance test for that and use their fallbacks.
PlayerStats* CPlayer::CareerStats() {
  if (!mOwned.career) mOwned.career = std::make_unique<PlayerStats>(this);
  mState.stats = mOwned.career.get();
  return mOwned.career.get();
}

void CPlayer::SetLocalHandicap(int handicap) { mState.localHandicap = std::clamp(handicap, 0, 36); }

// ---------------------------------------------------------------------------
// What every kind of golfer does unless it says otherwise

namespace {

// The swing's tuning at each difficulty level, easiest first.
struct SwingTuning {
  float mouseRanges;
  float maxSliceAngle;           // degrees
  float maxMissHitClubRotation;  // degrees
  float upAndSideHillReduction;
  int backswingPixelLimit;
  float downswingSendOffPcnt;
  float triClickXFactor;
  float triClickRate;
  float triClickBounceSpeedupRatio;
  float triClickBounceSlowdownRatio;
  float ballHitFactor;
  bool displayGrid;
  float powerShotPenalty;
  float hookSliceExponent;
  float puttPowerExponent;
};

// One row for each level from 0 to kHardest. The margins tighten down the table: the largest slice
// angle grows from 6 to 18 degrees, the hill reduction falls from 0.80 to 0.20, and the grid is
// shown on the two easiest rows.
constexpr SwingTuning kSwingTuning[PlayerTraitsInterp::kHardest + 1] = {
    {1.40f, 6.0f, 4.0f, 0.80f, 260, 0.90f, 0.60f, 0.70f, 1.00f, 1.00f, 1.00f, true, 0.10f, 2.0f, 1.0f},
    {1.20f, 10.0f, 7.0f, 0.60f, 240, 0.85f, 0.80f, 0.85f, 1.05f, 0.95f, 0.98f, true, 0.15f, 1.6f, 1.1f},
    {1.00f, 14.0f, 10.0f, 0.40f, 220, 0.80f, 1.00f, 1.00f, 1.10f, 0.90f, 0.95f, false, 0.20f, 1.3f, 1.2f},
    {0.85f, 18.0f, 14.0f, 0.20f, 200, 0.75f, 1.20f, 1.20f, 1.20f, 0.85f, 0.92f, false, 0.30f, 1.0f, 1.3f},
};

// Asks for the level with the game's default, so a golfer without a level of his own is tuned by
// the game's setting.
const SwingTuning& TuningOf(const CPlayer& player) { return kSwingTuning[player.GetDifficultyLevel(true)]; }

// Finds the round this golfer plays in and his seat there, which is returned through index. The
// seat means nothing when the result is null.
Engine::RoundGame* RoundOf(const CPlayer* player, int& index) {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state ? state->FindRoundOf(player, index) : nullptr;
}

}  // namespace

float CPlayer::GetMouseRanges() const { return TuningOf(*this).mouseRanges; }
float CPlayer::GetMaxSliceAngle() const { return TuningOf(*this).maxSliceAngle; }
float CPlayer::GetMaxMissHitClubRotation() const { return TuningOf(*this).maxMissHitClubRotation; }
float CPlayer::GetUpAndSideHillReduction() const { return TuningOf(*this).upAndSideHillReduction; }
int CPlayer::GetBackswingPixelLimit() const { return TuningOf(*this).backswingPixelLimit; }
float CPlayer::GetDownswingSendOffPcnt() const { return TuningOf(*this).downswingSendOffPcnt; }
float CPlayer::GetTriClickXFactor() const { return TuningOf(*this).triClickXFactor; }
float CPlayer::GetTriClickRate() const { return TuningOf(*this).triClickRate; }
float CPlayer::GetTriClickBounceSpeedupRatio() const { return TuningOf(*this).triClickBounceSpeedupRatio; }
float CPlayer::GetTriClickBounceSlowdownRatio() const { return TuningOf(*this).triClickBounceSlowdownRatio; }
float CPlayer::GetBallHitFactor() const { return TuningOf(*this).ballHitFactor; }
bool CPlayer::DoDisplayGrid() const { return TuningOf(*this).displayGrid; }
float CPlayer::GetPowerShotPenalty() const { return TuningOf(*this).powerShotPenalty; }
float CPlayer::GetHookSliceExponent() const { return TuningOf(*this).hookSliceExponent; }
float CPlayer::GetPuttPowerExponent() const { return TuningOf(*this).puttPowerExponent; }

// Clearing foundMM alone makes Primed answer false; the latch goes too, so that a later find does
// not count as primed from an earlier turn.
void CPlayer::ResetMMState() {
  mState.mmBall = nullptr;
  mState.foundMM = false;
  mState.mmPower = 0.0f;
  mState.mmAngle = 0.0f;
  mState.foundRG = false;
  mState.rgPower = 0.0f;
  mState.rgAngle = 0.0f;
  mState.mmTriggered = false;
  mState.primedLatch = false;
}

// Sets up a new round: strokes, caps, round statistics, swings, concessions and turn flags start
// again. Winnings, mulligans left and career statistics are not touched. A caddie is made only if
// there is none, so one that was adopted stays from round to round.
void CPlayer::Initialize() {
  ResetStrokes();
  ResetMMState();
  mState.turnFlags.Set(0);
  mMulligansUsed = 0;
  mGimmesUsed = 0;
  mViolations = 0;
  mState.swing.reset();
  mState.lastSwing.reset();
  mState.swingOverride.reset();
  mState.concededValues = 0;
  mState.holesWonWithConcession = 0;
  mState.usedMulliganThisHole = false;
  mState.lastSwingOB = false;
  mState.lastSwingUnplayable = false;
  if (!mState.caddie) CreateCaddie();
}

// The shot type is kept as the last one here, so the shot type of the turn must still be in place
// when this is called.
void CPlayer::EndTurn() {
  SetFinishedTurn(true);
  mState.lastShotType = mState.shotType;
  ResetMMState();
}

// The objects are emptied in place and not deleted, so the pointers in mState's slots stay valid.
// Career statistics are left alone.
void CPlayer::ClearStats() {
  if (mOwned.round) mOwned.round->ClearCounts();
  for (auto& hole : mOwned.holes) {
    if (hole) {
      hole->ClearCounts();
      hole->Entries().clear();
    }
  }
}

float CPlayer::GetAverageDistance() const {
  // A good amateur's drive before the career has one.
  constexpr float kAmateurDriveYards = 230.0f;
  const float yards = mOwned.career ? mOwned.career->AverageDistance() : 0.0f;
  // The average is in yards and the result in inches: the fallback of 230 yards gives 230 * 36 =
  // 8280.
  return (yards > 0.0f ? yards : kAmateurDriveYards) * Engine::kInchesPerYard;
}

// The career's handicap counts once it has at least one hole; until then the local one, which
// SetLocalHandicap holds within 0 to 36, is used.
int CPlayer::GetHandicap() const {
  if (mOwned.career && mOwned.career->NumHoles() > 0) return mOwned.career->CalHandicap();
  return mState.localHandicap;
}

void CPlayer::AfterStrokeStats() {
  CountedRoundStats();
  for (PlayerStats* stats : mState.roundAndHoleStats) stats->AfterStrokeStats(true);
  CareerStats()->AfterStrokeStats(true);
}

void CPlayer::InHoleStats(bool lastHole) {
  CountedRoundStats();
  for (PlayerStats* stats : mState.roundAndHoleStats) stats->InHoleStats(lastHole);
  CareerStats()->InHoleStats(lastHole);
}

void CPlayer::CountSavedHoleStats(int hole, int courseHole, int par) {
  const int strokes = GetStrokesEntry(hole);
  // No strokes means the hole was not played, so nothing is counted. For a played hole the entry
  // goes to the round and hole statistics but not to the career.
  if (strokes == 0) return;
  CountedRoundStats();
  HoleStatEntryS entry{};
  entry.hole = courseHole;
  entry.par = par;
  entry.strokes = strokes;
  for (PlayerStats* stats : mState.roundAndHoleStats) stats->CountSavedHole(entry);
}

void CPlayer::TakeBackStrokeStats() {
  // Unlike the counting calls this makes no statistics, so a slot may still be null and is tested.
  for (PlayerStats* stats : mState.roundAndHoleStats)
    if (stats) stats->TakeBackStroke();
  if (mOwned.career) mOwned.career->TakeBackStroke();
}

void CPlayer::UpdatePosition(float x, float y, float z) {
  if (std::isfinite(x) && std::isfinite(y) && std::isfinite(z)) mPosition.UpdatePosition(APosition(x, y, z));
}

bool CPlayer::Swing() {
  int index = -1;
  Engine::RoundGame* round = RoundOf(this, index);
  return round && round->PlayRecord(index);
}

bool CPlayer::ConcedesHole() {
  const int hole = CurrentHoleNumber();
  if (!mState.currentHole || hole < 1 || hole > 31) return false;
  // The bit's position is the hole number: conceding hole 3 sets 1 << 3 = 8. Holes 1 to 31 fit the
  // mask, and others are refused before the shift.
  mState.concededValues |= 1 << hole;
  return true;
}

bool CPlayer::WasHoleConceded(int hole) const {
  return hole >= 1 && hole <= 31 && (mState.concededValues & (1 << hole)) != 0;
}

// The three values are taken together or not at all; one that is not finite leaves the earlier
// override in place.
void CPlayer::SetSwingOverrideData(float power, float accuracy, float aim) {
  if (!std::isfinite(power) || !std::isfinite(accuracy) || !std::isfinite(aim)) return;
  mState.swingOverride = TurnState::SwingOverride{power, accuracy, aim};
}

void CPlayer::GetSwingOverrideData(bool& set, float& power, float& accuracy, float& aim) const {
  set = mState.swingOverride.has_value();
  // Without an override the other three outputs keep the caller's values, so set must be read
  // first.
  if (!set) return;
  power = mState.swingOverride->power;
  accuracy = mState.swingOverride->accuracy;
  aim = mState.swingOverride->aim;
}

void CPlayer::CreateCaddie() { AdoptCaddie(std::make_unique<ClubCaddie>(this)); }

// Replacing the owned caddie destroys the former one, so mState's pointer is renewed straight
// after.
void CPlayer::AdoptCaddie(std::unique_ptr<ClubCaddie> caddie) {
  mOwned.caddie = std::move(caddie);
  mState.caddie = mOwned.caddie.get();
}

// Sets and reads in one call: a negative number only reads, and any other is stored and returned.
// Pairing works the same way.
int CPlayer::RunningHoleNumber(int hole) {
  if (hole >= 0) mState.runningHole = hole;
  return mState.runningHole;
}

int CPlayer::CurrentHoleNumber() const {
  return mState.currentHole ? static_cast<int>(mState.currentHole->GetHoleNumber()) : mState.runningHole;
}

int CPlayer::Pairing(int pairing) {
  if (pairing >= 0) mState.pairing = pairing;
  return mState.pairing;
}

CCourse* CPlayer::CurrentCourse(CCourse* course) {
  if (course) mState.currentCourse = course;
  if (mState.currentCourse) return mState.currentCourse;
  // On a hole of a game the golfer plays the kernel's loaded course (the score card reads its holes);
  // the game lets its golfers' hole go when it ends.
  return mState.currentHole ? Engine::LoadedCourse() : nullptr;
}

bool CPlayer::Primed() const {
  if (!mState.foundMM) return false;
  // Once foundMM is set, a golfer whose traits ask for no strokes is primed at once; the others
  // wait for the latch.
  return mPlayerTraits.strokesToPrimedState == 0 || mState.primedLatch;
}

namespace {

// Money never wraps round: a sum beyond the int range stays at its edge.
void AddMoney(int& total, int amount) {
  // The sum is made in 64 bits before it is clamped, since an int sum could overflow first:
  // 2147483000 + 1000 is held at 2147483647.
  total = static_cast<int>(std::clamp<long long>(static_cast<long long>(total) + amount, INT_MIN, INT_MAX));
}

}  // namespace

// The amount goes to the bet's own total and to the overall winnings. An unknown bet changes
// neither, so a caller must test the result.
bool CPlayer::AddBetWinnings(int bet, int amount) {
  if (bet < 0 || bet >= kBetKinds) return false;
  AddMoney(mBetWinnings[bet], amount);
  AddMoney(mWinnings, amount);
  return true;
}

void CPlayer::AddWinnings(int amount) { AddMoney(mWinnings, amount); }

void CPlayer::SetMulligansLeft(int mulligans) {
  // A negative count is stored as 255 instead of being raised to 0, which keeps it apart from
  // having none left.
  mMulligansLeft = mulligans < 0 ? BYTE{255} : SaturateCast<BYTE>(mulligans);
}

void CPlayer::SetMulligansUsed(int mulligans) { mMulligansUsed = SaturateCast<WORD>(mulligans); }

void CPlayer::SetGimmiesUsed(int gimmes) { mGimmesUsed = SaturateCast<WORD>(gimmes); }

void CPlayer::AimAngle(float angle, int) {
  // An angle that is not finite is dropped and the earlier aim stays, so the sine and cosine in
  // CalculateIdealPosition are not fed one from here.
  if (!std::isfinite(angle)) return;
  mState.aimAngle = angle;
  // A body turning with the aim faces where the golfer now aims.
  if (mState.body && mState.body->IsTurning()) mState.body->Face(angle);
}

void CPlayer::UpdateBodyPosition(const Position& position, bool face, bool, bool toGround) {
  mPosition = position;
  if (toGround) mPosition.UpdatePosition();
  if (face && mState.currentHole) {
    const APosition pin = mState.currentHole->PinPosition();
    // The new position must already be stored, as the aim is measured from it. The angle runs from
    // +z towards +x: a pin straight along +z gives 0, one straight along +x gives a quarter turn.
    AimAngle(std::atan2(pin.x - mPosition.x, pin.z - mPosition.z), 0);
  }
}

void CPlayer::CalculateIdealPosition(Position* position) const {
  // A golfer stands this far beside the ball (inches): his club head rests just past it, its heel
  // by the ball, so the ball shows beside the head from behind him, and meets it at the strike.
  constexpr float kAddressOffset = 21.2f;
  if (!position) return;
  const float aim = mState.aimAngle;
  // He stands at the ball's height, not on the ground beside it: the club soles where the ball
  // lies on a slope too (a stance an inch or two higher left the head over the ball, hiding it).
  const float ballHeight = position->y;
  // The step is at right angles to the aim, whose direction is (sin, cos) in x and z. At aim 0,
  // facing +z, the golfer stands 21.2 inches towards -x; at a quarter turn, facing +x, he stands
  // 21.2 inches towards +z.
  position->UpdatePosition(APosition(position->x - std::cos(aim) * kAddressOffset, position->y,
                                     position->z + std::sin(aim) * kAddressOffset));
  // The height is written after the update so that the ball's height is the one that stays; a
  // height that is not finite is not put back.
  if (std::isfinite(ballHeight)) position->y = ballHeight;
}

float CPlayer::GetDistanceFromHole(bool yards) const {
  if (!mState.currentHole) return 0.0f;
  const APosition pin = mState.currentHole->PinPosition();
  // Measured over the ground plane from the ball, not from the golfer; the difference in height
  // does not count. With no current hole the answer is 0, the same as for a ball at the pin.
  const float inches = std::hypot(pin.x - mBallPosition.x, pin.z - mBallPosition.z);
  return yards ? inches / Engine::kInchesPerYard : inches;
}

// Puts the ball back at kernel position 1, the one the peer record carries as the last spot, and
// lifts the need to drop since the stroke is played again from there.
void CPlayer::UseReHit() {
  mBallPosition = mKernelPositions[1];
  SetMustDrop(false);
}

void CPlayer::SetShotZone() {
  // A ball in the hole is left as it is; any other has its position worked out again where it
  // lies.
  if (!mBallPosition.InTheHole()) mBallPosition.UpdatePosition();
}

namespace {

// Keeps a copy and not the pointer, so the caller's message need not outlive the call. Null clears
// what was kept.
void KeepCopy(std::optional<SWINGINFO_MSG>& kept, const SWINGINFO_MSG* swing) {
  if (swing) {
    kept = *swing;
  } else {
    kept.reset();
  }
}

}  // namespace

void CPlayer::SetSwing(const SWINGINFO_MSG* swing) { KeepCopy(mState.swing, swing); }

void CPlayer::SetLastSwing(const SWINGINFO_MSG* swing) { KeepCopy(mState.lastSwing, swing); }

void CPlayer::KeepSwing() {
  // With no present swing the last one stays, whereas SetLastSwing with null would clear it.
  if (mState.swing) mState.lastSwing = mState.swing;
}

namespace {

// The most strokes a golfer can have on a hole: the stroke limit of a par 6 and a penalty.
constexpr int kMostHoleStrokes = 20;
constexpr int kMostRunningHole = 72;
// What a ball may differ from the ground under it, in inches.
constexpr float kGroundTolerance = 6.0f;
constexpr DWORD kSurfaceBits =
    LIE_FAIRWAY | LIE_ROUGH | LIE_GREEN | LIE_BUNKER | LIE_FRINGE | LIE_TEE_BOX | LIE_WATER | LIE_OUT_OF_BOUNDS;

bool OnTheGrid(const CCourse& course, const APosition& at) { return course.IsOverTerrain(at.x, at.z); }

// A ball a peer reports: on the course, on its ground and of its lie, or in the cup of the hole.
bool BallFitsCourse(const Position& ball, const CHole* hole) {
  const CCourse* course = Engine::LoadedCourse();
  // With no course or terrain loaded there is nothing to compare with, so the ball is accepted.
  if (!course || !course->HasTerrain()) return true;
  if (!OnTheGrid(*course, ball)) return false;
  if (ball.InTheHole()) {
    if (!hole) return false;
    const APosition pin = hole->PinPosition();
    return std::hypot(pin.x - ball.x, pin.z - ball.z) <= Engine::kCupDiameter;
  }
  if (std::fabs(course->GetTerrainHeight(ball.x, ball.z) - ball.y) > kGroundTolerance) return false;
  const DWORD lie = course->GetTerrainLie(ball.x, ball.z);
  for (DWORD bit = 1; bit <= LIE_TEE_BOX; bit <<= 1) {
    // The lie must agree both ways: a ball that claims the green where the terrain is fairway is
    // refused, and so is one that leaves out a surface the terrain has there.
    if ((kSurfaceBits & bit) && ball.IsThis(bit) != ((lie & bit) != 0)) return false;
  }
  return true;
}

bool OnCourse(const Position& position) {
  const CCourse* course = Engine::LoadedCourse();
  return !course || !course->HasTerrain() || OnTheGrid(*course, position);
}

}  // namespace

void CPlayer::GetCurrentInformation(PlayerInformation& information) const {
  information = PlayerInformation();
  information.turnFlags = mState.turnFlags.GetMask(0xFFFFFFFFu);
  // The distance travels as the float's raw bits, and SetCurrentInformation copies them back the
  // same way; a numeric conversion would lose the fraction.
  std::memcpy(&information.word8, &mState.distanceHit, sizeof information.word8);
  information.half12 = SaturateCast<WORD>(mState.runningHole);
  information.half14 = mStrokesThisHole;
  information.half16 = mPuttsThisHole;
  // Two counts share the word, mulligans in the low half and gimmes in the high half: 2 mulligans
  // and 1 gimme give 2 + 65536 = 65538.
  information.word18 = static_cast<DWORD>(mMulligansUsed) | static_cast<DWORD>(mGimmesUsed) << 16;
  // Three values take a byte each from the bottom: 3 mulligans left, last club 5 and club 13 give
  // 3 + 1280 + 851968 = 853251. The & 0xFF keeps a club number from spilling into its neighbour.
  information.word22 = static_cast<DWORD>(mMulligansLeft) | static_cast<DWORD>(mState.lastClub & 0xFF) << 8 |
                       static_cast<DWORD>(mState.club & 0xFF) << 16;
  information.positions[0] = mBallPosition;
  information.positions[1] = mPosition;
  // The two kernel positions change places on the way: number 1 goes to slot 2 and number 0 to
  // slot 3. SetCurrentInformation undoes this, so both must be changed together.
  information.positions[2] = mKernelPositions[1];
  information.positions[3] = mKernelPositions[0];
}

// Takes over the groups of the record that the mask names. All tests on the chosen groups come
// before the first write, so a refused record leaves the golfer unchanged; groups outside the mask
// are neither tested nor copied.
bool CPlayer::SetCurrentInformation(const PlayerInformation& information, DWORD mask) {
  const int lastClub = static_cast<int>(information.word22 >> 8 & 0xFF);
  const int club = static_cast<int>(information.word22 >> 16 & 0xFF);
  if ((mask & kInfoStrokes) && (information.half12 > kMostRunningHole || information.half14 > kMostHoleStrokes))
    return false;
  if ((mask & kInfoPutts) && information.half16 > kMostHoleStrokes) return false;
  // A club in hand may be a chipping form (a pick-up with the chipper in hand, say).
  if ((mask & kInfoCounters) && (!Engine::IsHeldClub(lastClub) || !Engine::IsHeldClub(club))) return false;
  if ((mask & kInfoBall) && !BallFitsCourse(information.positions[0], mState.currentHole)) return false;
  if ((mask & kInfoBody) && !OnCourse(information.positions[1])) return false;
  if ((mask & kInfoLastSpot) && !OnCourse(information.positions[2])) return false;
  if ((mask & kInfoWait) && !OnCourse(information.positions[3])) return false;

  if (mask & kInfoFlags) mState.turnFlags.Set(information.turnFlags);
  if (mask & kInfoStrokes) {
    mState.runningHole = information.half12;
    mStrokesThisHole = information.half14;
  }
  if (mask & kInfoPutts) mPuttsThisHole = information.half16;
  if (mask & kInfoCounters) {
    mMulligansUsed = static_cast<WORD>(information.word18 & 0xFFFF);
    mGimmesUsed = static_cast<WORD>(information.word18 >> 16);
    mMulligansLeft = static_cast<BYTE>(information.word22 & 0xFF);
    mState.lastClub = lastClub;
    mState.club = club;
    float hit;
    std::memcpy(&hit, &information.word8, sizeof hit);
    // A distance that is not finite is passed over without refusing the record, and the earlier
    // distance stays.
    if (std::isfinite(hit)) mState.distanceHit = hit;
  }
  if (mask & kInfoBall) mBallPosition = information.positions[0];
  if (mask & kInfoBody) mPosition = information.positions[1];
  if (mask & kInfoLastSpot) mKernelPositions[1] = information.positions[2];
  if (mask & kInfoWait) mKernelPositions[0] = information.positions[3];
  // The golfer's game goes on from the record: holed out, picked up or still playing.
  int index = -1;
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  // Done last, because the seat is refreshed from the values just written. A golfer outside a
  // round skips this and the call still succeeds.
  if (Engine::RoundGame* round = state ? state->FindRoundOf(this, index) : nullptr) round->RefreshSeat(index);
  return true;
}

ShotTypeE ShotTypeOfFirstNumbering(DWORD stored) {
  constexpr ShotTypeE kToday[] = {SHOT_FULL, SHOT_PUTT, SHOT_CHIP, SHOT_PITCH, SHOT_BUMP, SHOT_FLOP, SHOT_POWER};
  // The stored number picks its place in the table, so 1 becomes SHOT_PUTT and 6 becomes
  // SHOT_POWER. Numbers past the table's end are passed through unchanged.
  return stored < std::size(kToday) ? kToday[stored] : static_cast<ShotTypeE>(stored);
}

// For a golfer whose three shot types are still in the first numbering. Run it once for such a
// golfer, as a second run would take the new numbers for old ones.
void CPlayer::RenumberFirstShotTypes() {
  for (ShotTypeE* type : {&mState.shotType, &mState.lastShotType, &mState.nextShotType})
    *type = ShotTypeOfFirstNumbering(*type);
}

// Slot 0 is the round and slot n is hole n. The result is null for a number out of range, and can
// also be null before CountedRoundStats has filled the slots.
PlayerStats* CPlayer::GetHoleStats(int n) const {
  if (n < 0 || n >= kStatsSlots) return nullptr;
  return mState.roundAndHoleStats[n];
}
