#include "app/GolfApp.h"

#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "Animator/GlobalClock.h"
#include "AppShell.h"
#include "Com/ComChannel.h"
#include "Com/ComInit.h"
#include "Engine/PlayerFile.h"
#include "Host/HostPath.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Sound/AudioOutput.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/CRuntime.h"
#include "Win32/Cursor.h"
#include "Win32/Files.h"
#include "Win32/GlobalMemory.h"
#include "Win32/Input.h"
#include "Win32/Mutex.h"
#include "Win32/WinMain.h"
#include "Win32/Windowing.h"
#include "app/CrashReport.h"
#include "app/MainFrame.h"
#include "model/Commands/GolfCommand.h"
#include "model/Commands/SoundCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/kernel/TypedDebugStrings.h"
#include "model/players/Player.h"
#include "online/OnlinePlayShell.h"
#include "online/QuillonLib.h"
#include "shell/MessageBox.h"

CGolfApp gApp;

namespace {

constexpr DWORD kInactiveNoticeMs = 1000;
constexpr UINT kLostDeviceText = 25294;
constexpr UINT kCaptionGame = 24000;

constexpr const char* kWindowClassName = "QL Wnd Class";
constexpr const char* kInstanceMutexName = "Quillon Single Instance Mutex";
constexpr UINT kWindowTitleText = 129;
constexpr SIZE_T kMemoryProbeBytes = 100000000;
constexpr UINT kLowMemoryText = 24955;
constexpr UINT kNoInstallFolderText = 24138;
constexpr const char* kUserDataFailure = "Severe Error.  Couldn't initialize user data.  Program terminated";
constexpr UINT kNoAccelerationText = 25296;
constexpr UINT kTooLittleVideoMemoryText = 25295;
// The display needs more video memory than this.
constexpr DWORD kMinimumVideoMemory = 12582912;
constexpr std::size_t kCareerNameLimit = 32;

// When GM_APPINACTIVE last went to the root; none yet while gInactiveSent is false.
bool gInactiveSent = false;
DWORD gLastInactiveTick = 0;

HHOOK gAltTabHook = nullptr;
CAppShell* gpAltTabRoot = nullptr;

void SendToRoot(CAppShell* root, int id) {
  if (root) root->OnShellMessage(ShellMessage{0, id, 0, 0});
}

}  // namespace

CGolfApp::CGolfApp() = default;

CGolfApp::~CGolfApp() {
  if (&GetMessagePump() == this) SetMessagePump(nullptr);
}

void CGolfApp::ResetProcessState() {
  gInactiveSent = false;
  gLastInactiveTick = 0;
  gApp.kernel.reset();
  gApp.messageSink.reset();
  if (gApp.instanceMutex) CloseHandle(gApp.instanceMutex);
  gApp.instanceMutex = nullptr;
  gApp.instance = nullptr;
  gApp.commandLine.Empty();
  gApp.className.Empty();
  while (Platform::ComInitCount() > 0) CoUninitialize();
  ResetExceptionReport();
}

void CGolfApp::InstallPump() { SetMessagePump(this); }

bool CGolfApp::IsActive() const { return !mainFrame || mainFrame->IsActive(); }

bool BareBonesApp::RegisterWindowClass(HINSTANCE inst) {
  WNDCLASSA wc{};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = MainFrameWindowProc;
  wc.hInstance = inst;
  wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  wc.lpszClassName = kWindowClassName;
  className = kWindowClassName;
  instance = inst;
  return RegisterClassA(&wc) != 0;
}

bool ProbeFreeMemory() {
  HGLOBAL block = GlobalAlloc(GMEM_FIXED, kMemoryProbeBytes);
  if (!block) return false;
  GlobalFree(block);
  return true;
}

