/*
 * Checks which screen each numbered command builds on the root shell, and which commands are left
 * waiting afterwards. A root subclass writes a line of text for each screen handed to its
 * AddChild. A test posts an id, ticks the root once, then compares that text and the remaining
 * queue with what it expects. The queue outlives a run, so tests call Queue() to drop leftovers
 * before the next id, which would otherwise wait behind them. Settings(), State() and some
 * per-class defaults are shared by the steps of a test, so each case arranges them anew before it
 * posts.
 */
#include <cxxabi.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Game/Interface/round/StandingLevel.h"
#include "Host/Clock.h"
#include "Host/HostPath.h"
#include "Language/Language.h"
#include "RootFixture.h"
#include "SessionShell.h"
#include "Support/BootedFrame.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Utils/Utils.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "career/SaveShotShell.h"
#include "controls/ControlFixture.h"
#include "creator/CreatePlayerShell.h"
#include "designer/CFViewerShell.h"
#include "designer/Ruvuz18Shell.h"
#include "hud/ToolTipShell.h"
#include "menus/MainMenuShell.h"
#include "menus/MovieShell.h"
#include "menus/NewbieShell.h"
#include "menus/OptionShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/device/TextureCacheC.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "online/ChatShell.h"
#include "online/FindLANGameShell.h"
#include "presentation/CaddieBookShell.h"
#include "presentation/CourseNotesShell.h"
#include "presentation/RenderSettingsShell.h"
#include "records/RecordBookShell.h"
#include "records/SkillsDetailShell.h"
#include "records/SkillsDisplayShell.h"
#include "round/GameLevelShell.h"
#include "round/SessionShells.h"
#include "scores/LeaderBoardShell.h"
#include "scores/ScoreShell.h"
#include "shell/AnimationShell.h"
#include "shell/LoadStatusShell.h"

namespace {

// Since CShell is polymorphic, typeid on the reference gives the class of the object itself, so a
// screen held as a CShell still reports its own name. If demangling fails, the raw type name is
// used, and the comparison then fails with readable output instead of a crash.
std::string ClassName(const CShell& shell) {
  int status = 0;
  // With a null buffer the function allocates its result with malloc, so the caller owns it and
  // must release it with free, not delete.
  char* name = abi::__cxa_demangle(typeid(shell).name(), nullptr, nullptr, &status);
  std::string text = status == 0 && name ? name : typeid(shell).name();
  // The text has been copied into the string by now. A null name after a failed demangling is fine
  // here, as free ignores it.
  std::free(name);
  return text;
}

// A root that writes down every screen it adds, as it is when added: its class, the arguments it
// keeps and its exit code. The resident layers, session shells and loading boxes are left out.
class RecordingRoot : public CAppShell {
 public:
  using CAppShell::CAppShell;

  // The description is taken before the base class sees the shell, so nothing the base does while
  // adding can change what is recorded.
  void AddChild(CShell* shell) override {
    // A cast also matches derived classes: leaving out SessionShell leaves out LANSessionShell
    // too. ImagePreCacheShell is not in this list, so it does appear in the record.
    if (!dynamic_cast<AnimationShell*>(shell) && !dynamic_cast<RenderSettingsShell*>(shell) &&
        !dynamic_cast<ToolTipShell*>(shell) && !dynamic_cast<SessionShell*>(shell) &&
        !dynamic_cast<LoadStatusShell*>(shell))
      added.push_back(Describe(*shell));
    CAppShell::AddChild(shell);
  }

  // Builds the class name followed by the suffixes that apply. The casts also match derived
  // classes, which is how SaveGameShell and SaveShotShell get their "(root)" and
  // COnlineLeaderBoardShell its "close -1". Changing a suffix here means changing the expected
  // strings in the tables below.
  std::string Describe(CShell& shell) const {
    std::string text = ClassName(shell);
    // "(root)" means the screen was given this root as its parent shell, "()" that it was given
    // something else. The next two kinds of screen follow the same scheme.
    if (auto* lan = dynamic_cast<CFindLANGameShell*>(&shell)) text += lan->GetParentShell() == this ? "(root)" : "()";
    if (auto* save = dynamic_cast<SaveRestoreShell*>(&shell)) text += save->GetParentShell() == this ? "(root)" : "()";
    if (auto* chat = dynamic_cast<ChatShell*>(&shell)) text += chat->GetParentShell() == this ? "(root)" : "()";
    // Reads as movie, next screen, then the music: "1273->159 suspended" is movie 1273, followed
    // by screen 159, with the menu music suspended meanwhile.
    if (auto* movie = dynamic_cast<MovieShell*>(&shell))
      text += " " + std::to_string(movie->GetMovie()) + "->" + std::to_string(movie->GetNextScreen()) +
              (movie->IsMenuMusicSuspended() ? " suspended" : "");
    if (auto* book = dynamic_cast<CRecordBookShell*>(&shell)) text += " tab " + std::to_string(book->GetCurrentTab());
    if (auto* options = dynamic_cast<OptionShell*>(&shell)) text += options->IsFrontEndVariant() ? " front end" : "";
    if (auto* creator = dynamic_cast<CreatePlayerShell*>(&shell)) text += " mode " + std::to_string(creator->GetMode());
    if (auto* ruvuz = dynamic_cast<Ruvuz18Shell*>(&shell)) text += ruvuz->StartsOnChallenges() ? " challenges" : "";
    if (auto* skills = dynamic_cast<CSkillsDisplayShell*>(&shell)) text += skills->AsksRoundOver() ? " round over" : "";
    // Both parts are for the score card: a card opened as its own screen gives "CScoreShell
    // stand-alone close 0", the one between holes "CScoreShell close 10".
    if (auto* card = dynamic_cast<CScoreShell*>(&shell))
      text +=
          (card->IsStandAlone() ? " stand-alone" : "") + std::string(" close ") + std::to_string(card->GetAutoClose());
    if (auto* board = dynamic_cast<CLeaderBoardShell*>(&shell))
      text += " close " + std::to_string(board->GetAutoClose()) + (board->HasNoScrollBar() ? " no bar" : "");
    if (auto* detail = dynamic_cast<CSkillsDetailShell*>(&shell))
      text += std::string(" '") + detail->GetTitle().GetString() + "' '" + detail->GetText().GetString() + "'";
    // An exit code of 0 is left out, so an expected string without "exit" also claims that the
    // screen had none when it was added.
    if (shell.GetExitCode() != 0) text += " exit " + std::to_string(shell.GetExitCode());
    return text;
  }

