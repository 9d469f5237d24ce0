#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "Game/Interface/round/RoundShellFixture.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/RemotePlayer.h"
#include "records/SkillsBoard.h"
#include "round/PlayerControls.h"
#include "scores/EndGameShell.h"
#include "scores/ScoreRows.h"

namespace {

using Ids = std::vector<int>;

// A child of the root that hears what the games tell the tree.
class Listener : public CGolfShell {
 public:
  bool OnShellMessage(const ShellMessage& message) override {
    heard.push_back(message.id);
    params.push_back(message.param);
    return false;
  }
  Ids heard;
  std::vector<LPARAM> params;
};

// A game that records the controllers it steps: "h0", "c1", "r2" (kind and player).
class RecordingGame : public GameShell {
 public:
  using GameShell::GameShell;
  bool ProcessChild(CShell* child) override {
    if (auto* control = dynamic_cast<PlayerControlShell*>(child)) {
      const char* kinds[] = {"h", "c", "", "r"};
      steps.push_back(kinds[control->GetControlType()] + std::to_string(control->GetPlayerIndex()));
    }
    return GameShell::ProcessChild(child);
  }
  std::vector<std::string> steps;
};

// A level of recording games that records which games it steps, and opens its pacing.
class PacedLevel : public RecreationalLevelShell {
 public:
  using RecreationalLevelShell::RecreationalLevelShell;
  GameShell* CreateGameShell(int pairing) override { return new RecordingGame(pairing); }
  bool ProcessChild(CShell* child) override {
    if (auto* game = dynamic_cast<GameShell*>(child)) stepped.push_back(game->GetPairing());
    return GameLevelShell::ProcessChild(child);
  }
  bool Pace() { return ProcessGames(); }
  RecordingGame* Game(int pairing) {
    for (GameShell* game : games)
      if (game->GetPairing() == pairing) return static_cast<RecordingGame*>(game);
    return nullptr;
  }
  Ids stepped;
};

class GameShellTest : public RoundShellTest {
 protected:
  GameShellTest() { root.AddChild(listener); }

  // The level of the selected golfers, its games started (no camera or HUD
  // when no group is watched).
  PacedLevel* Load(bool resume = false) {
    level = AddLevel<PacedLevel>();
    const int loaded = level->LoadLevel(nullptr, resume);
    EXPECT_TRUE(loaded == 0 || loaded == kLevelNothingToWatch) << loaded;
    return level;
  }

  void Step(GameShell* game, int times = 1) {
    for (int i = 0; i < times; ++i) level->ProcessChild(game);
  }

  // Four computer golfers in each of the pairings.
  void SelectComputerGroups(int pairings) {
    const char* names[] = {"Ada", "Bo", "Cy", "Di"};
    for (int pairing = 0; pairing < pairings; ++pairing)
      for (const char* name : names) Select<AIGolfer>((name + std::to_string(pairing)).c_str(), pairing);
  }

  // The kernel game stands on that hole, ready to start the next one.
  static void PutOnHole(GameShell* game, int hole, bool played) {
    ASSERT_TRUE(CGameCommand(game->GetGameId()).SetHoleNumber(hole, played));
  }
  static int HoleOf(GameShell* game) { return CGameCommand(game->GetGameId()).GetHoleNumber(); }

  static void PickUpAll(GameShell* game) {
    for (PlayerControlShell* control : game->GetControllers()) {
      PlayerCommand player;
      ASSERT_TRUE(player.Select(game->GetGameId(), control->GetPlayerIndex()));
      player.PickupBall();
    }
  }

  // The level, the kernel's games and the selected golfers go: the next case of a table starts afresh.
  void ForgetRound() {
    session->RemoveAllChildren();
    booted.kernel.CleanUpSession(nullptr);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Flush();
  }

  Ids Heard(int id) {
    Ids found;
    for (int heard : listener->heard)
      if (heard == id) found.push_back(heard);
    return found;
  }

  Listener* listener = new Listener;
  PacedLevel* level = nullptr;
};

TEST_F(GameShellTest, AViewedGameWalksItsHolesWithTheirPausesAndEndsTheRound) {
  LoadHeath();
  Select("Ann", 0);
  Select("Bea", 0);
  Load();
  GameShell* game = level->Game(0);
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->GetChildCount(), 3);  // two controllers and the game sync
  EXPECT_EQ(Heard(GM_GAMESTARTED).size(), 1u);
  listener->heard.clear();

