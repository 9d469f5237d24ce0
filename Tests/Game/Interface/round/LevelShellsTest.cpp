// The recreational level's introduction scripts and the practice level on a
// loaded level of the real kernel: the shot offered again on the fake clock,
// following the last shot or going on, the hole list and the click that plays
// the shot again.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Engine/RoundGame.h"
#include "Game/Interface/round/RepeatedShotLevels.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Win32/Messages.h"
#include "hud/GolfToolBar.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CameraCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Hole.h"
#include "model/figures/tagGolferBody.h"
#include "presentation/CameraShell.h"
#include "round/InRoundPackets.h"
#include "round/PlayerControlShell.h"

namespace {

// Runs the recreational and practice levels on a loaded round, driven by commands and the fake
// clock. In the practice tests OnHole starts a hole in the kernel, ShotAtRest plays a ball and
// walks the player control through its states, and the level's UpdateInterface then times the
// repeat, which shows up as a mulligan command in the control's queue. Command hands menu packets
// straight to the level, and PracticeLevel notes the holes that it asks for. The order matters:
// the level learns of a shot only from an update made while the control is at rest.
TEST_F(RoundShellTest, TheGolfersIntroductionScriptsFollowTheMenAndWomenPlaying) {
  const struct {
    const char* name;
    std::vector<bool> men;
    std::vector<std::string> scripts;
  } cases[] = {
      {"two men", {true, true}, {"cm1", "cm2"}},
      {"one woman", {false}, {"cf1"}},
      {"a man and a woman", {true, false}, {"cm1", "cf1", "cm2", "cf2"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    LoadHeath();
    for (std::size_t i = 0; i < c.men.size(); ++i) {
      CPlayer* golfer = Select(("Golfer" + std::to_string(i)).c_str(), 0);
      golfer->GetPlayerTraits()->body.attributes = c.men[i] ? tagGolferBody::kMale : 0;
    }
    auto* level = AddLevel<RecreationalLevelShell>();
    // Cleared after the level is added, so that what is read below was loaded by LoadLevel.
    State().scriptsLoaded.clear();
    ASSERT_EQ(level->LoadLevel(nullptr, false), 0);
    std::vector<std::string> introductions;
    // Other scripts may load as well, so only three-letter names starting with cm or cf are kept,
    // in load order. A man and a woman must give both first scripts before both second ones: cm1,
    // cf1, cm2, cf2.
    for (const std::string& name : State().scriptsLoaded)
      if (name.size() == 3 && name[0] == 'c' && (name[1] == 'm' || name[1] == 'f')) introductions.push_back(name);
    EXPECT_EQ(introductions, c.scripts);
    // The cases share one fixture. Without this the golfers selected here would still be selected
    // in the next case and change its scripts.
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }
}

// A driven practice level whose holes it is sent to are recorded.
class PracticeLevel : public DrivenLevel<PracticeLevelShell> {
 public:
  using DrivenLevel::DrivenLevel;
  int GoToHole(int hole, GameShell* game) override {
    // Noted before the base class decides, so the list holds requests, not arrivals: hole 25 is
    // recorded even though the call returns 0.
    wentTo.push_back(hole);
    return PracticeLevelShell::GoToHole(hole, game);
  }
  std::vector<int> wentTo;
};

class PracticeTest : public RoundShellTest {
 protected:
  PracticeTest() {
    LoadHeath();
    Settings().GameType(PLAYGOLF_PRACTICE);
    Settings().PracticeHole(static_cast<PRACTICEHOLE>(1));
    ann = Select("Ann", 0);
    level = AddLevel<PracticeLevel>();
    // EXPECT rather than ASSERT, because a fatal assertion returns from the function and a
    // constructor cannot do that.
    EXPECT_EQ(level->LoadLevel(nullptr, false), 0);
    bar = std::make_unique<GolfToolBar>(nullptr, nullptr);
    gpMenuToolBar = bar.get();
    level->GetInterfaceControl()->SelectGame(0);
    level->GetInterfaceControl()->SelectPlayer(0);
    game = level->GetGameShell(0);
    control = game->FindPlayerControl(0);
    round = State().FindRound(0);
    OnHole(1);
  }
  // The global is a plain pointer to the bar this fixture owns. The destructor's body runs before
  // the members are destroyed, so the pointer is cleared while the bar still exists.
  ~PracticeTest() override { gpMenuToolBar = nullptr; }

  // The game plays that hole (or practice place) from its start.
  void OnHole(int hole) {
    game->ClearCommands();
    CGameCommand kernel(0);
    // Tests count holes from 1 and the kernel from 0: OnHole(19) sets 18.
    ASSERT_TRUE(kernel.SetHoleNumber(hole - 1, true));
    ASSERT_TRUE(kernel.StartHole());
  }
  // Ann plays her shot; the ball comes to rest and the level sees it.
  void ShotAtRest(bool holeOut = false) {
    ASSERT_TRUE(round->PlayShot(0));
    // With holeOut the shots go on until PlayShot returns false; otherwise the one above is all.
    while (holeOut && round->PlayShot(0)) {
    }
    round->WaitForBall(0);
    Enter(PLAYERCONTROL_BALL_AT_REST);
    // This update has to fall between the two states: it is here that the level notes the resting
    // ball and sets the repeat delay.
    level->UpdateInterface();
    Enter(PLAYERCONTROL_POST_SHOT);
  }
  void Enter(int state) {
    // Emptied first, so that the pop takes the state just posted and not an older command.
    control->ClearCommands();
    control->PostCommand(state);
    control->PopCommand();
  }
  void Command(int command) {
    const PacketPtr packet = BuildMenuCommandPacket(command, 0, 0);
    level->ExecuteMenuCommand(*packet, false);
  }
  std::vector<int> Row(int row) const {
    std::vector<int> ids;
    for (int i = 0; i < bar->GetButtonCount(row); ++i) ids.push_back(bar->GetButton(row, i)->GetId());
    return ids;
  }
  bool Offered(int row, int command) const {
    const std::vector<int> ids = Row(row);
    return std::find(ids.begin(), ids.end(), command) != ids.end();
  }
  // FindCommand gives a place in the queue, or -1 for none, so 0 counts as found.
  bool RepeatAsked() { return control->FindCommand(PLAYERCONTROL_TAKE_MULLIGAN, false) >= 0; }

  CPlayer* ann = nullptr;
  PracticeLevel* level = nullptr;
  std::unique_ptr<GolfToolBar> bar;
  GameShell* game = nullptr;
  PlayerControlShell* control = nullptr;
  Engine::RoundGame* round = nullptr;
};

TEST_F(PracticeTest, AShotAtRestIsOfferedAgainOnceTheCameraHasBeenStillLongEnough) {
  for (const auto& [hole, delay] : {std::pair{1, 3000u}, std::pair{19, 500u}}) {
    SCOPED_TRACE(hole);
    OnHole(hole);
    ShotAtRest();
    EXPECT_EQ(level->RepeatMs(), delay);
    EXPECT_TRUE(level->CanFollowShot());
    EXPECT_EQ(level->GetLastBallPosition().DistanceFrom(*ann->GetBallPosition()), 0.0f);
    // Letter-boxed, then moving: the wait starts again each tick.
    CCameraCommand camera;
    ASSERT_TRUE(camera.Select(0));
    camera.LetterBox(0.2f, 0.0f, static_cast<TransitionStartType>(0));
    // On hole 1 this is 4000 ms, longer than the 3000 ms delay, yet no repeat comes: the update
    // under the letter-box starts the wait afresh.
    clock->Advance(delay + 1000);
    level->UpdateInterface();
    EXPECT_FALSE(RepeatAsked());
    camera.LetterBox(0.0f, 0.0f, static_cast<TransitionStartType>(0));
    // Exactly the delay is not enough. On hole 1 the repeat is still missing at 3000 ms and comes
    // at 3001.
    clock->Advance(delay);
    level->UpdateInterface();
    EXPECT_FALSE(RepeatAsked());
    clock->Advance(1);
    level->UpdateInterface();
    EXPECT_TRUE(RepeatAsked());
    EXPECT_EQ(level->RepeatMs(), 0u);
    // The repeat takes the shot back: the ball is where it was struck.
    control->ClearCommands();
    PlayerCommand player;
    ASSERT_TRUE(player.Select(0, 0));
    EXPECT_TRUE(player.TakeMulligan());
    EXPECT_EQ(ann->GetStrokesThisHole(), 0);
  }
}

TEST_F(PracticeTest, FollowingTheShotBeforeTheRepeatPlaysOnFromTheBall) {
  ShotAtRest();
  EXPECT_EQ(Row(0), (std::vector<int>{28206, 28209}));
  // A copy, since GetBallPosition points at the live ball.
  const Position rest = *ann->GetBallPosition();
  Command(28206);
  EXPECT_FALSE(level->CanFollowShot());
  EXPECT_EQ(level->RepeatMs(), 0u);
  EXPECT_EQ(ann->GetLastSpot()->DistanceFrom(rest), 0.0f);
  EXPECT_EQ(ann->GetStrokesThisHole(), 1);
  // More than three times the delay, to show that following cancelled the repeat rather than put
  // it off.
  clock->Advance(10000);
  level->UpdateInterface();
  EXPECT_FALSE(RepeatAsked());
  // Following a ball that is not holed stays on the hole; the same command after holing out asks
  // for another one.
  EXPECT_TRUE(level->wentTo.empty());
}

TEST_F(PracticeTest, ABallOutOfBoundsCannotBeFollowed) {
  ASSERT_TRUE(round->PlayShot(0));
  round->WaitForBall(0);
  // Set by hand after the ball stops and before the level's update, which is why ShotAtRest cannot
  // be used here.
  ann->GetBallPosition()->SetAttribute(LIE_OUT_OF_BOUNDS);
  const Position rest = *ann->GetBallPosition();
  Enter(PLAYERCONTROL_BALL_AT_REST);
  level->UpdateInterface();
  EXPECT_FALSE(level->CanFollowShot());
  EXPECT_FALSE(Offered(0, 28206));
  level->BuildMainMenu();
  EXPECT_FALSE(Offered(0, 28206));
  // Shows that the menu really was built, so the missing follow button above means something.
  EXPECT_TRUE(Offered(0, 28263));
  // Sent although it is not offered: the level itself must refuse it, and the last spot does not
  // move to the ball.
  Command(28206);
  EXPECT_NE(ann->GetLastSpot()->DistanceFrom(rest), 0.0f);
  EXPECT_EQ(level->RepeatMs(), 3000u);  // the repeat still comes
}

// Hole 18 wraps round to 1 and hole 2 leads to 3, while practice place 20 leads back to itself.
TEST_F(PracticeTest, AfterHolingOutTheNextHoleFollowsAndAPracticePlaceStartsAgain) {
  const struct {
    int hole;
    int next;
  } cases[] = {{18, 1}, {2, 3}, {20, 20}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.hole);
    OnHole(c.hole);
    level->wentTo.clear();
    ShotAtRest(true);
    ASSERT_TRUE(round->IsHoledOut(0));
    EXPECT_TRUE(level->IsHoledOut());
    Command(28206);
    EXPECT_FALSE(level->IsHoledOut());
    EXPECT_EQ(level->wentTo, (std::vector<int>{c.next}));
    // The command only queues the start of the hole, which is why OnHole clears the game's queue
    // before the next case.
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_START_HOLE);
  }
}

TEST_F(PracticeTest, TheHoleListOffersTheCoursesHolesAndCloses) {
  level->BuildMainMenu();
  EXPECT_EQ(Row(0), (std::vector<int>{28263, 28202, 28203, 28252, 28254, 28286}));
  Command(28263);
  std::vector<int> holes;  // the heath's eighteen, last first
  // In this list the hole is the id less 28263, so 28281 is hole 18 and 28266, used below, is hole
  // 3.
  for (int id = 28281; id >= 28264; --id) holes.push_back(id);
  EXPECT_EQ(Row(1), holes);
  // The same command opens and closes the list.
  Command(28263);
  EXPECT_TRUE(Row(1).empty());
  // A hole from the list; a hole the course does not have is not played.
  Command(28263);
  Command(28266);
  EXPECT_EQ(level->wentTo, (std::vector<int>{3}));
  EXPECT_TRUE(Row(1).empty());
  EXPECT_EQ(CGameCommand(0).GetHoleNumber(), 2);  // the game starts hole 3 next
  EXPECT_EQ(level->GoToHole(25, nullptr), 0);
  // The practice places, and the range's smaller menu.
  Command(28284);
  EXPECT_EQ(Settings().PracticeHole(), 19);
  EXPECT_EQ(level->wentTo.back(), 19);
  // Choosing a place does not start it, so the kernel is put there before the menu is rebuilt. The
  // range's menu then lacks 28202 and 28203.
  OnHole(19);
  level->BuildMainMenu();
  EXPECT_EQ(Row(0), (std::vector<int>{28263, 28252, 28254, 28286}));
}

TEST_F(PracticeTest, AClickOnTheBallPlaysTheShotAgainFromWhereItWasStruck) {
  for (int hole : {1, 20}) {
    SCOPED_TRACE(hole);
    OnHole(hole);
    // OnHole moves only the kernel; the setting would otherwise stay at the 1 given in the
    // constructor.
    Settings().PracticeHole(static_cast<PRACTICEHOLE>(hole));
    const Position start = ClickOnBallAfterShot(*level, *control, *round, *ann);
    EXPECT_EQ(ann->GetStrokesThisHole(), 0);
    EXPECT_EQ(ann->GetBallPosition()->DistanceFrom(start), 0.0f);
    // From the tee box the ball goes back on its tee, but not at the chipping area.
    EXPECT_EQ(ann->GetBallPosition()->IsThis(LIE_ON_THE_TEE), hole == 1);
  }
}

}  // namespace