  // In order of adding. It grows over several ticks until a test, Run or ClearScreens empties it.
  std::vector<std::string> added;
};

using Added = std::vector<std::string>;
using Ids = std::vector<int>;

// The root fixture in the front end.
class AppShellFactoryTest : public RootFixture<RecordingRoot> {
 protected:
  // The guide's process-wide state is reset before the root enters the front end, and the record
  // is emptied after it, so a test starts with nothing added by the entry itself.
  AppShellFactoryTest() : RootFixture("Factory Test Window") {
    NewbieShell::ResetProcessState();
    root.EnterFrontEnd(nullptr);
    root.added.clear();
  }
  // Screens built here may start the new golfer's guide, which would stay over later tests' screens.
  ~AppShellFactoryTest() override { NewbieShell::ResetProcessState(); }

  // Acts on the id as the main loop does: posted, then one tick. Answers what was added.
  Added Run(int id) {
    // Only the record is emptied, not the queue. A command left over from earlier would be taken
    // by this tick in place of the id, so a test that may have left one calls Queue() first. What
    // the new screen posts stays queued for the test to look at.
    root.added.clear();
    root.PostCommand(id);
    root.Tick();
    return root.added;
  }
  // Removes every screen, keeping the resident layers and the session.
  void ClearScreens() {
    // Counts down because removing a child moves the later ones forward; counting up would skip
    // the neighbour of each removed one.
    for (int i = root.GetChildCount() - 1; i >= 0; --i) {
      CShell* child = root.GetChildAt(i);
      // The shells to keep are known by the root's own pointers, not by class. The precache is not
      // among them, so it goes with the screens.
      if (child != root.animationShell && child != root.renderSettingsShell && child != root.sessionShell)
        root.RemoveChild(child);
    }
    root.added.clear();
  }
  // A local round's session with its level built.
  void StartLevel() {
    // The game type must be set before the session is created, since it decides the session's
    // class: with PLAYGOLF_LAN the root makes a LANSessionShell.
    Settings().GameType(PLAYGOLF_LOCAL);
    root.CreateSessionShell();
    level = new StandingLevel(root.sessionShell);
    // The level goes under the session, not the root, so it never shows up in the record. The
    // session's own level pointer is set by hand as well.
    root.sessionShell->AddChild(level);
    root.sessionShell->level = level;
  }
  // A selected golfer of that pairing.
  HumanPlayer* SelectGolfer(const char* name, int pairing) {
    // The order of calls matters to the tests: the score card picks the last golfer of the watched
    // pairing, or the first selected one if nobody is in it.
    auto* golfer = new HumanPlayer(name);
    golfer->Pairing(pairing);
    Settings().GetSelectedPlayers()->Add(new PlayerReference(golfer));
    return golfer;
  }

  // One line of a table: the id, the descriptions expected from its first copy, and the ids
  // expected to wait after one tick, front first.
  struct Row {
    int id;
    Added added;
    Ids queue;
  };
  // Each id posted twice in the front end without a session: what the first copy builds, and
  // the queue after its tick.
  void ExpectRows(const std::vector<Row>& rows) {
    // Each row starts from the same place: no session, front end entered, no screens and an empty
    // queue. The queue is dropped last, because the steps before it may post commands of their
    // own.
    for (const Row& row : rows) {
      root.EndSession(nullptr);
      root.EnterFrontEnd(nullptr);
      ClearScreens();
      Queue();
      // Two copies show in one tick whether the id purges. Id 102 leaves {102, 174}: its second
      // copy, then what the menu posted. Id 121 leaves {102}: the second copy is gone and only the
      // next screen remains.
      root.PostCommand(row.id);
      root.PostCommand(row.id);
      root.Tick();
      EXPECT_EQ(root.added, row.added) << row.id;
      EXPECT_EQ(Queue(), row.queue) << row.id;
      // Id 229 changes the next screen of Ruvuz18Shell for the whole process. Without this reset,
      // later rows and tests would see 102 where they expect 227.
      Ruvuz18Shell::ResetProcessState();
    }
  }

  GameLevelShell* level = nullptr;
};

}  // namespace

// ---------------------------------------------------------------------------
// The table