  for (int hole = 1; hole <= 4; ++hole) {
    SCOPED_TRACE(hole);
    Step(game);
    ASSERT_EQ(game->GetState(), GAMESHELL_START_HOLE);
    EXPECT_EQ(HoleOf(game), hole);
    EXPECT_EQ(listener->heard, (Ids{hole == 1 ? GM_ROUNDSTARTED : GM_HOLESTARTED}));
    for (PlayerControlShell* control : game->GetControllers())
      EXPECT_EQ(control->PeekCommand(), PLAYERCONTROL_WAIT_TURN);
    Step(game);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_PLAY_HOLE);  // the golfers still play
    PickUpAll(game);
    Step(game);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_FINISH_HOLE);
    listener->heard.clear();
    Step(game);
    // The finished hole's boxes go from the end-of-hole view.
    EXPECT_EQ(listener->heard, (Ids{GM_HOLEFINISHED, GM_HIDEHUD}));
    EXPECT_EQ(listener->params[listener->params.size() - 2], game->GetGameId());
    // Exactly ten idle ticks.
    for (int tick = 0; tick < kGameShellIdleTicks; ++tick) {
      Step(game);
      EXPECT_EQ(game->GetState(), SHELL_IDLE);
    }
    listener->heard.clear();
    if (hole == 4) break;
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
    Queue();  // the root idles
    Step(game);
    EXPECT_EQ(listener->heard, (Ids{GM_HIDEHUD}));
    EXPECT_EQ(listener->params.back(), 500);
    clock->Advance(kGameShellPauseMs);
    Step(game, 3);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
    EXPECT_NE(root.GetState(), APPSHELL_SCORES_BETWEEN_HOLES);
    clock->Advance(1);
    Step(game);
    EXPECT_EQ(root.GetState(), APPSHELL_SCORES_BETWEEN_HOLES);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_START_HOLE);
    listener->heard.clear();
  }
  // The last hole goes to the end without a pause or the scores.
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_END_ROUND);
  Queue();
  Step(game);
  EXPECT_EQ(listener->heard, (Ids{GM_ROUNDFINISHED}));
  EXPECT_NE(root.GetState(), APPSHELL_SCORES_BETWEEN_HOLES);
}

TEST_F(GameShellTest, ThePauseBetweenHolesWaitsWhileAShotIsBeingSaved) {
  LoadHeath();
  Select("Ann", 0);
  Load();
  GameShell* game = level->Game(0);
  ASSERT_NE(game, nullptr);
  Step(game);
  PickUpAll(game);
  Step(game, 3 + kGameShellIdleTicks);
  ASSERT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
  Queue();
  Step(game);
  Settings().SetInSaveShot(true);
  for (int wait = 0; wait < 3; ++wait) {
    clock->Advance(kGameShellPauseMs + 1);
    Step(game);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
  }
  EXPECT_NE(root.GetState(), APPSHELL_SCORES_BETWEEN_HOLES);
  // Once the pop-up has gone the pause runs its length from the last wait.
  Settings().SetInSaveShot(false);
  Step(game);
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
  clock->Advance(kGameShellPauseMs + 1);
  Step(game);
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_START_HOLE);
  EXPECT_EQ(root.GetState(), APPSHELL_SCORES_BETWEEN_HOLES);
}

TEST_F(GameShellTest, AGameStepsHumansThenComputersAndAnUnviewedGroupPicksUp) {
  LoadHeath();
  Select<AIGolfer>("Cal", 0);
  Select<AIGolfer>("Dot", 0);
  Select("Ann", 0);
  Select<AIGolfer>("Eve", 0);
  SelectComputerGroups(2);  // pairing 0 gains four more; pairing 1 is all computers
  Settings().WatchGroup(0);
  Load();
  auto* mixed = level->Game(0);
  auto* unviewed = level->Game(1);
  ASSERT_NE(unviewed, nullptr);
  Step(mixed);
  mixed->steps.clear();
  Step(mixed);
  std::vector<std::string> order{"h2", "c0", "c1", "c3", "c4", "c5", "c6", "c7"};
  EXPECT_EQ(mixed->steps, order);

  Step(unviewed, 2);  // start the hole, then play it
  EXPECT_TRUE(unviewed->steps.empty());
  for (PlayerControlShell* control : unviewed->GetControllers()) {
    EXPECT_EQ(control->GetState(), PLAYERCONTROL_PICK_UP_BALL);
    EXPECT_EQ(control->PeekCommand(), PLAYERCONTROL_WAIT_HOLE_OUT);
  }
  // Every golfer finished the hole unseen, so the game finishes it.
  EXPECT_EQ(unviewed->PeekCommand(), GAMESHELL_FINISH_HOLE);
  EXPECT_FALSE(unviewed->HasLivePlayers());
  EXPECT_TRUE(unviewed->IsAllComputer());
  EXPECT_TRUE(mixed->HasLivePlayers());
}

