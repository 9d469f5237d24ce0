// Picking up ("Pick Up" on the in-round menu, or the pick-up suggested at the stroke limit): what
// it means for the golfer and for the others, by the type of play and the sides. The kernel's
// answers, and a round of Gorsebeck Heath's par-3 second hole played on by its controllers.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/AIGolfer.h"
#include "presentation/CameraShell.h"
#include "round/PlayerControlShell.h"

namespace {

constexpr int kPickUp = 28216;
// Gorsebeck Heath's second hole: a par 3, whose stroke limit is 8.
constexpr int kHole = 2;
const int kLimit = Engine::RoundGame::StrokeLimit(3);

// A round whose camera's requests are kept, each with the golfer viewed when it was asked; with
// drivenCamera a hole's speed test ends at once, as on a machine that draws nothing, so the
// camera is driven.
class WatchedLevel : public RecreationalLevelShell {
 public:
  using RecreationalLevelShell::RecreationalLevelShell;
  bool ProcessChild(CShell* child) override {
    if (drivenCamera && speedTestRunning) OnShellMessage(ShellMessage{0, GM_SPEEDTESTDONE, 0, 0});
    if (dynamic_cast<CameraShell*>(child) && child->PeekCommand() != SHELL_IDLE && GetInterfaceControl())
      asked.push_back({child->PeekCommand(), GetInterfaceControl()->GetPlayerIndex()});
    return RecreationalLevelShell::ProcessChild(child);
  }
  struct Asked {
    int view;
    int viewed;
  };
  std::vector<Asked> asked;
  bool drivenCamera = false;
};

class PickUpTest : public RoundShellTest {
 protected:
  // Program time a pass of the round moves: the computer golfers' waits are measured in it.
  static constexpr int kPassMs = 1000;

  ~PickUpTest() override { gpMenuToolBar = nullptr; }

  // Ann plays here and is viewed; the others are computer golfers of her pairing. The golfers
  // play in that order, the sides follow it (two to a side where the type of play has sides).
  void Load(TYPEOFPLAY play, const std::vector<const char*>& others) {
    LoadHeath();
    Settings().FirstHoleNumber(kHole);
    Settings().LastHoleNumber(kHole);
    Settings().TypeOfPlay(play);
    golfers.push_back(Select("Ann", 0));
    for (const char* name : others) golfers.push_back(Select<AIGolfer>(name, 0));
    level = AddLevel<WatchedLevel>();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    game = level->GetGames().front();
    gameId = game->GetGameId();
    hud = level->GetInterfaceControl();
    ASSERT_NE(hud, nullptr);
    session->ClearCommands();
    session->PostCommand(SESSION_RUN);
  }
  // The round runs, as the main loop ticks it, until `done`; false when it is not done in time.
  template <class Done>
  bool RunUntil(Done done, int passes = 5000) {
    for (int i = 0; i < passes && !done(); ++i) {
      TickSession();
      clock->Advance(kPassMs);
    }
    return done();
  }
  bool RunUntilHoleStarts() {
    return RunUntil([this] { return CGameCommand(gameId).GetHoleNumber() == kHole; });
  }
  bool RunUntilHoleFinishes() {
    return RunUntil([this] { return game->GetState() == GAMESHELL_FINISH_HOLE; });
  }
  bool RunUntilAnnsTurn() {
    return RunUntil([this] { return Control(0)->GetState() == PLAYERCONTROL_SET_UP_SHOT; });
  }
  // Ann presses Pick Up on the in-round menu, which offers it: the menu's button gives the HUD its
  // command, and the HUD sends it to the round as every menu command goes.
  void PickUpFromTheMenu() {
    level->BuildMainMenu();
    ASSERT_NE(gpMenuToolBar, nullptr);
    std::vector<int> offered;
    for (int i = 0; i < gpMenuToolBar->GetButtonCount(0); ++i)
      offered.push_back(gpMenuToolBar->GetButton(0, i)->GetId());
    ASSERT_NE(std::find(offered.begin(), offered.end(), kPickUp), offered.end());
    hud->ExecuteCommand(kPickUp);
    ASSERT_TRUE(RunUntil([this] { return Kernel().IsPickedUp(Index(0)); }));
  }

  PlayerControlShell* Control(int golfer) { return game->FindPlayerControl(Index(golfer)); }
  int Index(int golfer) { return CGameCommand(gameId).GetPlayerId(golfers[static_cast<std::size_t>(golfer)]); }
  Engine::RoundGame& Kernel() { return *State().FindRound(gameId); }
  int Strokes(int golfer) { return golfers[static_cast<std::size_t>(golfer)]->GetStrokesThisHole(); }
  bool Holed(int golfer) { return Kernel().IsHoledOut(Index(golfer)); }
  int Skins(int golfer) { return CGameCommand(gameId).GetSkinsScore(golfers[static_cast<std::size_t>(golfer)], kHole); }

