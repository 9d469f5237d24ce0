/*
 * Checks the player classes in memory, without files: which kind answers which predicate, how a
 * PlayerReference converts, compares and sorts players, how a career keeps its flags, ranks and
 * money, and how copies of the various records behave. The tests build golfers directly or through
 * Make, change them through their setters and read them back. TestCareer and TestHole open
 * protected members, so a test can see a whole flag word or empty a copy's map. Several copy tests
 * destroy the source before reading the copy, so that shared storage would show.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "model/course/Hole.h"
#include "model/math/CTri2D.h"
#include "model/players/AIAbility.h"
#include "model/players/AIGolfer.h"
#include "model/players/Caddy.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Player.h"
#include "model/players/Stats.h"
#include "model/settings/GameSettings.h"

namespace {

// A career player whose kernel-kept members a test can set, as the career does.
class TestCareer : public CareerPlayer {
 public:
  // CPlayer can be named here because it is a virtual base, which the most derived class
  // constructs itself. An initializer for it in CareerPlayer is passed over when a TestCareer is
  // built, so CPlayer would not get the name from there.
  explicit TestCareer(const char* name = "") : CPlayer(name), CareerPlayer(name) {}
  std::vector<TROPHYBALLS>& BallsJustWon() { return mTrophyBallsJustWon; }
  DWORD ShotTipWord() const { return mShotTips.GetMask(0xFFFFFFFFu); }
  DWORD EquipmentWord() const { return mEquipment.GetMask(0xFFFFFFFFu); }
};

class TestHole : public CHole {
 public:
  using CHole::CHole;
  std::map<int, APosition>& Pins() { return mPinPlacements; }
};

// A PlayerReference does not delete its player when it goes out of scope, so the pointer can be
// handed to the unique_ptr here. Tests that keep a new player in a local reference call
// DeletePlayer themselves for the same reason.
std::unique_ptr<CPlayer> Make(BYTE kind) {
  PlayerReference reference;
  reference.CreatePlayer(kind);
  return std::unique_ptr<CPlayer>(reference.GetPlayer());
}

}  // namespace

// ---------------------------------------------------------------------------
// Kinds

TEST(PlayerKindsTest, EachKindAnswersItsTypeByteAndPredicates) {
  const struct {
    const char* what;
    BYTE kind;
    BYTE type;
    bool localHuman, remote, aiGolfer, aiGroup, remoteAIGroup, career, dribble;
  } cases[] = {
      {"human", 10, 10, true, false, false, false, false, false, false},
      {"computer golfer", 11, 11, false, false, true, false, false, false, false},
      {"computer group", 12, 12, false, false, false, true, false, false, false},
      {"career player", 13, 13, true, false, false, false, false, true, true},
      {"group of another machine", 22, 22, false, true, false, false, true, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::unique_ptr<CPlayer> player = Make(c.kind);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetPlayerType(), c.type);
    EXPECT_EQ(player->IsLocalHuman(), c.localHuman);
    EXPECT_EQ(player->IsRemote(), c.remote);
    EXPECT_EQ(player->IsAIGolfer(), c.aiGolfer);
    EXPECT_EQ(player->IsAIGroup(), c.aiGroup);
    EXPECT_EQ(player->IsRemoteAIGroup(), c.remoteAIGroup);
    EXPECT_EQ(player->IsCareerPlayer(), c.career);
    EXPECT_EQ(player->AllowDribbleShot(), c.dribble);
    // Mouse filtering has no column of its own: it goes with the dribble shot, which of these five
    // kinds only the career player allows.
    EXPECT_EQ(player->AllowMouseFiltering(), c.dribble);
    EXPECT_FALSE(player->IsCyborg());
    EXPECT_FALSE(player->IsRemoteAIGolfer());
    // A copy is of the same kind.
    EXPECT_EQ(player->Clone()->GetPlayerType(), c.type);
  }
  // The refused values sit right beside the valid ones: 9 and 14 around 10 to 13, 21 and 23 around
  // 22, and 0 and 255 at the ends of a byte.
  for (BYTE unknown : {0, 9, 14, 21, 23, 255}) {
    PlayerReference reference;
    EXPECT_EQ(reference.CreatePlayer(unknown), nullptr) << int(unknown);
  }

  // A group becomes another machine's and back.
  AIGroup group("Visitors");
  group.SetRemote(true);
  EXPECT_EQ(group.GetPlayerType(), 22);
  group.SetRemote(false);
  EXPECT_EQ(group.GetPlayerType(), 12);
  EXPECT_TRUE(group.IsAIGroup());
}

TEST(PlayerKindsTest, TheBodyTellsAMaleGolferFromAFemaleOne) {
  // The bit 0x10000 decides. With 0x30001 both 0x10000 and 0x20000 are set and the golfer is male;
  // with 0 neither is set and the golfer counts as female.
  const struct {
    DWORD attributes;
    bool male;
  } cases[] = {{0x10000, true}, {0x20000, false}, {0, false}, {0x30001, true}};
  for (const auto& c : cases) {
    HumanPlayer golfer("Ada");
    golfer.GetPlayerTraits()->body.attributes = c.attributes;
    EXPECT_EQ(golfer.IsMale(), c.male) << std::hex << c.attributes;
    EXPECT_EQ(golfer.GetPlayerTraits()->body.IsFemale(), !c.male);
  }
}

TEST(PlayerKindsTest, ChangingTheKindKeepsTheGolferAndRefusesGroups) {
  PlayerReference reference(new HumanPlayer("Ada"));
  reference->GetPlayerTraits()->body.attributes = tagGolferBody::kMale;
  reference->SetClubheadType(static_cast<ClubHeadType>(2));
  reference->SetTotalScore(71);
  reference->SetShippedPlayer(true);

  // Each change puts a player of another kind into the reference, so the name, body, clubhead,
  // score and shipped flag are carried over three times before they are checked. A pointer to the
  // player taken before a change has to be fetched again after it.
  ASSERT_TRUE(reference.ChangeToComputer());
  EXPECT_TRUE(reference->IsAIGolfer());
  ASSERT_TRUE(reference.ChangeToCareer());
  EXPECT_TRUE(reference->IsCareerPlayer());
  ASSERT_TRUE(reference.ChangeToHuman());
  EXPECT_EQ(reference->GetPlayerType(), 10);
  EXPECT_STREQ(reference->GetName(), "Ada");
  EXPECT_TRUE(reference->IsMale());
  EXPECT_EQ(reference->GetClubheadType(), 2u);
  EXPECT_EQ(reference->TotalScore(), 71);
  EXPECT_TRUE(reference->IsShippedPlayer());
  // The interpreter follows the new player's own traits.
  EXPECT_EQ(reference->GetPlayerTraits()->name, reference->GetName());
  reference.DeletePlayer();
  EXPECT_EQ(reference.GetPlayer(), nullptr);
  EXPECT_FALSE(reference.ChangeToHuman());

  PlayerReference group(new AIGroup("Club"));
  EXPECT_FALSE(group.ChangeToHuman());
  EXPECT_TRUE(group->IsAIGroup());
  group.DeletePlayer();
}

TEST(PlayerKindsTest, ReferencesCompareByPlayerOrByKindAndName) {
  HumanPlayer ada("Ada");
  HumanPlayer shout("ADA");
  AIGolfer computer("Ada");
  HumanPlayer bo("Bo");
  // Two references are equal if they hold the same player, or players of the same kind whose names
  // match without regard to case: "Ada" equals "ADA", but a human Ada does not equal a computer
  // one. Two empty references are equal to each other, and an empty one differs from a filled one.
  EXPECT_TRUE(PlayerReference(&ada) == PlayerReference(&ada));
  EXPECT_TRUE(PlayerReference(&ada) == PlayerReference(&shout));
  EXPECT_FALSE(PlayerReference(&ada) == PlayerReference(&computer));
  EXPECT_FALSE(PlayerReference(&ada) == PlayerReference(&bo));
  EXPECT_FALSE(PlayerReference(&ada) == PlayerReference());
  EXPECT_TRUE(PlayerReference() == PlayerReference());
}

TEST(PlayerKindsTest, ListsSortStablyByNameScoreAndPairing) {
  PlayerList list;
  // The two Adas and the two scores of 70 are ties: they show whether a sort keeps the order it
  // was given. The pairing of -1 has to sort after 0, 1 and 2.
  const struct {
    const char* name;
    int score;
    int pairing;
  } golfers[] = {{"cy", 70, -1}, {"Ada", 72, 2}, {"bo", 70, 0}, {"Ada", 68, 1}};
  for (const auto& g : golfers) {
    auto player = std::make_unique<HumanPlayer>(g.name);
    player->SetTotalScore(g.score);
    player->Pairing(g.pairing);
    list.Adopt(std::move(player));
  }
  list.Add(new PlayerReference());  // a reference without a player goes last
  auto order = [&] {
    std::vector<std::pair<std::string, int>> seen;
    for (int i = 0; i < list.GetSize(); ++i) {
      const CPlayer* p = list[i]->GetPlayer();
      seen.emplace_back(p ? p->GetName() : "-", p ? p->TotalScore() : 0);
    }
    return seen;
  };
  using Order = std::vector<std::pair<std::string, int>>;
  PlayerReference::SortByName(&list);
  EXPECT_EQ(order(), (Order{{"Ada", 72}, {"Ada", 68}, {"bo", 70}, {"cy", 70}, {"-", 0}}));
  // Each sort starts from the list the last one left. Sorting by score meets bo before cy, both
  // with 70, because the sort by name put them so; the original list had cy first.
  PlayerReference::SortByScores(&list);
  EXPECT_EQ(order(), (Order{{"Ada", 68}, {"bo", 70}, {"cy", 70}, {"Ada", 72}, {"-", 0}}));
  PlayerReference::SortByPairing(&list);
  EXPECT_EQ(order(), (Order{{"bo", 70}, {"Ada", 68}, {"Ada", 72}, {"cy", 70}, {"-", 0}}));
  PlayerReference::SortByName(nullptr);
}

// ---------------------------------------------------------------------------
// Career flag sets

TEST(PlayerKindsTest, EachShopItemHasItsOwnBit) {
  // Getter and setter share a name, and the type of the member pointer decides which overload is
  // taken.
  const struct {
    DWORD bit;
    bool (CareerPlayer::*get)() const;
    void (CareerPlayer::*set)(bool);
  } items[] = {
      {0x1, &CareerPlayer::OwnsD12, &CareerPlayer::OwnsD12},
      {0x2, &CareerPlayer::Owns2W, &CareerPlayer::Owns2W},
      {0x4, &CareerPlayer::Owns4W, &CareerPlayer::Owns4W},
      {0x8, &CareerPlayer::Owns6W, &CareerPlayer::Owns6W},
      {0x10, &CareerPlayer::Owns7W, &CareerPlayer::Owns7W},
      {0x20, &CareerPlayer::Owns1I, &CareerPlayer::Owns1I},
      {0x40, &CareerPlayer::Owns2I, &CareerPlayer::Owns2I},
      {0x80, &CareerPlayer::OwnsSW, &CareerPlayer::OwnsSW},
      {0x100, &CareerPlayer::OwnsLW, &CareerPlayer::OwnsLW},
      {0x200, &CareerPlayer::OwnsSeniorShaft, &CareerPlayer::OwnsSeniorShaft},
      {0x400, &CareerPlayer::OwnsStiffShaft, &CareerPlayer::OwnsStiffShaft},
      {0x800, &CareerPlayer::OwnsLightPerim, &CareerPlayer::OwnsLightPerim},
      {0x1000, &CareerPlayer::OwnsForged, &CareerPlayer::OwnsForged},
      {0x2000, &CareerPlayer::OwnsSolidCoreBall, &CareerPlayer::OwnsSolidCoreBall},
      {0x4000, &CareerPlayer::OwnsBalataBall, &CareerPlayer::OwnsBalataBall},
  };
  for (const auto& item : items) {
    SCOPED_TRACE(testing::Message() << std::hex << item.bit);
    TestCareer pro("Pro");
    (pro.*item.set)(true);
    EXPECT_EQ(pro.EquipmentWord(), item.bit);
    for (const auto& other : items) EXPECT_EQ((pro.*other.get)(), other.bit == item.bit);
    // Clearing one leaves every other as it was.
    for (const auto& other : items) (pro.*other.set)(true);
    (pro.*item.set)(false);
    // 0x7FFF is all fifteen item bits: clearing 0x10, for example, must leave 0x7FEF.
    EXPECT_EQ(pro.EquipmentWord(), 0x7FFFu & ~item.bit);
  }
}

TEST(PlayerKindsTest, AShotTipCountsAsShownOnceItsLessonIsTaken) {
  const struct {
    DWORD bit;
    int lesson;
    bool (CareerPlayer::*get)() const;
    void (CareerPlayer::*set)(bool);
  } tips[] = {
      {0x100000, 4, &CareerPlayer::InformedAboutBump, &CareerPlayer::InformedAboutBump},
      {0x200000, 7, &CareerPlayer::InformedAboutFlop, &CareerPlayer::InformedAboutFlop},
      {0x400000, 6, &CareerPlayer::InformedAboutSpin, &CareerPlayer::InformedAboutSpin},
      {0x800000, 9, &CareerPlayer::InformedAboutPowerTee, &CareerPlayer::InformedAboutPowerTee},
  };
  for (const auto& tip : tips) {
    SCOPED_TRACE(tip.lesson);
    TestCareer pro("Pro");
    // The getter is true if the tip bit is set or the lesson is taken. The test tries each source
    // with the other one clear, which is why the lesson is given back before the bit is set.
    EXPECT_FALSE((pro.*tip.get)());
    // The lesson alone: the tip bit stays clear.
    pro.HasShotType(static_cast<LESSONTYPE>(tip.lesson), true);
    EXPECT_TRUE((pro.*tip.get)());
    EXPECT_EQ(pro.ShotTipWord() & 0xF00000u, 0u);
    for (const auto& other : tips) {
      if (other.lesson != tip.lesson) {
        EXPECT_FALSE((pro.*other.get)());
      }
    }
    // The bit alone.
    pro.HasShotType(static_cast<LESSONTYPE>(tip.lesson), false);
    EXPECT_FALSE((pro.*tip.get)());
    (pro.*tip.set)(true);
    EXPECT_TRUE((pro.*tip.get)());
    EXPECT_EQ(pro.ShotTipWord(), tip.bit);
    EXPECT_FALSE(pro.HasShotType(static_cast<LESSONTYPE>(tip.lesson)));
  }
  // Lessons outside 0 to 23 are never taken; 20 to 23 are held above the
  // tips and never touch one.
  TestCareer pro("Pro");
  for (int lesson : {-1, 24, 27, 31, 32, 1000}) {
    pro.HasShotType(static_cast<LESSONTYPE>(lesson), true);
    EXPECT_FALSE(pro.HasShotType(static_cast<LESSONTYPE>(lesson))) << lesson;
  }
  EXPECT_EQ(pro.ShotTipWord(), 0u);
  for (int lesson : {20, 21, 22, 23}) {
    pro.HasShotType(static_cast<LESSONTYPE>(lesson), true);
    EXPECT_TRUE(pro.HasShotType(static_cast<LESSONTYPE>(lesson))) << lesson;
  }
  EXPECT_FALSE(pro.HasShotType(static_cast<LESSONTYPE>(19)));
  // Lessons 20 to 23 lie in bits 24 to 27, which gives 0xF000000. A plain shift by the lesson
  // number would put lesson 20 on 0x100000, the tip bit for the bump shot, and taking the lesson
  // would mark that tip as shown.
  EXPECT_EQ(pro.ShotTipWord(), 0xF000000u);
  for (const auto& tip : tips) EXPECT_FALSE((pro.*tip.get)()) << tip.lesson;
}

TEST(PlayerKindsTest, TourProgressRankAndTourLevel) {
  const struct {
    bool (CareerPlayer::*get)() const;
    void (CareerPlayer::*set)(bool);
  } progress[] = {
      {&CareerPlayer::DefeatedLegendTour, &CareerPlayer::DefeatedLegendTour},
      {&CareerPlayer::DefeatedTourneys, &CareerPlayer::DefeatedTourneys},
      {&CareerPlayer::CompletedLPWalkthrough, &CareerPlayer::CompletedLPWalkthrough},
  };
  for (std::size_t i = 0; i < std::size(progress); ++i) {
    CareerPlayer pro("Pro");
    (pro.*progress[i].set)(true);
    for (std::size_t j = 0; j < std::size(progress); ++j) EXPECT_EQ((pro.*progress[j].get)(), i == j) << i << j;
  }

  CareerPlayer pro("Pro");
  // A new career starts at rank 0 (Amateur) on tour level 0.
  EXPECT_EQ(pro.GetRank(), 0);
  EXPECT_EQ(pro.GetTourStatus(), 0);
  EXPECT_FALSE(pro.JustAdvancedTourneyLevel());
  // Ranks are earned by experience up to rank 3.
  EXPECT_FALSE(pro.ReadyForRankAdvance());
  // The step from rank 0 takes 1000 points: 999 are not enough, one more is. Being ready does not
  // change the rank by itself; it moves when AdvanceRank is called, which returns the new rank.
  pro.AddExpPoints(999);
  EXPECT_FALSE(pro.ReadyForRankAdvance());
  pro.AddExpPoints(1);
  EXPECT_TRUE(pro.ReadyForRankAdvance());
  EXPECT_EQ(pro.AdvanceRank(), 1);
  pro.AddExpPoints(1499);
  EXPECT_FALSE(pro.ReadyForRankAdvance());
  // Negative points are ignored. If -5000 were taken off, the single point that follows could not
  // complete the 1500 needed since the last advance.
  pro.AddExpPoints(-5000);
  pro.AddExpPoints(1);
  EXPECT_TRUE(pro.ReadyForRankAdvance());
  EXPECT_EQ(pro.AdvanceRank(), 2);
  EXPECT_FALSE(pro.ReadyForRankAdvance());
  // A wrapped sum would turn negative and read as not ready. Rank 3 ends the climb by experience:
  // even with INT_MAX points added, the golfer is not ready again and AdvanceRank returns 3.
  pro.AddExpPoints(INT_MAX);
  EXPECT_TRUE(pro.ReadyForRankAdvance());
  EXPECT_EQ(pro.AdvanceRank(), 3);
  EXPECT_FALSE(pro.ReadyForRankAdvance());
  EXPECT_EQ(pro.AdvanceRank(), 3);
  // The legend tour sets the ranks above; the rank stays within 0-5.
  pro.SetRank(static_cast<Rank>(5));
  EXPECT_EQ(pro.GetRank(), 5);
  // SetRank clamps instead of refusing: 9 becomes 5 and -1 becomes 0.
  pro.SetRank(static_cast<Rank>(9));
  EXPECT_EQ(pro.GetRank(), 5);
  pro.SetRank(static_cast<Rank>(-1));
  EXPECT_EQ(pro.GetRank(), 0);

  // Moving up a tour level is noted; moving down or staying is not.
  pro.SetTourStatus(static_cast<TourStatus>(-1));
  EXPECT_EQ(pro.GetTourStatus(), 0);
  EXPECT_FALSE(pro.JustAdvancedTourneyLevel());
  pro.SetTourStatus(static_cast<TourStatus>(3));
  EXPECT_TRUE(pro.JustAdvancedTourneyLevel());
  // The note stays until it is cleared by hand. Without this call the drop from level 3 to 2 would
  // still read as an advance, left over from the move to 3.
  pro.JustAdvancedTourneyLevel(false);
  pro.SetTourStatus(static_cast<TourStatus>(2));
  EXPECT_FALSE(pro.JustAdvancedTourneyLevel());
  pro.SetTourStatus(static_cast<TourStatus>(7));
  EXPECT_EQ(pro.GetTourStatus(), 4);
  EXPECT_TRUE(pro.JustAdvancedTourneyLevel());
}

TEST(PlayerKindsTest, ThePurseTakesOnlyWhatItHolds) {
  CareerPlayer pro("Pro");
  // Bankrupt means an empty purse after some prize money was won, so an empty purse alone is not
  // enough. DepositMoney fills the purse without counting as winnings, which is why spending the
  // 500 below does not bankrupt the golfer. AddToWinnings raises both sums, while WithdrawMoney
  // lowers the purse and leaves the winnings.
  EXPECT_FALSE(pro.IsBankrupt()) << "a new golfer has lost nothing";
  EXPECT_TRUE(pro.DepositMoney(500));
  EXPECT_FALSE(pro.DepositMoney(-1));
  EXPECT_FALSE(pro.WithdrawMoney(501));
  EXPECT_FALSE(pro.WithdrawMoney(-1));
  EXPECT_EQ(pro.GetCurrentPurse(), 500);
  EXPECT_TRUE(pro.WithdrawMoney(500));
  EXPECT_FALSE(pro.IsBankrupt()) << "nothing was ever won";
  EXPECT_TRUE(pro.AddToWinnings(1200));
  EXPECT_EQ(pro.GetCurrentPurse(), 1200);
  EXPECT_EQ(pro.GetTotalCareerWinnings(), 1200);
  // Sums are held to the int range, never wrapped.
  EXPECT_TRUE(pro.AddToWinnings(INT_MAX));
  EXPECT_EQ(pro.GetCurrentPurse(), INT_MAX);
  EXPECT_EQ(pro.GetTotalCareerWinnings(), INT_MAX);
  EXPECT_FALSE(pro.IsBankrupt());
  // Prize money spent to the last dollar is the broke career the calendar warns of.
  EXPECT_TRUE(pro.WithdrawMoney(INT_MAX));
  EXPECT_TRUE(pro.IsBankrupt());
}

TEST(PlayerKindsTest, TrophiesAndTrophyBallsJustWon) {
  TestCareer pro("Pro");
  EXPECT_EQ(pro.NumTrophyBallsJustWon(), 0);
  pro.BallsJustWon() = {static_cast<TROPHYBALLS>(3), static_cast<TROPHYBALLS>(8)};
  EXPECT_EQ(pro.NumTrophyBallsJustWon(), 2);
  EXPECT_EQ(pro.GetTrophyBallJustWon(1), 8u);
  // An index outside the list answers 0 instead of reading past the end.
  for (int index : {-1, 2, INT_MAX}) EXPECT_EQ(pro.GetTrophyBallJustWon(index), 0u) << index;

  // 31 is the highest trophy accepted; 32 is ignored and reads as not won. Trophy 0 is read too,
  // because a shift by 32 that wraps round would land on it.
  pro.WonTrophy(static_cast<TROPHIES>(31), true);
  pro.WonTrophy(static_cast<TROPHIES>(32), true);
  pro.WonTrophy(static_cast<TROPHIES>(-1), true);
  EXPECT_TRUE(pro.WonTrophy(static_cast<TROPHIES>(31)));
  EXPECT_FALSE(pro.WonTrophy(static_cast<TROPHIES>(0)));
  EXPECT_FALSE(pro.WonTrophy(static_cast<TROPHIES>(32)));
  pro.SetTrophyJustWon(static_cast<TROPHIES>(6));
  EXPECT_EQ(pro.GetTrophyJustWon(), 6);
}

// ---------------------------------------------------------------------------
// Computer golfers

TEST(PlayerKindsTest, AComputerGolferReadsItsAbilityAndKeepsItsGroup) {
  AIGolfer golfer("Maren");
  golfer.GetAIAbility()->values.values[AI_AVERAGE_DISTANCE] = 251.5f;
  EXPECT_EQ(golfer.GetAverageDistance(), 251.5f);
  EXPECT_FALSE(golfer.IsLearning());
  golfer.GetAIAbility()->values.learning = 1;
  EXPECT_TRUE(golfer.IsLearning());
  // Group names are cut to 32 characters, so two long names with the same first 32 become the same
  // group. A null name clears the group to an empty string.
  golfer.SetGroup("A group name longer than the thirty-two characters kept");
  EXPECT_STREQ(golfer.GetGroup(), "A group name longer than the thi");
  golfer.SetGroup(nullptr);
  EXPECT_STREQ(golfer.GetGroup(), "");
  golfer.MustDropNextSwing(true);
  EXPECT_TRUE(golfer.MustDropNextSwing());

  // The ability editor takes the values, tells a change, and gives them back.
  AIAbilityCreator editor;
  // The editor is itself an AIAbilityVal: SetAbility fills that part, edits go to the editor's own
  // values, and the golfer gets them when CopyAbility writes them back.
  editor.SetAbility(&golfer.GetAIAbility()->values);
  EXPECT_EQ(editor.GetAbility(), static_cast<AIAbilityVal*>(&editor));
  EXPECT_FALSE(editor.HasChanged());
  editor.values[AI_AVERAGE_DISTANCE] = 260.0f;
  EXPECT_TRUE(editor.HasChanged());
  editor.CopyAbility(&golfer.GetAIAbility()->values);
  EXPECT_EQ(golfer.GetAverageDistance(), 260.0f);

  AIStatsInterp interp;
  // This address is a golfer's, not that of an AIStats, so the pointer may be stored and compared
  // but not read through.
  auto* stats = reinterpret_cast<AIStats*>(&golfer);
  interp.SetStats(stats);
  EXPECT_EQ(interp.GetStats(), stats);
}

// ---------------------------------------------------------------------------
// Copies

TEST(PlayerKindsTest, CopiesOfStatsAndHolesHaveTheirOwnStorage) {
  // Hole statistics: the entries are the copy's own.
  auto source = std::make_unique<HoleStats>();
  HoleStats emptyCopy(*source);
  EXPECT_TRUE(emptyCopy.Entries().empty());
  source->Entries().push_back(HoleStatEntryS{3, 4, 5, 2, HOLESTAT_FAIRWAY, 251.0f, 140.0f});
  source->SaveWinnings(400);
  HoleStats copy(*source);
  HoleStats assigned;
  // Starts with five entries, so the size of 1 checked below shows that assignment replaces the
  // old entries and does not add to them.
  assigned.Entries().resize(5);
  assigned = *source;
  // Changing the copy must leave the source at 5 strokes, and freeing the source afterwards must
  // leave both duplicates readable. Shared entries would break one or the other.
  copy.Entries()[0].strokes = 9;
  EXPECT_EQ(source->Entries()[0].strokes, 5);
  source.reset();
  for (const HoleStats* stats : {&copy, &assigned}) {
    ASSERT_EQ(stats->Entries().size(), 1u);
    EXPECT_EQ(stats->Entries()[0].par, 4);
    EXPECT_EQ(stats->Winnings(), 400);
  }
  EXPECT_EQ(assigned.Entries()[0].strokes, 5);

  // A hole: the pin placements are the copy's own.
  auto hole = std::make_unique<TestHole>(7, 2);
  hole->SetPinPlacement(1, APosition(10.0f, 0.5f, -3.0f));
  hole->SetPinPlacement(2, APosition(12.0f, 0.0f, 4.0f));
  hole->SetPin(2);
  hole->SetPinInHole(true);
  TestHole holeCopy(*hole);
  holeCopy.Pins().clear();
  EXPECT_EQ(hole->PinPlacements().size(), 2u);
  TestHole holeAssigned;
  holeAssigned = *hole;
  hole.reset();
  EXPECT_EQ(holeAssigned.GetHoleNumber(), 7u);
  EXPECT_EQ(holeAssigned.GetLoadNumber(), 2u);
  EXPECT_TRUE(holeAssigned.PinInHole());
  EXPECT_EQ(holeAssigned.PinNumber(), 2u);
  EXPECT_EQ(holeAssigned.PinPlacement().z, 4.0f);
  // A pin the hole does not have leaves the pin in play.
  holeAssigned.SetPin(9);
  EXPECT_EQ(holeAssigned.PinNumber(), 2u);
  // The copy's map was cleared above, so it has no placement to give and x reads 0 rather than the
  // 12 of pin 2.
  EXPECT_EQ(holeCopy.PinPlacement().x, 0.0f);

  // Freed through the base part, a record frees itself whole.
  std::unique_ptr<CommonStats> base = std::make_unique<HoleStats>(assigned);
  base.reset();
}

TEST(PlayerKindsTest, StatisticsRatesAreZeroUntilSomethingIsCounted) {
  PlayerStats stats;
  for (float rate : {stats.ParBreakers(), stats.Eagles(), stats.Birdies(), stats.Pars(), stats.Bogeys(), stats.Other(),
                     stats.DriveAccuracy(), stats.GreensInReg(), stats.PuttsPerHole(), stats.AverageScore()}) {
    EXPECT_EQ(rate, 0.0f);
  }
  StatCounts counts;
  counts.holes = 9;
  counts.rounds = 1;
  counts.strokes = 38;
  counts.drives = 7;
  counts.fairwayDrives = 5;
  counts.putts = 15;
  counts.birdies = 2;
  counts.eagles = 1;
  stats.SetCounts(counts);
  EXPECT_FLOAT_EQ(stats.ParBreakers(), 3.0f / 9.0f);
  EXPECT_FLOAT_EQ(stats.DriveAccuracy(), 5.0f / 7.0f);
  EXPECT_FLOAT_EQ(stats.PuttsPerHole(), 15.0f / 9.0f);
  // A nine-hole round counts as half a round of a player's average.
  EXPECT_FLOAT_EQ(stats.AverageScore(), 76.0f);
  // The same counts give two averages: PlayerStats scales 38 strokes over 9 holes to 76 for 18,
  // while CourseStats gives the plain 38 per round.
  CourseStats course;
  course.SetCounts(counts);
  EXPECT_FLOAT_EQ(course.AverageScore(), 38.0f);
}

TEST(PlayerKindsTest, CopiesOfCaddiesAbilitiesAndSmallRecordsCopyTheirValues) {
  HumanPlayer golfer("Ada");
  ProCaddie caddie(&golfer);
  ProCaddie other;
  other = caddie;
  // A copied caddie points at the same golfer and makes no golfer of its own; taking the golfer
  // from one caddie leaves the other's pointer alone.
  EXPECT_EQ(other.GetPlayer(), &golfer);
  EXPECT_EQ(other.GetSuggestedShotType(), caddie.GetSuggestedShotType());
  other.SetPlayer(nullptr);
  EXPECT_EQ(caddie.GetPlayer(), &golfer);

  AICalcAbility ability;
  ability.values.values[5] = 3.5f;
  ability.shots[1].flags.Set(0x42);
  ability.shots[1].target = Position(1.0f, 2.0f, 3.0f);
  AICalcAbility copy(ability);
  AICalcAbility assigned;
  assigned = ability;
  for (const AICalcAbility* a : {&copy, &assigned}) {
    EXPECT_EQ(a->values.values[5], 3.5f);
    EXPECT_EQ(a->shots[1].flags.GetMask(0xFFFFFFFFu), 0x42u);
    EXPECT_EQ(a->shots[1].target.y, 2.0f);
  }
  assigned.InitNewRound();
  EXPECT_EQ(assigned.shots[1].flags.GetMask(0xFFFFFFFFu), 0u);
  EXPECT_EQ(assigned.values.values[5], 3.5f);

  CTri2D triangle;
  triangle.x1 = 1.0f, triangle.y1 = 2.0f, triangle.x2 = 3.0f, triangle.y2 = 4.0f, triangle.x3 = 5.0f,
  triangle.y3 = 6.0f;
  const CTri2D triangleCopy = triangle;
  EXPECT_EQ(triangleCopy.y3, 6.0f);
}

TEST(PlayerKindsTest, PlayerListsAndGroupsCopyTheirPlayers) {
  auto list = std::make_unique<PlayerList>();
  list->Adopt(std::make_unique<CareerPlayer>("Pro"));
  auto group = std::make_unique<AIGroup>("Club");
  ASSERT_TRUE(group->AddMember(std::make_unique<AIGolfer>("Ida")));
  EXPECT_FALSE(group->AddMember(std::make_unique<HumanPlayer>("Ada")));
  list->Adopt(std::move(group));
  // A list may hold a null entry; copying must carry it over as null and not create a reference
  // for it.
  list->Add(nullptr);

  PlayerList copy(*list);
  PlayerList assigned;
  assigned.Adopt(std::make_unique<HumanPlayer>("Gone"));
  assigned = *list;
  ASSERT_EQ(copy.GetSize(), 3);
  // The copy has to be deep at two levels: both the players of the list and the members inside a
  // group are new objects.
  EXPECT_NE(copy[0]->GetPlayer(), (*list)[0]->GetPlayer());
  EXPECT_NE(dynamic_cast<AIGroup*>(copy[1]->GetPlayer())->GetGroupList()->GetAt(0)->GetPlayer(),
            dynamic_cast<AIGroup*>((*list)[1]->GetPlayer())->GetGroupList()->GetAt(0)->GetPlayer());
  list.reset();
  for (const PlayerList* l : {&copy, &assigned}) {
    EXPECT_TRUE((*l)[0]->GetPlayer()->IsCareerPlayer());
    auto* club = dynamic_cast<AIGroup*>((*l)[1]->GetPlayer());
    ASSERT_NE(club, nullptr);
    ASSERT_EQ(club->GetGroupList()->GetSize(), 1);
    EXPECT_STREQ(club->GetGroupList()->GetAt(0)->GetPlayer()->GetName(), "Ida");
    EXPECT_EQ((*l)[2], nullptr);
  }
  // FindByName ignores case and returns the index, or -1. The search for Nobody runs to the end of
  // the list and so has to get past the null entry at index 2.
  EXPECT_EQ(copy.FindByName("club"), 1);
  EXPECT_EQ(copy.FindByName("Nobody"), -1);

  // The settings' copies have their own players too.
  auto settings = std::make_unique<CGameSettings>();
  settings->GetSelectedPlayers()->Add(new PlayerReference(new HumanPlayer("Ada")));
  CGameSettings settingsCopy(*settings);
  const CPlayer* original = settings->GetSelectedPlayers()->GetAt(0)->GetPlayer();
  settings.reset();
  ASSERT_EQ(settingsCopy.GetSelectedPlayers()->GetSize(), 1);
  EXPECT_NE(settingsCopy.GetSelectedPlayers()->GetAt(0)->GetPlayer(), original);
  EXPECT_STREQ(settingsCopy.GetSelectedPlayers()->GetAt(0)->GetPlayer()->GetName(), "Ada");
}