TEST_F(GameShellTest, AResumedGameGoesOnWhereItsRoundStands) {
  struct Case {
    const char* what;
    int watched;
    int hole;  // the kernel game's hole, set before the resume
    bool played;
    bool replay;
    int practiceHole;
    int next;  // the game's next command
  };
  const Case cases[] = {
      {"end of round, not viewed", 1, 4, true, false, 0, GAMESHELL_END_ROUND},
      {"end of round, viewed", 0, 4, true, false, 0, GAMESHELL_PLAY_HOLE},
      {"hole in the round", 0, 2, false, false, 0, GAMESHELL_PLAY_HOLE},
      {"before the first hole", 0, 0, true, false, 0, GAMESHELL_START_HOLE},
      {"hole past the round", 0, 6, false, false, 0, GAMESHELL_START_HOLE},
      {"a replay of its practice hole", 1, 6, false, true, 6, GAMESHELL_PLAY_HOLE},
      {"a replay of another hole", 1, 6, false, true, 5, GAMESHELL_START_HOLE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().WatchGroup(c.watched);
    Settings().SetIsLoadedReplay(c.replay);
    Settings().PracticeHole(static_cast<PRACTICEHOLE>(c.practiceHole));
    LoadHeath();
    Select("Ann", 0);
    Load(true);
    GameShell* game = level->Game(0);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_RESUME_HOLE);
    PutOnHole(game, c.hole, c.played);
    listener->heard.clear();
    Step(game);
    EXPECT_EQ(game->PeekCommand(), c.next);
    EXPECT_EQ(Heard(GM_ROUNDSTARTED).size(), c.next == GAMESHELL_PLAY_HOLE ? 1u : 0u);
    if (c.next == GAMESHELL_START_HOLE && c.watched == 0) {
      // After a resume the next start is a hole start, not the round's.
      PutOnHole(game, 1, true);
      Step(game);
      EXPECT_EQ(Heard(GM_HOLESTARTED).size(), 1u);
    }
    ForgetRound();
  }
}

TEST_F(GameShellTest, ControllersPickUpOnlyWhenAskedAndIdleOtherwise) {
  LoadHeath();
  Select<AIGolfer>("Cal", 0);
  Select("Ann", 0);
  Settings().WatchGroup(-1);
  Load();
  GameShell* game = level->Game(0);
  Step(game);
  PlayerControlShell* cal = game->FindPlayerControl(0);
  ASSERT_NE(cal, nullptr);
  EXPECT_EQ(cal->GetControlType(), 1);
  EXPECT_EQ(game->FindPlayerControl(1)->GetControlType(), 0);
  EXPECT_EQ(game->FindPlayerControl(2), nullptr);
  // Another code leaves it as it is (a turn start would pick the unwatched computer up).
  cal->ExecuteCommand(PLAYERCONTROL_SHOT_TYPE_0);
  EXPECT_EQ(cal->PeekCommand(), PLAYERCONTROL_WAIT_TURN);
  PlayerCommand calCommand;
  ASSERT_TRUE(calCommand.Select(game->GetGameId(), 0));
  EXPECT_FALSE(calCommand.IsHoledOut());
  cal->ExecuteCommand(PLAYERCONTROL_PICK_UP_BALL);
  EXPECT_EQ(cal->PeekCommand(), PLAYERCONTROL_WAIT_HOLE_OUT);
  cal->ResetStates();
  EXPECT_EQ(cal->PeekCommand(), SHELL_IDLE);
  // Resetting the controls: every controller gets the information applied.
  game->ExecuteCommand(GAMESHELL_RESET_CONTROLS);
  for (PlayerControlShell* control : game->GetControllers())
    EXPECT_EQ(control->PeekCommand(), PLAYERCONTROL_APPLY_INFORMATION);
}

// ---------------------------------------------------------------------------
// Pacing

