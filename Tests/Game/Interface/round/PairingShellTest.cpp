#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Game/Interface/RootFixture.h"
#include "Host/HostPath.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "model/Commands/CareerCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "round/PairingShell.h"

namespace {

class PairingShellTest : public RootFixture<CAppShell> {
 protected:
  PairingShellTest() : RootFixture("Pairing Shell Test Window") {
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().TypeOfPlay(TYPEOFPLAY(1));
    Settings().NewGame(true);
    Settings().FirstHoleNumber(1);
    SetRandomSeed(7);
  }
  ~PairingShellTest() override { CareerCommand().RemoveAll(); }

  PlayerList& Selected() { return *static_cast<PlayerList*>(Settings().GetSelectedPlayers()); }

  template <class Kind = HumanPlayer>
  Kind* Select(const std::string& name, int pairing = -1) {
    auto player = std::make_unique<Kind>(name.c_str());
    Kind* raw = player.get();
    raw->Pairing(pairing);
    Selected().Adopt(std::move(player));
    return raw;
  }

  // A computer group with golfers "<prefix> 0" to "<prefix> count-1"; golfer i scores scoreOf(i).
  template <class Score>
  AIGroup* SelectGroup(const std::string& prefix, int count, Score scoreOf) {
    AIGroup* group = Select<AIGroup>(prefix + "s");
    for (int i = 0; i < count; ++i) {
      auto golfer = std::make_unique<AIGolfer>((prefix + " " + std::to_string(i)).c_str());
      golfer->SetTotalScore(scoreOf(i));
      group->AddMember(std::move(golfer));
    }
    return group;
  }
  AIGroup* SelectGroup(const std::string& prefix, int count) {
    return SelectGroup(prefix, count, [](int) { return 0; });
  }

  // The pairing step as the root starts it; it closes forward at once.
  CPairingShell* Pair() {
    auto* pairing = new CPairingShell(&root);
    root.AddChild(pairing);
    EXPECT_TRUE(pairing->IsClosedForward());
    EXPECT_EQ(pairing->GetExitCode(), APPSHELL_START_ROUND);
    return pairing;
  }

  CPlayer* Find(const char* name) {
    const int index = Selected().FindByName(name);
    return index < 0 ? nullptr : Selected()[index]->GetPlayer();
  }
  std::vector<int> Pairings() {
    std::vector<int> pairings;
    for (int i = 0; i < Selected().GetSize(); ++i) pairings.push_back(Selected()[i]->GetPlayer()->Pairing(-1));
    return pairings;
  }
};

TEST(PairingGroupSizeTest, TheSizeIsTheLargestValidUpToFourElseTheSmallestAbove) {
  struct Case {
    int players, team, humans, minGroup, maxGroup;
    int size;
    std::vector<UINT> valid;
  };
  const Case cases[] = {
      {40, 1, 1, 2, 4, 4, {2, 4}},
      {40, 1, 0, 1, 4, 4, {1, 2, 3, 4}},
      // 7 golfers with pairings of at least 2: sizes that leave one over are not valid.
      {7, 1, 0, 2, 4, 4, {4}},
      {10, 1, 0, 2, 4, 4, {2, 4}},
      // Teams of two: humans rounded up to whole teams fit in one pairing.
      {6, 2, 3, 2, 4, 4, {4}},
      {6, 2, 3, 2, 8, 4, {4, 6}},
      {0, 2, 3, 4, 4, 4, {4}},
      // Only sizes above four: the smallest of them.
      {12, 1, 6, 1, 8, 6, {6, 7, 8}},
      // No valid size: the upper bound.
      {3, 2, 0, 4, 2, 2, {}},
      // Three humans on their own.
      {0, 1, 3, 1, 4, 3, {3}},
      // Nothing at all still pairs one by one.
      {0, 1, 0, 1, 4, 1, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.players << " golfers, teams of " << c.team << ", " << c.humans << " humans, "
                                    << c.minGroup << "-" << c.maxGroup);
    std::vector<UINT> valid{99};
    EXPECT_EQ(CPairingShell::ComputeGroupSize(c.players, c.team, c.humans, c.minGroup, c.maxGroup, valid), c.size);
    EXPECT_EQ(valid, c.valid);
  }
}

TEST_F(PairingShellTest, ATournamentFieldPlaysInFoursByScoreAndTheHumanPairingIsWatched) {
  // Golfer i scores 39 - i: the sort turns the group round.
  SelectGroup("Pro", 40, [](int i) { return 39 - i; });
  CPlayer* human = Select("Pat");
  CPairingShell* pairing = Pair();
  EXPECT_EQ(pairing->GetGroupSize(), 4);
  EXPECT_EQ(pairing->GetLocalHumans(), 1);
  ASSERT_EQ(Selected().GetSize(), 41);
  // The golfers sorted by score, lowest first, then the human.
  for (int i = 0; i < 40; ++i) {
    CPlayer* golfer = Selected()[i]->GetPlayer();
    EXPECT_EQ(golfer->TotalScore(), i) << golfer->GetName();
    EXPECT_EQ(golfer->Pairing(-1), i / 4) << golfer->GetName();
  }
  EXPECT_EQ(Selected()[40]->GetPlayer(), human);
  EXPECT_EQ(human->Pairing(-1), 10);
  EXPECT_EQ(Settings().WatchGroup(), 10);
}

TEST_F(PairingShellTest, LocalHumansAloneShareTheWatchedPairingAndGroupsAloneAreUnwatched) {
  for (const char* name : {"Ann", "Bob", "Cy"}) Select(name);
  Pair();
  EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0}));
  EXPECT_EQ(Settings().WatchGroup(), 0);

  Selected().Flush();
  SelectGroup("Pro", 6);
  Pair();
  EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1, 1}));
  EXPECT_EQ(Settings().WatchGroup(), -1);
}

