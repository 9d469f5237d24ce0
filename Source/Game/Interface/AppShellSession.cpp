/*
 * Moves the root shell between the front end and a round, with the decisions kept in free
 * functions and the steps in CAppShell methods. StartRound leaves the front end, gets or reuses a
 * session shell, posts the start command to it and sets the round's display mode. RouteAfterRound
 * runs the other way: it ends the session, plans the route from the live game settings, re-enters
 * the front end, then shows a movie or posts the next screen. The order matters because
 * EnterFrontEnd replaces the live settings with defaults, so what the route needs is read before
 * it. The inFrontEnd flag stops the front end's set-up and tear-down from running twice in a row.
 */
#include "AppShellSession.h"

#include <strings.h>

#include <cstdlib>
#include <cstring>

#include "AppShell.h"
#include "Host/HeapUse.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Files.h"
#include "app/ImagePreCacheShell.h"
#include "app/MainFrame.h"
#include "career/SaveShotShell.h"
#include "hud/ToolTipShell.h"
#include "menus/MovieShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"
#include "model/device/TextureCacheC.h"
#include "model/figures/AnimationManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "model/sound/SoundManager.h"
#include "presentation/RenderSettingsShell.h"
#include "records/SkillsDisplayShell.h"
#include "round/SessionShells.h"
#include "scene/course/ColoredGrid.h"
#include "scene/frames/Animator.h"
#include "scores/CareerEndGameShell.h"
#include "scores/EndGameShell.h"
#include "scores/LTEndGameShell.h"
#include "scores/WTEndGameShell.h"
#include "shell/AnimationShell.h"
#include "shell/LoadStatusShell.h"
#include "shell/Shell.h"
#include "shell/ShellRegistry.h"