TEST_F(GameShellTest, BeforeTheFirstHoleTheGroupsAheadStartFurtherAhead) {
  LoadHeath();
  SelectComputerGroups(4);
  Settings().WatchGroup(2);
  Load();
  ASSERT_TRUE(level->Pace());
  EXPECT_EQ(HoleOf(level->Game(0)), 3);  // two holes played
  EXPECT_EQ(HoleOf(level->Game(1)), 2);
  EXPECT_EQ(HoleOf(level->Game(2)), 1);
  EXPECT_EQ(HoleOf(level->Game(3)), 0);  // waits for a gap of two
  EXPECT_EQ(level->stepped, (Ids{2}));
  // Group 0 played its holes with picked-up balls: strokes for each golfer.
  CPlayer* ada = CGameCommand(level->Game(0)->GetGameId()).GetPlayer(0);
  EXPECT_GT(ada->GetStrokesEntry(1), 0);
  EXPECT_GT(ada->GetStrokesEntry(2), 0);
}

TEST_F(GameShellTest, LaterComputerGroupsTrailTheirLeaderByTwoHoles) {
  struct Case {
    const char* what;
    int leaderHole;
    bool leaderEnded;
    int hole;
    bool stepped;
  };
  const Case cases[] = {
      {"two ahead", 3, false, 1, true},
      {"one ahead", 2, false, 1, false},
      {"level", 2, false, 2, false},
      {"leader ended", 4, true, 1, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHeath();
    SelectComputerGroups(2);
    Settings().WatchGroup(0);
    Load();
    PutOnHole(level->Game(0), c.leaderHole, false);
    PutOnHole(level->Game(1), c.hole, false);
    if (c.leaderEnded) level->Game(0)->ExecuteCommand(GAMESHELL_END_ROUND);
    level->Pace();
    Ids expected;
    if (!c.leaderEnded) expected.push_back(0);  // an ended game is never stepped again
    if (c.stepped) expected.push_back(1);
    EXPECT_EQ(level->stepped, expected);
    ForgetRound();
  }
}

TEST_F(GameShellTest, EarlierComputerGroupsWaitForTheGroupBehind) {
  struct Case {
    const char* what;
    int hole;
    int followerHole;
    bool stepped;
  };
  const Case cases[] = {
      {"same hole", 2, 2, true},
      {"one ahead", 3, 2, false},
      {"behind", 1, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHeath();
    SelectComputerGroups(2);
    Settings().WatchGroup(1);
    Load();
    PutOnHole(level->Game(0), c.hole, false);
    PutOnHole(level->Game(1), c.followerHole, false);
    level->Pace();
    EXPECT_EQ(level->stepped, c.stepped ? (Ids{1, 0}) : (Ids{1}));
    ForgetRound();
  }
}

TEST_F(GameShellTest, GroupsWithARemotePlayerAreNeverHeldBack) {
  LoadHeath();
  const auto selectRemote = [this](const char* name, int pairing) {
    auto remote = std::make_unique<RemotePlayer>(HumanPlayer(name));
    remote->Pairing(pairing);
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(remote));
  };
  selectRemote("Rex", 0);
  for (const char* name : {"Ada", "Bo", "Cy", "Di"}) Select<AIGolfer>(name, 1);
  selectRemote("Sol", 2);
  Settings().WatchGroup(1);
  Load();
  // Where a group of computer golfers would wait: one hole ahead of the group
  // behind, and level with the group in front.
  PutOnHole(level->Game(0), 3, false);
  PutOnHole(level->Game(1), 2, false);
  PutOnHole(level->Game(2), 2, false);
  level->Pace();
  EXPECT_EQ(level->stepped, (Ids{1, 0, 2}));
  EXPECT_TRUE(level->Game(2)->HasLivePlayers());
  EXPECT_EQ(level->Game(2)->GetControllers().front()->GetControlType(), 3);
}

TEST_F(GameShellTest, WhenTheViewedGameStartsAHoleTheOthersFinishTheirs) {
  struct Case {
    const char* what;
    int lastHole;
    int otherHole;        // the hole the unviewed game plays
    int next;             // its next command after the catch-up
    int hole;             // and its hole
    bool entered = true;  // it has entered that hole
  };
  const Case cases[] = {
      {"still on hole 1", 4, 1, GAMESHELL_PLAY_HOLE, 2},
      {"on its last hole", 2, 2, GAMESHELL_END_ROUND, 2},
      // A resumed trailing game takes two steps to enter its first hole: the
      // catch-up may come before the second.
      {"not yet on hole 1", 4, 1, GAMESHELL_PLAY_HOLE, 2, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoadHeath();
    Settings().LastHoleNumber(c.lastHole);
    Select("Ann", 0);
    SelectComputerGroups(2);
    Settings().WatchGroup(0);
    Load();
    GameShell* viewed = level->Game(0);
    GameShell* other = level->Game(1);
    PutOnHole(other, c.otherHole - 1, true);
    if (c.entered) other->ExecuteCommand(GAMESHELL_START_HOLE);
    PutOnHole(viewed, 1, true);
    viewed->ExecuteCommand(GAMESHELL_START_HOLE);
    level->Pace();
    EXPECT_EQ(HoleOf(other), c.hole);
    EXPECT_EQ(other->PeekCommand(), c.next);
    CPlayer* ada = CGameCommand(other->GetGameId()).GetPlayer(0);
    EXPECT_GT(ada->GetStrokesEntry(c.otherHole), 0);
    ForgetRound();
  }
}

TEST_F(GameShellTest, FinishingTheComputerGamesPlaysANineHoleRoundOutFromHoleFour) {
  GUID guid{0x51a0c3e2, 0x1b2c, 0x4d3e, {1, 2, 3, 4, 5, 6, 7, 9}};
  // The install folder is the build's, which other tests list: the course goes when the test ends.
  struct Uninstall {
    ~Uninstall() {
      for (const char* ext : {".tcr", ".ini"})
        std::remove((Support::InstalledCoursesFolder() + "/Ninehole" + ext).c_str());
    }
  } uninstall;
  ASSERT_TRUE(Support::InstallCourse("Ninehole", "Nine Hole Test", Support::SmallCourse(guid, 9)));
  CCourseManager& catalogue = *booted.kernel.CourseManager();
  catalogue.FindAllCourses(false, true);
  ASSERT_NE(catalogue.LoadCourse(guid), nullptr);
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(9);
  Select("Ann", 0);
  SelectComputerGroups(2);
  Settings().WatchGroup(0);
  Load();
  GameShell* computers = level->Game(1);
  PutOnHole(computers, 3, true);
  computers->ExecuteCommand(GAMESHELL_START_HOLE);
  ASSERT_EQ(HoleOf(computers), 4);
  EXPECT_EQ(level->FinishComputerGames(), 0);
  EXPECT_EQ(computers->PeekCommand(), GAMESHELL_END_ROUND);
  EXPECT_TRUE(CGameCommand(computers->GetGameId()).IsEndOfRound());
  CPlayer* ada = CGameCommand(computers->GetGameId()).GetPlayer(0);
  for (int hole = 4; hole <= 9; ++hole) EXPECT_GT(ada->GetStrokesEntry(hole), 0) << hole;
  EXPECT_EQ(ada->GetStrokesEntry(3), 0);
  // The group with a human is left as it is.
  EXPECT_EQ(HoleOf(level->Game(0)), 0);
}

// ---------------------------------------------------------------------------
// A hole whose data fails to load

TEST_F(GameShellTest, AHoleThatFailsToStartIsNeitherAnnouncedNorPlayedAndTheRoundQuitsOnce) {
  LoadHeath();
  Select("Ann", 0);
  Load();
  State().failingHoleData = 1;
  GameShell* game = level->Game(0);
  listener->heard.clear();
  Step(game, 3);
  EXPECT_TRUE(Heard(GM_ROUNDSTARTED).empty());
  EXPECT_EQ(Heard(GM_QUITREQUESTED).size(), 1u);
  EXPECT_EQ(game->PeekCommand(), SHELL_IDLE);
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
  EXPECT_TRUE(level->IsQuitting());
}

TEST_F(GameShellTest, FinishingTheComputerGamesStopsWhenAHoleFailsToLoad) {
  LoadHeath();
  SelectComputerGroups(2);
  Settings().WatchGroup(-1);
  Load();
  State().failingHoleData = 3;
  EXPECT_EQ(level->FinishComputerGames(), 0);  // returns: no hang
  EXPECT_EQ(Heard(GM_QUITREQUESTED).size(), 1u);
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));
  EXPECT_EQ(HoleOf(level->Game(0)), 2);
  EXPECT_EQ(HoleOf(level->Game(1)), 0);  // the walk stopped with the quit
}

}  // namespace

