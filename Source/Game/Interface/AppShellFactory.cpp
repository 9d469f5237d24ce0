// The root's screen factory: every id a screen closes with, or that code posts
// to the root, is looked up in one table whose row says what the id builds,
// which further copies of it are dropped, what root operation it runs and
// which id it posts next. A screen that a later subsystem builds changes only
// its own class; the rows stay.
#include <cstring>
#include <string>
#include <vector>

#include "AppShell.h"
#include "AppShellSession.h"
#include "Language/Language.h"
#include "SessionShell.h"
#include "Utils/Utils.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "career/AIChallengeDisplayShell.h"
#include "career/LegendTourShell.h"
#include "career/SaveGameShell.h"
#include "career/SaveShotShell.h"
#include "career/TourneyCalendarShell.h"
#include "career/WTScenarioShell.h"
#include "creator/CreatePlayerShell.h"
#include "designer/CFViewerShell.h"
#include "designer/LarchProofShell.h"
#include "designer/Ruvuz18Shell.h"
#include "hud/VQTDetailShell.h"
#include "menus/ClosingScreens.h"
#include "menus/CreditShell.h"
#include "menus/MainMenuShell.h"
#include "menus/MovieShell.h"
#include "menus/OptionShell.h"
#include "menus/TitlePages.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/kernel/LoadStatus.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/RenderSettings.h"
#include "online/ChatShell.h"
#include "online/ConnectionStatusShell.h"
#include "online/CreateGameShell.h"
#include "online/FindLANGameShell.h"
#include "online/LoginShell.h"
#include "online/OnlinePlayShell.h"
#include "online/WaitForGameSetupShell.h"
#include "online/WaitToEnterLobbyShell.h"
#include "presentation/CaddieBookShell.h"
#include "presentation/CameraEditShell.h"
#include "presentation/RenderSettingsShell.h"
#include "records/LessonsShell.h"
#include "records/RecordBookShell.h"
#include "records/SkillsDetailShell.h"
#include "records/SkillsDisplayShell.h"
#include "round/GameLevelShell.h"
#include "round/HoleLoadWaitShell.h"
#include "round/PairingShell.h"
#include "round/SessionShells.h"
#include "round/SideBetDisplayShell.h"
#include "scores/LeaderBoardShell.h"
#include "scores/ScoreShell.h"
#include "setup/CourseSettingsShell.h"
#include "setup/GameSetupShell.h"
#include "setup/NetworkGolferSetupScreen.h"
#include "setup/SimModeShell.h"
#include "setup/WaitForCourseSetupShell.h"
#include "setup/WhosPlayingShell.h"
#include "shell/AnimationShell.h"

using AppSession::MoviePlan;
using AppSession::SuspendedMovie;
using AppSession::WaitCursor;