  std::vector<CPlayer*> golfers;
  WatchedLevel* level = nullptr;
  GameShell* game = nullptr;
  int gameId = -1;
  InterfaceControlShell* hud = nullptr;
};

// The kernel's answer, on every machine alike: only a match between two sides is given away, and
// only with the side's last ball; otherwise the others play on.
TEST_F(PickUpTest, OnlyTheLastBallOfASideInAMatchOfTwoSidesConcedesTheHole) {
  const struct {
    const char* what;
    TYPEOFPLAY play;
    int golfers;
    std::vector<int> pickUps;    // in order, by place in the game
    std::vector<bool> conceded;  // the hole after each
  } cases[] = {
      {"stroke play of three", TYPEOFPLAY_STROKE, 3, {0, 1}, {false, false}},
      {"skins of three", TYPEOFPLAY_SKINS, 3, {0}, {false}},
      {"two-golfer skins", TYPEOFPLAY_SKINS, 2, {1}, {true}},
      {"match play", TYPEOFPLAY_MATCH, 2, {0}, {true}},
      {"four-ball", TYPEOFPLAY_FOUR_BALL, 4, {0, 1}, {false, false}},
      {"best-ball match: one partner, then the other", TYPEOFPLAY_BEST_BALL_MATCH, 4, {0, 1}, {false, true}},
  };
  LoadHeath();
  Settings().FirstHoleNumber(kHole);
  Settings().LastHoleNumber(kHole);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().TypeOfPlay(c.play);
    const char* const names[] = {"Ann", "Bo", "Cy", "Di"};
    for (int i = 0; i < c.golfers; ++i) Select<AIGolfer>(names[i], 0);
    gameId = CGameCommand().Create(0);
    CGameCommand kernel(gameId);
    ASSERT_TRUE(kernel.StartGame(nullptr));
    ASSERT_TRUE(kernel.StartHole());
    for (std::size_t i = 0; i < c.pickUps.size(); ++i) {
      PlayerCommand golfer;
      ASSERT_TRUE(golfer.Select(gameId, c.pickUps[i]));
      ASSERT_TRUE(golfer.ConcedesHole());
      EXPECT_EQ(golfer.GetPlayer()->GetStrokesThisHole(), kLimit);
      EXPECT_TRUE(golfer.GetPlayer()->WasHoleConceded(kHole));
      EXPECT_EQ(kernel.IsHoleConceded(-1), c.conceded[i]) << "after pick-up " << i;
    }
    // Whoever has not picked up plays on.
    for (int index = 0; index < kernel.GetNumPlayers(); ++index) {
      const bool pickedUp = std::find(c.pickUps.begin(), c.pickUps.end(), index) != c.pickUps.end();
      EXPECT_EQ(Kernel().IsDone(index), pickedUp) << index;
    }
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }
}

// Skins of three: Ann picks up on the tee; Bo and Cy play the hole out and the skin goes by their
// strokes (once, each was given a halved hole-in-one and the skin carried).
TEST_F(PickUpTest, InSkinsOfThreeAPickUpOnTheTeeLeavesTheOthersToPlayTheHoleOut) {
  Load(TYPEOFPLAY_SKINS, {"Bo", "Cy"});
  ASSERT_TRUE(RunUntilHoleStarts());
  ASSERT_TRUE(RunUntilAnnsTurn());
  PickUpFromTheMenu();
  EXPECT_EQ(Strokes(0), kLimit);
  EXPECT_FALSE(CGameCommand(gameId).IsHoleConceded(-1));
  ASSERT_TRUE(RunUntilHoleFinishes());
  EXPECT_TRUE(golfers[0]->WasHoleConceded(kHole));
  for (int golfer : {1, 2}) {
    EXPECT_TRUE(Holed(golfer)) << golfer;
    EXPECT_GT(Strokes(golfer), 1) << golfer << " played from the tee";
    EXPECT_FALSE(golfers[static_cast<std::size_t>(golfer)]->WasHoleConceded(kHole));
  }
  // The lower of the two takes the skin; level, it carries.
  const int bo = Strokes(1);
  const int cy = Strokes(2);
  EXPECT_EQ(Skins(1), bo < cy ? 1 : 0);
  EXPECT_EQ(Skins(2), cy < bo ? 1 : 0);
  EXPECT_EQ(Skins(0), 0);
}

