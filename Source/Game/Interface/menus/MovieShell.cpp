/*
 * Plays a movie full screen through a DirectShow filter graph and closes to the next screen when
 * it ends or is skipped. Start only prepares the screen; Process begins playback and on later
 * passes polls the graph for its end. Completion of the last movie, a skip and a failed set-up all
 * post kFinish, and Process answers it with Finish, so input handlers do not take the graph down
 * themselves. Play and Stop are a pair: the graph, its interfaces and the COM initialisation last
 * from one to the other, and the intro chain runs that pair once per movie.
 */
#include "menus/MovieShell.h"

#include "AppShell.h"
#include "Com/ComInit.h"
#include "Com/DirectShow.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Windows.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/files/TBFile.h"

namespace {

constexpr LONG kVideoWindowStyle = 0x54000000;  // WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS
constexpr LONG kPollWait = 500;

// Nulling the pointer lets Stop run after a set-up that obtained only some of the interfaces.
template <class Interface>
void ReleaseInterface(Interface*& object) {
  if (object) object->Release();
  object = nullptr;
}

bool FrontBufferDrawing() { return gpRenderer && gpRenderer->IsUsingFrontBuffer(); }

}  // namespace

// Only kIntroMovie sets up the chain, and it starts out unskippable. The exit code is set here,
// before any movie is looked for, so an empty or failed movie still leads to the next screen.
MovieShell::MovieShell(CAppShell* parent, int movieTextId, int nextScreen)
    : CDialogScreen(parent, RECT{0, 0, 800, 600}),
      mSkippable(movieTextId != kIntroMovie),
      mIntroChain(movieTextId == kIntroMovie),
      mMovie(movieTextId),
      mNextScreen(nextScreen) {
  SetExitCode(nextScreen);
  // ShowCursor changes a counter and the cursor shows while it is 0 or more, so one call may not
  // hide it. The destructor counts back up to 0 in the same way.
  while (ShowCursor(FALSE) >= 0) {
  }
  if (movieTextId != 0) SetMovie(movieTextId);
}

MovieShell::~MovieShell() {
  // A screen taken down while playing stops its movie.
  if (mGraph) Stop();
  while (ShowCursor(TRUE) < 0) {
  }
}

void MovieShell::SuspendMenuMusic() {
  mRestartMenuMusic = true;
  CSoundCommand().StopMusic();
}

void MovieShell::SetMovie(int textId) {
  CString name;
  GetString(static_cast<UINT>(textId), name);
  SetMovieFile(name);
}

// The path is cleared first, so an empty name leaves it empty, which Start takes as a reason to
// close at once.
void MovieShell::SetMovieFile(const CString& name) {
  mMoviePath.clear();
  // A movie text with no file name names no movie: nothing to look for or report.
  if (name.GetLength() == 0) return;
  char folder[MAX_PATH];
  std::string path = std::string(GetInstallDir(folder)) + "\\" + name.GetString();
  if (TBFile::Exist(path.c_str())) {
    mMoviePath = path;
    return;
  }
  // The movie folder may come without its closing separator.
  path = GetMovieInstallDir(folder);
  if (!path.empty() && path.back() != '\\' && path.back() != '/') path += '\\';
  path += name.GetString();
  // The path is kept even if the file is missing: Process then still reaches Play, where a file
  // that cannot be rendered posts kFinish and closes the screen.
  mMoviePath = path;
  if (TBFile::Exist(path.c_str())) return;
  CString message;
  message.LoadString(kMissingMovieText);
  CErrorCommand().CheckFile(CString(path.c_str()), message);
}

void MovieShell::Start() {
  BuildScreen(kBackground, true);
  if (mMoviePath.empty()) {
    OnNext();
    return;
  }
  while (ShowCursor(FALSE) >= 0) {
  }
  mPlaybackStarted = false;
  // Starts the measure of the intro delay that Process checks.
  mClock.Stamp(0);
}

// Only the key-down counts, so letting go of a key held since the previous screen does not skip
// the movie.
bool MovieShell::OnKey(const ShellKeyEvent& event) {
  if (mSkippable && event.message == WM_KEYDOWN) {
    PostCommand(kFinish);
    return true;
  }
  return CDialogScreen::OnKey(event);
}

bool MovieShell::OnMouse(const ShellMouseEvent& event) {
  if (mSkippable && (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK)) {
    PostCommand(kFinish);
    return true;
  }
  return CDialogScreen::OnMouse(event);
}

bool MovieShell::Process() {
  if (!mMoviePath.empty()) {
    if (!mPlaybackStarted) {
      // The chain waits until more than 3000 ms have passed since Start; any other movie begins on
      // the first pass.
      if (!mIntroChain || mClock.LastStamp(0) > kIntroDelay) BeginPlayback();
    } else if (gpDisplay == nullptr || gpDisplay->IsDeviceReady()) {
      if (GetState() == kFinish)
        Finish();
      else
        Poll();
    } else if (GetState() == kFinish) {
      // Finishing waits for the display to come back.
      PostCommand(kFinish);
    }
  }
  return CDialogScreen::Process();
}