namespace {

constexpr int kIntroMovie = 1275;
constexpr int kPreCacheStart = 100;
constexpr int kRenderHardwareCheck = 101;
// The skill number is added to both bases, so skill 3 takes its title from text 25133 and its body
// from text 25153. The bases lie 20 apart, which keeps the two ranges separate for skill numbers 0
// to 19.
constexpr int kSkillTitleText = 25130;
constexpr int kSkillBodyText = 25150;
constexpr int kReservedShotText = 26544;
constexpr int kScoresAutoClose = 10;
constexpr int kNoWatchedGroup = -1;
// Progress given to the loading box just before the menu object is constructed; the box is then
// deleted rather than taken to 1.
constexpr float kMenuBuilt = 0.99f;
// The LarchProof course viewer plays every hole with pins of its own.
constexpr int kViewerFirstHole = 1;
constexpr int kViewerLastHole = 18;
constexpr int kComposePins = 2;

// The session messages that no session shell handles.
constexpr int kSessionMessage1049 = 1049;
constexpr int kSessionMessage1050 = 1050;
constexpr int kSessionMessage1079 = 1079;

// The network game types fall back to local play in the front end; LAN
// (other) stays as it is.
void FoldNetworkGameType(CGameSettings& game) {
  const PLAYGOLFTYPE type = game.GameType();
  // GameType reads the type without an argument and sets it with one. Types outside these three,
  // local play included, pass through unchanged.
  if (type == PLAYGOLF_INTERNET || type == PLAYGOLF_LAN || type == PLAYGOLF_DIRECT_IP) game.GameType(PLAYGOLF_LOCAL);
}

// Removes every further occurrence of the id from the queue.
void Purge(CShell& shell, int id) {
  // The true flag makes FindCommand take the entry it finds out of the queue, and -1 means none is
  // left. The loop ends only because of that removal; with false it would find the same entry for
  // ever.
  while (shell.FindCommand(id, true) != -1) {
  }
}

// What a row does: runs its root operation and answers the screen to add
// (null for none). `offset` is the id's place in the row's range.
using Act = CShell* (*)(CAppShell& root, int offset);

// One rule of the factory table. Both ends of the range are inclusive, and a row for a single id
// names it twice, so its offset is 0.
struct ScreenRow {
  int first;
  int last;
  // Further queued copies of the id are dropped first, so an id posted twice
  // builds one screen.
  bool purge;
  // Must not be null, because Process calls it without a test; a row with nothing to do uses
  // Nothing.
  Act act;
  // Queued after the act; 0 for none.
  int post;
};

// A movie of the range's first movie plus the offset, leading to the next
// screen; suspended movies stop the menu music and start it again at the end.
template <int kFirstMovie, int kNext, bool kSuspended>
CShell* Movie(CAppShell& root, int offset) {
  // The offset picks the movie within a range: in the row that starts at movie 1285, the third id
  // has offset 2 and plays movie 1287. The ids of such a row must therefore run in the same order
  // as the movie numbers, without gaps.
  const MoviePlan plan{kFirstMovie + offset, kNext};
  if (kSuspended) return SuspendedMovie(&root, plan);
  return new MovieShell(&root, plan.movie, plan.nextScreen);
}

// A screen of the root's subsystems whose constructor takes the root.
template <class Screen>
CShell* WithRoot(CAppShell& root, int) {
  return new Screen(&root);
}

// A screen whose constructor takes nothing; it gets its parent when added.
template <class Screen>
CShell* Plain(CAppShell&, int) {
  return new Screen;
}

// Fills the act of rows that only forward to another id, as APPSHELL_BACK_TO_MENU does by posting
// APPSHELL_MAIN_MENU.
CShell* Nothing(CAppShell&, int) { return nullptr; }

// A root operation that adds its screens itself, or builds none.
template <void (CAppShell::*kOperation)()>
CShell* Call(CAppShell& root, int) {
  (root.*kOperation)();
  // Null keeps Process from adding anything: a screen the operation wanted is already a child by
  // now.
  return nullptr;
}

CShell* SendToSession(CAppShell& root, int id) {
  // The literal 0 selects the LPARAM overload, since an integral conversion ranks above the
  // conversion to a unique_ptr. The answer is dropped, so without a session shell the id simply
  // has no effect.
  root.SendToSession(id, 0);
  return nullptr;
}

// Turns a message number into a function of the Act type, so that the constant table can hold it
// without a function written for each message.
template <int kMessage>
CShell* Send(CAppShell& root, int) {
  return SendToSession(root, kMessage);
}

// The choice is made when the id is acted on, not when it was posted, so the settings of that
// moment decide which screen appears.
CShell* GolferSetup(CAppShell& root, int) {
  if (LiveGame().IsRemoteGame()) return new NetworkGolferSetupScreen;
  return new CWhosPlayingShell(&root);
}

// The queue is only peeked at for APPSHELL_ROUND_OVER, which stays there for its own turn. This
// pairing id has already been popped and is not posted again, so the routing after the round has
// to post a pairing itself if it wants one.
CShell* Pairing(CAppShell& root, int) {
  // The round is already over: its routing comes first.
  if (root.FindCommand(APPSHELL_ROUND_OVER, false) != -1) return nullptr;
  // Done here and not through the row's purge flag, which would act before the check above: when a
  // finished round takes precedence, further queued pairing ids are left alone.
  Purge(root, APPSHELL_PAIRING);
  root.LeaveFrontEnd();
  return new CPairingShell(&root);
}

CShell* LoadGame(CAppShell& root, int) {
  root.EndSession(nullptr);
  CGameSettings& game = LiveGame();
  // A remote game is turned away even when its file loads, and goes the same way as a failed load:
  // the error names the save file and the main menu follows. Only a loaded local game posts the
  // resume.
  if (game.LoadFromFile(nullptr, true) && !game.IsRemoteGame()) {
    root.PostCommand(APPSHELL_RESUME_ROUND);
    return nullptr;
  }
  CErrorCommand().LoadError(game.SaveFile());
  root.PostCommand(APPSHELL_MAIN_MENU);
  return nullptr;
}

// Both save ids come here. In a remote, career or season game and in a loaded replay the id is
// used up without a screen, so whoever posted it must not count on one appearing.
CShell* SaveGame(CAppShell& root, int) {
  const CGameSettings& game = LiveGame();
  if (game.IsRemoteGame() || game.IsCareerGameType() || game.IsSeasonGame() || game.IsLoadedReplay()) return nullptr;
  return new SaveGameShell(&root);
}

CShell* Options(CAppShell& root, int) {
  auto* options = new OptionShell(root.inFrontEnd);
  // Only the front end needs the main menu as the next id. During a round the exit code is left as
  // the constructor set it, so closing the options does not send the root to the menu.
  if (root.inFrontEnd) options->SetExitCode(APPSHELL_MAIN_MENU);
  return options;
}

bool IsSkillsCompetition() { return LiveGame().TypeOfPlay() == TYPEOFPLAY_SKILLS; }

CShell* Scores(CAppShell& root, int) {
  if (IsSkillsCompetition()) return new CSkillsDisplayShell(false);
  return root.CreateScoreShell();
}

CShell* ScoresBetweenHoles(CAppShell& root, int) {
  if (IsSkillsCompetition()) return new CSkillsDisplayShell(false);
  return root.ShowScoresBetweenHoles();
}

// The same card as Scores builds, but marked as standing alone and without the skills display in
// its place. CreateScoreShell may answer null, which is passed on and adds nothing.
CShell* ScoreCard(CAppShell& root, int) {
  CScoreShell* card = root.CreateScoreShell();
  if (card) card->SetStandAlone();
  return card;
}

// One function serves two rows that differ in the screen that follows and in the tab that opens:
// the main menu with the summary tab, and the golfer setup with the overall tab.
template <int kNext, int kTab>
CShell* RecordBook(CAppShell& root, int) {
  return new CRecordBookShell(&root, kNext, kTab);
}

CShell* NotifySession(CAppShell& root, int) {
  if (root.sessionShell) root.sessionShell->OnNotify(&root);
  return nullptr;
}

CShell* ResumeRound(CAppShell& root, int) {
  root.StartRound(true);
  return nullptr;
}

CShell* StartRound(CAppShell& root, int) {
  root.StartRound(false);
  return nullptr;
}

CShell* GameOver(CAppShell& root, int) { return root.OnGameOver(); }

// The display mode comes from the saved render settings and is set as a mode outside the front end
// before the session shell is made. The row then posts APPSHELL_PAIRING, so the pairing screen
// comes with a later command.
CShell* QuickStart(CAppShell& root, int) {
  const CRenderSettings& render = *CSystemCommand().GetRenderSettings();
  root.SetDisplayMode(render.VideoMode(), render.BitDepth(), false, false);
  root.CreateSessionShell();
  return nullptr;
}

CShell* RestartRound(CAppShell& root, int) {
  if (!root.sessionShell) return nullptr;
  // The shell has to hear of the restart before EndSession, which ends that very shell;
  // root.sessionShell must not be used after that call without a new test.
  root.sessionShell->OnRestartRound();
  root.EndSession(nullptr);
  root.StartRound(false);
  return nullptr;
}

// Unlike RestartRound this does not end the session first, so StartRound can go on with the
// session shell of the previous round. New pin positions are drawn for local games only; a remote
// game keeps the ones it has.
CShell* NextRound(CAppShell& root, int) {
  CGameSettings& game = LiveGame();
  if (!game.IsRemoteGame()) game.RandomizePinPlacements();
  // Every later round of a 72-hole event, the last included, starts on the
  // holes the end-of-round screen set.
  root.StartRound(false);
  return nullptr;
}

CShell* Legal(CAppShell& root, int) {
  // A second precache would be left running for good.
  if (root.preCacheShell) root.RemoveChild(root.preCacheShell);
  auto* preCache = new ImagePreCacheShell;
  // The root keeps the pointer so that later screens can stop the precache: ShowMainMenu and
  // DemoExit remove it. The start command is queued before the shell joins the tree, and the legal
  // screen is added after it, when Process receives the return value.
  root.preCacheShell = preCache;
  preCache->PostCommand(kPreCacheStart);
  root.AddChild(preCache);
  return new LegalShell(&root);
}

// A season game has no course settings to choose, so the message that would end the screen is
// handed straight to the root. Its handler posts APPSHELL_PAIRING unless the game is remote, and
// the flow goes on as if the screen had been closed.
CShell* CourseSettings(CAppShell& root, int) {
  if (!LiveGame().IsSeasonGame()) return new CourseSettingsShell(&root);
  root.OnShellMessage(ShellMessage{0, GM_COURSESETTINGSDONE, 0, 0});
  return nullptr;
}

CShell* SaveReservedShot(CAppShell& root, int offset) {
  // The offset selects the shot's name: the first id of the row uses text 26544 and the next one
  // 26545.
  root.SaveReservedShot(static_cast<UINT>(kReservedShotText + offset));
  return nullptr;
}

CShell* CaddieBook(CAppShell& root, int) {
  // The viewed game is the level's: nothing to show before the level is built.
  GameLevelShell* level = root.sessionShell ? root.sessionShell->level : nullptr;
  if (!level) return nullptr;
  auto* book = new CaddieBookShell(&root);
  book->SetGameId(level->GetViewedGameId());
  return book;
}

CShell* StopAnimation(CAppShell& root, int) {
  if (root.animationShell) root.animationShell->StopAnimating();
  return nullptr;
}

CShell* StartAnimation(CAppShell& root, int) {
  if (root.animationShell) root.animationShell->StartAnimating();
  return nullptr;
}

CShell* RenderSettingsCheck(CAppShell& root, int) {
  // The check is queued for the governor and not run here. The pointer is tested because it is
  // null before Start and again once that child has left the tree.
  if (root.renderSettingsShell) root.renderSettingsShell->PostCommand(kRenderHardwareCheck);
  return nullptr;
}

CShell* ReturnToLobby(CAppShell& root, int) {
  if (root.sessionShell) root.sessionShell->PostCommand(NETSESSION_LOBBY);
  return nullptr;
}

CShell* DemoExit(CAppShell& root, int) {
  CSoundCommand().FlushAllSounds();
  if (root.mainFrame) root.mainFrame->MakeTopmost();
  root.EndSession(nullptr);
  // Null means there is no loading box, so the display mode is not left to this caller, as it is
  // in ShowMainMenu. The session is ended first, as in the other ways back to the front end.
  root.EnterFrontEnd(nullptr);
  if (root.preCacheShell) root.RemoveChild(root.preCacheShell);
  root.preCacheShell = nullptr;
  return new CDemoExitShell(&root);
}

// An internet game drops the universal golfer and shows the connection status; any other game goes
// straight to the wait for the lobby.
CShell* LobbyWait(CAppShell&, int) {
  if (!LiveGame().IsInternetGame()) return new WaitToEnterLobbyShell;
  CSystemCommand().DeleteUnivGolfer();
  return new ConnectionStatusShell;
}

// Used by APPSHELL_NEW_SESSION_PAIRING, whose row posts the pairing afterwards; the old session is
// gone by the time that id is popped.
CShell* EndSession(CAppShell& root, int) {
  root.EndSession(nullptr);
  return nullptr;
}

// The skill is asked for when the screen is built, not carried by the id. Copies of the id are
// purged first, so several requests in the queue give one screen for the skill current at that
// moment.
CShell* SkillDetail(CAppShell&, int) {
  const int skill = CGameCommand().GetSkillType();
  CString title;
  CString text;
  GetString(static_cast<UINT>(kSkillTitleText + skill), title);
  GetString(static_cast<UINT>(kSkillBodyText + skill), text);
  return new CSkillsDetailShell(title, text);
}

CShell* SideBets(CAppShell& root, int) { return new SideBetDisplayShell(&root); }

CShell* TourLevelMovie(CAppShell& root, int) { return root.ShowTourLevelMovie(); }

CShell* LegendLevelMovie(CAppShell& root, int) { return root.ShowLegendLevelMovie(); }

// The offset itself is the mode: the first id of the row gives mode 0, the next one mode 1, and so
// on. Reordering the ids would change the mode each of them opens.
CShell* CreatePlayer(CAppShell&, int mode) { return new CreatePlayerShell(mode); }

CShell* LarchProof(CAppShell& root, int) {
  // Recorded for StartCourseViewer, which reads it to decide where the viewer returns.
  root.lastLpScreen = APPSHELL_LARCHPROOF;
  return new LarchProofShell(&root);
}

CShell* Ruvuz18(CAppShell& root, int) {
  root.lastLpScreen = APPSHELL_RUVUZ18;
  return new Ruvuz18Shell(&root, false);
}

CShell* Ruvuz18Reset(CAppShell& root, int) {
  // For the rest of the process the Ruvuz 18 screen returns to the main menu.
  Ruvuz18Shell::SetDefaultNextScreen(APPSHELL_MAIN_MENU);
  root.lastLpScreen = APPSHELL_RUVUZ18;
  return new Ruvuz18Shell(&root, true);
}

// Ordered by id; ids between the rows have no action.
constexpr ScreenRow kScreenRows[] = {
    {APPSHELL_INTRO_MOVIE, APPSHELL_INTRO_MOVIE, false, Movie<kIntroMovie, APPSHELL_LEGAL, false>, 0},
    {APPSHELL_MAIN_MENU, APPSHELL_MAIN_MENU, false, Call<&CAppShell::ShowMainMenu>, 0},
    {APPSHELL_ROUND_OVER, APPSHELL_ROUND_OVER, false, Call<&CAppShell::RouteAfterRound>, 0},
    {APPSHELL_GOLFER_SETUP, APPSHELL_GOLFER_SETUP, false, GolferSetup, 0},
    {APPSHELL_PAIRING, APPSHELL_PAIRING, false, Pairing, 0},
    {APPSHELL_LOAD_GAME, APPSHELL_LOAD_GAME, false, LoadGame, 0},
    {APPSHELL_SAVE_GAME, APPSHELL_SAVE_GAME_ALT, false, SaveGame, 0},
    {APPSHELL_BACK_TO_MENU, APPSHELL_BACK_TO_MENU, false, Nothing, APPSHELL_MAIN_MENU},
    {APPSHELL_OPTIONS, APPSHELL_OPTIONS, false, Options, 0},
    {APPSHELL_SCORES, APPSHELL_SCORES, true, Scores, 0},
    {APPSHELL_REPLAY_RECORD_BOOK, APPSHELL_REPLAY_RECORD_BOOK, false, Call<&CAppShell::ShowReplayRecordBook>, 0},
    {APPSHELL_RECORD_BOOK, APPSHELL_RECORD_BOOK, true, RecordBook<APPSHELL_MAIN_MENU, RBTAB_SUMMARY>, 0},
    {APPSHELL_BACK_TO_GAME_SETUP, APPSHELL_BACK_TO_GAME_SETUP, false, Nothing, APPSHELL_GAME_SETUP},
    {APPSHELL_FIND_LAN_GAME, APPSHELL_FIND_LAN_GAME, false, WithRoot<CFindLANGameShell>, 0},
    {APPSHELL_BACK_TO_GAME_SETUP_ALT, APPSHELL_BACK_TO_GAME_SETUP_ALT, false, Nothing, APPSHELL_GAME_SETUP},
    {APPSHELL_SEND_1049, APPSHELL_SEND_1049, false, Send<kSessionMessage1049>, 0},
    {APPSHELL_SEND_1050, APPSHELL_SEND_1050, false, Send<kSessionMessage1050>, 0},
    {APPSHELL_NOTIFY_SESSION, APPSHELL_NOTIFY_SESSION, false, NotifySession, 0},
    {APPSHELL_RESUME_ROUND, APPSHELL_RESUME_ROUND, false, ResumeRound, 0},
    {APPSHELL_START_ROUND, APPSHELL_START_ROUND, false, StartRound, 0},
    {APPSHELL_GAME_OVER, APPSHELL_GAME_OVER, false, GameOver, 0},
    {APPSHELL_QUICK_START, APPSHELL_QUICK_START, false, QuickStart, APPSHELL_PAIRING},
    {APPSHELL_CREATE_SESSION, APPSHELL_CREATE_SESSION, false, Call<&CAppShell::CreateSessionShell>, 0},
    {APPSHELL_RESTART_ROUND, APPSHELL_RESTART_ROUND, false, RestartRound, 0},
    {APPSHELL_SAVE_SHOT, APPSHELL_SAVE_SHOT, false, WithRoot<SaveShotShell>, 0},
    {APPSHELL_NEXT_ROUND, APPSHELL_NEXT_ROUND, false, NextRound, 0},
    {APPSHELL_SEND_1079, APPSHELL_SEND_1079, false, Send<kSessionMessage1079>, 0},
    {APPSHELL_TITLE, APPSHELL_TITLE, false, WithRoot<TitleShell>, 0},
    {APPSHELL_LEGAL, APPSHELL_LEGAL, false, Legal, 0},
    {APPSHELL_COURSE_SETTINGS, APPSHELL_COURSE_SETTINGS, false, CourseSettings, 0},
    {APPSHELL_GAME_SETUP, APPSHELL_GAME_SETUP, false, WithRoot<GameSetupShell>, 0},
    {APPSHELL_ONLINE_PLAY, APPSHELL_ONLINE_PLAY, false, Plain<OnlinePlayShell>, 0},
    {APPSHELL_INSIDE_HV, APPSHELL_INSIDE_HV, false, WithRoot<CInsideHvShell>, 0},
    {APPSHELL_WAIT_GAME_SETUP, APPSHELL_WAIT_GAME_SETUP, false, Plain<WaitForGameSetupShell>, 0},
    {APPSHELL_WAIT_COURSE_SETUP, APPSHELL_WAIT_COURSE_SETUP, false, Plain<WaitForCourseSetupShell>, 0},
    {APPSHELL_SAVE_RECORD_SHOT1, APPSHELL_SAVE_RECORD_SHOT2, false, SaveReservedShot, 0},
    {APPSHELL_LEADERBOARD, APPSHELL_LEADERBOARD, false, Call<&CAppShell::ShowLeaderboard>, 0},
    {APPSHELL_CADDIE_BOOK, APPSHELL_CADDIE_BOOK, false, CaddieBook, 0},
    {APPSHELL_CAMERA_EDIT, APPSHELL_CAMERA_EDIT, false, Plain<CameraEditShell>, 0},
    {APPSHELL_STOP_ANIMATION, APPSHELL_STOP_ANIMATION, false, StopAnimation, 0},
    {APPSHELL_START_ANIMATION, APPSHELL_START_ANIMATION, false, StartAnimation, 0},
    {APPSHELL_MOVIE_1273, APPSHELL_MOVIE_1273, false, Movie<1273, APPSHELL_INSIDE_HV, true>, 0},
    {APPSHELL_CREDITS, APPSHELL_CREDITS, false, WithRoot<CCreditShell>, 0},
    {APPSHELL_RENDER_SETTINGS_CHECK, APPSHELL_RENDER_SETTINGS_CHECK, false, RenderSettingsCheck, 0},
    {APPSHELL_CREATE_GAME, APPSHELL_CREATE_GAME, false, Plain<CCreateGameShell>, 0},
    {APPSHELL_RETURN_TO_LOBBY, APPSHELL_RETURN_TO_LOBBY, false, ReturnToLobby, 0},
    {APPSHELL_SETUP_RECORD_BOOK, APPSHELL_SETUP_RECORD_BOOK, true, RecordBook<APPSHELL_GOLFER_SETUP, RBTAB_OVERALL>, 0},
    {APPSHELL_DEMO_EXIT, APPSHELL_DEMO_EXIT, false, DemoExit, 0},
    {APPSHELL_MOVIE_1272, APPSHELL_MOVIE_1272, false, Movie<1272, APPSHELL_LEGAL, false>, 0},
    {APPSHELL_MOVIE_1276, APPSHELL_MOVIE_1276, false, Movie<1276, APPSHELL_RECORD_BOOK, true>, 0},
    {APPSHELL_SCORES_BETWEEN_HOLES, APPSHELL_SCORES_BETWEEN_HOLES, true, ScoresBetweenHoles, 0},
    {APPSHELL_DEMO_MODE, APPSHELL_DEMO_MODE, false, Call<&CAppShell::StartDemoMode>, 0},
    {APPSHELL_SCORE_CARD, APPSHELL_SCORE_CARD, false, ScoreCard, 0},
    {APPSHELL_LOBBY_WAIT, APPSHELL_LOBBY_WAIT, false, LobbyWait, 0},
    {APPSHELL_CHAT, APPSHELL_CHAT, false, WithRoot<ChatShell>, 0},
    {APPSHELL_AI_CHALLENGE, APPSHELL_AI_CHALLENGE, false, Plain<AIChallengeDisplayShell>, 0},
    {APPSHELL_LEGEND_TOUR, APPSHELL_LEGEND_TOUR, false, WithRoot<LegendTourShell>, 0},
    {APPSHELL_NEW_SESSION_PAIRING, APPSHELL_NEW_SESSION_PAIRING, false, EndSession, APPSHELL_PAIRING},
    {APPSHELL_TOUR_CALENDAR, APPSHELL_TOUR_CALENDAR, false, WithRoot<TourneyCalendarShell>, 0},
    {APPSHELL_QUICK_SAVE_SHOT, APPSHELL_QUICK_SAVE_SHOT, false, Call<&CAppShell::QuickSaveShot>, 0},
    {APPSHELL_LESSONS, APPSHELL_LESSONS, false, WithRoot<LessonsShell>, 0},
    {APPSHELL_LOGIN, APPSHELL_LOGIN, false, Plain<CLoginShell>, 0},
    {APPSHELL_SKILL_DETAIL, APPSHELL_SKILL_DETAIL, true, SkillDetail, 0},
    {APPSHELL_SWING_FEEDBACK_HELP, APPSHELL_SWING_FEEDBACK_HELP, true, WithRoot<VQTDetailShell>, 0},
    {APPSHELL_MOVIE_1280, APPSHELL_MOVIE_1280, false, Movie<1280, APPSHELL_CROSS_SELL, true>, 0},
    {APPSHELL_MOVIE_1278, APPSHELL_MOVIE_1278, false, Movie<1278, APPSHELL_CROSS_SELL, true>, 0},
    {APPSHELL_MOVIE_1277, APPSHELL_MOVIE_1277, false, Movie<1277, APPSHELL_CROSS_SELL, true>, 0},
    {APPSHELL_MOVIE_1279, APPSHELL_MOVIE_1279, false, Movie<1279, APPSHELL_CROSS_SELL, true>, 0},
    {APPSHELL_CROSS_SELL, APPSHELL_CROSS_SELL, false, WithRoot<CrossSellShell>, 0},
    {APPSHELL_SIDE_BETS, APPSHELL_SIDE_BETS, true, SideBets, 0},
    {APPSHELL_TOUR_LEVEL_MOVIE, APPSHELL_TOUR_LEVEL_MOVIE, false, TourLevelMovie, 0},
    {APPSHELL_LEGEND_LEVEL_MOVIE, APPSHELL_LEGEND_LEVEL_MOVIE, false, LegendLevelMovie, 0},
    {APPSHELL_MOVIE_1295_CALENDAR, APPSHELL_MOVIE_1295_CALENDAR, false, Movie<1295, APPSHELL_TOUR_CALENDAR, true>, 0},
    {APPSHELL_MOVIE_1295_LEGEND, APPSHELL_MOVIE_1295_LEGEND, false, Movie<1295, APPSHELL_LEGEND_TOUR, true>, 0},
    {APPSHELL_SIM_MODE, APPSHELL_SIM_MODE, false, WithRoot<SimModeShell>, 0},
    {APPSHELL_WORLD_TOUR_SCENARIO, APPSHELL_WORLD_TOUR_SCENARIO, false, WithRoot<WTScenarioShell>, 0},
    {APPSHELL_CREATE_PLAYER_1, APPSHELL_CREATE_PLAYER_4, false, CreatePlayer, 0},
    {APPSHELL_HOLE_LOAD_WAIT, APPSHELL_HOLE_LOAD_WAIT, false, Plain<HoleLoadWaitShell>, 0},
    {APPSHELL_END_GAME, APPSHELL_END_GAME, false, Call<&CAppShell::ShowEndGame>, 0},
    {APPSHELL_MOVIE_1285, APPSHELL_MOVIE_1290, false, Movie<1285, APPSHELL_PAIRING, true>, 0},
    {APPSHELL_COURSE_VIEWER, APPSHELL_COURSE_VIEWER, false, Call<&CAppShell::StartCourseViewer>, 0},
    {APPSHELL_LARCHPROOF, APPSHELL_LARCHPROOF, false, LarchProof, 0},
    {APPSHELL_RUVUZ18, APPSHELL_RUVUZ18, false, Ruvuz18, 0},
    {APPSHELL_RUVUZ18_RESET, APPSHELL_RUVUZ18_RESET, false, Ruvuz18Reset, 0},
    {APPSHELL_MOVIE_1297, APPSHELL_MOVIE_1297, false, Movie<1297, APPSHELL_LARCHPROOF, true>, 0},
    {APPSHELL_MOVIE_1265, APPSHELL_MOVIE_1270, false, Movie<1265, APPSHELL_CROSS_SELL, true>, 0},
};

// A linear search in which the first matching row wins, so a row whose range overlapped an earlier
// one would be hidden for the shared ids. Null means the id has no action, and Process then only
// runs the base class.
const ScreenRow* FindScreenRow(int id) {
  for (const ScreenRow& row : kScreenRows)
    if (id >= row.first && id <= row.last) return &row;
  return nullptr;
}

}  // namespace