// Two-golfer skins is a match of two sides: Ann's pick-up gives Bo the hole, holed with his next
// stroke, and the skin.
TEST_F(PickUpTest, InTwoGolferSkinsAPickUpConcedesTheHole) {
  Load(TYPEOFPLAY_SKINS, {"Bo"});
  ASSERT_TRUE(RunUntilHoleStarts());
  ASSERT_TRUE(RunUntilAnnsTurn());
  PickUpFromTheMenu();
  EXPECT_TRUE(CGameCommand(gameId).IsHoleConceded(-1));
  ASSERT_TRUE(RunUntilHoleFinishes());
  EXPECT_TRUE(Holed(1));
  EXPECT_EQ(Strokes(1), 1);
  EXPECT_EQ(Skins(1), 1);
  EXPECT_EQ(Skins(0), 0);
}

// Four-ball: Ann, at the stroke limit, picks up; her partner Cal plays on for their side, and Bo
// and Di play the hole out.
TEST_F(PickUpTest, InFourBallAPartnersPickUpLeavesHisSidePlaying) {
  Load(TYPEOFPLAY_FOUR_BALL, {"Cal", "Bo", "Di"});
  ASSERT_TRUE(RunUntilHoleStarts());
  golfers[0]->SetStrokesThisHole(kLimit - 1);
  ASSERT_TRUE(RunUntilAnnsTurn());
  PickUpFromTheMenu();
  EXPECT_FALSE(CGameCommand(gameId).IsHoleConceded(-1));
  EXPECT_FALSE(Kernel().IsDone(Index(1)));
  ASSERT_TRUE(RunUntilHoleFinishes());
  for (int golfer : {1, 2, 3}) {
    EXPECT_TRUE(Holed(golfer)) << golfer;
    EXPECT_GT(Strokes(golfer), 1) << golfer;
  }
}

// Stroke play of three: Ann's turn starts at the stroke limit, the round suggests she picks up and
// asks her; she does. Her ball alone is picked up, and Bo and Cy play the hole out.
TEST_F(PickUpTest, AtTheStrokeLimitOfStrokePlayTheSuggestedPickUpLeavesTheOthersPlaying) {
  Load(TYPEOFPLAY_STROKE, {"Bo", "Cy"});
  ASSERT_TRUE(RunUntilHoleStarts());
  golfers[0]->SetStrokesThisHole(kLimit - 1);
  const std::size_t boxes = booted.sink.Boxes().size();
  booted.sink.QueueAnswer(IDYES);
  ASSERT_TRUE(RunUntil([this] { return Kernel().IsPickedUp(Index(0)); }));
  ASSERT_EQ(booted.sink.Boxes().size(), boxes + 1);
  EXPECT_NE(booted.sink.Boxes().back().text.find("Ann"), std::string::npos);
  EXPECT_EQ(Strokes(0), kLimit);
  EXPECT_FALSE(CGameCommand(gameId).IsHoleConceded(-1));
  ASSERT_TRUE(RunUntilHoleFinishes());
  for (int golfer : {1, 2}) {
    EXPECT_TRUE(Holed(golfer)) << golfer;
    EXPECT_GT(Strokes(golfer), 1) << golfer;
  }
}

// At the stroke limit the turn opens with the pick-up question. Picking up, the golfer never
// addresses the ball, so his address view is not cut to and at once replaced by the next
// golfer's; playing on, he gets it once he has answered.
class PickUpViewTest : public PickUpTest, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(PickUpViewTest, TheAddressViewAtTheStrokeLimitWaitsForTheAnswer) {
  const auto [answer, addressViewsExpected] = GetParam();
  Load(TYPEOFPLAY_STROKE, {"Bo", "Cy"});
  level->drivenCamera = true;
  ASSERT_TRUE(RunUntilHoleStarts());
  golfers[0]->SetStrokesThisHole(kLimit - 1);
  booted.sink.QueueAnswer(answer);
  if (answer == IDYES) {
    ASSERT_TRUE(RunUntil([this] { return Kernel().IsPickedUp(Index(0)); }));
  } else {
    ASSERT_TRUE(RunUntil([this] { return Control(0)->GetState() == PLAYERCONTROL_SET_UP_SHOT; }));
  }
  for (int i = 0; i < 3; ++i) TickSession();
  int addressViews = 0;
  for (const WatchedLevel::Asked& asked : level->asked)
    addressViews += asked.view == CAMERA_VIEW_PRESHOT && asked.viewed == Index(0);
  EXPECT_EQ(addressViews, addressViewsExpected);
}

// The answer to the question, and how many address views Ann is then given.
INSTANTIATE_TEST_SUITE_P(Answers, PickUpViewTest, ::testing::Values(std::pair{IDYES, 0}, std::pair{IDNO, 1}));

}  // namespace