// ---------------------------------------------------------------------------
// Match, skins, shootout and skills games.

class MatchGameTest : public GameShellTest {
 protected:
  static std::string Text(DWORD id) {
    CString text;
    GetString(id, text);
    return text.GetString();
  }

  // The level of Ann and Bea (pairing 0) for that type of play; its game.
  GameShell* LoadPair(int typeOfPlay) {
    LoadHeath();
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(typeOfPlay));
    Settings().InMatchSuddenDeath(false);
    Select("Ann", 0);
    Select("Bea", 0);
    plainLevel = AddLevel<RecreationalLevelShell>();
    EXPECT_EQ(plainLevel->LoadLevel(nullptr, false), 0);
    return plainLevel->GetGames().front();
  }
  void StepGame(GameShell* game) { plainLevel->ProcessChild(game); }

  Engine::RoundGame& Round(GameShell* game) { return *State().FindRound(game->GetGameId()); }

  // Plays holes on the kernel: 'A' Ann holes out and Bea picks up, '=' both pick up.
  void PlayHoles(GameShell* game, const std::string& holes) {
    CGameCommand kernel(game->GetGameId());
    Engine::RoundGame& round = Round(game);
    for (char hole : holes) {
      ASSERT_TRUE(kernel.StartHole());
      if (hole == 'A')
        for (int shots = 0; shots < 40 && round.PlayShot(0); ++shots) {
        }
      round.PickupBall(0);
      round.PickupBall(1);
      kernel.FinishHole();
    }
  }

  const std::vector<Support::RaisedBox>& Boxes() { return booted.sink.Boxes(); }

  GameLevelShell* plainLevel = nullptr;
};

