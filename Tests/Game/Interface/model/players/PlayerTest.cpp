/*
 * Checks the state a golfer object holds: turn flag bits, bounded table lookups, counts clamped to
 * sixteen bits, position bits, copying and the answers of a local human. The tests mostly write
 * through the public setters and read back through the getters. Where no setter serves, a derived
 * class opens the protected turn state, the raw flag word and the stroke table. Nearly every case
 * builds a new golfer, so its expected values start from the constructor's defaults and no test
 * depends on another.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/Stats.h"

namespace {

// A golfer whose kernel-kept members a test can set, as the kernel does during a turn.
class KernelPlayer : public HumanPlayer {
 public:
  // CPlayer is a virtual base, so the most derived class must construct it. The name HumanPlayer
  // would pass to it is ignored here, and leaving out CPlayer(name) would lose the name.
  explicit KernelPlayer(const char* name = "") : CPlayer(name), HumanPlayer(name) {}

  TurnState& State() { return mState; }
  // A full mask returns every bit, so a setter that disturbs a neighbouring flag shows up in the
  // comparison.
  DWORD TurnWord() const { return mState.turnFlags.GetMask(0xFFFFFFFFu); }
  // Writes without a bounds check, so the index must lie inside the table; the tests use 0 and 72,
  // its two ends.
  void SetStroke(int index, WORD strokes) { mStrokes[index] = strokes; }
};

// Gives each n below kStatsSlots its own stable address. The pointers are only for comparing: no
// PlayerStats object lives there, so they must not be dereferenced.
PlayerStats* FakeStats(int n) {
  static char storage[CPlayer::kStatsSlots];
  return reinterpret_cast<PlayerStats*>(&storage[n]);
}

}  // namespace

TEST(PlayerTest, EachTurnFlagSetterSetsAndClearsOnlyItsBit) {
  const struct {
    DWORD bit;
    void (CPlayer::*set)(bool);
    bool (CPlayer::*get)() const;
  } cases[] = {
      {0x2, &CPlayer::SetEndOfRound, nullptr},
      {0x4, &CPlayer::MarkQuitter, &CPlayer::IsQuitter},
      {0x8, &CPlayer::SetMustDrop, &CPlayer::MustDrop},
      {0x20, &CPlayer::SetFinishedTurn, &CPlayer::FinishedTurn},
      {0x40, &CPlayer::SetForceMotionFlag, &CPlayer::ForceMotion},
      {0x80, &CPlayer::SetMoveToBall, &CPlayer::MoveToBall},
      {0x100, &CPlayer::SetMoveToWait, &CPlayer::MoveToWait},
      {0x400, &CPlayer::SetMovePlayer, &CPlayer::MovePlayer},
      {0x800, &CPlayer::SetMoveManual, &CPlayer::MoveManual},
      {0x1000, &CPlayer::SetShotSelection, &CPlayer::ShotSelection},
      {0x2000, &CPlayer::SetTeamNextTurn, &CPlayer::TeamNextTurn},
      {0x4000, &CPlayer::SetGoneFromGame, &CPlayer::GoneFromGame},
      {0x8000, &CPlayer::SetCutPlayer, &CPlayer::CutPlayer},
      {0x10000, &CPlayer::SetNotEligible, &CPlayer::NotEligible},
      {0x20000, &CPlayer::SetTakesMulligan, &CPlayer::TakesMulligan},
      {0x40000, &CPlayer::SetDisableBling, &CPlayer::DisableBling},
      {0x80000, &CPlayer::SetFastForward, &CPlayer::FastForward},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << c.bit);
    // A new golfer's flag word is zero, so after one set the whole word must equal that single
    // bit.
    KernelPlayer player;
    (player.*c.set)(true);
    EXPECT_EQ(player.TurnWord(), c.bit);
    // Setting one flag must make its own getter true and leave the others false, which catches two
    // getters reading the same bit.
    for (const auto& other : cases) {
      if (other.get) {
        EXPECT_EQ((player.*other.get)(), other.bit == c.bit);
      }
    }
    // Clearing starts from all ones, so a setter that clears too much is seen: for 0x2 the word
    // must become 0xFFFFFFFD.
    player.SetBaseFlags(0xFFFFFFFFu);
    (player.*c.set)(false);
    EXPECT_EQ(player.TurnWord(), ~c.bit);
    if (c.get) {
      EXPECT_FALSE((player.*c.get)());
    }
  }
}

TEST(PlayerTest, PreshotAndPostshotAreOneBitAndTheWordIsReplacedWhole) {
  KernelPlayer player;
  // Postshot is the absence of the preshot bit, so a golfer with an empty word already answers
  // true.
  EXPECT_TRUE(player.Postshot());
  player.SetPreshot();
  EXPECT_TRUE(player.Preshot());
  EXPECT_FALSE(player.Postshot());
  EXPECT_EQ(player.TurnWord(), static_cast<DWORD>(TURN_PRESHOT));
  player.SetPostshot();
  EXPECT_FALSE(player.Preshot());
  EXPECT_TRUE(player.Postshot());

  // A remote controller replaces the word with what a peer sent.
  player.SetBaseFlags(TURN_MUST_DROP | TURN_FAST_FORWARD | 0x1);
  EXPECT_TRUE(player.MustDrop());
  EXPECT_TRUE(player.FastForward());
  EXPECT_FALSE(player.Preshot());
  player.SetBaseFlags(0);
  EXPECT_EQ(player.TurnWord(), 0u);
  EXPECT_FALSE(player.MustDrop());
}

TEST(PlayerTest, IndexedMembersAnswerNothingOutsideTheirTables) {
  KernelPlayer player;
  player.SetStroke(0, 4);
  player.SetStroke(72, 0xFFFF);
  EXPECT_EQ(player.GetStrokesEntry(0), 4);
  EXPECT_EQ(player.GetStrokesEntry(72), 65535);  // zero-extended
  // The lowest int is spelled as a subtraction because 2147483648 does not fit an int before the
  // minus sign is applied.
  for (int index : {-1, 73, 1000, -2147483647 - 1}) EXPECT_EQ(player.GetStrokesEntry(index), 0) << index;

  // Every slot gets a different address, so a lookup that is off by one returns a visibly wrong
  // pointer.
  for (int n = 0; n < CPlayer::kStatsSlots; ++n) player.State().roundAndHoleStats[n] = FakeStats(n);
  // Slot 0 holds the round's statistics and slots 1 to 18 the holes'.
  EXPECT_EQ(player.GetHoleStats(0), player.GetRoundStats());
  EXPECT_EQ(player.GetHoleStats(18), FakeStats(18));
  // 1 << 30 times a four-byte pointer wraps to offset 0 in 32-bit arithmetic, so an unchecked
  // index could land on slot 0.
  for (int n : {-1, 19, 1 << 30}) EXPECT_EQ(player.GetHoleStats(n), nullptr) << n;
}

// Plain truncation to sixteen bits would turn 40000 into -25536 and -70000 into -4464; the setter
// must stop at the nearer limit.
TEST(PlayerTest, TheTotalScoreToParIsSignedAndSaturatesInSixteenBits) {
  const struct {
    int given;
    int held;
  } cases[] = {{0, 0}, {-7, -7}, {71, 71}, {32767, 32767}, {40000, 32767}, {-32768, -32768}, {-70000, -32768}};
  for (const auto& c : cases) {
    HumanPlayer player;
    player.SetTotalScore(c.given);
    EXPECT_EQ(player.TotalScore(), c.held) << c.given;
  }
}

// These counts are unsigned: wrapping would make 65536 read as 0 and -1 as 65535, so both ends are
// clamped.
TEST(PlayerTest, NarrowCountsSaturateInsteadOfWrapping) {
  const struct {
    int given;
    int held;
  } cases[] = {{0, 0}, {7, 7}, {65535, 65535}, {65536, 65535}, {70000, 65535}, {-1, 0}, {-70000, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.given);
    HumanPlayer player;
    player.SetStrokesThisHole(c.given);
    EXPECT_EQ(player.GetStrokesThisHole(), c.held);
    player.SetPuttsThisHole(c.given);
    EXPECT_EQ(player.GetPuttsThisHole(), c.held);
    PlayerStats stats;
    stats.SetNumLegendCoinsWon(c.given);
    EXPECT_EQ(stats.GetNumLegendCoinsWon(), c.held);
    player.SetViolations(c.given);
    EXPECT_EQ(player.GetViolations(), c.held);
    // This setter takes an unsigned value, so a negative case would arrive as a huge count and be
    // held at 65535, not 0.
    if (c.given >= 0) {
      player.SetNumStrokesToPrimedState(static_cast<unsigned>(c.given));
      EXPECT_EQ(player.GetPlayerTraits()->strokesToPrimedState, c.held);
    }
  }
  HumanPlayer player;
  player.SetNumStrokesToPrimedState(0xFFFFFFFFu);
  EXPECT_EQ(player.GetPlayerTraits()->strokesToPrimedState, 65535);
}

// Primed is foundMM and either a stroke count of zero or the latch. The first row shows that count
// and latch together are not enough without foundMM.
TEST(PlayerTest, PrimedNeedsAFoundSwingAndThenTheCountOrTheLatch) {
  const struct {
    bool found;
    unsigned strokesToPrimed;
    bool latch;
    bool primed;
  } cases[] = {
      {false, 0, true, false},
      {true, 0, false, true},
      {true, 2, false, false},
      {true, 2, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.found << c.strokesToPrimed << c.latch);
    KernelPlayer player;
    player.State().foundMM = c.found;
    player.State().primedLatch = c.latch;
    player.SetNumStrokesToPrimedState(c.strokesToPrimed);
    EXPECT_EQ(player.Primed(), c.primed);
  }
}

TEST(PlayerTest, ShotTypesViewedAndAskingForms) {
  KernelPlayer player;
  // The last shot type differs from the one set next, so a getter reading the wrong member fails.
  player.State().lastShotType = static_cast<ShotTypeE>(5);
  player.SetShotType(static_cast<ShotTypeE>(3));
  EXPECT_EQ(player.GetShotType(), 3u);
  EXPECT_EQ(player.GetNextShotType(), 3u);
  EXPECT_EQ(player.GetLastShotType(), 5u);

  for (int viewed : {-1, 0}) {
    player.State().viewed = viewed;
    EXPECT_FALSE(player.IsViewed()) << viewed;
  }
  player.State().viewed = 2;
  EXPECT_TRUE(player.IsViewed());

  // -1 and null only ask.
  EXPECT_EQ(player.Pairing(-1), -1);
  EXPECT_EQ(player.Pairing(2), 2);
  EXPECT_EQ(player.Pairing(-1), 2);
  // Any non-null address will do, since the test only compares the pointer.
  CCourse* course = reinterpret_cast<CCourse*>(&player);
  EXPECT_EQ(player.CurrentCourse(nullptr), nullptr);
  EXPECT_EQ(player.CurrentCourse(course), course);
  EXPECT_EQ(player.CurrentCourse(nullptr), course);
}

TEST(PlayerTest, LieBitsGoToTheGolfersOrTheBallsPosition) {
  HumanPlayer player;
  player.UpdatePosition(LIE_ROUGH);
  player.UpdateBallPosition(LIE_BUNKER);
  // The second update adds its bit to the first, so the ball is in the bunker and on the fringe at
  // once.
  player.UpdateBallPosition(LIE_FRINGE);
  EXPECT_TRUE(player.GetPosition()->InRough());
  EXPECT_FALSE(player.GetPosition()->InBunker());
  EXPECT_TRUE(player.GetBallPosition()->InBunker());
  EXPECT_TRUE(player.GetBallPosition()->OnFringe());
  EXPECT_FALSE(player.GetBallPosition()->InRough());
}

TEST(PlayerTest, ACopyInterpretsItsOwnTraitsAndOutlivesItsSource) {
  auto source = std::make_unique<KernelPlayer>("A name longer than the thirty-two characters kept");
  EXPECT_STREQ(source->GetName(), "A name longer than the thirty-tw");
  // Compares addresses, not text: GetName must point into the golfer's own traits.
  EXPECT_EQ(source->GetPlayerTraits()->name, source->GetName());
  source->SetModelScale(1.25f);
  source->SetBaseFlags(TURN_CUT_PLAYER);
  source->SetStrokesThisHole(6);
  source->SetClubheadType(static_cast<ClubHeadType>(2));
  source->GetBallPosition()->SetAttribute(LIE_WATER);

  KernelPlayer copy(*source);
  EXPECT_NE(copy.GetPlayerTraits(), source->GetPlayerTraits());
  copy.SetModelScale(2.0f);
  EXPECT_EQ(source->GetModelScale(), 1.25f);

  KernelPlayer assigned("other");
  assigned = *source;
  EXPECT_NE(assigned.GetPlayerTraits(), source->GetPlayerTraits());
  // Destroying the source first means a copy still pointing at the source's traits would read
  // freed memory below.
  source.reset();

  for (const KernelPlayer* player : {&copy, &assigned}) {
    EXPECT_STREQ(player->GetName(), "A name longer than the thirty-tw");
    EXPECT_TRUE(player->CutPlayer());
    EXPECT_EQ(player->GetStrokesThisHole(), 6);
    EXPECT_EQ(player->GetClubheadType(), 2u);
    EXPECT_EQ(player->GetModelScale(), player == &copy ? 2.0f : 1.25f);
  }
  EXPECT_TRUE(copy.GetBallPosition()->InWater());
}

TEST(PlayerTest, AHumanGolferAnswersItsKind) {
  const HumanPlayer human("Ada");
  const CPlayer& player = human;
  EXPECT_EQ(player.GetPlayerType(), 10);
  EXPECT_TRUE(player.IsLocalHuman());
  EXPECT_FALSE(player.IsRemote());
  EXPECT_FALSE(player.IsAIGolfer());
  EXPECT_FALSE(player.IsCareerPlayer());
  EXPECT_EQ(player.GetPlayerGridSize(), CSize(50, 75));
  EXPECT_EQ(player.GetPlayerGridSpacing(), 18);

  // The reference takes a non-const pointer, but the golfer was declared const, so nothing may be
  // modified through it.
  PlayerReference reference(const_cast<HumanPlayer*>(&human));
  EXPECT_EQ(reference.GetPlayer(), &human);
  EXPECT_STREQ(reference->GetName(), "Ada");
}