TEST_F(PairingShellTest, AGolferChosenOnItsOwnLeavesItsGroup) {
  SelectGroup("Pro", 5);
  Select<AIGolfer>("pro 2");
  Pair();
  ASSERT_EQ(Selected().GetSize(), 5);
  int named = 0;
  for (int i = 0; i < Selected().GetSize(); ++i)
    named += Platform::EqualsNoCase(Selected()[i]->GetPlayer()->GetName(), "Pro 2");
  EXPECT_EQ(named, 1);
  // The one chosen on its own plays after the group's four, and is watched.
  EXPECT_STREQ(Selected()[4]->GetPlayer()->GetName(), "pro 2");
  EXPECT_EQ(Pairings(), (std::vector<int>{0, 0, 0, 0, 1}));
  EXPECT_EQ(Settings().WatchGroup(), 1);
}

TEST_F(PairingShellTest, TheSurplusOfAFieldIsDroppedFromTheLastGroup) {
  // A round holds 64: the human, the first group and the first 3 of the last.
  Select("Ann");
  SelectGroup("Club", 60);
  SelectGroup("Pro", 8);
  Pair();
  ASSERT_EQ(Selected().GetSize(), 64);
  EXPECT_NE(Find("Pro 2"), nullptr);
  EXPECT_EQ(Find("Pro 3"), nullptr);
}