TEST_F(MatchGameTest, TheLastHoleOfAMatchOrSkinsGameDecidesWhetherItGoesOn) {
  struct Case {
    const char* name;
    int typeOfPlay;
    std::string holes;
    PLAYGOLFTYPE gameType;
    USERMODE userMode;
    int answer;     // to a question, 0 for none
    int holesLeft;  // -1: no result line
    DWORD textId;   // a box given by id, else a result line
    DWORD captionId;
    DWORD flags;
    bool extended;
    int holeAfter;
  };
  const Case cases[] = {
      {"all square", 2, "====", PLAYGOLF_LOCAL, USERMODE_GAME, 0, -1, 24266, 24265, MB_OK, true, 4},
      {"decided early, played out", 2, "AAA", PLAYGOLF_LOCAL, USERMODE_GAME, IDYES, 1, 0, 24255, MB_YESNO, true, 3},
      {"decided early, not played out", 2, "AAA", PLAYGOLF_LOCAL, USERMODE_GAME, IDNO, 1, 0, 24255, MB_YESNO, false, 4},
      {"decided early over a network", 2, "AAA", PLAYGOLF_LAN, USERMODE_GAME, 0, 1, 0, 24255, MB_OK, false, 3},
      {"decided early in a career", 2, "AAA", PLAYGOLF_LOCAL, USERMODE_CAREER, 0, 1, 0, 24255, MB_OK, false, 3},
      {"decided on the last hole", 2, "===A", PLAYGOLF_LOCAL, USERMODE_GAME, 0, 0, 0, 24255, MB_OK, false, 4},
      {"skins carried", TYPEOFPLAY_SKINS, "====", PLAYGOLF_LOCAL, USERMODE_GAME, 0, -1, 24264, 24263, MB_OK, true, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameShell* game = LoadPair(c.typeOfPlay);
    PlayHoles(game, c.holes);
    CGameCommand kernel(game->GetGameId());
    ASSERT_TRUE(kernel.IsLastHole());
    Settings().GameType(c.gameType);
    Settings().UserMode(c.userMode);
    if (c.answer != 0) booted.sink.QueueAnswer(c.answer);
    const std::size_t before = Boxes().size();
    game->HandleMatchEnd();
    ASSERT_EQ(Boxes().size(), before + 1);
    const Support::RaisedBox& box = Boxes().back();
    EXPECT_EQ(box.textId, c.textId);
    EXPECT_EQ(box.captionId, c.captionId);
    EXPECT_EQ(box.flags, c.flags);
    if (c.holesLeft >= 0) {
      const int up = static_cast<int>(std::count(c.holes.begin(), c.holes.end(), 'A'));
      std::string line = "Ann " + Text(24253) + " " + std::to_string(up) + " ";
      line += c.holesLeft == 0 ? Text(24250) + "." : Text(24256) + " " + std::to_string(c.holesLeft) + ".";
      EXPECT_EQ(box.text, c.flags == MB_YESNO ? line + "\n\n" + Text(28205) + "?" : line);
    }
    EXPECT_EQ(kernel.IsGameExtended(), c.extended);
    EXPECT_EQ(Settings().InMatchSuddenDeath(), c.extended && c.textId != 0);
    EXPECT_EQ(kernel.GetHoleNumber(), c.holeAfter);
    // Once extended, the next last hole shows nothing more.
    if (c.extended) {
      PlayHoles(game, "=");
      ASSERT_TRUE(kernel.IsLastHole());
      game->HandleMatchEnd();
      EXPECT_EQ(Boxes().size(), before + 1);
    }
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().UserMode(USERMODE_GAME);
    ForgetRound();
  }
}

TEST_F(MatchGameTest, AMatchWonThreeAndOneReadsTheSameInTheRoundOnTheCardAndInTheResults) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  Settings().InMatchSuddenDeath(false);
  CPlayer* ann = Select("Ann", 0);
  CPlayer* bea = Select("Bea", 0);
  plainLevel = AddLevel<RecreationalLevelShell>();
  ASSERT_EQ(plainLevel->LoadLevel(nullptr, false), 0);
  GameShell* game = plainLevel->GetGames().front();
  PlayHoles(game, "AAA");
  CGameCommand kernel(game->GetGameId());
  ASSERT_TRUE(kernel.IsLastHole());

  // The round's own box: Ann wins three up with one to play, and it is not played out.
  booted.sink.QueueAnswer(IDNO);
  game->HandleMatchEnd();
  const std::string line = "Ann " + Text(24253) + " 3 " + Text(24256) + " 1.";
  EXPECT_EQ(Boxes().back().text, line + "\n\n" + Text(28205) + "?");
  EXPECT_EQ(kernel.GetHoleNumber(), 4);

  // The card runs Ann's standing to three up, blank after the decision; Bea's cells are blank (down).
  const PlayerScoreData annRow = BuildScoreRow(*ann, Settings(), kernel, false);
  const PlayerScoreData beaRow = BuildScoreRow(*bea, Settings(), kernel, false);
  const int annCells[] = {1, 2, 3, PlayerScoreData::kMatchBlank};
  for (int hole = 0; hole < 4; ++hole) EXPECT_EQ(annRow.holeScore[hole], annCells[hole]) << hole;
  EXPECT_EQ(annRow.grandTotal, 3);
  EXPECT_EQ(beaRow.grandTotal, -3);
  CString annText;
  FormatScoreRow(annRow, Settings(), annText, 0, kScoreRowWithName);
  const std::string cells = annText.GetString();
  EXPECT_EQ(cells.substr(0, cells.find("\t ")), "Ann\t3 UP\t+1\t+2\t+3");

  // The results: no tie, the winning total is Ann's three up, and it reads as on the card.
  auto* screen = new GenericEndGameShell(nullptr);
  EXPECT_FALSE(screen->CheckForTie());
  EXPECT_EQ(screen->GetWinningScore(), kernel.GetMatchWinnerScore());
  EXPECT_EQ(ann->TotalScore(), screen->GetWinningScore());
  EXPECT_STREQ(kernel.GetMatchWinnerName(), ann->GetAlias());
  EXPECT_EQ(std::string(screen->GetScoreText(ann).GetString()), "3 UP");
  EXPECT_EQ(std::string(screen->GetScoreText(bea).GetString()), "3 DN");
  DeleteShell(screen);
  ForgetRound();
}