std::vector<int> CAppShell::FactoryIds() {
  std::vector<int> ids;
  // Expands the inclusive ranges in table order: a row from 5 to 8 would contribute 5, 6, 7 and 8.
  // The result is in ascending order only as long as the rows are.
  for (const ScreenRow& row : kScreenRows)
    for (int id = row.first; id <= row.last; ++id) ids.push_back(id);
  return ids;
}

// Tick pops one command before it calls this, and GetState answers that command, so at most one
// row is acted on per tick. While the root is paused Tick pops nothing, and the queued ids wait
// for the last resume.
bool CAppShell::Process() {
  if (pauseCount != 0) return CShell::Process();
  const int id = GetState();
  if (const ScreenRow* row = FindScreenRow(id)) {
    // Purging comes before the act, so copies that the act itself posts are kept; the id being
    // handled is already out of the queue and is not affected.
    if (row->purge) Purge(*this, id);
    if (CShell* screen = row->act(*this, id - row->first)) AddChild(screen);
    // Posted after the act, so ids the act queued with PostCommand come first. Zero marks a row
    // without a follow-up and can therefore not serve as an id to post.
    if (row->post) PostCommand(row->post);
  }
  // The base step comes last and also for ids without a row, because it runs the children and
  // answers whether the root goes on.
  return CGolfShell::Process();
}