// Every id posted twice in the front end without a session: what the first copy builds, and the
// queue after its tick (the second copy stays unless the id purges; a screen that closes at once
// has posted its next screen).
TEST_F(AppShellFactoryTest, EveryIdBuildsItsScreenPostsItsIdsAndPurgesItsCopies) {
  // An exit code in the text is not yet a posted command. Row 118 has "exit 102" but only {118}
  // waiting, so the options stay open; row 120 has the same exit code and leaves {120, 102}, so
  // the book has closed already. An id can also post without building: 133 adds no screen and
  // queues 107 behind its own copy. An empty queue, as for 119 or 197, means the copy was purged
  // and nothing was posted.
  ExpectRows({
      {SHELL_IDLE, {}, {}},
      {102, {"CMainMenuShell"}, {102, 174}},
      {103, {}, {103, 102}},
      {106, {"CWhosPlayingShell"}, {106}},
      {107, {"CPairingShell exit 131"}, {131}},
      {113, {}, {113, 102}},  // no saved game
      {114, {"SaveGameShell(root)"}, {114}},
      {115, {"SaveGameShell(root)"}, {115}},
      {117, {}, {117, 102}},
      {118, {"OptionShell front end exit 102"}, {118}},
      {119, {}, {}},                                           // no level: no card
      {120, {"CRecordBookShell tab 8 exit 102"}, {120, 102}},  // no career golfer: the book closes back
      {121, {"CRecordBookShell tab 0 exit 102"}, {102}},
      {123, {}, {123, 156}},
      {124, {"CFindLANGameShell(root)"}, {124, 195}},  // no login name yet: the login first
      {125, {}, {125, 156}},
      {126, {}, {126}},
      {127, {}, {127}},
      {129, {}, {129}},
      {130, {}, {130}},
      {131, {}, {131}},
      {132, {}, {219}},
      {133, {}, {133, 107}},
      {134, {}, {134}},
      {136, {}, {136}},  // no session
      {137, {"SaveShotShell(root)"}, {137}},
      {138, {}, {138}},
      {152, {}, {152}},
      {153, {"TitleShell"}, {153}},
      {154, {"ImagePreCacheShell", "LegalShell"}, {154}},
      {155, {"CourseSettingsShell"}, {155}},
      {156, {"GameSetupShell"}, {156}},
      {157, {"OnlinePlayShell"}, {157, 168, 102}},  // no online front end
      {159, {"CInsideHvShell"}, {159}},
      {160, {"WaitForGameSetupShell"}, {160}},
      {161, {"WaitForCourseSetupShell"}, {161}},
      {162, {}, {162}},
      {163, {}, {163}},
      {164, {}, {164}},  // no tournament
      {165, {}, {165}},  // no level
      {166, {"CameraEditShell"}, {166}},
      {173, {"CCreditShell"}, {173}},
      {175, {"CCreateGameShell"}, {175}},
      {176, {}, {176}},
      {177, {"CRecordBookShell tab 2 exit 106"}, {106}},
      {179, {"CDemoExitShell"}, {179}},
      {182, {}, {}},  // no watched group
      {183, {}, {183, 107}},
      {184, {}, {184}},  // no level
      {185, {"WaitToEnterLobbyShell"}, {185}},
      {186, {"ChatShell(root)"}, {186}},
      {187, {"AIChallengeDisplayShell"}, {187, 102}},  // no career golfer: back to the main menu
      {188, {"LegendTourShell"}, {188, 102}},          // no career golfer
      {189, {}, {189, 107}},
      {190, {"TourneyCalendarShell"}, {190, 102}},  // no career golfer
      {192, {}, {192}},
      {193, {"LessonsShell"}, {193, 102}},  // no career golfer
      {195, {"CLoginShell"}, {195}},
      {197, {"VQTDetailShell"}, {}},
      {202, {"CrossSellShell"}, {202}},
      {203, {"SideBetDisplayShell"}, {}},
      {204, {}, {204, 190}},  // no career player: no movie
      {205, {}, {205, 188}},
      {211, {"SimModeShell"}, {211}},
      {212, {"WTScenarioShell"}, {212, 102}},  // no career golfer
      {213, {"CreatePlayerShell mode 0"}, {213}},
      {214, {"CreatePlayerShell mode 1"}, {214}},
      {215, {"CreatePlayerShell mode 2"}, {215}},
      {216, {"CreatePlayerShell mode 3"}, {216}},
      {218, {"HoleLoadWaitShell"}, {218}},
      {219, {"GenericEndGameShell"}, {219}},
      {226, {"CFViewerShell exit 227"}, {226, 227}},  // no course in the settings: it closes at once
      {227, {"LarchProofShell"}, {227, 102}},         // no career golfer
      {228, {"Ruvuz18Shell exit 227"}, {228}},
      {229, {"Ruvuz18Shell challenges exit 102"}, {229}},
  });
}

// The movies: each plays, then posts the screen after it.
TEST_F(AppShellFactoryTest, EveryMovieIdPlaysItsMovieAndPostsTheScreenAfterIt) {
  // The exit code repeats the next screen, but that id is not in the queue, so no movie has ended
  // in its first tick. Apart from 101, every row has 167 posted behind its second copy. Ids 207
  // and 208 share movie 1295 and differ in the screen they lead to.
  const std::string movie = "MovieShell ";
  ExpectRows({
      {101, {movie + "1275->154 exit 154"}, {101}},
      {169, {movie + "1273->159 suspended exit 159"}, {169, 167}},
      {180, {movie + "1272->154 exit 154"}, {180, 167}},
      {181, {movie + "1276->121 suspended exit 121"}, {181, 167}},
      {198, {movie + "1280->202 suspended exit 202"}, {198, 167}},
      {199, {movie + "1278->202 suspended exit 202"}, {199, 167}},
      {200, {movie + "1277->202 suspended exit 202"}, {200, 167}},
      {201, {movie + "1279->202 suspended exit 202"}, {201, 167}},
      {207, {movie + "1295->190 suspended exit 190"}, {207, 167}},
      {208, {movie + "1295->188 suspended exit 188"}, {208, 167}},
      {220, {movie + "1285->107 suspended exit 107"}, {220, 167}},
      {223, {movie + "1288->107 suspended exit 107"}, {223, 167}},
      {225, {movie + "1290->107 suspended exit 107"}, {225, 167}},
      {230, {movie + "1297->227 suspended exit 227"}, {230, 167}},
      {231, {movie + "1265->202 suspended exit 202"}, {231, 167}},
      {234, {movie + "1268->202 suspended exit 202"}, {234, 167}},
      {236, {movie + "1270->202 suspended exit 202"}, {236, 167}},
  });
}

TEST_F(AppShellFactoryTest, AnIdWithoutAnActionBuildsAndPostsNothing) {
  // The ids the table gives no action.
  const Ids inert = {104, 105, 108, 109, 110, 111, 112, 116, 122, 128, 135, 139, 140, 141, 142, 143, 144, 145, 146,
                     147, 148, 149, 150, 151, 158, 170, 171, 172, 178, 191, 194, 206, 209, 210, 217, 237, 100};
  // Each id starts with an empty queue and no screens, so whatever is found after the tick came
  // from that id alone.
  for (int id : inert) {
    ClearScreens();
    Queue();
    // The record leaves out the resident layers, sessions and loading boxes, so an empty record
    // would not prove that nothing was built. The child count covers those too.
    const int children = root.GetChildCount();
    root.PostCommand(id);
    // The tick must also report that the root goes on: an id without an action may not end the
    // program.
    EXPECT_TRUE(root.Tick()) << id;
    EXPECT_TRUE(root.added.empty()) << id;
    EXPECT_EQ(root.GetChildCount(), children) << id;
    EXPECT_TRUE(Queue().empty()) << id;
  }
}