namespace AppSession {

namespace {

constexpr DWORD kClickMeterMethods = 0x400 | 0x800;
constexpr DWORD kVendorFlipAdapter = 0x1002;

constexpr UINT kTextNoVideoMemory = 25295;
constexpr UINT kTextModeFailed = 25291;
constexpr UINT kTextNoDisplay = 25293;
constexpr UINT kTextQuickShot = 26539;
constexpr UINT kCaptionGame = 24000;

// Rank-advance movies of ranks 1 to 3.
constexpr int kRankMovies[] = {1291, 1292, 1293};
// Tour-level movies of tour levels 1 to 4.
constexpr int kTourLevelMovies[] = {1281, 1282, 1283, 1284};
constexpr int kLegendLevelMovie = 1294;
constexpr int kTopRank = 5;

// Rank 1 gives 1291 and rank 3 gives 1293; a rank outside 1 to 3 gives 0, which RouteAfterRound
// takes as no movie.
int RankAdvanceMovie(int rank) { return rank >= 1 && rank <= 3 ? kRankMovies[rank - 1] : 0; }

void SaveCareerPlayer(CareerPlayer* player) { PlayerReference::SavePlayer(player); }

// The career rules: where a career round leads once its event is loaded.
int CareerNextScreen(const CGameSettings& settings, CareerPlayer* player, RoutePlan& plan) {
  // The event is loaded before the player is checked, so a round saved midway goes to the main
  // menu whoever played it.
  CareerCommand career;
  career.RemoveAll();
  career.LoadFromFile(settings.TourName());
  if (career.IsSavedMidRound()) return APPSHELL_MAIN_MENU;
  if (!player) return APPSHELL_MAIN_MENU;
  // The tour-level movie is only for a player who has just moved up a level and is neither shipped
  // nor a created pro; the rest go straight to the calendar.
  if (!player->JustAdvancedTourneyLevel() || player->IsShippedPlayer() || player->IsCreatedPro())
    return APPSHELL_TOUR_CALENDAR;
  // The top rank has to be set and saved here, before the movie screen: TourLevelMovie reads the
  // rank to choose between the calendar and APPSHELL_MOVIE_1295_CALENDAR.
  if (player->GetTourStatus() == 4 && player->DefeatedLegendTour()) {
    player->SetRank(static_cast<Rank>(kTopRank));
    SaveCareerPlayer(player);
  }
  plan.menuMusic = false;
  return APPSHELL_TOUR_LEVEL_MOVIE;
}

// The world-tour rules; a round that matches none goes to the main menu.
int WorldTourNextScreen(const CGameSettings& settings, CareerPlayer* player, RoutePlan& plan) {
  WTCommand worldTour;
  worldTour.RemoveAll();
  worldTour.LoadFromFile(settings.TourName());
  const USERMODE mode = settings.UserMode();
  // Tested before the mid-round check, so this mode returns to its own screen even when its round
  // was saved midway.
  if (mode == USERMODE_RUVUZ18) return APPSHELL_RUVUZ18;
  if (worldTour.IsSavedMidRound()) return APPSHELL_MAIN_MENU;
  if (mode == USERMODE_SCENARIO) return APPSHELL_WORLD_TOUR_SCENARIO;
  if (mode != USERMODE_LEGEND_TOUR) return APPSHELL_MAIN_MENU;
  // A missing profile player is handled like one who has not yet beaten the legend tour.
  // PlanRouteAfterRound turns the menu music off for this screen.
  if (!player || !player->DefeatedLegendTour()) return APPSHELL_LEGEND_TOUR;
  plan.menuMusic = false;
  // Beating the legend tour gives rank 5 when the tourneys are beaten too, otherwise 4.
  // LegendLevelMovie later compares the rank with 5 to choose the screen after its movie.
  player->SetRank(static_cast<Rank>(player->DefeatedTourneys() ? kTopRank : 4));
  SaveCareerPlayer(player);
  return APPSHELL_LEGEND_LEVEL_MOVIE;
}

}  // namespace

SessionKind SessionKindFor(PLAYGOLFTYPE type) {
  switch (type) {
    case PLAYGOLF_INTERNET: return SessionKind::Internet;
    case PLAYGOLF_LAN:
    case PLAYGOLF_LAN_OTHER: return SessionKind::LAN;
    case PLAYGOLF_DIRECT_IP: return SessionKind::DirectIP;
    default: return SessionKind::Local;
  }
}

bool SessionFits(SessionKind kind, const CGameSettings& settings) {
  // The local case asks the settings whether the game is remote instead of mapping the type:
  // SessionKindFor answers Local for each type it does not list, so comparing kinds could not tell
  // a remote game of such a type apart.
  if (kind == SessionKind::Local) return !settings.IsRemoteGame();
  return kind == SessionKindFor(settings.GameType());
}

D3DSWAPEFFECT ChooseSwapEffect(CDisplay& display, const CGameSettings& settings, bool frontEnd) {
  if (frontEnd || display.GetAdapterVendorID() != kVendorFlipAdapter) return D3DSWAPEFFECT_DISCARD;
  // Direct3D packs the shader version with the major number in the second byte: 0xFFFF0200 shifted
  // right by 8 and masked with 0xFF gives 2, which passes the test below.
  const DWORD pixelShaderMajor = (display.GetCaps()->PixelShaderVersion >> 8) & 0xFF;
  if (pixelShaderMajor < 2) return D3DSWAPEFFECT_DISCARD;
  const PlayerRefArray* selected = settings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i) {
    const CPlayer* player = selected->GetAt(i)->GetPlayer();
    if (player && (player->GetControlMethod(true) & kClickMeterMethods)) return D3DSWAPEFFECT_FLIP;
  }
  return D3DSWAPEFFECT_DISCARD;
}

CString DisplayFailureText(CDisplay& display, HRESULT result) {
  CString text;
  // Missing video memory is tested first, so it decides the text whatever the back buffer format
  // is.
  if (display.GetTotalVRAM() == 0) {
    GetString(kTextNoVideoMemory, text);
    return text;
  }
  const D3DFORMAT format = display.BackBufferFormat();
  if (format != D3DFMT_X8R8G8B8 && format != D3DFMT_R5G6B5) {
    GetString(kTextNoDisplay, text);
    return text;
  }
  // The text comes from the text table: its one number is filled in, never
  // used as a format.
  GetString(kTextModeFailed, text);
  // An HRESULT failure is a negative number; the cast hands it on as the unsigned value with the
  // same bits.
  return CString(Platform::FillPlaceholders(text.GetString(), {static_cast<DWORD>(result)}).c_str());
}