namespace {

// "<folder>\<pattern>" entries' names without the extension (which the pattern ends in).
template <typename Visit>
void ForEachStem(const std::string& folder, const char* pattern, const char* extension, Visit visit) {
  Engine::ForEachEntry(folder, pattern, false, [&](const std::string& path, const char* name) {
    std::string stem = name;
    const std::size_t cut = stem.rfind(extension);
    if (cut != std::string::npos) stem.resize(cut);
    visit(path, stem);
  });
}

void CopyCareerPlayers(const std::string& userData) {
  ForEachStem(userData + "\\Career\\Players", "*.plr", ".plr", [](const std::string&, const std::string& stem) {
    if (stem.size() <= kCareerNameLimit) PlayerReference::CopyCareerFiles(stem.c_str());
  });
}

// A course file that does not open or read is left out: the kernel would not know it either.
void RegisterUserCourses(const std::string& userData) {
  ForEachStem(userData + "\\Courses", "*.tcc", ".tcc", [](const std::string& path, const std::string& stem) {
    TBFile file(path.c_str(), "rb");
    CompositeCourseSettings settings;
    if (!file.IsOpen() || !settings.Serialize(file, false)) return;
    const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + stem;
    CSystemCommand().CreateLPCourseRegEntry(key.c_str(), settings.GetName(), path.c_str());
  });
}

// Why a run-time folder has no usable path.
std::string FolderProblem(const char* what, DWORD error) {
  switch (error) {
    case ERROR_FILENAME_EXCED_RANGE:
      return std::string("The path of the ") + what + " folder is longer than " +
             std::to_string(Platform::kMaxFolderLength) + " characters.";
    default: return std::string("There is no ") + what + " folder: neither its own variable nor HOME is set.";
  }
}

// The longest path of what is in the folder, from the folder on (its leading separator included);
// the first in byte order of those as long.
std::string LongestInside(const std::string& folder) {
  std::string longest;
  const auto keep = [&longest](const std::string& path) {
    if (path.size() > longest.size() || (path.size() == longest.size() && path < longest)) longest = path;
  };
  Engine::ForEachEntry(folder, "*", false,
                       [&](const std::string&, const char* name) { keep("\\" + std::string(name)); });
  Engine::ForEachEntry(folder, "*", true, [&](const std::string& path, const char* name) {
    keep("\\" + std::string(name) + LongestInside(path));
  });
  return longest;
}

// The default files into a fresh folder beside the user data folder, renamed
// into place once whole. Empty when they are there, else why not.
std::string CopyDefaultFiles(const std::string& userData) {
  char install[MAX_PATH];
  const std::string source = std::string(GetInstallDir(install, sizeof install)) + "\\Default Files";
  const std::string partial = userData + ".partial";
  // A folder whose path leaves too little room for its files is told as such, not as a failed copy.
  const std::string deepest = partial + LongestInside(source);
  if (deepest.size() > Platform::kMaxPathLength)
    return "The path of the user data folder is too long for the files it must hold: copying them makes a path of " +
           std::to_string(deepest.size()) + " characters (" + deepest + "), longer than " +
           std::to_string(Platform::kMaxPathLength) + ".";
  const std::string failed = "The default files could not be copied into the user data folder " + userData + ".";
  const std::size_t cut = userData.find_last_of("\\/");
  if (cut != std::string::npos && !Engine::MakeFolders(userData.substr(0, cut))) return failed;
  // What a copy cut short left behind.
  Utils::RemoveFolderTree(partial.c_str());
  if (!CopyDirectory(source.c_str(), partial.c_str(), "*.*", true) || !MoveFileA(partial.c_str(), userData.c_str())) {
    Utils::RemoveFolderTree(partial.c_str());
    return failed;
  }
  return {};
}

}  // namespace

namespace {

// The registry's folder, made when missing: a place its values can be kept. Empty when it is
// usable, else why not.
std::string RegistryFolderProblem() {
  const Platform::FolderResult registry = Platform::RegistryFolder();
  if (!registry.ok()) return FolderProblem("settings", registry.error);
  if (Platform::CreatePrivateFolders(registry.path) != ERROR_SUCCESS || !Utils::IsWritableFolder(registry.path.c_str()))
    return "The settings folder " + registry.path + " is not a folder this program may write in.";
  return {};
}

// What saves cut short by a killed copy left behind; this copy holds the single-instance lock.
void RemoveLeftovers(const std::string& userData) {
  Utils::RemoveReplacementLeftovers(userData.c_str(), true);
  const Platform::FolderResult registry = Platform::RegistryFolder();
  if (registry.ok()) Utils::RemoveReplacementLeftovers(registry.path.c_str(), false);
}

}  // namespace