void MovieShell::BeginPlayback() {
  // Set before Play so that a failed set-up is not tried again on each pass; the kFinish it posts
  // is handled only once this flag is true.
  mPlaybackStarted = true;
  if (!FrontBufferDrawing()) CAnimationCommand().UpdateAnimations();
  Play();
  PostToParent(APPSHELL_STOP_ANIMATION);
}

void MovieShell::Poll() {
  if (!FrontBufferDrawing()) CAnimationCommand().UpdateAnimations();
  // Without an event interface Play has failed and kFinish is already posted.
  if (!mEvents) return;
  LONG completion = 0;
  // Holds this pass for up to half a second; completion stays 0 if the movie is still running.
  mEvents->WaitForCompletion(kPollWait, &completion);
  LONG event = 0;
  LONG_PTR first = 0;
  LONG_PTR second = 0;
  // A timeout of 0 takes a waiting event without blocking. The end of the movie may show up in
  // either call, so both results are tested.
  mEvents->GetEvent(&event, &first, &second, 0);
  IMediaEvent* events = mEvents;
  // ChainStep may call Stop, which releases and nulls mEvents; the extra reference keeps this
  // interface alive until its event is freed.
  events->AddRef();
  if (completion == EC_COMPLETE || event == EC_COMPLETE) ChainStep();
  // The chain step may have replaced the graph: free on the one that gave the event.
  events->FreeEventParams(event, first, second);
  events->Release();
}

// The flags name the movie that has just ended. After the first, mIntroChain is true and the
// random one starts; after that, mRandomMovieNext is true and the end movie starts; then both are
// false and the screen finishes, as it does for a single movie.
void MovieShell::ChainStep() {
  if (mRandomMovieNext) {
    Stop();
    SetMovie(kIntroEndMovie);
    Play();
    mSkippable = true;
    mIntroChain = false;
    mRandomMovieNext = false;
  } else if (mIntroChain) {
    Stop();
    CString name;
    name.Format(static_cast<UINT>(kRandomMovieFormat), random(kRandomMovies));
    SetMovieFile(name);
    Play();
    mRandomMovieNext = true;
    mIntroChain = false;
    mSkippable = true;
  } else {
    PostCommand(kFinish);
  }
}

void MovieShell::Finish() {
  Stop();
  PostToParent(APPSHELL_START_ANIMATION);
  if (mRestartMenuMusic && GetExitCode() != APPSHELL_LEGEND_TOUR) CSoundCommand().StartMusic(MUSIC_MENU);
  // The music is back; a later end must not start it again.
  mRestartMenuMusic = false;
  OnNext();
}

// Each call opens COM once. Stop closes it again, but does nothing without a graph, so the path
// with no graph has to close it here.
void MovieShell::Play() {
  CoInitialize(nullptr);
  CoCreateInstance(CLSID_FilterGraph, nullptr, CLSCTX_INPROC_SERVER, IID_IGraphBuilder,
                   reinterpret_cast<void**>(&mGraph));
  if (!mGraph) {
    CoUninitialize();
    PostCommand(kFinish);
    return;
  }
  const bool complete = SUCCEEDED(mGraph->QueryInterface(IID_IMediaControl, reinterpret_cast<void**>(&mControl))) &&
                        SUCCEEDED(mGraph->QueryInterface(IID_IMediaEvent, reinterpret_cast<void**>(&mEvents))) &&
                        SUCCEEDED(mGraph->QueryInterface(IID_IVideoWindow, reinterpret_cast<void**>(&mVideoWindow)));
  // A graph without all three cannot be shown or followed: no movie, on to the next screen.
  if (!complete || !mControl || !mEvents || !mVideoWindow) {
    Stop();
    PostCommand(kFinish);
    return;
  }
  const std::wstring path = StringToWString(mMoviePath.c_str());
  // A failure here does not return: the window is still set up, and the next Process pass takes it
  // down through kFinish.
  if (FAILED(mGraph->RenderFile(path.c_str(), nullptr))) PostCommand(kFinish);
  const auto mainWindow = reinterpret_cast<OAHWND>(GetMainHWND());
  mVideoWindow->put_Owner(mainWindow);
  mVideoWindow->put_WindowStyle(kVideoWindowStyle);
  // The video window passes its mouse and keyboard messages to the main window, so a key or click
  // over the movie can still reach the skip handlers.
  mVideoWindow->put_MessageDrain(mainWindow);
  const CRect screen = gpDisplay ? gpDisplay->FullScreenRect() : CRect(0, 0, 800, 600);
  mVideoWindow->SetWindowPosition(0, 0, screen.Width(), screen.Height());
  mControl->Run();
}

void MovieShell::Stop() {
  if (!mGraph) return;
  if (mVideoWindow) mVideoWindow->put_Visible(OAFALSE);
  ReleaseInterface(mControl);
  ReleaseInterface(mVideoWindow);
  ReleaseInterface(mEvents);
  ReleaseInterface(mGraph);
  CoUninitialize();
}

void MovieShell::PostToParent(int command) {
  if (CShell* parent = GetParent()) parent->PostCommand(command);
}