TEST_F(AppShellFactoryTest, SessionMessagesAndRootLayersAreReachedThroughTheirRows) {
  // The layers the root keeps.
  root.renderSettingsShell->ClearCommands();
  // The check is run by a layer that already exists, so no screen is expected in the record.
  EXPECT_TRUE(Run(APPSHELL_RENDER_SETTINGS_CHECK).empty());
  // The governor ran its command in the same tick; its queue is empty again, so look at the state.
  EXPECT_EQ(root.renderSettingsShell->GetState(), 101);
  Run(APPSHELL_STOP_ANIMATION);
  EXPECT_EQ(root.animationShell->GetState(), ANIMATIONSHELL_IDLE);
  Run(APPSHELL_START_ANIMATION);
  EXPECT_EQ(root.animationShell->GetState(), ANIMATIONSHELL_ANIMATING);

  // The lobby of a network session, and the restart of a round.
  Settings().GameType(PLAYGOLF_LAN);
  root.CreateSessionShell();
  // The cast doubles as a check that the game type set above chose the session's class.
  auto* lan = dynamic_cast<LANSessionShell*>(root.sessionShell);
  ASSERT_NE(lan, nullptr);
  Queue();
  // The session's own commands are dropped, so that a lobby command found below can only come from
  // the message under test.
  lan->ClearCommands();
  Run(APPSHELL_RETURN_TO_LOBBY);
  // The session may or may not have taken the command within the same tick, so it counts whether
  // it is still queued or already the state.
  EXPECT_TRUE(lan->FindCommand(NETSESSION_LOBBY, false) != -1 || lan->GetState() == NETSESSION_LOBBY);
  Run(APPSHELL_RESTART_ROUND);
  // The session is read from the root again, since the restart may have put another one in place;
  // the earlier pointer is not used after this.
  auto* restarted = dynamic_cast<LANSessionShell*>(root.sessionShell);
  ASSERT_NE(restarted, nullptr);
  // FindCommand answers a position, or -1 when the command is not there, so any other value means
  // the start is waiting.
  EXPECT_NE(restarted->FindCommand(SESSION_START, false), -1);
  EXPECT_FALSE(root.inFrontEnd);
}

// ---------------------------------------------------------------------------
// Edge cases of the navigation

TEST_F(AppShellFactoryTest, APairingWaitsForAQueuedRoundOverAndThreeCopiesBuildOne) {
  // The pairing is taken first and sees the round over waiting behind it. It is used up without
  // building its screen or leaving the front end, so only the round over remains.
  root.PostCommand(APPSHELL_PAIRING);
  root.PostCommand(APPSHELL_ROUND_OVER);
  root.Tick();
  EXPECT_TRUE(root.added.empty());
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(Queue(), (Ids{APPSHELL_ROUND_OVER}));

  // The check above emptied the queue, so only these three copies count. The second tick is there
  // to catch a copy that survived the first: it would add a second pairing screen to the record,
  // which is not emptied between the ticks.
  for (int i = 0; i < 3; ++i) root.PostCommand(APPSHELL_PAIRING);
  root.Tick();
  root.Tick();
  EXPECT_EQ(root.added, (Added{"CPairingShell exit 131"}));
  EXPECT_FALSE(root.inFrontEnd);
}

TEST_F(AppShellFactoryTest, TheOptionsReturnToTheMainMenuOnlyFromTheFrontEnd) {
  EXPECT_EQ(Run(APPSHELL_OPTIONS), (Added{"OptionShell front end exit 102"}));
  ClearScreens();
  // The flag is set directly, without the other effects of leaving the front end, so the
  // difference in the result comes from it alone.
  root.inFrontEnd = false;
  EXPECT_EQ(Run(APPSHELL_OPTIONS), (Added{"OptionShell"}));
}

// The viewer's exit code follows whichever of the two screens was built last: 227 before either
// was built, 228 after Ruvuz18Shell, 227 again after the LarchProof screen. The steps below build
// on each other and must keep their order.
TEST_F(AppShellFactoryTest, TheCourseViewerReturnsToTheLarchProofScreenLastBuilt) {
  // Without a course in the settings each viewer closes at once with its exit code, dropped here.
  EXPECT_EQ(Run(APPSHELL_COURSE_VIEWER), (Added{"CFViewerShell exit 227"}));
  // The closed viewer has posted 227. Left in the queue, it would be taken by the next Run in
  // place of the id given there.
  Queue();
  // The settings after the viewer's id: all eighteen holes, pin difficulty 2 and every LP
  // condition in use.
  EXPECT_EQ(Settings().FirstHoleNumber(), 1);
  EXPECT_EQ(Settings().LastHoleNumber(), 18);
  EXPECT_EQ(Settings().GetPinPlacementDifficulty(), 2);
  EXPECT_TRUE(Settings().UsesAllLPConditions());

  Run(APPSHELL_RUVUZ18_RESET);
  EXPECT_EQ(Run(APPSHELL_COURSE_VIEWER), (Added{"CFViewerShell exit 228"}));
  Queue();
  Run(APPSHELL_LARCHPROOF);
  // Without a career golfer the screen has gone back to the main menu.
  Queue();
  EXPECT_EQ(Run(APPSHELL_COURSE_VIEWER), (Added{"CFViewerShell exit 227"}));
  Queue();
  Run(APPSHELL_RUVUZ18);
  EXPECT_EQ(Run(APPSHELL_COURSE_VIEWER), (Added{"CFViewerShell exit 228"}));
}

TEST_F(AppShellFactoryTest, OnlyTheResetOfRuvuz18ChangesItsNextScreenForTheRestOfTheProcess) {
  // The same id is run before and after the reset. Its exit code goes from 227 to 102, so the
  // reset changes the default kept for the class and not just the screen it builds.
  EXPECT_EQ(Run(APPSHELL_RUVUZ18), (Added{"Ruvuz18Shell exit 227"}));
  EXPECT_EQ(Ruvuz18Shell::GetDefaultNextScreen(), APPSHELL_LARCHPROOF);
  EXPECT_EQ(Run(APPSHELL_RUVUZ18_RESET), (Added{"Ruvuz18Shell challenges exit 102"}));
  EXPECT_EQ(Run(APPSHELL_RUVUZ18), (Added{"Ruvuz18Shell exit 102"}));
  // Closing the screen asks for its next screen.
  ClearScreens();
  Queue();
  Run(APPSHELL_RUVUZ18);
  // The close goes to the screen's own queue, not the root's, where it would end the root. The
  // tick lets the screen act on it and post its exit code, 102, which is the main menu. The
  // checked at() makes a missing screen fail the test.
  Children<Ruvuz18Shell>().at(0)->PostCommand(SHELL_CLOSE);
  root.Tick();
  EXPECT_EQ(Queue(), (Ids{APPSHELL_MAIN_MENU}));
}