std::string InitUserData() {
  const Platform::FolderResult folder = Platform::UserDataFolder();
  if (!folder.ok()) return FolderProblem("user data", folder.error);
  char buffer[MAX_PATH];
  const std::string userData = GetUserDataPath(buffer, sizeof buffer);
  if (userData.empty()) return FolderProblem("user data", ERROR_PATH_NOT_FOUND);
  // A path that is a file, or a folder nothing can be written to, would start
  // with no profiles and quietly save nothing.
  if (std::string problem = RegistryFolderProblem(); !problem.empty()) return problem;
  if (_access(userData.c_str(), 0) == 0 && !Utils::IsWritableFolder(userData.c_str())) {
    const DWORD attributes = GetFileAttributesA(userData.c_str());
    return "The user data folder " + userData +
           (attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY)
                ? " is a file, not a folder."
                : " cannot be written in (it is read-only).");
  }
  RemoveLeftovers(userData);
  // A folder with anything in it has been set up; an empty one (made by hand
  // or by whoever set the folder for us) is filled like a missing one.
  if (_access(userData.c_str(), 0) == 0 && !RemoveDirectoryA(userData.c_str())) return {};
  if (std::string problem = CopyDefaultFiles(userData); !problem.empty()) return problem;
  CopyCareerPlayers(userData);
  RegisterUserCourses(userData);
  SetCurrentProfile(kDefaultProfileName);
  return {};
}

bool CGolfApp::InitInstance() {
  InstallPump();
  if (!RegisterWindowClass(instance)) return false;
  CoInitialize(nullptr);
  RegisterQuillonLib();
  if (!ProbeFreeMemory() && MB(kLowMemoryText, kCaptionGame, MB_YESNO) == IDNO) return false;
  TypedDebugStrings::GetInstance()->Init();
  kernel = std::make_unique<CGolfKernel>();
  CString title;
  if (!GetString(kWindowTitleText, title)) return false;
  instanceMutex = CreateMutexA(nullptr, TRUE, kInstanceMutexName);
  if (GetLastError() == ERROR_ALREADY_EXISTS) {
    // No box for the player, as the game ends a second copy; a line for whoever started it.
    const Platform::FolderResult runtime = Platform::RuntimeFolder();
    std::fprintf(stderr, "Another copy of the game is already running with the run-time folder %s; this one ends.\n",
                 runtime.ok() ? runtime.path.c_str() : "(none)");
    return false;
  }
  randomize();
  if (!SetInstallDir()) {
    CString text;
    GetString(kNoInstallFolderText, text);
    CatString(kCaptionGame, text);
    MB(text.GetString(), kCaptionGame, 0);
    return false;
  }
  if (const std::string problem = InitUserData(); !problem.empty()) {
    MB((std::string(kUserDataFailure) + "\n\n" + problem).c_str(), kCaptionGame, 0);
    return false;
  }
  command = std::make_unique<CGolfCommand>(kernel.get());
  mainFrame = std::make_unique<CMainFrame>();
  CDisplay& display = mainFrame->GetDisplay();
  // No video at all: the backend has given the one true reason; no box adds a false one.
  if (!display.IsVideoStarted()) return false;
  if (!display.CanRunHWAccelerated()) MB(kNoAccelerationText, kCaptionGame, 0);
  if (display.GetTotalVRAM() <= kMinimumVideoMemory) {
    MB(kTooLittleVideoMemoryText, kCaptionGame, 0);
    return false;
  }
  appShell = std::make_unique<CAppShell>(mainFrame.get());
  appShell->SetContext(reinterpret_cast<INT_PTR>(command.get()));
  mainFrame->SetAppShell(appShell.get());
  messageSink = std::make_unique<CMessageShell>();
  if (kernel->BootStrap(messageSink.get()) == 0) return false;
  RegisterMainFrameAccelerators();
  if (!mainFrame->Create(GetTxtInstance(), kWindowTitleText, className)) return false;
  appShell->Start();
  ShowWindow(mainFrame->GetWindow(), SW_SHOWNORMAL);
  SetMBWindow(mainFrame->GetWindow());
  appShell->ExecuteCommandLine(commandLine);
  InstallAltTabHook(appShell.get());
  return true;
}

