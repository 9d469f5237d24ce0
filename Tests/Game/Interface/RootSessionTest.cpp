/*
 * Drives a started CAppShell through its sessions without a real display or a real wait, and
 * checks which session shell it builds, what it queues and where it goes after a round. Most tests
 * set the game type and user mode in the settings, call one of the root's steps directly, then
 * read its children, its command queue and the kernel's recorded state. Reading the queue also
 * empties it, so a test drains it before the step it studies and sees only what that step posted.
 * Commands that are posted but not ticked stay queued, which is how a next screen can be checked
 * without opening it.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Engine/PlayerFile.h"
#include "Host/RunTimeFolders.h"
#include "RootFixture.h"
#include "Support/BootedFrame.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TourFixtures.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Files.h"
#include "Win32/Windowing.h"
#include "app/MainFrame.h"
#include "career/SaveShotShell.h"
#include "controls/ControlFixture.h"
#include "hud/ToolTipShell.h"
#include "menus/MovieShell.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/TextureCacheC.h"
#include "model/files/TBFile.h"
#include "model/kernel/LoadStatus.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "presentation/RenderSettingsShell.h"
#include "records/SkillsDisplayShell.h"
#include "round/SessionShells.h"
#include "scores/CareerEndGameShell.h"
#include "scores/EndGameShell.h"
#include "scores/LTEndGameShell.h"
#include "scores/WTEndGameShell.h"
#include "shell/AnimationShell.h"
#include "shell/ShellRegistry.h"

namespace {

class RootSessionTest : public RootFixture<CAppShell> {
 protected:
  RootSessionTest() : RootFixture("Session Test Window") {}
};

}  // namespace

// ---------------------------------------------------------------------------
// Session shells

TEST_F(RootSessionTest, TheSessionShellFollowsTheGameType) {
  // Each row pairs a game type with a cast that accepts only the expected shell class, and says
  // whether the game is remote. The lambdas capture nothing, so they convert to plain function
  // pointers.
  const struct {
    PLAYGOLFTYPE type;
    bool (*is)(SessionShell*);
    bool remote;
  } rows[] = {
      {PLAYGOLF_LOCAL, [](SessionShell* s) { return dynamic_cast<LocalSessionShell*>(s) != nullptr; }, false},
      {static_cast<PLAYGOLFTYPE>(12), [](SessionShell* s) { return dynamic_cast<LocalSessionShell*>(s) != nullptr; },
       false},
      {PLAYGOLF_SHOT_LESSONS, [](SessionShell* s) { return dynamic_cast<LocalSessionShell*>(s) != nullptr; }, false},
      {PLAYGOLF_INTERNET, [](SessionShell* s) { return dynamic_cast<InternetSessionShell*>(s) != nullptr; }, true},
      {PLAYGOLF_LAN, [](SessionShell* s) { return dynamic_cast<LANSessionShell*>(s) != nullptr; }, true},
      {PLAYGOLF_LAN_OTHER, [](SessionShell* s) { return dynamic_cast<LANSessionShell*>(s) != nullptr; }, true},
      {PLAYGOLF_DIRECT_IP, [](SessionShell* s) { return dynamic_cast<DirectIPSessionShell*>(s) != nullptr; }, true},
  };
  for (const auto& row : rows) {
    // The session and queue of the row before must go first, or they would be counted in this row.
    // On the first pass there is no session to end, and the null argument means that no load box
    // is wanted.
    root.EndSession(nullptr);
    Queue();
    Settings().GameType(row.type);
    // Queued before the session is made, so that the final order tells whether the lobby wait went
    // in front of it or behind it.
    root.PostCommand(APPSHELL_MAIN_MENU);
    root.CreateSessionShell();
    ASSERT_NE(root.sessionShell, nullptr) << row.type;
    EXPECT_TRUE(row.is(root.sessionShell)) << row.type;
    EXPECT_EQ(root.sessionShell->GetParent(), &root);
    EXPECT_EQ(Children<SessionShell>().size(), 1u);
    // A remote game's lobby wait goes ahead of anything queued.
    EXPECT_EQ(Queue(), row.remote ? (std::vector<int>{APPSHELL_LOBBY_WAIT, APPSHELL_MAIN_MENU})
                                  : (std::vector<int>{APPSHELL_MAIN_MENU}))
        << row.type;
  }
}

TEST_F(RootSessionTest, ASessionThatNoLongerFitsIsEndedAndOneThatFitsIsKept) {
  Settings().GameType(PLAYGOLF_LAN);
  root.CreateSessionShell();
  // Kept so that the next call can be checked for the very same object, not just for another shell
  // of the same class.
  auto* lan = dynamic_cast<LANSessionShell*>(root.sessionShell);
  ASSERT_NE(lan, nullptr);
  // Still a LAN game: the same session, never a second one.
  Settings().GameType(PLAYGOLF_LAN_OTHER);
  root.CreateSessionShell();
  EXPECT_EQ(root.sessionShell, lan);
  EXPECT_EQ(Children<SessionShell>().size(), 1u);

  // Nothing here ends the LAN session by hand: CreateSessionShell has to notice the mismatch and
  // remove the old shell itself, which the count of one child confirms.
  Settings().GameType(PLAYGOLF_DIRECT_IP);
  root.CreateSessionShell();
  EXPECT_NE(dynamic_cast<DirectIPSessionShell*>(root.sessionShell), nullptr);
  EXPECT_EQ(Children<SessionShell>().size(), 1u);
  EXPECT_TRUE(State().sound.cleanupAllowed);
  EXPECT_FALSE(CSystemCommand().GetMachineSettings()->OnlineScoring());
}

TEST_F(RootSessionTest, EndingWithoutASessionOnlyClearsTheReplayStateAndReloadsTheMusicScript) {
  Settings().SetReplayPlayerID(3);
  Settings().SetReplayRunning(true);
  Settings().SetIsLoadedReplay(true);
  AnimationShell* layer = root.animationShell;
  // A non-null marker that is never used as a box: only if EndSession writes to it does the null
  // check below pass.
  LoadStatus* box = reinterpret_cast<LoadStatus*>(&root);
  root.EndSession(&box);
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(Settings().GetReplayPlayerID(), -1);
  EXPECT_FALSE(Settings().IsReplayRunning());
  EXPECT_FALSE(Settings().IsLoadedReplay());
  EXPECT_EQ(State().scriptsLoaded, (std::vector<std::string>{"music"}));
  // Without a session to end, the animation layer must be the same object as before. The next test
  // shows the opposite case, where a new layer takes its place.
  EXPECT_EQ(root.animationShell, layer);
}

TEST_F(RootSessionTest, EndingASessionHandsTheBoxBackAndRenewsTheResidentChildren) {
  Settings().GameType(PLAYGOLF_LOCAL);
  root.CreateSessionShell();
  // A marker in the old layer's queue tells it from the new one.
  root.animationShell->PostCommand(555);
  // Passing the address of a pointer asks for the load box that EndSession works with, so that the
  // caller can carry the progress on.
  LoadStatus* box = nullptr;
  root.EndSession(&box);
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_TRUE(Children<SessionShell>().empty());
  ASSERT_NE(root.animationShell, nullptr);
  EXPECT_EQ(root.animationShell->PeekCommand(), ANIMATIONSHELL_ANIMATING);
  // A result of -1 means that the command is not in the queue, so this layer is not the one that
  // got the marker.
  EXPECT_EQ(root.animationShell->FindCommand(555, false), -1);
  ASSERT_NE(root.renderSettingsShell, nullptr);
  EXPECT_EQ(root.renderSettingsShell->GetParent(), &root);
  // The caller finishes the box and deletes it.
  EXPECT_TRUE(box->Update(0.99f, __FILE__, __LINE__));
  delete box;

  // While the root is paused there is no box.
  root.CreateSessionShell();
  // Pausing changes only the box: the session is still ended, but the pointer, again preset to a
  // marker, must come back null.
  root.SetPaused(true);
  box = reinterpret_cast<LoadStatus*>(&root);
  root.EndSession(&box);
  EXPECT_EQ(box, nullptr);
  EXPECT_EQ(root.sessionShell, nullptr);
  root.SetPaused(false);
}

TEST_F(RootSessionTest, EnteringAndLeavingTheFrontEndWorkOnlyOnAChange) {
  // Set by hand so that the first EnterFrontEnd is a real change and the second is not. One flush
  // after two calls shows that the second did nothing.
  root.inFrontEnd = false;
  State().univGolfer = true;
  root.EnterFrontEnd(nullptr);
  root.EnterFrontEnd(nullptr);
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(State().sound.flushes, 1);
  EXPECT_TRUE(State().sound.increasedLatency);
  EXPECT_EQ(gpDisplay->GetSwapEffect(), D3DSWAPEFFECT_DISCARD);
  // An empty list passes too, since its size of 0 is above -1.
  EXPECT_GT(Settings().GetAvailablePlayers()->GetSize(), -1);

  // Gives LeaveFrontEnd some music to stop.
  CSoundCommand().StartMusic(MUSIC_MENU);
  root.LeaveFrontEnd();
  EXPECT_FALSE(root.inFrontEnd);
  EXPECT_EQ(State().sound.music, 0);
  EXPECT_FALSE(State().sound.increasedLatency);
  EXPECT_FALSE(State().univGolfer);
  // The music is started again outside the front end. A second leave must not touch it, so it is
  // still playing at the end.
  CSoundCommand().StartMusic(MUSIC_MENU);
  root.LeaveFrontEnd();
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
}

TEST_F(RootSessionTest, StartingARoundBuildsTheSessionAndRestartingReusesIt) {
  // Starting from the front end lets the check below show that StartRound leaves it.
  root.inFrontEnd = true;
  Settings().GameType(PLAYGOLF_LOCAL);
  root.StartRound(false);
  auto* session = dynamic_cast<LocalSessionShell*>(root.sessionShell);
  ASSERT_NE(session, nullptr);
  EXPECT_FALSE(root.inFrontEnd);
  EXPECT_EQ(root.animationShell->PeekCommand(), ANIMATIONSHELL_IDLE);
  EXPECT_EQ(Children<ToolTipShell>().size(), 1u);
  EXPECT_TRUE(Settings().BackUpExists());
  EXPECT_EQ(booted.kernel.AnimationManager()->CleanUpCount(), 1);
  // The root has not been ticked yet, so the session's first command is still waiting in its
  // queue.
  EXPECT_EQ(session->PeekCommand(), SESSION_START);

  // The next round of the event: the same session, its children gone, resumed.
  session->AddChild(new CGolfShell);
  // Unlike the first call, this one must keep the session shell. The child added above shows that
  // its children are cleared, and the single tool tip shell that this one is not added twice.
  root.StartRound(true);
  EXPECT_EQ(root.sessionShell, session);
  EXPECT_EQ(Children<ToolTipShell>().size(), 1u);
  EXPECT_EQ(session->GetChildCount(), 0);
  // The new round's start replaces what the old session still had queued.
  EXPECT_EQ(session->PeekCommand(), SESSION_RESTART);
  EXPECT_EQ(session->FindLastCommand(SESSION_START, false), -1);
  // Still a single load after both starts, so restarting does not load the music script again.
  EXPECT_EQ(State().scriptsLoaded, (std::vector<std::string>{"music"}));
  // One tick of the root reaches the session and turns the queued restart into its current state.
  root.Tick();
  EXPECT_EQ(session->GetState(), SESSION_RESTART);
}

// ---------------------------------------------------------------------------
// The end of a round

TEST_F(RootSessionTest, GameOverKeepsTheBackupDuringTheEarlyRoundsOfAnEvent) {
  // A row with round 0 is a single round outside an event. In an event of four rounds, round 2
  // leaves more to play and round 4 is the last.
  const struct {
    bool fourRounds;
    int round;
    bool over;
  } rows[] = {{false, 0, true}, {true, 2, false}, {true, 4, true}};
  for (const auto& row : rows) {
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().FourRounds(row.fourRounds);
    // Each round takes 18 holes, so the first hole tells the round: round 2 starts at 18 * 2 - 17
    // = 19 and round 4 at 55.
    Settings().FirstHoleNumber(row.round == 0 ? 1 : 18 * row.round - 17);
    // The row before may have left the flag set, as the first one does, so it is cleared to show
    // what OnGameOver decides.
    Settings().GameOver(false);
    ASSERT_TRUE(Settings().SaveBackUp());
    // This command must be gone afterwards: the end of the game replaces what was queued instead
    // of joining it.
    root.PostCommand(APPSHELL_MAIN_MENU);
    EXPECT_EQ(root.OnGameOver(), nullptr);
    EXPECT_EQ(Settings().GameOver(), row.over) << row.round;
    EXPECT_EQ(Settings().BackUpExists(), !row.over) << row.round;
    EXPECT_TRUE(State().sound.endGameMusic);
    EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_END_GAME});
  }
}

TEST_F(RootSessionTest, TheEndOfRoundScreenFollowsTheUserMode) {
  // User mode and type of play together choose the screen. Type 14 brings the skills board in mode
  // 1, but mode 7 keeps its own screen with either type.
  const struct {
    int userMode;
    int typeOfPlay;
    bool (*is)(CShell*);
  } rows[] = {
      {1, 1, [](CShell* s) { return dynamic_cast<GenericEndGameShell*>(s) != nullptr; }},
      {4, 1, [](CShell* s) { return dynamic_cast<CareerEndGameShell*>(s) != nullptr; }},
      {7, 1, [](CShell* s) { return dynamic_cast<ScenariosEndGameShell*>(s) != nullptr; }},
      {8, 1, [](CShell* s) { return dynamic_cast<LTEndGameShell*>(s) != nullptr; }},
      {9, 1, [](CShell* s) { return dynamic_cast<D18EndGameShell*>(s) != nullptr; }},
      {1, 14,
       [](CShell* s) {
         // The class alone is not enough: the board must also be in the form that asks about the
         // round being over.
         auto* board = dynamic_cast<CSkillsDisplayShell*>(s);
         return board && board->AsksRoundOver();
       }},
      // A skills round of the world tour ends on the tour's screen.
      {7, 14, [](CShell* s) { return dynamic_cast<ScenariosEndGameShell*>(s) != nullptr; }},
  };
  for (const auto& row : rows) {
    Settings().UserMode(static_cast<USERMODE>(row.userMode));
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(row.typeOfPlay));
    const int before = root.GetChildCount();
    root.ShowEndGame();
    ASSERT_EQ(root.GetChildCount(), before + 1);
    // ShowEndGame returns nothing that the test uses, so the new screen is found among the
    // children by its class. Every screen expected here is an EndGameShell or a
    // CSkillsDisplayShell.
    CShell* added = nullptr;
    for (CShell* child : Children<CShell>())
      if (dynamic_cast<EndGameShell*>(child) || dynamic_cast<CSkillsDisplayShell*>(child)) added = child;
    EXPECT_TRUE(row.is(added)) << row.userMode << " " << row.typeOfPlay;
    // Taken out again so that the next row finds only its own screen.
    root.RemoveChild(added);
  }
}

TEST_F(RootSessionTest, TheEndOfRoundScreenWaitsForAModalShellToClose) {
  CGolfShell modal;
  // While a modal shell is up, ShowEndGame adds no screen and posts its own command again, so that
  // a later pass can retry.
  PushModalShell(&modal);
  const int before = root.GetChildCount();
  root.ShowEndGame();
  EXPECT_EQ(root.GetChildCount(), before);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_END_GAME});
  // The shell lives on the stack, so it must leave the modal list before the test returns.
  RemoveModalShell(&modal);
  root.ShowEndGame();
  EXPECT_EQ(root.GetChildCount(), before + 1);
  EXPECT_TRUE(Queue().empty());
}

// ---------------------------------------------------------------------------
// Routing after a round

TEST_F(RootSessionTest, AnInternetRoundGoesToTheOnlineFrontEnd) {
  Settings().GameType(PLAYGOLF_INTERNET);
  // Career mode has its own routing for local games, so this shows that the internet game type is
  // looked at first.
  Settings().UserMode(USERMODE_CAREER);
  root.CreateSessionShell();
  Queue();
  root.RouteAfterRound();
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_TRUE(State().univGolfer);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_ONLINE_PLAY});
}

TEST_F(RootSessionTest, APlainRoundGoesToTheMainMenuWithTheMenuMusic) {
  Settings().GameType(PLAYGOLF_LOCAL);
  root.StartRound(false);
  // Drops what starting the round has posted, leaving only the command from the routing.
  Queue();
  root.RouteAfterRound();
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_TRUE(State().univGolfer);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_MAIN_MENU});
}

TEST_F(RootSessionTest, APromotionPlaysItsMovieBeforeTheNextScreen) {
  // The career player's file is where the front end reloads the players from.
  auto career = std::make_unique<CareerPlayer>("Pat");
  // A golfer at rank 1 (a new career starts at 0) whose experience earns rank 2.
  career->SetRank(static_cast<Rank>(1));
  // The largest int, so the experience is enough for the next rank whatever its threshold.
  career->AddExpPoints(0x7FFFFFFF);
  career->JustAdvancedTourneyLevel(true);
  // The unique_ptr gives the golfer up here, and the reference in the selected players carries it
  // from now on.
  Settings().GetSelectedPlayers()->Add(new PlayerReference(career.release()));
  Settings().GameType(PLAYGOLF_LOCAL);
  Settings().UserMode(USERMODE_CAREER);
  Settings().TourName("Spring Open");
  // The tour named in the settings has to exist on disk before the round starts.
  ASSERT_TRUE(Support::WriteTour(Support::OneEventTour("Spring Open")));
  root.StartRound(false);
  Queue();
  root.RouteAfterRound();
  const std::vector<MovieShell*> movies = Children<MovieShell>();
  ASSERT_EQ(movies.size(), 1u);
  EXPECT_EQ(movies[0]->GetMovie(), 1292);
  EXPECT_EQ(movies[0]->GetNextScreen(), APPSHELL_TOUR_LEVEL_MOVIE);
  EXPECT_TRUE(movies[0]->IsMenuMusicSuspended());
  EXPECT_EQ(State().sound.music, 0);
  // The next screen is held by the movie and is not queued yet, so nothing can open over it.
  EXPECT_TRUE(Queue().empty());
  // The movie plays (about 2 s), hands over to the tour-level movie, and the menu music comes back.
  for (int tick = 0; tick < 20 && root.FindCommand(APPSHELL_TOUR_LEVEL_MOVIE, false) < 0; ++tick) {
    // Twenty ticks of 250 ms allow 5 s, more than twice the movie's length, so a movie that never
    // ends fails the test instead of hanging it. The search only looks: the command is still there
    // for the last check.
    clock->Advance(250);
    root.Tick();
  }
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  EXPECT_GE(root.FindCommand(APPSHELL_TOUR_LEVEL_MOVIE, false), 0);
}

TEST_F(RootSessionTest, AWorldTourRoundKeepsItsTourNameThroughTheFrontEndDefaults) {
  Settings().GameType(PLAYGOLF_LOCAL);
  Settings().UserMode(USERMODE_SCENARIO);
  Settings().TourName("Coastal Scenario");
  root.StartRound(false);
  Queue();
  root.RouteAfterRound();
  // Going back to the front end resets settings to their defaults, but the scenario screen needs
  // this name to know which tour to show.
  EXPECT_STREQ(Settings().TourName(), "Coastal Scenario");
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_WORLD_TOUR_SCENARIO});
}

TEST_F(RootSessionTest, TheLevelMoviesWithoutTheCareerPlayerGoStraightOn) {
  // With no career player selected there is no movie to build: each call returns null and queues
  // the screen that would have followed it.
  EXPECT_EQ(root.ShowTourLevelMovie(), nullptr);
  EXPECT_EQ(root.ShowLegendLevelMovie(), nullptr);
  EXPECT_EQ(Queue(), (std::vector<int>{APPSHELL_TOUR_CALENDAR, APPSHELL_LEGEND_TOUR}));

  // The name matches the current profile "Pat" set by the fixture, which makes this golfer the
  // career player.
  Settings().GetSelectedPlayers()->Add(new PlayerReference(new CareerPlayer("Pat")));
  // The returned shell has not been added to the root, so the test owns it and deletes it.
  std::unique_ptr<MovieShell> movie(root.ShowLegendLevelMovie());
  ASSERT_NE(movie, nullptr);
  EXPECT_EQ(movie->GetMovie(), 1294);
  EXPECT_EQ(movie->GetNextScreen(), APPSHELL_LEGEND_TOUR);
  EXPECT_TRUE(movie->IsMenuMusicSuspended());
}

TEST_F(RootSessionTest, ReservedShotsAreSkippedInPracticeAndQuickSavesAlwaysGo) {
  char folder[MAX_PATH];
  ASSERT_NE(GetProfileSaveDir(folder, sizeof folder), nullptr);
  ASSERT_TRUE(Engine::MakeFolders(folder));
  // The shots saved so far, by file name.
  const auto saved = [&folder] {
    std::vector<std::string> files;
    WIN32_FIND_DATAA found;
    HANDLE find = FindFirstFileA((std::string(folder) + "\\*.rpl").c_str(), &found);
    // No match gives an invalid handle, which must not be closed, so the list goes back empty.
    if (find == INVALID_HANDLE_VALUE) return files;
    // FindFirstFileA has already filled in the first match, so it is stored before the next one is
    // asked for.
    do files.emplace_back(found.cFileName);
    while (FindNextFileA(find, &found));
    FindClose(find);
    return files;
  };
  // Practice drops both reserved shots, yet the quick save made in the same mode still writes its
  // file.
  Settings().GameType(PLAYGOLF_PRACTICE);
  root.SaveReservedShot(26544);
  root.SaveReservedShot(26545);
  EXPECT_TRUE(saved().empty());
  root.QuickSaveShot();
  ASSERT_EQ(saved().size(), 1u);
  CString quick;
  GetString(26539, quick);
  // Searching backwards from position 0 can only match at the start, so this checks that the file
  // name begins with the text and a space. What follows the space is left open.
  EXPECT_EQ(saved()[0].rfind(std::string(quick.GetString()) + " ", 0), 0u);

  Settings().GameType(PLAYGOLF_LOCAL);
  // Stands for the file of a game in progress, to show below that saving a shot does not replace
  // it.
  Settings().SaveFile("C:\\Running.tsg");
  root.SaveReservedShot(26544);
  // The quick save from before plus the one new shot, which is stored under its plain text with
  // nothing after it.
  ASSERT_EQ(saved().size(), 2u);
  CString name;
  GetString(26544, name);
  EXPECT_TRUE(TBFile::Exist((std::string(folder) + "\\" + name.GetString() + ".rpl").c_str()));
  // The running game keeps its own file, and nothing is shown.
  EXPECT_STREQ(Settings().SaveFile(), "C:\\Running.tsg");
  EXPECT_TRUE(Children<SaveShotShell>().empty());
}

// ---------------------------------------------------------------------------
// The demonstration game

TEST_F(RootSessionTest, TheDemonstrationSetsUpItsRoundAndGoesToThePairing) {
  Settings().GameType(PLAYGOLF_LOCAL);
  root.CreateSessionShell();
  Queue();
  // Switched off first, so that the check shows the demonstration turning it on.
  State().sound.on = false;
  root.StartDemoMode();
  EXPECT_TRUE(State().sound.on);
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(Settings().LastHoleNumber(), 3);
  EXPECT_FALSE(State().univGolfer);
  // ShowCursor lowers the display count by one and returns the new value, and the cursor shows
  // while the count is 0 or more. A result of at least -1 therefore means that it was visible
  // before this call: a count of 0 becomes -1.
  EXPECT_GE(ShowCursor(FALSE), -1);
  EXPECT_EQ(Queue(), std::vector<int>{APPSHELL_PAIRING});
}