// The menu's id is used up: its screen is skipped, but ending the session and being in the front
// end still happen, and only the resume is left waiting.
TEST_F(AppShellFactoryTest, TheMainMenuWaitsForAQueuedResumeButTheSessionEnds) {
  StartLevel();
  root.PostCommand(APPSHELL_MAIN_MENU);
  root.PostCommand(APPSHELL_RESUME_ROUND);
  root.Tick();
  EXPECT_TRUE(root.added.empty());
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_TRUE(Children<CMainMenuShell>().empty());
  // The resume that follows starts a new session.
  EXPECT_EQ(Queue(), (Ids{APPSHELL_RESUME_ROUND}));
  // Looks through the children by class, so a session still attached to the root would be noticed
  // even if the root had forgotten its pointer.
  EXPECT_TRUE(Children<SessionShell>().empty());
}

TEST_F(AppShellFactoryTest, TheMainMenuAfterARoundEndsTheSessionAndTakesThePrecacheDown) {
  // The legal screen is what starts the precache, so it is run first to give the menu something to
  // take down.
  Run(APPSHELL_LEGAL);
  ASSERT_NE(root.preCacheShell, nullptr);
  StartLevel();
  // The root has to be outside the front end, or the menu would have nothing to enter and the
  // checks of the flag and the music would prove little.
  root.LeaveFrontEnd();
  Queue();
  EXPECT_EQ(Run(APPSHELL_MAIN_MENU), (Added{"CMainMenuShell"}));
  EXPECT_EQ(root.sessionShell, nullptr);
  EXPECT_TRUE(root.inFrontEnd);
  EXPECT_EQ(root.preCacheShell, nullptr);
  EXPECT_TRUE(Children<ImagePreCacheShell>().empty());
  EXPECT_EQ(State().sound.music, MUSIC_MENU);
  // The whole queue is compared: the menu asks for the hardware check, id 174 in the table above,
  // and posts nothing else.
  EXPECT_EQ(Queue(), (Ids{APPSHELL_RENDER_SETTINGS_CHECK}));
}

TEST_F(AppShellFactoryTest, TheMainMenuFoldsTheNetworkGameTypesIntoLocalPlay) {
  // Three network types become local play. PLAYGOLF_LAN_OTHER and PLAYGOLF_PRACTICE stand for the
  // types that must come through unchanged.
  const struct {
    PLAYGOLFTYPE before;
    PLAYGOLFTYPE after;
  } types[] = {{PLAYGOLF_INTERNET, PLAYGOLF_LOCAL},
               {PLAYGOLF_LAN, PLAYGOLF_LOCAL},
               {PLAYGOLF_DIRECT_IP, PLAYGOLF_LOCAL},
               {PLAYGOLF_LAN_OTHER, PLAYGOLF_LAN_OTHER},
               {PLAYGOLF_PRACTICE, PLAYGOLF_PRACTICE}};
  for (const auto& type : types) {
    ClearScreens();
    // Already in the front end, the defaults are not loaded again.
    Settings().GameType(type.before);
    // Called directly instead of through a posted id, so the queue plays no part in this test.
    root.ShowMainMenu();
    EXPECT_EQ(Settings().GameType(), type.after) << type.before;
  }
}

TEST_F(AppShellFactoryTest, OnlyTheStandAloneCardIsItsOwnScreen) {
  StartLevel();
  SelectGolfer("Ann", 1);
  SelectGolfer("Bea", 0);
  SelectGolfer("Cid", 0);
  // Group 0 holds Bea and Cid, while Ann is in pairing 1. The card must therefore show Cid, the
  // last of that group, although Ann was selected first.
  Settings().WatchGroup(0);
  EXPECT_EQ(Run(APPSHELL_SCORE_CARD), (Added{"CScoreShell stand-alone close 0"}));
  ASSERT_NE(CScoreShell::GetCurrent(), nullptr);
  // The last selected golfer of the viewed game.
  EXPECT_EQ(CScoreShell::GetCurrent()->GetPlayer()->GetName(), std::string("Cid"));
  EXPECT_EQ(Run(APPSHELL_SCORES), (Added{"CScoreShell close 0"}));
  // The older card went first: one card at a time.
  EXPECT_EQ(Children<CScoreShell>().size(), 1u);
  EXPECT_EQ(Run(APPSHELL_SCORES_BETWEEN_HOLES), (Added{"CScoreShell close 10"}));
  EXPECT_EQ(Children<CScoreShell>().size(), 1u);

  // Nobody in the viewed game: the first selected golfer.
  Settings().FlushSelectedPlayers();
  // Neither pairing is the watched group 0, so the card falls back to Dan, the first in the list.
  SelectGolfer("Dan", 4);
  SelectGolfer("Eve", 5);
  Run(APPSHELL_SCORE_CARD);
  EXPECT_EQ(CScoreShell::GetCurrent()->GetPlayer()->GetName(), std::string("Dan"));
}

TEST_F(AppShellFactoryTest, TheCardBetweenHolesClosesItselfOnItsTimeOrSoonAfterTheNextHoleStarts) {
  StartLevel();
  SelectGolfer("Ann", 0);
  Settings().WatchGroup(0);
  const auto cardOpenAfter = [&](int seconds, std::uint64_t ms, bool holeStarts) {
    ClearScreens();
    // The seconds only choose the id: 10 opens the card between holes, which closes by itself, and
    // any other value the card opened on request.
    Run(seconds == 10 ? APPSHELL_SCORES_BETWEEN_HOLES : APPSHELL_SCORES);
    CScoreShell* card = CScoreShell::GetCurrent();
    if (!card) return true;
    // The message is handed straight to the card, so no real hole has to start.
    if (holeStarts) card->OnShellMessage(ShellMessage{0, GM_HOLESTARTED, 0, 0});
    clock->Advance(ms);
    // A few ticks give the card time to notice the hour, close and be removed; one tick might only
    // queue the close.
    for (int i = 0; i < 3; ++i) root.Tick();
    return !Children<CScoreShell>().empty();
  };
  // The limit must be passed, not just reached: at 10000 ms the card is still open, at 10001 ms it
  // is gone.
  EXPECT_TRUE(cardOpenAfter(10, 10000, false));
  EXPECT_FALSE(cardOpenAfter(10, 10001, false));
  // A card opened on request stays.
  EXPECT_TRUE(cardOpenAfter(0, 3600000, false));
  // Once the next hole has started, even a card opened on request closes, after more than 1000 ms.
  // The limit is exclusive here too.
  EXPECT_TRUE(cardOpenAfter(0, 1000, true));
  EXPECT_FALSE(cardOpenAfter(0, 1001, true));
}

