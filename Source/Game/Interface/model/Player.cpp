/*
 * Holds a golfer's traits, scores and round state, and handles golfers through references and
 * lists. A PlayerReference carries one player, which it can save, load or swap for another kind;
 * the new player is complete before the old one is deleted. A PlayerList owns its references and
 * the players behind them, and copies them by cloning. The stroke, putt and score setters clamp to
 * the 16-bit fields instead of wrapping.
 */
#include "model/Player.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Utils/Utils.h"
#include "model/GolfKernel.h"
#include "model/Hole.h"
#include "model/Stats.h"
#include "model/SaturateCast.h"
#include "model/TBFile.h"
#include "scene/GolfBall.h"

PlayerTraits::PlayerTraits()
    : name{},
      ballType{},
      clubHeadType{},
      clubShaftType{},
      strokesToPrimedState(0),
      modelScale(1.0f) {}

void PlayerTraitsInterp::SetName(const char* name) {
  // Clearing the whole field leaves no rest of a longer old name and keeps the last byte zero, as
  // strncpy adds no terminator to a name that fills its limit. The name passed in must not point
  // into this same field, which is emptied first.
  std::memset(mTraits->name, 0, PlayerTraits::kNameSize);
  if (name) std::strncpy(mTraits->name, name, PlayerTraits::kNameSize - 1);
}

void PlayerTraitsInterp::SetNumStrokesToPrimedState(unsigned count) {
  // A count of 70000 is held as 65535.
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
  // The player's own method wins when it is not 0. A 0 falls back to the game's setting only if
  // the caller asks for that, and stays 0 when there is no kernel.
  if (mControlMethod != 0 || !gameDefault) return mControlMethod;
  const Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  return state ? state->gameSettings.ControlMethod() : 0;
}

CPlayer::CPlayer(const char* name) : PlayerTraitsInterp(nullptr) {
  mTraits = &mPlayerTraits;
  // SetName writes through mTraits, so the pointer has to be set first.
  SetName(name);
}

CPlayer::CPlayer(const CPlayer& other) : PlayerTraitsInterp(other), BasePlayer(other), mState(other.mState) {
  // The copied interpreter still points at the other player's traits until this line.
  mTraits = &mPlayerTraits;
  // Each player deletes its ball, so a shared one would be deleted twice. The copy starts without
  // a ball.
  mState.golfBall = nullptr;
}

CPlayer& CPlayer::operator=(const CPlayer& other) {
  // The interpreter keeps pointing at this player's own traits.
  BasePlayer::operator=(other);
  // The ball is set aside because the state is assigned as a whole: taking the other's ball would
  // leak this one and leave two owners for the other.
  CGolfBall* const ball = mState.golfBall;
  mState = other.mState;
  mState.golfBall = ball;
  mShipped = other.mShipped;
  mControlMethod = other.mControlMethod;
  return *this;
}

CPlayer::~CPlayer() { delete mState.golfBall; }

void CPlayer::SetGolfBall(CGolfBall* ball) {
  // The player owns the ball and deletes the old one, so setting the same ball again must stop
  // here or it would be left with a deleted one.
  if (ball == mState.golfBall) return;
  delete mState.golfBall;
  mState.golfBall = ball;
}

bool CPlayer::MakeFileName(CString& path) const {
  return Engine::UserPlayerFileName(IsCareerPlayer() ? "Career\\Players" : "Players", nullptr, GetName(), path);
}

void CPlayer::SetStrokesThisHole(int strokes) { mStrokesThisHole = SaturateCast<WORD>(strokes); }

void CPlayer::SetPuttsThisHole(int putts) { mPuttsThisHole = SaturateCast<WORD>(putts); }

void CPlayer::SetTotalScore(int score) { mTotalScore = SaturateCast<SHORT>(score); }

int CPlayer::GetStrokesEntry(int index) const {
  if (index < 0 || index >= kStrokeEntries) return 0;
  return mStrokes[index];
}