TEST_F(MatchGameTest, AShootoutChipsOffATieAndNamesTheGolferEliminated) {
  LoadHeath();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(13));
  Select("Ann", 0);
  Select("Bea", 0);
  Select("Cal", 0);
  auto* plain = AddLevel<RecreationalLevelShell>();
  ASSERT_EQ(plain->LoadLevel(nullptr, false), 0);
  GameShell* game = plain->GetGames().front();
  ASSERT_NE(dynamic_cast<ShootoutShell*>(game), nullptr);
  level = nullptr;
  Engine::RoundGame& round = Round(game);
  plain->ProcessChild(game);  // the hole starts
  for (int shots = 0; shots < 40 && round.PlayShot(0); ++shots) {
  }
  round.PickupBall(1);
  round.PickupBall(2);
  game->PostCommand(GAMESHELL_HOLE_END_WAIT);
  plain->ProcessChild(game);  // play: the hole is over, with Bea and Cal tied
  EXPECT_EQ(game->FindCommand(GAMESHELL_FINISH_HOLE, false), -1);
  EXPECT_EQ(game->FindCommand(GAMESHELL_HOLE_END_WAIT, false), -1);
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_CHIP_OFF);

  for (PlayerControlShell* control : game->GetControllers()) {
    control->ClearCommands();
    control->PostCommand(PLAYERCONTROL_WAIT_HOLE_OUT);
    control->PostCommand(PLAYERCONTROL_WAIT_TURN);
    control->PostCommand(PLAYERCONTROL_WAIT_HOLE_OUT);
  }
  const std::size_t before = Boxes().size();
  plain->ProcessChild(game);  // the chip-off
  ASSERT_EQ(Boxes().size(), before + 1);
  EXPECT_EQ(Boxes().back().textId, 24260u);
  EXPECT_EQ(Boxes().back().captionId, 30047u);
  EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_OK));
  EXPECT_EQ(CGameCommand(game->GetGameId()).PlayHole(), 2);
  for (PlayerControlShell* control : game->GetControllers()) {
    EXPECT_EQ(control->PeekCommand(), PLAYERCONTROL_TURN_STATUS);
    EXPECT_EQ(control->FindCommand(PLAYERCONTROL_WAIT_HOLE_OUT, false), -1);
    EXPECT_GE(control->FindCommand(PLAYERCONTROL_WAIT_TURN, false), 0);
  }
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_PLAY_HOLE);

  // Bea chips in, Cal picks up: the viewed finish names Cal first.
  for (int shots = 0; shots < 40 && round.PlayShot(1); ++shots) {
  }
  round.PickupBall(2);
  game->ClearCommands();
  game->ExecuteCommand(GAMESHELL_FINISH_HOLE);
  ASSERT_EQ(Boxes().size(), before + 2);
  EXPECT_EQ(Boxes().back().text, Platform::FillPlaceholders(Text(24259), {"Cal"}));
  EXPECT_EQ(Boxes().back().captionId, 30047u);
  EXPECT_TRUE(round.IsEliminated(2));
  EXPECT_FALSE(round.IsEliminated(1));
}