TEST_F(AppShellFactoryTest, NoCardIsBuiltWithoutALevelOrAGolfer) {
  SelectGolfer("Ann", 0);
  Settings().WatchGroup(0);
  // First a golfer without a level, then, after the flush, a level without a golfer. Either lack
  // alone is enough to build no card.
  for (int id : {APPSHELL_SCORES, APPSHELL_SCORE_CARD, APPSHELL_SCORES_BETWEEN_HOLES})
    EXPECT_TRUE(Run(id).empty()) << id;
  Settings().FlushSelectedPlayers();
  StartLevel();
  for (int id : {APPSHELL_SCORES, APPSHELL_SCORE_CARD, APPSHELL_SCORES_BETWEEN_HOLES})
    EXPECT_TRUE(Run(id).empty()) << id;
  EXPECT_EQ(CScoreShell::GetCurrent(), nullptr);
}

TEST_F(AppShellFactoryTest, ACloseWithScreensOpenEndsTheRootAtThatTick) {
  Run(APPSHELL_GAME_SETUP);
  Run(APPSHELL_CREDITS);
  // Run empties the record when it starts, not when it ends, so the credits screen is still in it
  // here.
  root.added.clear();
  root.PostCommand(SHELL_CLOSE);
  // A false answer from the tick tells the loop to stop. It comes at once, although two screens
  // are still open.
  EXPECT_FALSE(root.Tick());
  EXPECT_TRUE(root.added.empty());
}

// ---------------------------------------------------------------------------
// Rows with conditions

TEST_F(AppShellFactoryTest, LoadingAGameResumesItUnlessItFailsOrIsANetworkGame) {
  const std::string folder = Support::MakeTempFolder("saved");
  const std::string local = Platform::ProgramPath(folder + "/Local.tsg");
  const std::string network = Platform::ProgramPath(folder + "/Network.tsg");
  // The game type is saved with the settings, so saving the same settings under two types gives
  // one file that may be resumed and one that may not.
  Settings().GameType(PLAYGOLF_LOCAL);
  ASSERT_TRUE(Settings().SaveToFile(local.c_str(), false));
  Settings().GameType(PLAYGOLF_INTERNET);
  ASSERT_TRUE(Settings().SaveToFile(network.c_str(), false));
  const struct {
    std::string file;
    Ids queue;
    bool error;
  } cases[] = {
      {local, {APPSHELL_RESUME_ROUND}, false},
      {network, {APPSHELL_MAIN_MENU}, true},
      {Platform::ProgramPath(folder + "/Missing.tsg"), {APPSHELL_MAIN_MENU}, true},
  };
  for (const auto& c : cases) {
    Queue();
    // Each case begins with a live session, so that the null session checked below shows that
    // loading ended it, whether the load succeeded or not.
    StartLevel();
    Settings().SaveFile(c.file.c_str());
    // The sink keeps the boxes of earlier cases, so only the growth since this point belongs to
    // the current one.
    const std::size_t boxes = booted.sink.Boxes().size();
    EXPECT_TRUE(Run(APPSHELL_LOAD_GAME).empty()) << c.file;
    EXPECT_EQ(root.sessionShell, nullptr);
    EXPECT_EQ(Queue(), c.queue) << c.file;
    const auto& raised = booted.sink.Boxes();
    ASSERT_EQ(raised.size(), boxes + (c.error ? 1 : 0)) << c.file;
    if (c.error) {
      EXPECT_NE(raised.back().text.find(c.file), std::string::npos) << raised.back().text;
    }
  }
}

TEST_F(AppShellFactoryTest, TheSaveGamePopUpIsOnlyForLocalGamesOfTheirOwn) {
  // Each case changes one thing in an otherwise plain local game. The season needs both its game
  // type and a tour name to count as one.
  const struct {
    const char* what;
    void (*arrange)(CGameSettings&);
    bool shown;
  } cases[] = {
      {"local", [](CGameSettings&) {}, true},
      {"remote", [](CGameSettings& g) { g.GameType(PLAYGOLF_LAN); }, false},
      {"career", [](CGameSettings& g) { g.UserMode(USERMODE_CAREER); }, false},
      {"season",
       [](CGameSettings& g) {
         g.GameType(PLAYGOLF_SEASON);
         g.TourName("Spring");
       },
       false},
      {"replay", [](CGameSettings& g) { g.SetIsLoadedReplay(true); }, false},
  };
  for (const auto& c : cases) {
    ClearScreens();
    // The cases share one settings object, so it is put back before each. The game type, tour name
    // and replay flag are set explicitly after the defaults are loaded, because these are what the
    // cases change.
    Settings().LoadDefaultGameSettings();
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().TourName("");
    Settings().SetIsLoadedReplay(false);
    c.arrange(Settings());
    for (int id : {APPSHELL_SAVE_GAME, APPSHELL_SAVE_GAME_ALT})
      EXPECT_EQ(Run(id), c.shown ? Added{"SaveGameShell(root)"} : Added{}) << c.what << " " << id;
  }
}

TEST_F(AppShellFactoryTest, QueuedCopiesOfARecordBookBuildOneOpenOnItsTab) {
  // The profile's career golfer, so that the book stays open.
  Settings().GetSelectedPlayers()->Add(new PlayerReference(new CareerPlayer("Pat")));
  const struct {
    int id;
    int tab;
    int next;
  } cases[] = {{APPSHELL_RECORD_BOOK, RBTAB_SUMMARY, APPSHELL_MAIN_MENU},
               {APPSHELL_SETUP_RECORD_BOOK, RBTAB_OVERALL, APPSHELL_GOLFER_SETUP}};
  for (const auto& c : cases) {
    ClearScreens();
    Queue();
    // One tick must build a single book and drop the other two copies. With a career golfer the
    // book stays open and posts nothing, so the queue ends empty; without one, ids 121 and 177 in
    // the table leave the next screen waiting.
    for (int i = 0; i < 3; ++i) root.PostCommand(c.id);
    root.Tick();
    const std::vector<CRecordBookShell*> books = Children<CRecordBookShell>();
    ASSERT_EQ(books.size(), 1u) << c.id;
    EXPECT_EQ(books[0]->GetCurrentTab(), c.tab);
    EXPECT_EQ(books[0]->GetExitCode(), c.next);
    EXPECT_NE(books[0]->GetState(), SHELL_CLOSE);
    EXPECT_EQ(Queue(), Ids{}) << c.id;
  }
}