// An index outside the table is ignored here and reads as 0 in GetStrokesEntry.
void CPlayer::SetStrokesEntry(int index, int strokes) {
  if (index < 0 || index >= kStrokeEntries) return;
  mStrokes[index] = SaturateCast<WORD>(strokes);
}

// Entries are indexed by hole number, so entry 0 belongs to neither half: this sums holes 1 to 9,
// InScore the holes from 10 on.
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
  mStrokesThisHole = 0;
  mPuttsThisHole = 0;
  mTotalScore = 0;
  mState.runningHole = 0;
  mState.currentHole = nullptr;
  // The counts are emptied in place, so pointers that CountedRoundStats gave out stay good.
  if (mState.countedRoundStats) mState.countedRoundStats->SetCounts(StatCounts{});
}

PlayerStats* CPlayer::CountedRoundStats() {
  if (!mState.countedRoundStats) mState.countedRoundStats = std::make_shared<PlayerStats>(this);
  // The shared pointer owns the statistics and slot 0 only refers to them. From the first call on,
  // GetHoleStats(0) finds them.
  mState.roundAndHoleStats[0] = mState.countedRoundStats.get();
  return mState.countedRoundStats.get();
}

// Reads and writes in one: a negative number leaves the hole as it is and only returns it. Pairing
// works the same way.
int CPlayer::RunningHoleNumber(int hole) {
  if (hole >= 0) mState.runningHole = hole;
  return mState.runningHole;
}

int CPlayer::CurrentHoleNumber() const {
  // The hole object, when set, takes precedence over the running number.
  return mState.currentHole ? static_cast<int>(mState.currentHole->GetHoleNumber()) : mState.runningHole;
}

int CPlayer::Pairing(int pairing) {
  if (pairing >= 0) mState.pairing = pairing;
  return mState.pairing;
}

CCourse* CPlayer::CurrentCourse(CCourse* course) {
  // Null only reads the course, so a course once set cannot be cleared through this method.
  if (course) mState.currentCourse = course;
  return mState.currentCourse;
}

// Without foundMM the player is not primed, whatever else is set. With it, either no strokes are
// asked for or the latch has to be set.
bool CPlayer::Primed() const {
  if (!mState.foundMM) return false;
  return mPlayerTraits.strokesToPrimedState == 0 || mState.primedLatch;
}

PlayerStats* CPlayer::GetHoleStats(int n) const {
  if (n < 0 || n >= kStatsSlots) return nullptr;
  return mState.roundAndHoleStats[n];
}

// ---------------------------------------------------------------------------
// PlayerReference

namespace {

bool SameName(const CPlayer* a, const CPlayer* b) { return Platform::EqualsNoCase(a->GetName(), b->GetName()); }

// A stable sort of the list's references by a key of their players; references
// without a player go last.
template <class Less>
void SortPlayers(PlayerRefArray* players, Less less) {
  if (!players || players->GetSize() < 2) return;
  // The list's own storage is sorted, so the references change places while the players stay where
  // they are.
  void** first = players->GetData();
  std::stable_sort(first, first + players->GetSize(), [&](void* a, void* b) {
    const CPlayer* pa = a ? static_cast<PlayerReference*>(a)->GetPlayer() : nullptr;
    const CPlayer* pb = b ? static_cast<PlayerReference*>(b)->GetPlayer() : nullptr;
    // Two references without a player compare as equal both ways and keep their order; the sort
    // needs such a consistent rule.
    if (!pa || !pb) return pa != nullptr && pb == nullptr;
    return less(const_cast<CPlayer*>(pa), const_cast<CPlayer*>(pb));
  });
}

}  // namespace

// The same player, or none on both sides, is equal. Otherwise kind and name decide, ignoring case;
// scores and round state do not count.
bool PlayerReference::operator==(const PlayerReference& other) const {
  if (mPlayer == other.mPlayer) return true;
  return mPlayer && other.mPlayer && mPlayer->GetPlayerType() == other.mPlayer->GetPlayerType() &&
         SameName(mPlayer, other.mPlayer);
}

