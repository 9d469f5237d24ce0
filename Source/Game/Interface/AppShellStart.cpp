// How the program begins: the resume offer and the command line.
#include <cstdio>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Language/Language.h"
#include "Win32/WinMain.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ScriptCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"

namespace {

constexpr UINT kCaptionGame = 24000;
constexpr UINT kResumeQuestion = 24127;
constexpr UINT kCourseFilesMissing = 23107;

// How the command line starts the program.
enum class StartKind { FrontEnd, QuickStart, NoIntro, SavedGame, StartNet };

bool Equals(const std::string& arg, const char* text) { return arg == text; }

bool EndsWith(const std::string& arg, const char* suffix) {
  const std::string tail = suffix;
  return arg.size() > tail.size() && arg.compare(arg.size() - tail.size(), tail.size(), tail) == 0;
}

// A saved game or a saved shot or replay, by its extension.
bool IsSavedGamePath(const std::string& arg, const char*) { return EndsWith(arg, ".tsg") || EndsWith(arg, ".rpl"); }

struct CommandLineRule {
  const char* text;
  bool (*takes)(const std::string& arg, const char* text);
  StartKind start;
};

// In order: the first rule that takes an argument decides. Switches are
// compared whole and with their case; each rule takes one argument.
constexpr CommandLineRule kCommandLineRules[] = {
    {"/QUICKSTART", Equals, StartKind::QuickStart},
    {"/NOINTRO", Equals, StartKind::NoIntro},
    {nullptr, IsSavedGamePath, StartKind::SavedGame},
    {"-startnet", Equals, StartKind::StartNet},
    // A speed test starts as an empty command line does.
    {"-speedtest", Equals, StartKind::FrontEnd},
};
constexpr std::size_t kRuleCount = sizeof kCommandLineRules / sizeof kCommandLineRules[0];

struct CommandLineStart {
  StartKind start = StartKind::FrontEnd;
  std::string savedGame;
};

// Each argument goes to the first rule that takes it and has none yet; the
// earliest rule that took one decides.
CommandLineStart ReadCommandLine(const char* commandLine) {
  const std::vector<std::string> args = Platform::CommandLineToArgs(commandLine);
  std::vector<const std::string*> taken(kRuleCount, nullptr);
  for (const std::string& arg : args) {
    std::size_t rule = 0;
    while (rule < kRuleCount && (taken[rule] || !kCommandLineRules[rule].takes(arg, kCommandLineRules[rule].text)))
      ++rule;
    if (rule < kRuleCount)
      taken[rule] = &arg;
    else
      std::fprintf(stderr, "quillon: ignoring the argument \"%s\"\n", arg.c_str());
  }
  CommandLineStart result;
  for (std::size_t rule = 0; rule < kRuleCount; ++rule) {
    if (!taken[rule]) continue;
    result.start = kCommandLineRules[rule].start;
    if (result.start == StartKind::SavedGame) result.savedGame = *taken[rule];
    break;
  }
  return result;
}

bool IsNetworkType(PLAYGOLFTYPE type) {
  return type == PLAYGOLF_INTERNET || type == PLAYGOLF_LAN || type == PLAYGOLF_LAN_OTHER || type == PLAYGOLF_DIRECT_IP;
}

}  // namespace

void CAppShell::ExecuteCommandLine(const char* commandLine) {
  CSystemCommand system;
  if (CMachineSettings* machine = system.GetMachineSettings()) machine->LoadFromRegistry();
  CGameSettings* settings = system.GetGameSettings();
  if (settings && ResumeBackup(*settings)) return;
  const CommandLineStart start = ReadCommandLine(commandLine);
  switch (start.start) {
    case StartKind::FrontEnd:
      EnterFrontEnd(nullptr);
      PostCommand(APPSHELL_INTRO_MOVIE);
      break;
    case StartKind::QuickStart:
      if (settings) {
        settings->LoadDefaultSettings();
        settings->LoadAvailablePlayers();
        settings->RemoveBackup();
      }
      PostCommand(APPSHELL_QUICK_START);
      break;
    case StartKind::NoIntro:
      PostCommand(APPSHELL_MAIN_MENU);
      EnterFrontEnd(nullptr);
      system.InitUnivGolfer();
      break;
    case StartKind::SavedGame:
      if (settings) settings->SaveFile(start.savedGame.c_str());
      PostCommand(APPSHELL_LOAD_GAME);
      break;
    case StartKind::StartNet:
      if (settings) {
        settings->LoadDefaultSettings();
        settings->GameType(PLAYGOLF_INTERNET);
      }
      PostCommand(APPSHELL_QUICK_START);
      break;
  }
}

bool CAppShell::ResumeBackup(CGameSettings& settings) {
  if (!settings.BackUpExists() || !settings.LoadBackUp() || settings.GetSelectedPlayers()->GetSize() == 0) return false;
  // A network game or a skills competition cannot be picked up alone.
  if (IsNetworkType(settings.GameType()) || settings.TypeOfPlay() == TYPEOFPLAY_SKILLS) return false;
  bool declined = MB(kResumeQuestion, kCaptionGame, MB_YESNO) != IDYES;
  if (!declined) {
    CourseInfoC* course = settings.GetCourseInfo();
    // A backup that names no course is neither resumed nor aborted.
    if (!course) return false;
    while (!declined && !CheckCourseFiles(course))
      declined = MB(kCourseFilesMissing, kCaptionGame, MB_RETRYCANCEL) != IDRETRY;
    if (!declined) {
      settings.SetLoadedGame(true);
      settings.SetGameJustLoaded(true);
      ScriptCommand().LoadFromFile("music");
      PostCommand(APPSHELL_RESUME_ROUND);
      return true;
    }
  }
  if (settings.UserMode() == USERMODE_CAREER) {
    CareerCommand career;
    career.RemoveAll();
    if (career.LoadFromFile(settings.TourName())) career.EventAbort();
  }
  return false;
}

bool CAppShell::CheckCourseFiles(CourseInfoC* course) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr;
  if (!course || !catalogue) return false;
  // Courses installed since the last look count: the player may have just put them back.
  catalogue->FindAllCourses(false, true);
  return catalogue->CourseFilesPresent(*course);
}