HRESULT SetDisplayMode(CShell& root, ScreenModeE mode, BitDepthE depth, bool flag, bool frontEnd) {
  // Without a display object this answers an error at once, with no message and no process exit,
  // unlike a mode that is refused below.
  if (!gpDisplay) return D3DERR_NOTAVAILABLE;
  CSystemCommand system;
  CDisplay& display = *gpDisplay;
  // Chosen once and used again for the retry, so both attempts differ only in what
  // ForceToGameBitDepth changed.
  const D3DSWAPEFFECT swap = ChooseSwapEffect(display, *system.GetGameSettings(), frontEnd);
  HRESULT result = display.SetMode(mode, depth, flag, frontEnd, swap);
  float gamma[4];
  system.GetRenderSettings()->GetGammaLevels(gamma[0], gamma[1], gamma[2], gamma[3]);
  if (CDirect3DDevice8* device = display.Get3DDevice8()) device->AdjustGamma(gamma[0], gamma[1], gamma[2], gamma[3]);
  // Failed results are negative. The forced depth follows the requested one: any nonzero depth
  // forces 32 bits and zero forces 16, so the front end, whose depth is 0, retries with 16.
  if (result < 0) {
    display.ForceToGameBitDepth(depth != 0 ? 32 : 16, mode);
    result = display.SetMode(mode, depth, flag, frontEnd, swap);
  }
  // The failure text is built before the desktop mode is restored, since it reads the display's
  // back buffer format. _Exit runs no destructors and no exit handlers, so anything that must be
  // undone has to happen before it.
  if (result < 0) {
    MB(DisplayFailureText(display, result).GetString(), kCaptionGame, 0);
    display.RestoreSelectedMode(GetMainHWND());
    std::_Exit(0);
  }
  // Reached only with a mode that was set, so the root takes its size from the new screen and not
  // from the old one.
  const CRect screen = display.FullScreenRect();
  root.SetRect(screen, SIZE{screen.Width(), screen.Height()});
  return result;
}

// Walks the selected players in order and stops at the first career player whose name equals the
// profile name, case included. The pointer belongs to the player list; callers must expect null.
CareerPlayer* FindProfileCareerPlayer(const CGameSettings& settings) {
  char profile[MAX_PATH];
  GetCurrentProfile(profile, sizeof profile);
  const PlayerRefArray* selected = settings.GetSelectedPlayers();
  for (int i = 0; i < selected->GetSize(); ++i) {
    CPlayer* player = selected->GetAt(i)->GetPlayer();
    if (!player || !player->IsCareerPlayer() || std::strcmp(player->GetName(), profile) != 0) continue;
    return dynamic_cast<CareerPlayer*>(player);
  }
  return nullptr;
}

RoutePlan PlanRouteAfterRound(CGameSettings& settings) {
  RoutePlan plan;
  CareerPlayer* player = FindProfileCareerPlayer(settings);
  // The rank advance comes before the career and world-tour rules, so they see the new rank. If
  // AdvanceRank answers 2, the plan gets movie 1292 and the player is saved; a rank without a
  // movie still keeps the menu music off.
  if (player && settings.UserMode() != USERMODE_GAME && player->ReadyForRankAdvance()) {
    plan.movie = RankAdvanceMovie(player->AdvanceRank());
    plan.menuMusic = false;
    SaveCareerPlayer(player);
  }
  if (settings.UserMode() == USERMODE_CAREER) {
    plan.nextScreen = CareerNextScreen(settings, player, plan);
  } else if (settings.IsWorldTourGameType()) {
    plan.nextScreen = WorldTourNextScreen(settings, player, plan);
    plan.tourName = settings.TourName();
  } else {
    plan.nextScreen = APPSHELL_MAIN_MENU;
  }
  // Covers both ways to this screen, the missing player and the unbeaten tour, in one place.
  if (plan.nextScreen == APPSHELL_LEGEND_TOUR) plan.menuMusic = false;
  return plan;
}

// Tour status 3 picks 1283, and a status outside 1 to 4 falls back to 1281. A player of rank 5
// goes through one more movie screen before the calendar.
MoviePlan TourLevelMovie(const CGameSettings& settings) {
  const CareerPlayer* player = FindProfileCareerPlayer(settings);
  if (!player) return {0, APPSHELL_TOUR_CALENDAR};
  const int status = player->GetTourStatus();
  const int movie = status >= 1 && status <= 4 ? kTourLevelMovies[status - 1] : kTourLevelMovies[0];
  return {movie, player->GetRank() == kTopRank ? APPSHELL_MOVIE_1295_CALENDAR : APPSHELL_TOUR_CALENDAR};
}