// Takes the player over and deletes the old one, so earlier pointers to it no longer hold. A null
// player changes nothing and returns false, which the callers use as their failure path.
bool PlayerReference::Replace(std::unique_ptr<CPlayer> player) {
  if (!player) return false;
  delete mPlayer;
  mPlayer = player.release();
  return true;
}

CPlayer* PlayerReference::CreatePlayer(BYTE kind) {
  std::unique_ptr<CPlayer> player = Engine::NewPlayerOfKind(kind);
  if (!Replace(std::move(player))) return nullptr;
  return mPlayer;
}

void PlayerReference::DeletePlayer() {
  delete mPlayer;
  mPlayer = nullptr;
}

bool PlayerReference::ChangeKind(BYTE kind) {
  // An empty reference or a group of AI golfers is not converted.
  if (!mPlayer || mPlayer->IsAIGroup() || mPlayer->IsRemoteAIGroup()) return false;
  std::unique_ptr<CPlayer> changed = Engine::NewPlayerOfKind(kind);
  // What the golfer is and where the golfer stands carry over.
  *static_cast<BasePlayer*>(changed.get()) = *static_cast<const BasePlayer*>(mPlayer);
  changed->SetShippedPlayer(mPlayer->IsShippedPlayer());
  // Only the BasePlayer part and the shipped mark have been carried over. The ball and the rest of
  // mState start as the new kind sets them, and the old player is deleted.
  return Replace(std::move(changed));
}

bool PlayerReference::ChangeToHuman() { return ChangeKind(kHuman); }
bool PlayerReference::ChangeToComputer() { return ChangeKind(kAIGolfer); }
bool PlayerReference::ChangeToCareer() { return ChangeKind(kCareer); }

bool PlayerReference::Save(TBFile& file) const {
  if (!mPlayer || !file.IsOpen()) return false;
  const std::string image = Engine::EncodePlayer(*mPlayer, false);
  // The length goes ahead of the image, as Load needs it to know how much to read.
  file.WriteUint32(static_cast<std::uint32_t>(image.size()));
  file.Write(image.data(), static_cast<unsigned>(image.size()));
  return !file.Failed();
}

bool PlayerReference::Load(TBFile& file) {
  if (!file.IsOpen() || file.Failed()) return false;
  const std::uint32_t size = file.ReadUint32();
  // The position after the length field; end - at is what the file has left. At position 40 of 100
  // bytes, a size of 61 is refused.
  const long at = file.Seek(0, 1);
  const long end = file.Size();
  // Never read past the file, nor more than any player takes.
  if (file.Failed() || at < 0 || end < at || size > Engine::kMaxPlayerFileSize ||
      size > static_cast<std::uint32_t>(end - at))
    return false;
  std::string image(size, '\0');
  if (file.Read(image.data(), size) != static_cast<int>(size)) return false;
  // An image that decodes to no player gives null, which Replace refuses, so the present player
  // stays.
  return Replace(Engine::DecodePlayer(image.data(), image.size(), false));
}

bool PlayerReference::LoadFile(const char* path) {
  std::unique_ptr<CPlayer> player;
  const DWORD error = Engine::ReadPlayerFile(path, player);
  if (error != ERROR_SUCCESS) {
    // The reason is passed on through the thread's last error, as in SavePlayer.
    SetLastError(error);
    return false;
  }
  return Replace(std::move(player));
}

bool PlayerReference::SaveFile() const { return SavePlayer(mPlayer); }

bool PlayerReference::SavePlayer(CPlayer* player) {
  CString path;
  if (!player || !player->MakeFileName(path)) {
    SetLastError(ERROR_INVALID_NAME);
    return false;
  }
  const std::string file = path.GetString();
  // The folder is what stands before the last backslash. It is made before the file is written, so
  // a first save does not depend on it being there.
  if (!Engine::MakeFolders(file.substr(0, file.rfind('\\')))) {
    SetLastError(ERROR_PATH_NOT_FOUND);
    return false;
  }
  const DWORD error = Engine::WritePlayerFile(file.c_str(), *player);
  if (error != ERROR_SUCCESS) SetLastError(error);
  return error == ERROR_SUCCESS;
}