TEST_F(AppShellFactoryTest, AReplayReturnsToTheRecordBooksReplaysOnlyFromTheReplaysFolder) {
  // Two parts of the path count: the folder must be Replays, and the golfer's folder must be that
  // of Pat, who is selected below. A save of Pat's or a replay of Kim's opens tab 8 instead of tab
  // 6.
  const struct {
    const char* file;
    const char* added;
  } cases[] = {
      {"C:\\Users\\Career\\Players\\Pat\\Replays\\Eagle.rpl", "CRecordBookShell tab 6 exit 102"},
      {"C:\\Users\\Career\\Players\\Pat\\Save\\Eagle.rpl", "CRecordBookShell tab 8 exit 102"},
      {"C:\\Users\\Career\\Players\\Kim\\Replays\\Eagle.rpl", "CRecordBookShell tab 8 exit 102"},
  };
  // The profile's career golfer, so that the book stays open.
  Settings().GetSelectedPlayers()->Add(new PlayerReference(new CareerPlayer("Pat")));
  for (const auto& c : cases) {
    ClearScreens();
    Queue();
    // Everything the id has to undo is set up first: a session, a root outside the front end, the
    // two loaded-game flags, a network game type and the universal golfer switched off. Each is
    // checked after the run.
    StartLevel();
    root.LeaveFrontEnd();
    Settings().SaveFile(c.file);
    Settings().SetLoadedGame(true);
    Settings().SetGameJustLoaded(true);
    Settings().GameType(PLAYGOLF_DIRECT_IP);
    State().univGolfer = false;
    EXPECT_EQ(Run(APPSHELL_REPLAY_RECORD_BOOK), (Added{c.added})) << c.file;
    EXPECT_FALSE(Settings().IsLoadedGame());
    EXPECT_FALSE(Settings().IsGameJustLoaded());
    EXPECT_EQ(root.sessionShell, nullptr);
    EXPECT_TRUE(root.inFrontEnd);
    EXPECT_NE(Settings().GameType(), PLAYGOLF_DIRECT_IP);
    EXPECT_EQ(State().sound.music, MUSIC_MENU);
    EXPECT_TRUE(State().univGolfer);
  }
}

TEST_F(AppShellFactoryTest, TheLegalScreenStartsTheOnePrecache) {
  Run(APPSHELL_LEGAL);
  ImagePreCacheShell* first = root.preCacheShell;
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->GetParent(), &root);
  // Its command 100 was popped at its first tick.
  EXPECT_EQ(first->GetState(), 100);
  // A second visit may keep the precache or put another in its place; what counts is that the root
  // has exactly one.
  Run(APPSHELL_LEGAL);
  EXPECT_EQ(Children<ImagePreCacheShell>().size(), 1u);
  EXPECT_NE(root.preCacheShell, nullptr);
}

TEST_F(AppShellFactoryTest, ASeasonGameSkipsTheCourseSettings) {
  // The type alone is not enough: with the tour name emptied further down, the same season type
  // builds the settings screen again.
  Settings().GameType(PLAYGOLF_SEASON);
  Settings().TourName("Spring");
  Queue();
  EXPECT_TRUE(Run(APPSHELL_COURSE_SETTINGS).empty());
  EXPECT_EQ(Queue(), (Ids{APPSHELL_PAIRING}));
  Settings().TourName("");
  EXPECT_EQ(Run(APPSHELL_COURSE_SETTINGS), (Added{"CourseSettingsShell"}));
}

TEST_F(AppShellFactoryTest, LeaderboardsNeedATournamentAndScoresBetweenHolesAWatchedGroup) {
  StartLevel();
  SelectGolfer("Ann", 0);
  // In the first two columns a tournament shows the board, but not in practice. A watched group of
  // -1 stops only the screen between holes: the leaderboard asked for by id still opens. Without a
  // tournament, the time between holes falls back to the score card.
  const struct {
    PLAYGOLFTYPE type;
    bool tournament;
    int watched;
    Added leaderboard;
    Added between;
  } cases[] = {
      {PLAYGOLF_LOCAL, true, 0, {"CLeaderBoardShell close -1"}, {"CLeaderBoardShell close 10 no bar"}},
      {PLAYGOLF_INTERNET, true, 0, {"COnlineLeaderBoardShell close -1"}, {"COnlineLeaderBoardShell close 10 no bar"}},
      {PLAYGOLF_PRACTICE, true, 0, {}, {"CScoreShell close 10"}},
      {PLAYGOLF_LOCAL, false, 0, {}, {"CScoreShell close 10"}},
      {PLAYGOLF_LOCAL, true, -1, {"CLeaderBoardShell close -1"}, {}},
      {PLAYGOLF_LOCAL, false, -1, {}, {}},
  };
  for (const auto& c : cases) {
    ClearScreens();
    Settings().GameType(c.type);
    Settings().Tournament(c.tournament);
    Settings().WatchGroup(c.watched);
    // Both ids run against the same settings, the leaderboard first. Only the board between holes
    // has a closing time, 10, and no scroll bar.
    EXPECT_EQ(Run(APPSHELL_LEADERBOARD), c.leaderboard) << c.type << c.tournament << c.watched;
    EXPECT_EQ(Run(APPSHELL_SCORES_BETWEEN_HOLES), c.between) << c.type << c.tournament << c.watched;
  }
  // The skills competition shows its own board (for a watched group: without one it closes at once).
  ClearScreens();
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(14));
  Settings().WatchGroup(0);
  EXPECT_EQ(Run(APPSHELL_SCORES_BETWEEN_HOLES), (Added{"CSkillsDisplayShell"}));
  EXPECT_EQ(Run(APPSHELL_SCORES), (Added{"CSkillsDisplayShell"}));
}

TEST_F(AppShellFactoryTest, TheCaddieBookShowsTheViewedGameOnceTheLevelIsBuilt) {
  Settings().GameType(PLAYGOLF_LOCAL);
  // A session exists here but has no level yet, which is enough to keep the book from being built.
  root.CreateSessionShell();
  EXPECT_TRUE(Run(APPSHELL_CADDIE_BOOK).empty());
  StartLevel();
  EXPECT_EQ(Run(APPSHELL_CADDIE_BOOK), (Added{"CaddieBookShell"}));
  ASSERT_EQ(Children<CaddieBookShell>().size(), 1u);
  EXPECT_EQ(Children<CaddieBookShell>()[0]->GetGameId(), level->GetViewedGameId());
  // The book's notes page shows that game's round.
  ASSERT_NE(Children<CaddieBookShell>()[0]->GetNotes(), nullptr);
  // The notes page is compared with the hole the game itself reports for the same id, so no hole
  // number is fixed here.
  EXPECT_EQ(Children<CaddieBookShell>()[0]->GetNotes()->GetRoundHole(),
            CGameCommand(level->GetViewedGameId()).GetHoleNumber());
}

