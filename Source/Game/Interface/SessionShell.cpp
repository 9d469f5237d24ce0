#include "SessionShell.h"

#include "Animator/LoadStatusSlot.h"
#include "AppShell.h"
#include "GameShell.h"
#include "Host/HeapUse.h"
#include "Mfc/CString.h"
#include "career/CareerEntry.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/device/TextureCacheC.h"
#include "model/settings/GameSettings.h"
#include "round/LevelShells.h"
#include "scene/course/CRManager.h"
#include "shell/LoadStatusShell.h"
#include "shell/MessagePump.h"

namespace {

constexpr WORD kLoadingBackground = 11135;
constexpr int kTextLoadingStatus = 24230;
constexpr int kTextUnwatchedRound = 25288;
constexpr DWORD kTextRoundNotLoaded = 39711;
constexpr DWORD kTextCareerRoundNotLoaded = 39712;
constexpr DWORD kCaptionGame = 24000;

// The loading box of the round, registered with the frame library: titled
// with the course, silent when nobody is watched.
LoadStatusShell* OpenLoadingBox(const CGameSettings& settings) {
  const bool watched = settings.WatchGroup() != -1;
  CString title;
  if (!watched) {
    title.LoadString(kTextUnwatchedRound);
  } else if (const CourseInfoC* course = settings.GetCourseInfo()) {
    title = course->GetName();
  }
  auto* box = new LoadStatusShell(title, kLoadingBackground, true);
  if (watched) {
    box->SetStatusText(kTextLoadingStatus);
    box->SetRange(0.0f, 1.0f);
    box->Update(0.05f, __FILE__, __LINE__);
  } else {
    box->SetSilent(true);
  }
  BeginLoadStatus(box);
  return box;
}

}  // namespace

int SessionShell::End() {
  EndCareerSession();
  EndWorldTourSession();
  // A box left open by a failed load goes with the session.
  EndLoadStatus();
  return CGolfShell::End();
}

bool SessionShell::Process() {
  switch (GetState()) {
    case SESSION_START:
    case SESSION_RESTART:
      if (!StartLevel(GetState() == SESSION_RESTART)) return CShell::Process();
      return CGolfShell::Process();
    case SESSION_RUN: return RunRound();
    case SESSION_END: PostToRoot(APPSHELL_GAME_OVER); return CGolfShell::Process();
    default: OnUnhandledState(); return CGolfShell::Process();
  }
}

bool SessionShell::RunRound() {
  if (const CRManager* render = GetCourseRender(); render && render->IsReady()) EndLoadStatus();
  GameShell* viewed = level ? level->GetGameShell(level->GetViewedGameId()) : nullptr;
  if (!viewed) {
    // The level closed itself, or lost the game on screen: the round cannot
    // go on. The run state is not posted again, so this is said once.
    PostToRoot(APPSHELL_ROUND_OVER);
    return CGolfShell::Process();
  }
  if (viewed->GetState() == GAMESHELL_END_ROUND) {
    level->FinishComputerGames();
    FinishRound();
    PostCommand(SESSION_END);
    return true;
  }
  PostCommand(SESSION_RUN);
  return CGolfShell::Process();
}

bool SessionShell::StartLevel(bool resume) {
  CGameSettings& settings = LiveGame();
  // The menus' pictures wait on the device: they go before the load, not after it, so the course,
  // the loading box and the round's first shaders are not made over them.
  GetTextureCache()->LetDeviceCopiesGo();
  LoadStatusShell* box = OpenLoadingBox(settings);
  level = NewLevelShell();
  AddChild(level);
  int result = level->LoadLevel(box, resume);
  if (result != 0) {
    if (result == kLevelNothingToWatch) {
      level->FinishComputerGames();
      result = APPSHELL_GAME_OVER;
    } else {
      ReportFailedLoad(settings);
    }
    if (settings.WatchGroup() == -1) EndLoadStatus();
    PostToRoot(result);
    return false;
  }
  CareerEntry::Confirm();
  BeginRoundRecords();
  // What the load read and let go stays free in the heap, resident, all through the round; so does
  // the driver's code that compiled the menus' shaders and not the round's. Menu pictures the loading
  // box drew went to the device again.
  GetTextureCache()->LetDeviceCopiesGo();
  Platform::ReturnFreeHeap();
  Platform::ReturnLibraryCode();
  ProcessChild(level);
  PostCommandFront(SESSION_RUN);
  GetMessagePump().FlushInputMessages();
  return true;
}

void SessionShell::ReportFailedLoad(CGameSettings& settings) {
  // The player would otherwise find the menus back with no word of why; a
  // career round that never started gives back its entry. The box stands over
  // the loading box, which goes with the session.
  // Only an entry wholly given back is told as such.
  const bool refunded = CareerEntry::Undo(settings) == CareerEntry::UndoResult::kUndone;
  CErrorCommand().Show(refunded ? kTextCareerRoundNotLoaded : kTextRoundNotLoaded, kCaptionGame, MB_OK);
}

GameLevelShell* SessionShell::NewLevelShell() {
  const CGameSettings& settings = LiveGame();
  if (settings.IsSeasonGame()) return new SeasonLevelShell(this);
  if (settings.IsPracticeGame()) return new PracticeLevelShell(this);
  if (settings.IsShotLessonsGame()) return new ShotLessonLevelShell(this);
  // Each flag counts only outside practice-type games.
  if (settings.Tournament() || settings.TournamentAmbience() || settings.TournamentAudio())
    return new TournamentLevelShell(this);
  return new RecreationalLevelShell(this);
}

void SessionShell::OnParentRectChanged(const RECT& parentRect, const SIZE& size) {
  CShell::SetRect(RECT{0, 0, 0, 0}, size);
  if (level) level->OnParentRectChanged(parentRect, size);
  CShell::OnParentRectChanged(parentRect, size);
}

void SessionShell::RemoveAllChildren() {
  CGolfShell::RemoveAllChildren();
  level = nullptr;
  flag = 0;
  ClearCommands();
}

int SessionShell::OnQuit() { return APPSHELL_ROUND_OVER; }

int SessionShell::GetWindSpeed() { return LiveGame().WindSpeed(); }

void SessionShell::OnChildLeaving(CShell* child) {
  if (child == level) level = nullptr;
  CGolfShell::OnChildLeaving(child);
}

void SessionShell::PostToRoot(int code) {
  if (CShell* root = GetParent()) root->PostCommand(code);
}