void CAppShell::ShowMainMenu() {
  LoadStatus* box = nullptr;
  // Passing the address asks for the loading box of the session's end, which this function then
  // owns and must delete on each path. It stays null when no box is handed back, hence the tests
  // below.
  EndSession(&box);
  EnterFrontEnd(box);
  // The false flag leaves the resume in the queue, so a later tick pops it and starts the round.
  // The front end has been entered by now, but its display mode is not set on this path.
  if (FindCommand(APPSHELL_RESUME_ROUND, false) != -1) {
    // The resume follows and shows its own screens.
    delete box;
    return;
  }
  CGameSettings& game = LiveGame();
  FoldNetworkGameType(game);
  CSoundCommand().StartMusic(MUSIC_MENU);
  if (preCacheShell) RemoveChild(preCacheShell);
  preCacheShell = nullptr;
  if (box) box->Update(kMenuBuilt, __FILE__, __LINE__);
  // Built while the box is still on screen and added only after the mode change below, so the menu
  // does not enter the tree under the display mode of the round.
  auto* menu = new CMainMenuShell(this);
  if (box) {
    // The cursor object lives to the end of this block, so it covers both the removal of the box
    // and the mode change. The box has to go first: EnterFrontEnd leaves the mode to its caller
    // until the box is closed.
    WaitCursor wait;
    delete box;
    SetDisplayMode(AppSession::kFrontEndMode, AppSession::kFrontEndDepth, false, true);
  }
  AddChild(menu);
  PostCommand(APPSHELL_RENDER_SETTINGS_CHECK);
}