TEST_F(AppShellFactoryTest, TheLobbyWaitOfAnInternetGameDropsTheUniversalGolfer) {
  Settings().GameType(PLAYGOLF_INTERNET);
  State().univGolfer = true;
  EXPECT_EQ(Run(APPSHELL_LOBBY_WAIT), (Added{"ConnectionStatusShell"}));
  EXPECT_FALSE(State().univGolfer);
  Settings().GameType(PLAYGOLF_LAN);
  // The first half has switched the flag off, so it is set again; otherwise the last check could
  // not tell a kept flag from a cleared one.
  State().univGolfer = true;
  EXPECT_EQ(Run(APPSHELL_LOBBY_WAIT), (Added{"WaitToEnterLobbyShell"}));
  EXPECT_TRUE(State().univGolfer);
}

TEST_F(AppShellFactoryTest, TheSkillDetailNamesTheSkillBeingPlayed) {
  // The skill's number is added to the two starting ids: skill 0 takes its title from 25130 and
  // its text from 25150, skill 1 from 25131 and 25151. The table is loaded here so the test does
  // not rest on the program's own texts.
  Language::LoadTextTableFromText(
      "25130\tLongest Drive\n25131\tClosest to the Pin\n"
      "25150\tHit it far.\n25151\tHit it close.\n",
      "skills");
  for (int skill : {0, 1}) {
    ClearScreens();
    Queue();
    Settings().SingleSkillType(static_cast<SKILLTYPE>(skill));
    // Together with the one Run posts, this makes two copies. The tick takes the first, and the
    // empty queue below shows the second was purged.
    root.PostCommand(APPSHELL_SKILL_DETAIL);
    EXPECT_EQ(Run(APPSHELL_SKILL_DETAIL),
              (Added{skill == 0 ? "CSkillsDetailShell 'Longest Drive' 'Hit it far.'"
                                : "CSkillsDetailShell 'Closest to the Pin' 'Hit it close.'"}));
    EXPECT_TRUE(Queue().empty());
  }
}

TEST_F(AppShellFactoryTest, TheNextRoundDrawsNewPinsAndStartsEveryLaterRoundOfAnEvent) {
  Settings().GameType(PLAYGOLF_LOCAL);
  // No pin has been drawn yet; a value other than 0 after the id shows that the drawing happened
  // there.
  EXPECT_EQ(Settings().PinPlacement(1), 0);
  Run(APPSHELL_NEXT_ROUND);
  EXPECT_NE(Settings().PinPlacement(1), 0);
  ASSERT_NE(root.sessionShell, nullptr);
  // The start is already the session's state and no longer a waiting command: the session took it
  // within the same tick.
  EXPECT_EQ(root.sessionShell->GetState(), SESSION_START);
  // The holes the results screen sets after rounds 1, 2 and 3; the last round too starts.
  Settings().FourRounds(true);
  for (int first : {19, 37, 55}) {
    // Takes the session away as well, so the one found after the id must be new.
    root.RemoveAllChildren();
    ASSERT_EQ(root.sessionShell, nullptr);
    Settings().FirstHoleNumber(first);
    // Every round has eighteen holes: 19 to 36, 37 to 54 and 55 to 72. The round follows from the
    // first hole, so 55 gives (55 - 1) / 18 + 1 = 4, the last round of the event.
    Settings().LastHoleNumber(first + 17);
    Run(APPSHELL_NEXT_ROUND);
    ASSERT_NE(root.sessionShell, nullptr) << first;
    EXPECT_EQ(root.sessionShell->GetState(), SESSION_START) << first;
    EXPECT_EQ(Settings().Holes72(), (first - 1) / 18 + 1);
  }
}

// ---------------------------------------------------------------------------
// The start

TEST_F(AppShellFactoryTest, TheIntroLeadsThroughTheLegalScreenAndTheTitleToTheMainMenu) {
  Queue();
  root.PostCommand(APPSHELL_INTRO_MOVIE);
  Added seen;
  std::vector<std::string> movies;
  const std::uint64_t start = Platform::GetClock().NowMs();
  // The bound keeps a broken chain from looping for ever. 2000 ticks of 20 ms are 40 s of test
  // time, about twice what the chain needs.
  for (int tick = 0; tick < 2000 && Children<CMainMenuShell>().empty(); ++tick) {
    clock->Advance(20);
    ASSERT_TRUE(root.Tick());
    // The screens are collected after every tick, so the list holds the whole chain in order,
    // including those that have closed since.
    seen.insert(seen.end(), root.added.begin(), root.added.end());
    root.added.clear();
    for (MovieShell* movie : Children<MovieShell>()) {
      const std::string path = movie->IsPlaying() ? movie->GetMoviePath() : "";
      // A movie plays for many ticks, so its path is noted only when it differs from the last one.
      // The record has a single MovieShell while three paths are found, so that one shell plays
      // all three in turn.
      if (!path.empty() && (movies.empty() || movies.back() != path)) movies.push_back(path);
    }
  }
  EXPECT_EQ(seen, (Added{"MovieShell 1275->154 exit 154", "ImagePreCacheShell", "LegalShell", "TitleShell",
                         "CMainMenuShell"}));
  // The three movies of the chain, then about 6 s of legal page and 4 s of title.
  ASSERT_EQ(movies.size(), 3u);
  EXPECT_NE(movies[0].find("Intro.mpg"), std::string::npos);
  EXPECT_NE(movies[1].find("IntroClip"), std::string::npos);
  EXPECT_NE(movies[2].find("IntroEnd.mpg"), std::string::npos);
  const std::uint64_t took = Platform::GetClock().NowMs() - start;
  // The window is one second wide, fifty ticks of 20 ms: a page or movie that is skipped or held
  // too long falls outside it.
  EXPECT_GE(took, 20000u);
  EXPECT_LT(took, 21000u);
  // The menu took the precache down and asked for the hardware check.
  EXPECT_EQ(root.preCacheShell, nullptr);
  // Position 0 means the check is the next command the root will take, with nothing left over from
  // the chain in front of it.
  EXPECT_EQ(root.FindCommand(APPSHELL_RENDER_SETTINGS_CHECK, false), 0);
}