MoviePlan LegendLevelMovie(const CGameSettings& settings) {
  const CareerPlayer* player = FindProfileCareerPlayer(settings);
  if (!player) return {0, APPSHELL_LEGEND_TOUR};
  return {kLegendLevelMovie, player->GetRank() == kTopRank ? APPSHELL_MOVIE_1295_LEGEND : APPSHELL_LEGEND_TOUR};
}

bool ReservedShotPath(UINT textId, CString& path) {
  char folder[MAX_PATH];
  if (!GetProfileSaveDir(folder, sizeof folder)) return false;
  CString name;
  GetString(textId, name);
  path = CString(folder) + "\\" + name + ".rpl";
  return true;
}

bool QuickShotPath(const CTime& now, CString& path) {
  char folder[MAX_PATH];
  if (!GetProfileSaveDir(folder, sizeof folder)) return false;
  CString name;
  GetString(kTextQuickShot, name);
  path = CString(folder) + "\\" + name + " " + ShotStamp(now, GetLanguage()) + ".rpl";
  return true;
}

CString ShotStamp(const CTime& time, int language) {
  // The time parts are joined with underscores because Windows file names cannot hold colons:
  // 15:04:05 becomes 03_04_05PM for language 0 and 15_04_05 for the others.
  return time.Format(language == 0 ? "%Y-%m-%d %I_%M_%S%p" : "%Y-%m-%d %H_%M_%S");
}

void ApplyDemoSettings(CGameSettings& game, CRenderSettings& render, CMachineSettings& machine) {
  // The demonstration is three holes long, 1 to 3.
  game.FirstHoleNumber(1);
  game.LastHoleNumber(3);
  game.TournamentAmbience(true);
  game.Tournament(false);
  game.SaveBackUp();
  game.RandomizePinPlacements();
  game.Tee(static_cast<TeeType>(3));
  game.MulligansAllowed(-1);
  game.GimmieDistance(0);

  // StartDemoMode loads the demonstration file after these calls, so values in that file can
  // replace the ones set here.
  render.ShowReflections(true);
  render.AnimatedGallery(false);
  render.GrassDetail(1.0f);

  machine.ShadowDistance(21600);
  machine.ShowGrid(static_cast<GridShowE>(1));
  machine.BallSize(2);
  machine.ShowSwingFeedback(true);
  machine.ShowOverhead(true);
  machine.ShowMiniScore(true);

  game.GreenCond(static_cast<GREENCOND>(3));
  game.RoughLength(static_cast<ROUGHLENGTH>(2));
  game.WindSpeed(static_cast<WINDSPEED>(4));
  game.TimeOfDay(static_cast<TIMEOFDAY>(3));
  game.WeatherSelection(static_cast<WEATHERTYPE>(0));

  if (CourseInfoC* course = game.GetCourseInfo()) course->SetCompositeCourse(true);
}

void SelectDemoGolfers(CGameSettings& settings) {
  // Other types of play keep the golfers already selected. For a match the selection is emptied
  // first, because MoveDemoGolfers only adds to it.
  if (settings.TypeOfPlay() != TYPEOFPLAY_MATCH) return;
  settings.FlushSelectedPlayers();
  settings.LoadAvailablePlayers();
  MoveDemoGolfers(*settings.GetAvailablePlayers(), *settings.GetSelectedPlayers());
}

// The same reference pointer is taken out of one array and put into the other; nothing is copied
// or deleted. With available [X, second, first], X is passed over, second is appended, then first
// is inserted at 0, giving selected [first, second] and available [X].
void MoveDemoGolfers(PlayerRefArray& available, PlayerRefArray& selected) {
  // There is no increment in the loop header: each pass either advances i or shortens the array,
  // so the walk still ends.
  for (int i = 0; i < available.GetSize();) {
    PlayerReference* reference = available.GetAt(i);
    const char* name = reference->GetPlayer() ? reference->GetPlayer()->GetName() : "";
    const bool first = strcasecmp(name, kDemoGolfers[0]) == 0;
    if (!first && strcasecmp(name, kDemoGolfers[1]) != 0) {
      ++i;
      continue;
    }
    // The next player moves into the freed place, so i stays.
    available.RemoveAt(i);
    if (first)
      selected.InsertAt(0, reference);
    else
      selected.Add(reference);
  }
}