bool PlayerReference::CopyCareerFiles(const char* name) {
  char userData[MAX_PATH];
  // The name becomes a folder of the path, so it is checked before the path is put together.
  if (!Engine::IsFileNameText(name) || !*GetUserDataPath(userData, sizeof userData)) return false;
  const std::string folder = std::string(userData) + "\\Career\\Players\\" + name;
  // Only the golfer's Save and Replays folders are made; no file is copied here.
  return Engine::MakeFolders(folder + "\\Save") && Engine::MakeFolders(folder + "\\Replays");
}

void PlayerReference::SortByName(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) {
    const std::string_view na = a->GetName();
    const std::string_view nb = b->GetName();
    return std::lexicographical_compare(na.begin(), na.end(), nb.begin(), nb.end(), [](char x, char y) {
      // tolower is undefined for negative values, which a plain char can hold for non-ASCII
      // letters, so the cast comes first.
      return std::tolower(static_cast<unsigned char>(x)) < std::tolower(static_cast<unsigned char>(y));
    });
  });
}

void PlayerReference::SortByScores(PlayerRefArray* players) {
  // The lowest score comes first, and equal scores keep their order.
  SortPlayers(players, [](CPlayer* a, CPlayer* b) { return a->TotalScore() < b->TotalScore(); });
}

void PlayerReference::SortByPairing(PlayerRefArray* players) {
  SortPlayers(players, [](CPlayer* a, CPlayer* b) {
    const int pa = a->Pairing(-1);
    const int pb = b->Pairing(-1);
    // Pairing(-1) only reads. Players with a negative pairing go last: 2, -1, 0 becomes 0, 2, -1.
    if (pa < 0 || pb < 0) return pa >= 0 && pb < 0;
    return pa < pb;
  });
}

// ---------------------------------------------------------------------------
// PlayerList

PlayerList::PlayerList(const PlayerList& other) : PlayerRefArray() { *this = other; }

// The source is emptied so that two lists never flush the same references.
PlayerList::PlayerList(PlayerList&& other) noexcept : PlayerRefArray(std::move(other)) { other.RemoveAll(); }

PlayerList& PlayerList::operator=(const PlayerList& other) {
  if (this == &other) return *this;
  // The clones are gathered in a list of their own and moved in at the end, so this list keeps its
  // players until the copy is complete.
  PlayerList copy;
  for (int i = 0; i < other.GetSize(); ++i) {
    const PlayerReference* reference = other[i];
    if (reference && reference->GetPlayer()) {
      copy.Adopt(reference->GetPlayer()->Clone());
    } else {
      // An empty reference stays empty and a null entry stays null, so each index means the same
      // in both lists.
      copy.Add(reference ? new PlayerReference() : nullptr);
    }
  }
  return *this = std::move(copy);
}

PlayerList& PlayerList::operator=(PlayerList&& other) noexcept {
  if (this == &other) return *this;
  // Taking over the array would only drop the old pointers, so what they refer to is deleted
  // first.
  Flush();
  PlayerRefArray::operator=(std::move(other));
  other.RemoveAll();
  return *this;
}

void PlayerList::Flush() {
  for (int i = 0; i < GetSize(); ++i) {
    PlayerReference* reference = GetAt(i);
    if (!reference) continue;
    // The player goes before the reference that leads to it. Pointers to either one, kept
    // elsewhere, no longer hold afterwards.
    reference->DeletePlayer();
    delete reference;
  }
  RemoveAll();
}

// Ownership passes through the raw pointer to the new reference, and Flush deletes both.
void PlayerList::Adopt(std::unique_ptr<CPlayer> player) { Add(new PlayerReference(player.release())); }

// Gives the index of the first match, ignoring case, and skips entries without a player.
int PlayerList::FindByName(const char* name) const {
  if (!name) return -1;
  for (int i = 0; i < GetSize(); ++i) {
    const PlayerReference* reference = GetAt(i);
    if (reference && reference->GetPlayer() && Platform::EqualsNoCase(reference->GetPlayer()->GetName(), name))
      return i;
  }
  return -1;
}