int CGolfApp::Run() {
  CrashFrame frame;
  return MessageLoop();
}

int CGolfApp::MessageLoop() {
  for (;;) {
    while (!HasPendingMessage()) {
      // Automation calls from the online front end arrive between ticks.
      Platform::ServeComConnections(0);
      UpdateGlobalClock();
      if (!IsActive()) WaitWhileInactive();
      if (!appShell || !appShell->Tick()) return ExitInstance();
    }
    int quitCode = 0;
    if (!PumpMessage(quitCode)) return ExitInstance();
  }
}

bool CGolfApp::HasPendingMessage() { return CMessagePump::HasPendingMessage(); }

bool CGolfApp::PumpMessage(int& quitCode) {
  MSG msg;
  if (!GetMessageA(&msg, nullptr, 0, 0)) {
    quitCode = static_cast<int>(msg.wParam);
    return false;
  }
  const bool consumed = mainFrame && mainFrame->PreTranslateMessage(&msg);
  if (!consumed && msg.message != WM_IDLEKICK) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  if (!IsActive()) WaitWhileInactive();
  return true;
}

bool CGolfApp::WaitWhileInactive() {
  CAppShell* root = appShell.get();
  if (root) root->SetPaused(true);
  CSoundCommand().TurnOff();
  bool quit = false;
  int quitCode = 0;
  while (!IsActive()) {
    MSG msg;
    if (!GetMessageA(&msg, nullptr, 0, 0)) {
      // Leaving the wait keeps the quit: the loop shuts down once the root resumed.
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      break;
    }
    DispatchMessageA(&msg);
    const DWORD now = GetAccurateTickCount();
    if (!gInactiveSent || now - gLastInactiveTick > kInactiveNoticeMs) {
      gInactiveSent = true;
      gLastInactiveTick = now;
      SendToRoot(root, GM_APPINACTIVE);
    }
  }
  if (root) root->SetPaused(false);
  CSoundCommand().TurnOn();
  SendToRoot(root, GM_APPACTIVATED);
  if (quit) PostQuitMessage(quitCode);
  if (gpDisplay && !gpDisplay->IsDeviceReady() && root && !root->inFrontEnd) {
    MB(kLostDeviceText, kCaptionGame, 0);
    root->End();
    _exit(0);
  }
  return true;
}

int CGolfApp::ExitInstance() {
  RemoveAltTabHook();
  // The screens end while the kernel lives: some give back golfers they hold to its lists.
  if (mainFrame && appShell) appShell->RemoveAllChildren();
  kernel.reset();
  command.reset();
  if (mainFrame) {
    appShell.reset();
    mainFrame->Close();
    mainFrame.reset();
  }
  AIL_shutdown();
  OnlinePlayShell::ReleaseAuxiliaryComponents();
  CoUninitialize();
  return 1;
}

LRESULT CALLBACK AltTabHookProc(int code, WPARAM wParam, LPARAM lParam) {
  if (code >= 0 && lParam) {
    const MSG* msg = reinterpret_cast<const MSG*>(lParam);
    if (msg->wParam == VK_TAB && GetKeyState(VK_MENU) < 0) SendToRoot(gpAltTabRoot, GM_ALTTAB);
  }
  return CallNextHookEx(gAltTabHook, code, wParam, lParam);
}

void InstallAltTabHook(CAppShell* root) {
  RemoveAltTabHook();
  gpAltTabRoot = root;
  gAltTabHook = SetWindowsHookExA(WH_GETMESSAGE, AltTabHookProc, nullptr, GetCurrentThreadId());
}

void RemoveAltTabHook() {
  if (gAltTabHook) UnhookWindowsHookEx(gAltTabHook);
  gAltTabHook = nullptr;
  gpAltTabRoot = nullptr;
}

int WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int) {
  // A fault while starting is reported too, not only one of the main loop.
  CrashFrame frame;
  gApp.commandLine = commandLine ? commandLine : "";
  gApp.instance = instance;
  if (!gApp.InitInstance()) return 0;
  return gApp.Run();
}