bool LoadDemoRenderSettings(CRenderSettings& render) {
  char install[MAX_PATH];
  // GetInstallDir answers the buffer it filled; an empty first character means there is no folder
  // to build a path from.
  if (!GetInstallDir(install, sizeof install)[0]) return false;
  const CString path = CString(install) + "\\" + kDemoIniFile;
  if (GetFileAttributesA(path.GetString()) == INVALID_FILE_ATTRIBUTES) return false;
  return render.SerializeIniFile(path.GetString(), false);
}

}  // namespace AppSession

// ---------------------------------------------------------------------------
// The root's session steps

namespace AppSession {
namespace {

constexpr WORD kLoadingBackground = 11135;
constexpr int kTextLoadingRound = 24235;
constexpr int kTextLoadingReplay = 24236;
// The front end and the round both draw the whole frame every pass; a frame not cleared first
// keeps what the pass before drew (the click meter's old marker, the golfer's old pose) and its
// depth hides the ground drawn again.
constexpr DWORD kWholeFrameClearFlags = 3;
constexpr const char* kMusicScript = "music";

// The caller owns the new shell until it is added as a child. Any value that is not one of the
// three remote kinds yields a local session.
SessionShell* NewSessionShell(SessionKind kind) {
  switch (kind) {
    case SessionKind::Internet: return new InternetSessionShell;
    case SessionKind::LAN: return new LANSessionShell;
    case SessionKind::DirectIP: return new DirectIPSessionShell;
    case SessionKind::Local: break;
  }
  return new LocalSessionShell;
}

// Recovers the kind from the shell's dynamic type, the reverse of NewSessionShell, so a new kind
// has to be added to both. A null pointer would read as Local, which is why CreateSessionShell
// tests for null first.
SessionKind KindOf(SessionShell* session) {
  if (dynamic_cast<InternetSessionShell*>(session)) return SessionKind::Internet;
  if (dynamic_cast<LANSessionShell*>(session)) return SessionKind::LAN;
  if (dynamic_cast<DirectIPSessionShell*>(session)) return SessionKind::DirectIP;
  return SessionKind::Local;
}

}  // namespace

MovieShell* SuspendedMovie(CAppShell* root, const MoviePlan& plan) {
  auto* movie = new MovieShell(root, plan.movie, plan.nextScreen);
  movie->SuspendMenuMusic();
  return movie;
}

}  // namespace AppSession

using namespace AppSession;

HRESULT CAppShell::SetDisplayMode(ScreenModeE mode, BitDepthE depth, bool flag, bool frontEnd) {
  // The namespace is needed: inside the class the bare name finds this member and not the free
  // function.
  return AppSession::SetDisplayMode(*this, mode, depth, flag, frontEnd);
}

void CAppShell::EnterFrontEnd(LoadStatus* box) {
  // Set before the early return, so the flags are renewed even when the front end is already
  // active.
  if (Animator* animator = CAnimationCommand().GetAnimator()) animator->SetClearFlags(kWholeFrameClearFlags);
  if (inFrontEnd) return;
  CSystemCommand system;
  CGameSettings& game = *system.GetGameSettings();
  game.GenerateGameGUID();
  inFrontEnd = true;
  CSoundCommand sound;
  sound.FlushAllSounds();
  sound.IncreaseLatency();
  if (box) box->Update(-1.0f, __FILE__, __LINE__);
  // This overwrites the live game settings. Whatever must outlast the round, such as the tour
  // name, has to be read before this call and written back after it.
  game.LoadDefaultSettings();
  game.LoadAvailablePlayers();
  if (box) box->Update(-0.5f, __FILE__, __LINE__);
  game.RemoveBackup();
  // With a status box on screen the mode change is left to the caller: RouteAfterRound deletes the
  // box first and then sets the mode.
  if (!box) SetDisplayMode(kFrontEndMode, kFrontEndDepth, false, true);
  system.GetRenderSettings()->SetGammaLevels();
  CaptureFocus(true);
}

void CAppShell::LeaveFrontEnd() {
  if (!inFrontEnd) return;
  inFrontEnd = false;
  WaitCursor wait;
  CGameSettings& game = LiveGame();
  // A resumed internet game takes player 0 out of the kernel; any other game deletes the golfer
  // that InitUnivGolfer sets up for the front end.
  if (game.IsInternetGame() && game.UseResumePosition())
    PlayerCommand().RemovePlayerFromKernel(0);
  else
    CSystemCommand().DeleteUnivGolfer();
  game.FlushAvailablePlayers();
  CSoundCommand sound;
  sound.StopMusic();
  // Undoes the IncreaseLatency of EnterFrontEnd.
  sound.SetDefaultLatency();
}