TEST_F(MatchGameTest, ASkillsCompetitionPlaysAnEventPerHoleAndShowsItsBoardBetween) {
  ResetSkillsBoard();
  GameShell* game = LoadPair(TYPEOFPLAY_SKILLS);
  ASSERT_NE(dynamic_cast<SkillsCompetitionShell*>(game), nullptr);
  Engine::RoundGame& round = Round(game);
  const auto finishEvent = [&](bool annWins) {
    if (annWins)
      for (int shots = 0; shots < 40 && round.PlayShot(0); ++shots) {
      }
    round.PickupBall(0);
    round.PickupBall(1);
    game->ClearCommands();
    listener->heard.clear();
    game->ExecuteCommand(GAMESHELL_FINISH_HOLE);
    EXPECT_EQ(Heard(GM_HOLEFINISHED).size(), 1u);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_FINISH_SKILL);
    EXPECT_EQ(game->FindCommand(SHELL_IDLE, false), -1);  // no idle pause here
    StepGame(game);
  };

  for (int hole = 1; hole <= 2; ++hole) {
    SCOPED_TRACE(hole);
    game->ClearCommands();
    game->PostCommand(GAMESHELL_START_HOLE);
    StepGame(game);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_START_SKILL);
    Settings().SetReplayPlayerID(1);
    StepGame(game);
    EXPECT_EQ(Settings().GetReplayPlayerID(), -1);
    // Hole 1 is halved: no one wins the event; Ann wins hole 2.
    SetSkillsBoardSingleEvent(false);
    Settings().SetReplayPlayerID(1);
    finishEvent(hole == 2);
    EXPECT_EQ(GetSkillsBoardTitle(), hole == 1 ? Text(25140) : Platform::FillPlaceholders(Text(25139), {"Ann"}));
    EXPECT_TRUE(GetSkillsBoardSingleEvent());
    EXPECT_EQ(Settings().GetReplayPlayerID(), -1);
    EXPECT_EQ(game->PeekCommand(), GAMESHELL_NEXT_HOLE);
  }
  // The last event ends the round; a game whose golfers are gone closes.
  ASSERT_TRUE(CGameCommand(game->GetGameId()).SetHoleNumber(3, true));
  ASSERT_TRUE(CGameCommand(game->GetGameId()).StartHole());
  finishEvent(false);
  EXPECT_EQ(game->PeekCommand(), GAMESHELL_END_ROUND);
  for (int i = 0; i < 2; ++i) CGameCommand(game->GetGameId()).GetPlayer(i)->SetGoneFromGame(true);
  game->ClearCommands();
  game->ExecuteCommand(GAMESHELL_FINISH_SKILL);
  EXPECT_EQ(game->PeekCommand(), SHELL_CLOSE);
  for (int i = 0; i < 2; ++i) CGameCommand(game->GetGameId()).GetPlayer(i)->SetGoneFromGame(false);

  // After a new hole's speed test the level asks for the skill's detail.
  Queue();
  game->ExecuteCommand(GAMESHELL_AFTER_SPEED_TEST);
  EXPECT_GE(root.FindCommand(APPSHELL_SKILL_DETAIL, false), 0);
  ResetSkillsBoard();
}