TEST_F(PairingShellTest, ClientsAndResumedGamesKeepTheirPairings) {
  struct Case {
    const char* what;
    PLAYGOLFTYPE type;
    bool newGame;
  };
  const Case cases[] = {
      {"a client of a network game", PLAYGOLF_LAN, true},
      {"a resumed local game", PLAYGOLF_LOCAL, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selected().Flush();
    Settings().GameType(c.type);
    Settings().NewGame(c.newGame);
    Select("Ann", 3);
    Select<AIGolfer>("Bot", 5);
    Select("Cy", 3);
    CPairingShell* pairing = Pair();
    EXPECT_EQ(Pairings(), (std::vector<int>{3, 5, 3}));
    EXPECT_EQ(pairing->GetGroupSize(), 3);
    // The golfers are still readied for the round.
    EXPECT_EQ(Find("Ann")->RunningHoleNumber(-1), 0);
  }
}

TEST_F(PairingShellTest, EachGolferIsReadiedUnlessTheRoundContinuesAFourRoundEvent) {
  struct Case {
    const char* what;
    TYPEOFPLAY play;
    bool practice;
    bool sideBets;
    bool resumePosition;
    int eventRound;  // 0: not a 72-hole event
    int runningHole;
    int mulligans;
    int winnings;
    bool abilityRenewed;
  };
  const Case cases[] = {
      {"stroke play", TYPEOFPLAY(1), false, false, false, 0, 9, 2, -1, true},
      {"skins", TYPEOFPLAY_SKINS, false, false, false, 0, 9, 2, 0, true},
      {"skills", TYPEOFPLAY_SKILLS, false, false, false, 0, 9, 2, 0, true},
      {"side bets", TYPEOFPLAY(1), false, true, false, 0, 9, 2, 0, true},
      {"practice", TYPEOFPLAY(1), true, false, false, 0, 9, 255, -1, true},
      {"the resume position", TYPEOFPLAY(1), false, false, true, 0, 40, 2, -1, true},
      {"the first round of four", TYPEOFPLAY(1), false, false, false, 1, 9, 2, -1, true},
      {"the second round of four", TYPEOFPLAY(1), false, false, false, 2, 40, 7, 55, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Selected().Flush();
    Settings().TypeOfPlay(c.play);
    Settings().GameType(c.practice ? PLAYGOLF_PRACTICE : PLAYGOLF_LOCAL);
    Settings().AllowSideBets(c.sideBets);
    Settings().UseResumePosition(c.resumePosition);
    Settings().FourRounds(c.eventRound != 0);
    // The holes set tell the event's round: the tenth hole of that round.
    Settings().FirstHoleNumber(c.eventRound <= 1 ? 10 : 18 * (c.eventRound - 1) + 10);
    Settings().MulligansAllowed(2);
    for (CPlayer* golfer : std::initializer_list<CPlayer*>{Select("Ann"), Select<AIGolfer>("Bot")}) {
      golfer->RunningHoleNumber(40);
      golfer->SetMulligansLeft(7);
      golfer->SetWinnings(55);
    }
    // A shot planned in the last round.
    auto* bot = dynamic_cast<AIGolfer*>(Find("Bot"));
    bot->GetAIAbility()->shots[0].words[0] = 77;
    Pair();
    for (const char* name : {"Ann", "Bot"}) {
      SCOPED_TRACE(name);
      CPlayer* golfer = Find(name);
      EXPECT_EQ(golfer->RunningHoleNumber(-1), c.runningHole);
      EXPECT_EQ(golfer->GetMulligansLeft(), c.mulligans);
      EXPECT_EQ(golfer->GetWinnings(), c.winnings);
    }
    EXPECT_EQ(bot->GetAIAbility()->shots[0].words[0] == 0, c.abilityRenewed);
  }
}

TEST_F(PairingShellTest, AnEventWithScoresShufflesWholeTeamsWithinTheList) {
  // A career event in its second round of teams of two, five golfers entered.
  Settings().TypeOfPlay(TYPEOFPLAY(5));
  Engine::TourRecord tour = Support::OneEventTour("Pairs Cup", 2);
  tour.events[0].currentRound = 1;
  for (int i = 0; i < 5; ++i) tour.events[0].entries.push_back({4, 0, 0, i, "Pro " + std::to_string(i)});
  // One golfer of the group is not in the event's field.
  tour.events[0].entries.push_back({1, 0, 0, 0, "Pro 5"});
  ASSERT_TRUE(Support::WriteTour(tour));
  ASSERT_TRUE(CareerCommand().LoadFromFile("Pairs Cup"));
  SelectGroup("Pro", 6);
  CPairingShell* pairing = Pair();
  EXPECT_TRUE(pairing->IsTeamSort());
  EXPECT_EQ(pairing->GetTeamSize(), 2);
  ASSERT_EQ(Selected().GetSize(), 5);
  std::set<std::string> names;
  for (int i = 0; i < 5; ++i) {
    CPlayer* golfer = Selected()[i]->GetPlayer();
    names.insert(golfer->GetName());
    // Each carries its score from the first round.
    EXPECT_EQ(golfer->TotalScore(), golfer->GetName()[4] - '0');
    EXPECT_EQ(golfer->Pairing(-1), i / pairing->GetGroupSize());
  }
  EXPECT_EQ(names.size(), 5u);
  EXPECT_EQ(names.count("Pro 5"), 0u);
}

}  // namespace