void CAppShell::StartRound(bool resume) {
  LeaveFrontEnd();
  if (Animator* animator = CAnimationCommand().GetAnimator()) animator->SetClearFlags(kWholeFrameClearFlags);
  ColoredGrid::SetGameID(0);
  ColoredGrid::SetPlayerID(0);
  LiveGame().SaveBackUp();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel) kernel->AnimationManager()->CleanUp();
  if (animationShell) animationShell->PostCommandFront(ANIMATIONSHELL_IDLE);
  // Both branches leave a session shell without leftovers: a new one, or the existing one with its
  // children removed and the kernel's session cleaned. The command posted below relies on the
  // pointer being set.
  if (!sessionShell) {
    CreateSessionShell();
  } else {
    RemoteMessage::Flush(0);
    sessionShell->RemoveAllChildren();
    if (kernel) kernel->CleanUpSession(nullptr);
    ScriptCommand().LoadFromFile(kMusicScript);
  }
  sessionShell->PostCommand(resume ? SESSION_RESTART : SESSION_START);
  const CRenderSettings& render = *CSystemCommand().GetRenderSettings();
  // Passing false for the front end makes ChooseSwapEffect look at the adapter and the selected
  // players' control methods.
  SetDisplayMode(render.VideoMode(), render.BitDepth(), false, false);
  // The next round of the same session gets a fresh tip box in place of the last one's.
  for (int i = GetChildCount() - 1; i >= 0; --i)
    if (auto* tip = dynamic_cast<ToolTipShell*>(GetChildAt(i))) RemoveChild(tip);
  CRect tipRect(0, 0, 10, 10);
  AddChild(new ToolTipShell(&tipRect));
}

void CAppShell::CreateSessionShell() {
  CSystemCommand system;
  system.GetMachineSettings()->SetOnlineScoring(false);
  CGameSettings& game = *system.GetGameSettings();
  // A session of the wrong kind is ended first. EndSession removes the root's children and with
  // them the session shell, so the pointer is null afterwards and a new shell is made below.
  if (sessionShell && !SessionFits(KindOf(sessionShell), game)) {
    CSoundManager* sounds = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->SoundManager() : nullptr;
    // Sound clean-up is held off while the old session ends; the matching call with true must
    // follow on every path.
    if (sounds) sounds->AllowCleanup(false);
    EndSession(nullptr);
    game.LoadAvailablePlayers();
    if (sounds) sounds->AllowCleanup(true);
  }
  // A session that fits stays, with its connection: never two session shells.
  const bool created = !sessionShell;
  if (created) sessionShell = NewSessionShell(SessionKindFor(game.GameType()));
  // Posted for a kept session too, so a remote game waits in the lobby whether or not a shell was
  // created.
  if (game.IsRemoteGame()) PostCommandFront(APPSHELL_LOBBY_WAIT);
  if (!created) return;
  const RECT* rect = GetRect();
  sessionShell->SetRect(RECT{0, 0, 0, 0}, SIZE{rect->right - rect->left, rect->bottom - rect->top});
  AddChild(sessionShell);
}