void CAppShell::ShowReplayRecordBook() {
  CGameSettings& game = LiveGame();
  game.SetLoadedGame(false);
  game.SetGameJustLoaded(false);
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  const std::string key = std::string(profile) + "\\Replays";
  const char* name = game.SaveFile();
  // Must be worked out before EnterFrontEnd, which sets fresh default settings and may take the
  // file name with them. With the profile P the key is P\Replays, and a save file whose name
  // contains that text anywhere opens the trophy balls tab. A null name counts as a saved game.
  const bool fromReplays = name && std::strstr(name, key.c_str());
  CSoundCommand sound;
  sound.FlushAllSounds();
  EndSession(nullptr);
  EnterFrontEnd(nullptr);
  FoldNetworkGameType(game);
  sound.StartMusic(MUSIC_MENU);
  CSystemCommand().InitUnivGolfer();
  // The career folder's Replays hold the trophy balls' shots.
  AddChild(new CRecordBookShell(this, APPSHELL_MAIN_MENU, fromReplays ? RBTAB_TROPHY_BALLS : RBTAB_REPLAYS));
}

CScoreShell* CAppShell::CreateScoreShell() {
  // Without a level there is no viewed game, and without a golfer no card.
  GameLevelShell* level = sessionShell ? sessionShell->level : nullptr;
  const PlayerRefArray* selected = LiveGame().GetSelectedPlayers();
  // These tests come before the old card is removed, so a request that cannot be met leaves the
  // card on screen as it was. They also guarantee that the first player used below is not null.
  if (!level || selected->GetSize() == 0 || !selected->GetAt(0)->GetPlayer()) return nullptr;
  if (CScoreShell* old = CScoreShell::GetCurrent()) RemoveChild(old);
  const int viewed = level->GetViewedGameId();
  CPlayer* first = selected->GetAt(0)->GetPlayer();
  CPlayer* player = first;
  // Runs from the last selected player down and stops at the first whose pairing is the viewed
  // game. With pairings 1, 2, 2 and viewed game 2, the player at index 2 gets the card. If nobody
  // matches, the first player stays.
  for (int i = selected->GetSize() - 1; i >= 0; --i) {
    CPlayer* candidate = selected->GetAt(i)->GetPlayer();
    if (candidate && candidate->Pairing(-1) == viewed) {
      player = candidate;
      break;
    }
  }
  // The course is taken from the first selected player even when the card is for another one.
  return new CScoreShell(first->CurrentCourse(nullptr), player);
}

