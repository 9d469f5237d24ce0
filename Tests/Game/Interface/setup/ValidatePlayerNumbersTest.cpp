/*
 * Checks how many golfers may start a round, and which of them are deleted when there are too
 * many. A test fills a player list with humans, single computer golfers and whole groups, then
 * calls ValidatePlayerNumbers, whose second argument turns trimming on; the limits of each type of
 * play are tried directly on CTeam. The computer golfers count themselves in gAlive, so a test can
 * tell a golfer taken off the list from one really deleted. The game settings are shared by the
 * tests, and the fixture sets them afresh for each.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../controls/ControlFixture.h"
#include "Support/RecordingMessageSink.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"
#include "setup/ValidatePlayerNumbers.h"

namespace {

// Counts the golfers alive, so a test sees that what is trimmed is deleted.
int gAlive = 0;
// CPlayer is a virtual base, so this class must construct it itself, in the copy constructor too.
// Both constructors count up because the destructor counts down for copies as well.
struct CountedBot : AIGolfer {
  explicit CountedBot(const char* name) : CPlayer(name), AIGolfer(name) { ++gAlive; }
  CountedBot(const CountedBot& other) : CPlayer(other), AIGolfer(other) { ++gAlive; }
  ~CountedBot() override { --gAlive; }
  // Without this override a clone would not be a CountedBot, and gAlive would miss it.
  std::unique_ptr<CPlayer> Clone() const override { return std::make_unique<CountedBot>(*this); }
};

class ValidatePlayerNumbersTest : public ::testing::Test {
 protected:
  ValidatePlayerNumbersTest() {
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().TypeOfPlay(TYPEOFPLAY(1));
  }
  ~ValidatePlayerNumbersTest() override { players.Flush(); }

  static CGameSettings& Settings() { return LiveGame(); }
  void Human(const char* name) { players.Adopt(std::make_unique<HumanPlayer>(name)); }
  // A computer golfer of a group's field ("Pros"), or one chosen by himself.
  CPlayer* Bot(const char* name, const char* group = "Pros") {
    auto bot = std::make_unique<CountedBot>(name);
    bot->SetGroup(group);
    CPlayer* raw = bot.get();
    players.Adopt(std::move(bot));
    return raw;
  }
  // The whole group is one entry in players, however many members it has. The members are numbered
  // from 0, so the prefix "Pro " with 3 gives "Pro 0" to "Pro 2".
  AIGroup* Group(const std::string& prefix, int members) {
    auto group = std::make_unique<AIGroup>((prefix + "s").c_str());
    for (int i = 0; i < members; ++i)
      group->AddMember(std::make_unique<CountedBot>((prefix + std::to_string(i)).c_str()));
    AIGroup* raw = group.get();
    players.Adopt(std::move(group));
    return raw;
  }
  static std::vector<std::string> Names(const AIGroup& group) {
    std::vector<std::string> names;
    const PlayerRefArray& members = *group.GetGroupList();
    for (int i = 0; i < members.GetSize(); ++i) names.emplace_back(members[i]->GetPlayer()->GetName());
    return names;
  }

  // The order matters: players comes last, so it is built after the kernel and destroyed before
  // it.
  ControlTests::FreshProcess fresh;
  Support::BootedKernel booted;
  PlayerList players;
};

TEST_F(ValidatePlayerNumbersTest, PracticeTakesOneHumanAloneAndAClientAtMostThree) {
  // Practice and shot lessons give 1 for a lone human; the other practice rows give 0. A client's
  // count is cut to 3 and leaves the field out: two humans and five field golfers give 2.
  const struct {
    const char* what;
    PLAYGOLFTYPE type;
    int humans;
    int bots;       // of a field
    bool botFirst;  // a computer golfer chosen by himself, first in the list
    int expected;
  } cases[] = {
      {"practice, one human", PLAYGOLF_PRACTICE, 1, 0, false, 1},
      {"practice, two humans", PLAYGOLF_PRACTICE, 2, 0, false, 0},
      {"practice, a human and a field golfer", PLAYGOLF_PRACTICE, 1, 1, false, 0},
      {"practice, a computer golfer first", PLAYGOLF_PRACTICE, 0, 0, true, 0},
      {"shot lessons, one human", PLAYGOLF_SHOT_LESSONS, 1, 0, false, 1},
      {"client with four humans", PLAYGOLF_LAN, 4, 0, false, 3},
      {"client with two humans and a field", PLAYGOLF_LAN, 2, 5, false, 2},
      {"client with only a field", PLAYGOLF_LAN, 0, 3, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    players.Flush();
    Settings().GameType(c.type);
    // The empty group marks a golfer chosen by himself, and he goes in before the others to take
    // the first place.
    if (c.botFirst) Bot("Solo", "");
    for (int i = 0; i < c.humans; ++i) Human(("Human " + std::to_string(i)).c_str());
    for (int i = 0; i < c.bots; ++i) Bot(("Bot " + std::to_string(i)).c_str());
    EXPECT_EQ(ValidatePlayerNumbers(&players, false, true), c.expected);
  }
}

TEST_F(ValidatePlayerNumbersTest, TheTypeOfPlayDecidesHowManyMayPlay) {
  // A positive result is the number that may play, and a field is cut to fit: 2 and 70 make 72,
  // which gives 64. Hand-picked golfers are not cut, so 9 of them give 0. One golfer at four-ball
  // lacks three others and gives -3.
  const struct {
    const char* what;
    int typeOfPlay;
    int individuals;
    int field;
    bool teams;
    int expected;
  } cases[] = {
      {"stroke play, one golfer", 1, 1, 0, true, 1},
      {"stroke play, nobody", 1, 0, 0, true, -1},
      {"stroke play, a whole field", 1, 2, 30, true, 32},
      {"a field past the most a round holds", 1, 2, 70, true, 64},
      {"more hand-picked than a round holds", 1, 9, 0, true, 0},
      {"skins needs two", 7, 1, 0, true, -1},
      {"four-ball needs four", 5, 1, 0, true, -3},
      {"four-ball teams must be whole", 5, 5, 0, true, -11},
      {"four-ball without the team check", 5, 5, 0, false, 5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().TypeOfPlay(TYPEOFPLAY(c.typeOfPlay));
    EXPECT_EQ(CTeam::PlayerNumbersValid(c.individuals, c.field, c.teams), c.expected);
  }
}

TEST_F(ValidatePlayerNumbersTest, TrimmingTakesTheSurplusFromTheLastGroupsOnly) {
  // A round holds 64: one human and 68 of the fields leave a surplus of 5.
  {
    SCOPED_TRACE("a last group of 8 keeps its first 3");
    Human("Ann");
    Group("Club ", 60);
    AIGroup* last = Group("Pro ", 8);
    // The total is 1 + 60 + 8 = 69, so the 5 come off the end of the last group, and 8 - 5 = 3
    // stay.
    EXPECT_EQ(ValidatePlayerNumbers(&players, true, false), CTeam::kMostGolfers);
    EXPECT_EQ(Names(*last), (std::vector<std::string>{"Pro 0", "Pro 1", "Pro 2"}));
    // The 60 and the 3 that are left; Ann is no CountedBot and is not in the count.
    EXPECT_EQ(gAlive, 63);
  }
  players.Flush();
  {
    SCOPED_TRACE("a last group of 3 goes whole and 2 come off the next");
    Human("Ann");
    Group("Club ", 30);
    AIGroup* next = Group("Pro ", 35);
    Group("Last ", 3);
    EXPECT_EQ(ValidatePlayerNumbers(&players, true, false), CTeam::kMostGolfers);
    // Ann and two groups: the group that lost all its members is taken off the list too. Of the 5
    // too many it gave 3, so the group before it goes from 35 to 33, and 30 + 33 are alive.
    ASSERT_EQ(players.GetSize(), 3);
    EXPECT_EQ(next->GetGroupList()->GetSize(), 33);
    EXPECT_EQ(Names(*next).back(), "Pro 32");
    EXPECT_EQ(gAlive, 63);
  }
  players.Flush();
  EXPECT_EQ(gAlive, 0);
}

TEST_F(ValidatePlayerNumbersTest, GolfersNotAllowedDoNotCountAndGoOnlyWhenTrimming) {
  Human("Ann");
  AIGroup* group = Group("Pro ", 3);
  (*group->GetGroupList())[1]->GetPlayer()->SetNotEligible(true);
  Bot("Field")->SetNotEligible(true);
  Bot("Chosen", "")->SetNotEligible(true);  // chosen by himself: counted all the same
  // Ann, Pro 0, Pro 2 and Chosen make 4. Trimming is off, so all five computer golfers are still
  // alive.
  EXPECT_EQ(ValidatePlayerNumbers(&players, false, true), 4);
  EXPECT_EQ(gAlive, 5);
  // The result is the same 4, since those deleted were not counted before. Pro 1 and Field go,
  // which leaves three computer golfers.
  EXPECT_EQ(ValidatePlayerNumbers(&players, true, true), 4);
  EXPECT_EQ(Names(*group), (std::vector<std::string>{"Pro 0", "Pro 2"}));
  EXPECT_EQ(players.FindByName("Field"), -1);
  EXPECT_NE(players.FindByName("Chosen"), -1);
  EXPECT_EQ(gAlive, 3);
}

}  // namespace