// Ends the session if there is one and clears the replay state in either case. With boxOut the
// caller receives the status box and must delete it, or null when the root is paused or no session
// ran; without boxOut the box is deleted here.
void CAppShell::EndSession(LoadStatus** boxOut) {
  CGameSettings& game = LiveGame();
  LoadStatusShell* box = nullptr;
  if (sessionShell) {
    // Every child goes, the session shell with them (its reference clears itself).
    RemoveAllChildren();
    if (!IsPaused()) {
      box = new LoadStatusShell(nullptr, kLoadingBackground, true);
      // The text depends on the loaded-replay flag, so that flag may be cleared only at the end of
      // the method.
      box->SetStatusText(game.IsLoadedReplay() ? kTextLoadingReplay : kTextLoadingRound);
      box->SetRange(0.0f, 1.0f);
      box->Update(0.05f, __FILE__, __LINE__);
    }
    WaitCursor wait;
    if (CGolfKernel* kernel = CGolfKernel::GetKernel()) kernel->CleanUpSession(box);
    // Removing all children took the old animation and render settings shells too, so both are
    // made anew for the front end.
    animationShell = new AnimationShell;
    AddChild(animationShell);
    animationShell->PostCommandFront(ANIMATIONSHELL_ANIMATING);
    renderSettingsShell = new RenderSettingsShell(0);
    AddChild(renderSettingsShell);
    RemoteMessage::Flush(0);
    if (box) box->Update(-0.1f, __FILE__, __LINE__);
    DeleteTextureCache();
    // What the round held lies free in the heap, resident, under what the menus load next.
    Platform::ReturnFreeHeap();
    if (box) box->Update(-0.1f, __FILE__, __LINE__);
    if (boxOut) {
      *boxOut = box;
      // The box now belongs to the caller; clearing the local pointer turns the delete below into
      // a no-op.
      box = nullptr;
    }
    delete box;
  } else if (boxOut) {
    *boxOut = nullptr;
  }
  game.SetReplayPlayerID(-1);
  game.SetReplayRunning(false);
  game.SetIsLoadedReplay(false);
  ScriptCommand().LoadFromFile(kMusicScript);
}

void CAppShell::CloseAllModalShells() {
  // Each pass asks the top shell to close, unless a close is already queued, and ticks once so it
  // can react. If the same shell is still on top it is removed by force. After the tick, top may
  // point to a deleted shell, so it is only compared until it is found on top again.
  while (CShell* top = GetTopModalShell()) {
    if (top->FindCommand(SHELL_CLOSE, false) < 0) top->PostCommand(SHELL_CLOSE);
    TickBelowRoot();
    if (GetTopModalShell() == top) RemoveModalShell(top);
  }
}

void CAppShell::ResetSessionContents() {
  // Unlike EndSession, this empties the session shell but keeps it, along with the root's other
  // children.
  if (sessionShell) sessionShell->RemoveAllChildren();
  if (CGolfKernel* kernel = CGolfKernel::GetKernel()) kernel->CleanUpSession(nullptr);
  ScriptCommand().LoadFromFile(kMusicScript);
  RemoteMessage::Flush(0);
  DeleteTextureCache();
}

void CAppShell::MarkInFrontEnd() {
  if (CGolfKernel* kernel = CGolfKernel::GetKernel()) kernel->CleanUpSession(nullptr);
  // With the flag set, a later EnterFrontEnd only renews the clear flags and skips the rest of its
  // set-up, including the loading of defaults.
  inFrontEnd = true;
}

CGameScreen* CAppShell::OnGameOver() {
  CGameSettings& game = LiveGame();
  const int round = game.Holes72();
  // Values 0 and 4 end the whole game: the backup goes and the game is marked over. Values 1 to 3
  // leave both alone.
  if (round == 0 || round == 4) {
    game.RemoveBackup();
    game.GameOver(true);
  }
  // Drops what was queued, so no older command runs ahead of the end-game one. The null result
  // means no screen is handed back directly.
  ClearCommands();
  CSoundCommand().PlayEndGameMusic();
  PostCommand(APPSHELL_END_GAME);
  return nullptr;
}

EndGameShell* CAppShell::CreateEndGameShell() {
  switch (LiveGame().UserMode()) {
    case USERMODE_CAREER: return new CareerEndGameShell(this);
    case USERMODE_SCENARIO: return new ScenariosEndGameShell(this);
    case USERMODE_LEGEND_TOUR: return new LTEndGameShell(this);
    case USERMODE_RUVUZ18: return new D18EndGameShell(this);
    default: return new GenericEndGameShell(this);
  }
}

void CAppShell::ShowEndGame() {
  // While a modal shell is open the command goes back into the queue, so the end-game screen waits
  // instead of appearing with it.
  if (GetTopModalShell()) {
    PostCommand(APPSHELL_END_GAME);
    return;
  }
  const CGameSettings& game = LiveGame();
  // A skills game inside a world tour takes the other branch, where the user mode picks the shell.
  if (game.TypeOfPlay() == TYPEOFPLAY_SKILLS && !game.IsWorldTourGameType())
    AddChild(new CSkillsDisplayShell(true));
  else
    AddChild(CreateEndGameShell());
}