CLeaderBoardShell* CAppShell::CreateLeaderboard() {
  const CGameSettings& game = LiveGame();
  // The one place that decides whether a leaderboard applies. ShowLeaderboard then does nothing,
  // while ShowScoresBetweenHoles falls back to a score card.
  if (!game.Tournament() || game.IsPracticeTypeGame()) return nullptr;
  if (game.IsInternetGame()) return new COnlineLeaderBoardShell(true);
  return new CLeaderBoardShell(true);
}

void CAppShell::ShowLeaderboard() {
  if (CLeaderBoardShell* board = CreateLeaderboard()) AddChild(board);
}

CGameScreen* CAppShell::ShowScoresBetweenHoles() {
  if (LiveGame().WatchGroup() == kNoWatchedGroup) return nullptr;
  if (CLeaderBoardShell* board = CreateLeaderboard()) {
    board->SetAutoClose(kScoresAutoClose);
    board->SetNoScrollBar(true);
    return board;
  }
  CScoreShell* card = CreateScoreShell();
  // The card closes itself after the same time as the board. It is null without a level or a
  // selected player, and Process then adds nothing.
  if (card) card->SetAutoClose(kScoresAutoClose);
  return card;
}

void CAppShell::StartCourseViewer() {
  // lastLpScreen is 0 until one of those screens has been built, so anything but APPSHELL_RUVUZ18
  // falls back to APPSHELL_LARCHPROOF and the viewer always gets an id that has a row.
  const int back = lastLpScreen == APPSHELL_RUVUZ18 ? APPSHELL_RUVUZ18 : APPSHELL_LARCHPROOF;
  CGameSettings& game = LiveGame();
  game.FirstHoleNumber(kViewerFirstHole);
  game.LastHoleNumber(kViewerLastHole);
  game.SetPinPlacementDifficulty(kComposePins);
  game.UseAllLPConditions();
  auto* viewer = new CFViewerShell;
  // The exit code is the id the tree posts to the root when the viewer closes, which brings the
  // earlier screen back through the same table.
  viewer->SetExitCode(back);
  AddChild(viewer);
}