void CAppShell::RouteAfterRound() {
  CSystemCommand system;
  CGameSettings& game = *system.GetGameSettings();
  game.SetLoadedGame(false);
  game.SetGameJustLoaded(false);
  CSoundCommand sound;
  if (game.IsInternetGame()) {
    // The front end's set-up runs in full.
    inFrontEnd = false;
    // With no box requested or passed on, EndSession deletes its own box and EnterFrontEnd sets
    // the display mode itself.
    EndSession(nullptr);
    EnterFrontEnd(nullptr);
    sound.FlushAllSounds();
    sound.StopMusic();
    sound.StartMusic(MUSIC_MENU);
    system.InitUnivGolfer();
    PostCommand(APPSHELL_ONLINE_PLAY);
    return;
  }
  // Must be asked before EndSession, which destroys the session shell. Zero means the session
  // chose no screen.
  const int chosen = sessionShell ? sessionShell->ScreenAfterSession() : 0;
  LoadStatus* box = nullptr;
  EndSession(&box);
  // Has to stand before EnterFrontEnd: the plan reads the user mode, tour name and selected
  // players of the round just played.
  RoutePlan plan = PlanRouteAfterRound(game);
  // Only the screen is overridden; the plan's movie, music and tour name still apply.
  if (chosen) plan.nextScreen = chosen;
  EnterFrontEnd(box);
  // The defaults the front end loaded do not know the running tour.
  if (!plan.tourName.empty()) game.TourName(plan.tourName.c_str());
  sound.StopMusic();
  if (plan.menuMusic) sound.StartMusic(MUSIC_MENU);
  // A box means EnterFrontEnd left the display mode alone, so it is set here once the box is gone.
  if (box) {
    box->Update(0.99f, __FILE__, __LINE__);
    WaitCursor wait;
    delete box;
    SetDisplayMode(kFrontEndMode, kFrontEndDepth, false, true);
    system.InitUnivGolfer();
  }
  // The movie carries the next screen itself, so the screen is not posted as well.
  if (plan.movie)
    AddChild(SuspendedMovie(this, {plan.movie, plan.nextScreen}));
  else
    PostCommand(plan.nextScreen);
}

MovieShell* CAppShell::ShowTourLevelMovie() {
  const MoviePlan plan = TourLevelMovie(LiveGame());
  // Either the movie goes back to the caller, or its follow-up screen is posted and null is
  // returned.
  if (plan.movie) return SuspendedMovie(this, plan);
  PostCommand(plan.nextScreen);
  return nullptr;
}

MovieShell* CAppShell::ShowLegendLevelMovie() {
  const MoviePlan plan = LegendLevelMovie(LiveGame());
  if (plan.movie) return SuspendedMovie(this, plan);
  PostCommand(plan.nextScreen);
  return nullptr;
}

void CAppShell::SaveReservedShot(UINT textId) {
  if (LiveGame().IsPracticeTypeGame()) return;
  CString path;
  if (!ReservedShotPath(textId, path)) return;
  // The shell lives on the stack for this one save and is never added to the root's children.
  SaveShotShell shot(this);
  shot.SaveAs(path);
}

void CAppShell::QuickSaveShot() {
  CString path;
  if (!QuickShotPath(CTime(std::time(nullptr)), path)) return;
  SaveShotShell shot(this);
  shot.SaveAs(path);
}

void CAppShell::StartDemoMode() {
  CSoundCommand sound;
  sound.FlushAllSounds();
  sound.TurnOn();
  if (mainFrame) mainFrame->MakeTopmost();
  EndSession(nullptr);
  // Runs before the demonstration settings are applied, because the defaults it can load would
  // overwrite them.
  EnterFrontEnd(nullptr);
  if (preCacheShell) RemoveChild(preCacheShell);
  preCacheShell = nullptr;
  CSystemCommand system;
  CGameSettings& game = *system.GetGameSettings();
  ApplyDemoSettings(game, *system.GetRenderSettings(), *system.GetMachineSettings());
  system.DeleteUnivGolfer();
  SelectDemoGolfers(game);
  LoadDemoRenderSettings(*system.GetRenderSettings());
  // ShowCursor raises a display counter and returns its new value, and the cursor is visible from
  // 0 up. Starting at -2, the calls return -1 and then 0, which ends the loop.
  while (ShowCursor(TRUE) < 0) {
  }
  PostCommand(APPSHELL_PAIRING);
}
