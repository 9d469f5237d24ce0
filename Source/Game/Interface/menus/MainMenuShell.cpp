#include "menus/MainMenuShell.h"

#include <strings.h>

#include <algorithm>
#include <string>

#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Mfc/CFile.h"
#include "Utils/HostFiles.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Files.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "creator/CharacterViewerShell.h"
#include "creator/SetupGolferShell.h"
#include "menus/LegendGolfers.h"
#include "menus/NewbieShell.h"
#include "menus/ProfilePopup.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "records/LessonCourses.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

struct CMainMenuShell::Entry {
  int command;
  int x;
  int y;
  int help;
  // Sub-menu entries: the animator's time value and where the slide starts.
  int time;
  int startX;
  int startY;
};

namespace {

constexpr int kBackground = 1505;
constexpr int kTitle = 29068;
constexpr int kStrips = 1018;
constexpr DWORD kCaption = 24000;
// Left-aligned, vertically centred, one line.
constexpr unsigned kInfoFormat = kLeftLine;
constexpr int kInfoTop = 467;
constexpr int kInfoPitch = 13;
constexpr int kHelpLineRight = 682;
constexpr POINT kCursorStart{420, 300};
constexpr RECT kViewerRect{369, 0, 800, 600};
constexpr float kFacing = 2.0943954f;
constexpr float kHalfTurn = 3.1415927f;

constexpr int kPlayMenu = 29060;
constexpr int kMultiplayerMenu = 29063;
constexpr int kExtrasMenu = 29066;
constexpr int kQuitLabel = 29067;

// The entries of the sub-menus, each a command of its own.
constexpr int kRuvuz18Entry = 29056;
constexpr int kLarchProofEntry = 29075;
constexpr int kLessonsEntry = 29417;
constexpr int kPracticeEntry = 30041;
constexpr int kLegendTourEntry = 31142;
constexpr int kQuickSetupEntry = 31143;
constexpr int kScenariosEntry = 31147;
constexpr int kCareerEntry = 32090;

// Messages.
constexpr DWORD kSeveralSelected = 31457;
constexpr DWORD kNoGolfer = 29076;
constexpr DWORD kNotOwnCareer = 29080;
constexpr DWORD kLegendProfile = 29082;
constexpr DWORD kSavedRound = 29251;
constexpr DWORD kAbandonRound = 29252;
constexpr DWORD kUnlocked = 29084;
constexpr DWORD kUnlockedCaption = 29083;
constexpr DWORD kLarchProofNotice = 29087;
constexpr DWORD kLarchProofCaption = 29086;
constexpr int kRuvuzWait = 22166;
constexpr int kProfileWait = 31195;

using Entry = CMainMenuShell::Entry;

constexpr std::array<Entry, 7> kTopEntries = {{
    {kPlayMenu, 66, 135, 20065, 0, 0, 0},
    {kLarchProofEntry, 66, 180, 19995, 0, 0, 0},
    {29062, 66, 225, 20322, 0, 0, 0},
    {kMultiplayerMenu, 66, 270, 20002, 0, 0, 0},
    {29064, 66, 315, 19999, 0, 0, 0},
    {29065, 66, 360, 20004, 0, 0, 0},
    {kExtrasMenu, 66, 405, 20005, 0, 0, 0},
}};

// The sub-menu entries in the menu's order; the sub-menus list them by index.
constexpr std::array<Entry, CMainMenuShell::kSubMenuEntries> kSubEntries = {{
    {kLegendTourEntry, 300, 135, 19997, 0, 0, 0},
    {kScenariosEntry, 300, 163, 20361, 50, 300, 135},
    {kLessonsEntry, 300, 191, 20321, 100, 300, 135},
    {kCareerEntry, 300, 219, 20320, 150, 300, 135},
    {kRuvuz18Entry, 300, 247, 19992, 150, 300, 135},
    {kQuickSetupEntry, 300, 275, 20001, 200, 300, 135},
    {kPracticeEntry, 300, 303, 20061, 250, 300, 135},
    {32018, 300, 270, 20066, 0, 0, 0},
    {29061, 300, 298, 19996, 200, 300, 270},
    {29071, 300, 405, 20074, 0, 0, 0},
    {29070, 300, 433, 20073, 200, 300, 405},
}};

struct SubMenu {
  int command;
  int first;  // index into kSubEntries
  int count;
};
constexpr std::array<SubMenu, 3> kSubMenus = {{{kPlayMenu, 0, 7}, {kMultiplayerMenu, 7, 2}, {kExtrasMenu, 9, 2}}};

// Entries that only name the next screen.
struct Exit {
  int command;
  int screen;
};
constexpr std::array<Exit, 7> kExits = {{
    {29061, APPSHELL_ONLINE_PLAY},
    {29062, APPSHELL_CREATE_PLAYER_4},
    {29064, APPSHELL_RECORD_BOOK},
    {29065, APPSHELL_OPTIONS},
    {29070, APPSHELL_CROSS_SELL},
    {29071, APPSHELL_CREDITS},
    {32018, APPSHELL_LOGIN},
}};

std::string CurrentProfile() {
  char profile[MAX_PATH];
  return GetCurrentProfile(profile, sizeof profile);
}

CGameSettings* Settings() { return CSystemCommand().GetGameSettings(); }

CString Text(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text;
}

bool ChordDown() { return (GetAsyncKeyState(VK_CONTROL) & 0x8000) != 0 && (GetAsyncKeyState(VK_SHIFT) & 0x8000) != 0; }

}  // namespace

CMainMenuShell::CMainMenuShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitle, kStrips, RECT{0, 0, 800, 600}),
      mInfo{},
      mViewer(nullptr),
      mSubEntries{},
      mKept{},
      mSavedMotionFrequency(0),
      mNoProfile(false),
      mClosePending(false),
      mUnlockArmed(false) {
  while (ShowCursor(FALSE) >= 0) {
  }
  const std::string profile = CurrentProfile();
  mNoProfile = profile.empty();
  if (CGameSettings* settings = Settings()) {
    // Only the profile's golfer stays selected; empty entries stay where they are.
    PlayerRefArray* selected = settings->GetSelectedPlayers();
    for (int i = 0; i < selected->GetSize();) {
      PlayerReference* reference = selected->GetAt(i);
      if (reference && reference->GetPlayer() && profile != reference->GetPlayer()->GetName()) {
        settings->GetAvailablePlayers()->Add(reference);
        selected->RemoveAt(i, 1);
      } else {
        ++i;
      }
    }
    if (selected->GetSize() > 1) CErrorCommand().Show(kSeveralSelected, kCaption, MB_OK);
  }
  if (const CMachineSettings* machine = CSystemCommand().GetMachineSettings())
    mSavedMotionFrequency = machine->GetMotionFrequency(kIdleMotionEntry, true);
}

CMainMenuShell::~CMainMenuShell() {
  for (AnimatedText* line : mInfo) delete line;
}

int CMainMenuShell::End() { return CFwdBkScreen::End(); }

void CMainMenuShell::Start() {
  Init(1005);
  if (mHelpLine) mHelpLine->GetTextInfo()->GetRect().right = kHelpLineRight;
  // The golfer's lines stand between the viewer (to 460) and the gold rule under them (at 510), clear
  // of both.
  for (std::size_t i = 0; i < mInfo.size(); ++i) {
    const int top = kInfoTop + kInfoPitch * static_cast<int>(i);
    mInfo[i] = NewTextElement(new TextInfo("", CRect(585, top, 800, top + 10), 10, kInfoFormat, kWhite, CLR_NONE, true),
                              kLabelSortOrder);
    StartAnimation(mInfo[i]);
  }
  POINT cursor = kCursorStart;
  LocalToScreenPoint(cursor);
  SetCursorPos(cursor.x, cursor.y);
  while (ShowCursor(TRUE) < 0) {
  }
  randomize();
  BuildButtons();
  HideSubMenus();
  if (mNoProfile)
    PostCommand(kProfileCommand);
  else
    ShowProfileGolfer();
  if (NewbieShell::IsGuideActive()) AddChild(new NewbieShell(this));
}

CHighlightBtnShell* CMainMenuShell::BuildEntry(const Entry& entry, int width, int height, WORD normal, WORD highlighted,
                                               int fontSize, bool animated, ButtonState state) {
  const CRect rect(0, 0, width, height);
  const int label = entry.command == DIALOG_CANCEL ? kQuitLabel : entry.command;
  auto* caption = new TextInfo(static_cast<DWORD>(label), rect, fontSize, kCentredLine, kWhite, CLR_NONE, true);
  auto* info =
      new ButtonInfo(GetBmpInstance(), entry.command, CPoint(entry.x, entry.y), rect, normal, highlighted, 0, state);
  auto* button = new CHighlightBtnShell(this, info, nullptr, caption, animated, 1.0f, 0);
  button->SetHelpTextId(entry.help);
  AddControl(button);
  return button;
}

void CMainMenuShell::BuildButtons() {
  std::size_t kept = 0;
  for (const Entry& entry : kTopEntries) {
    CHighlightBtnShell* button = BuildEntry(entry, 240, 35, 1418, 1417, 14, true, BUTTONSTATE_NORMAL);
    if (entry.command != kPlayMenu) mKept[kept++] = button;
  }
  mKept[kept++] =
      BuildEntry(Entry{kProfileCommand, 407, 480, 19998, 0, 0, 0}, 171, 29, 1433, 1432, 12, true, BUTTONSTATE_NORMAL);
  CHighlightBtnShell* quit =
      BuildEntry(Entry{DIALOG_CANCEL, 679, 564, 20006, 0, 0, 0}, 118, 25, 1430, 1429, 12, true, BUTTONSTATE_NORMAL);
  quit->SetClickSound(INTERFACESOUND_BACK);
  mKept[kept] = quit;
  for (std::size_t i = 0; i < kSubEntries.size(); ++i) {
    const Entry& entry = kSubEntries[i];
    // The world-tour entry starts highlighted; the legend-tour entry is not animated.
    const ButtonState state = entry.command == kScenariosEntry ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL;
    mSubEntries[i] = BuildEntry(entry, 123, 28, 1416, 1415, 10, entry.command != kLegendTourEntry, state);
    HideControl(mSubEntries[i]);
  }
}

CHighlightBtnShell* CMainMenuShell::GetEntry(int command) const {
  for (CHighlightBtnShell* button : mSubEntries)
    if (button && button->GetId() == command) return button;
  for (CHighlightBtnShell* button : mKept)
    if (button && button->GetId() == command) return button;
  return nullptr;
}

void CMainMenuShell::HideSubMenus() {
  for (CHighlightBtnShell* button : mSubEntries) HideControl(button);
  mClosePending = false;
}

void CMainMenuShell::OpenSubMenu(int command) {
  HideSubMenus();
  for (const SubMenu& menu : kSubMenus) {
    if (menu.command != command) continue;
    for (int i = menu.first; i < menu.first + menu.count; ++i) {
      const Entry& entry = kSubEntries[static_cast<std::size_t>(i)];
      CHighlightBtnShell* button = mSubEntries[static_cast<std::size_t>(i)];
      AddControl(button);
      button->MoveTo(entry.x, entry.y, 0, static_cast<DWORD>(entry.time), CPoint(entry.startX, entry.startY));
    }
  }
}

// ---------------------------------------------------------------------------
// Commands

bool CMainMenuShell::Process() {
  const int command = GetState();
  const auto exit = std::find_if(kExits.begin(), kExits.end(), [&](const Exit& e) { return e.command == command; });
  if (exit != kExits.end()) {
    Leave(exit->screen);
  } else {
    switch (command) {
      case DIALOG_CANCEL: break;  // the dialog dispatch below quits
      case kPlayMenu:
      case kMultiplayerMenu:
      case kExtrasMenu: OpenSubMenu(command); break;
      case kRuvuz18Entry: OnRuvuz18(); break;
      case kLarchProofEntry: OnLarchProof(); break;
      case kLessonsEntry: OnLessons(); break;
      case kProfileCommand: OpenProfileChooser(); break;
      case kPracticeEntry: OnPractice(); break;
      case kLegendTourEntry: OnLegendTour(); break;
      case kQuickSetupEntry: OnQuickSetup(); break;
      case kScenariosEntry: OnScenarios(); break;
      case kProfileChanged: OnProfileChanged(); break;
      case kFirstLesson: OnFirstLesson(); break;
      case kGolferAccepted: Leave(APPSHELL_CREATE_PLAYER_3); break;
      case kCareerEntry: OnCareer(); break;
      case kNewGolfer: AddChild(new SetupGolferShell(this)); break;
      default: IdleTick(); break;
    }
  }
  return CFwdBkScreen::Process();
}

void CMainMenuShell::IdleTick() {
  CPlayer* golfer = mGolfer.GetPlayer();
  if (golfer && golfer->GetBody() && !golfer->IsMotionPlaying() && gpDisplay && gpDisplay->IsHardware()) {
    int motion = random(19);
    if (motion == 5 || motion == 6 || motion == 7 || motion == 10 || motion == 12) motion = random(4);
    golfer->PlayMotion(motion, MOTIONTYPE_IDLE, 0);
  }
  if (mClosePending) HideSubMenus();
}

void CMainMenuShell::Leave(int screen) {
  SetExitCode(screen);
  CFwdBkScreen::OnNext();
}

void CMainMenuShell::RestoreMotionFrequency() {
  if (CMachineSettings* machine = CSystemCommand().GetMachineSettings())
    machine->SetMotionFrequency(kIdleMotionEntry, mSavedMotionFrequency);
}

bool CMainMenuShell::OnNext() {
  if (CGameSettings* settings = Settings()) settings->RandomizeTheDefaults();
  SetExitCode(APPSHELL_GAME_SETUP);
  return CFwdBkScreen::OnNext();
}

bool CMainMenuShell::OnCancel() {
  CSystemCommand().DeleteUnivGolfer();
  SetExitCode(SHELL_CLOSE);
  return CDialogScreen::OnCancel();
}

bool CMainMenuShell::OnKey(const ShellKeyEvent& event) {
  if (CFwdBkScreen::OnKey(event)) return true;
  if (event.message != WM_KEYDOWN) return false;
  if (event.key == VK_RETURN) {
    OnNext();
    return true;
  }
  if ((event.key == kUnlockFirstChordKey || event.key == kUnlockSecondChordKey) && ChordDown())
    OnUnlockChord(event.key);
  return false;
}

bool CMainMenuShell::OnMouse(const ShellMouseEvent& event) {
  if (event.message == WM_LBUTTONDOWN) mClosePending = true;
  return CFwdBkScreen::OnMouse(event);
}

// ---------------------------------------------------------------------------
// The profile's golfer

PlayerReference* CMainMenuShell::FindProfileGolfer() {
  CGameSettings* settings = Settings();
  return settings ? settings->FindPlayerNamed(CurrentProfile().c_str()) : nullptr;
}

void CMainMenuShell::OpenProfileChooser() {
  HideSubMenus();
  AddChild(new CProfilePopup(this));
}

void CMainMenuShell::ShowProfileGolfer() {
  PlayAnimations();
  if (mViewer) RemoveChild(mViewer);
  mViewer = new CharacterViewerShell(kViewerRect);
  AddChild(mViewer);
  mViewer->SetCharacterRotation(mGolfer.IsLeftHanded() ? kFacing + kHalfTurn : kFacing);
  mViewer->SetCharacterPosition(20.0f, -40.0f, 270.0f);
  mViewer->AddCharacter();
  CPlayer* golfer = mGolfer.GetPlayer();
  if (!golfer) {
    CErrorCommand().Show(kNoGolfer, kCaption, MB_OK);
    PostCommand(kProfileCommand);
    return;
  }
  // The viewer shows the golfer standing still, facing the camera, in the look he keeps: a body
  // made afresh would wear nothing, and the creator opened from here would edit that.
  if (Golfer* body = golfer->GetBody()) {
    *body = Golfer();
    golfer->GetLook().PutOn(*body);
    body->Show(true);
  }
  if (auto* career = dynamic_cast<CareerPlayer*>(golfer)) FillInfoLines(*career);
}

void CMainMenuShell::FillInfoLines(CareerPlayer& golfer) {
  CString name = golfer.GetName();
  name.MakeUpper();
  CString line;
  line.Format(29077, static_cast<const char*>(name));
  mInfo[0]->SetText(line);
  line.Format(31810, static_cast<const char*>(Text(RankTextId(golfer.GetRank()))));
  mInfo[1]->SetText(line);
  const int level = DifficultyLevelTextId(static_cast<DifficultyLevel>(golfer.GetDifficultyLevel(true)));
  line.Format(29078, static_cast<const char*>(Text(level)));
  mInfo[2]->SetText(line);
}

void CMainMenuShell::OnProfileChanged() {
  mNoProfile = CurrentProfile().empty();
  auto* wait = new PleaseWaitShell(this, kProfileWait);
  AddChild(wait);
  CAnimationCommand().UpdateAnimations();
  CSystemCommand().InitUnivGolfer();
  ShowProfileGolfer();
  wait->OnCancel();
}

// ---------------------------------------------------------------------------
// Entries

CareerPlayer* CMainMenuShell::OwnCareerGolfer() {
  PlayerReference* reference = FindProfileGolfer();
  auto* golfer = reference ? dynamic_cast<CareerPlayer*>(reference->GetPlayer()) : nullptr;
  if (!golfer) return nullptr;
  if (golfer->IsShippedPlayer() || golfer->IsCreatedPro()) {
    CErrorCommand().Show(kNotOwnCareer, kCaption, MB_OK);
    return nullptr;
  }
  return golfer;
}

void CMainMenuShell::OnLarchProof() {
  CareerPlayer* golfer = OwnCareerGolfer();
  if (!golfer) return;
  if (!golfer->CompletedLPWalkthrough()) {
    if (GetLanguage() != 0) CErrorCommand().ShowBig(kLarchProofNotice, kLarchProofCaption, 0);
    SetExitCode(APPSHELL_MOVIE_1297);
    golfer->CompletedLPWalkthrough(true);
    PlayerReference::SavePlayer(golfer);
  } else {
    SetExitCode(APPSHELL_LARCHPROOF);
  }
  CFwdBkScreen::OnNext();
}

void CMainMenuShell::OnLessons() {
  if (!OwnCareerGolfer()) return;
  RestoreMotionFrequency();
  Leave(APPSHELL_LESSONS);
}

void CMainMenuShell::OnRuvuz18() {
  CareerPlayer* golfer = OwnCareerGolfer();
  if (!golfer) return;
  CCourseManager* catalogue = CGolfKernel::GetKernel() ? CGolfKernel::GetKernel()->CourseManager() : nullptr;
  auto* root = dynamic_cast<CGolfShell*>(GetRootShell());
  if (catalogue && catalogue->GetCourseInfo(golfer->GetD18Guid()) && root) {
    auto* wait = new PleaseWaitShell(root, kRuvuzWait);
    wait->SetTimeout(0);
    root->AddChild(wait);
    CAnimationCommand().UpdateAnimations();
  }
  SetExitCode(APPSHELL_RUVUZ18_RESET);
  RestoreMotionFrequency();
  CFwdBkScreen::OnNext();
}

void CMainMenuShell::OnQuickSetup() {
  RestoreMotionFrequency();
  OnNext();
}

void CMainMenuShell::OnPractice() {
  CGameSettings* settings = Settings();
  if (!settings) return;
  settings->SaveDefaultSettings();
  settings->GameType(PLAYGOLF_PRACTICE);
  settings->PracticeHole(static_cast<PRACTICEHOLE>(1));
  settings->GimmieDistance(0);
  settings->TypeOfPlay(TYPEOFPLAY_STROKE);
  Leave(APPSHELL_COURSE_SETTINGS);
}

CMainMenuShell::SavedRoundChoice CMainMenuShell::AskSavedRound(bool career) {
  CErrorCommand error;
  const int answer = error.Show(kSavedRound, kCaption, MB_YESNOCANCEL);
  if (answer == IDCANCEL) return SavedRoundChoice::kStay;
  if (answer == IDNO) {
    if (error.Show(kAbandonRound, kCaption, MB_YESNO) != IDYES) return SavedRoundChoice::kStay;
    if (career) {
      CareerCommand abandon(0);
      abandon.EventAbort();
      abandon.MidRoundSaveRequest(false, true);
      abandon.SaveToFile();
    } else {
      WTCommand abandon(0);
      abandon.MidRoundSaveRequest(false, true);
      abandon.SaveToFile();
    }
    return SavedRoundChoice::kAbandoned;
  }
  // The career calendar and the scenario set keep their rounds alike.
  const auto resume = [](auto&& command) {
    if (!command.LoadMidRound()) return false;
    command.SaveToFile();
    return true;
  };
  if (!(career ? resume(CareerCommand(0)) : resume(WTCommand(0)))) return SavedRoundChoice::kStay;
  if (CGameSettings* settings = Settings()) {
    settings->SetLoadedGame(true);
    settings->SetGameJustLoaded(true);
  }
  SetExitCode(APPSHELL_RESUME_ROUND);
  return SavedRoundChoice::kResumed;
}

void CMainMenuShell::OnCareer() {
  PlayerReference* reference = FindProfileGolfer();
  auto* golfer = reference ? dynamic_cast<CareerPlayer*>(reference->GetPlayer()) : nullptr;
  bool saved = false;
  if (golfer) {
    CareerCommand career;
    // A tour file that does not load is passed over: a later one may hold the saved round.
    // The season being played (the calendar's) is looked at after the levels'.
    const int levels = static_cast<int>(golfer->GetTourStatus());
    for (int status = 0; status <= levels + 1 && !saved; ++status) {
      career.RemoveAll();
      CString path;
      const int file = status > levels ? CareerPlayer::kCurrentSeason : status;
      if (!golfer->GetCareerTourneyFilePath(path, static_cast<TourStatus>(file))) continue;
      saved = career.LoadFromFile(path) && career.IsSavedMidRound();
    }
  }
  EnterTour(
      saved, true, [] { CareerCommand().RemoveAll(); }, APPSHELL_TOUR_CALENDAR);
}

void CMainMenuShell::OnLegendTour() {
  if (CareerPlayer* golfer = OwnCareerGolfer()) TourEntry(true, golfer, APPSHELL_LEGEND_TOUR);
}

void CMainMenuShell::OnScenarios() {
  PlayerReference* reference = FindProfileGolfer();
  CPlayer* golfer = reference ? reference->GetPlayer() : nullptr;
  if (golfer) {
    for (const char* legend : kLegendGolferNames) {
      if (strcasecmp(golfer->GetName(), legend) != 0) continue;
      CErrorCommand().Show(kLegendProfile, kCaption, MB_OK);
      return;
    }
  }
  TourEntry(false, dynamic_cast<CareerPlayer*>(golfer), APPSHELL_WORLD_TOUR_SCENARIO);
}

void CMainMenuShell::TourEntry(bool legend, CareerPlayer* golfer, int screen) {
  bool saved = false;
  // The golfer's name becomes a folder: one that cannot be a file name has no tour files.
  if (golfer && Engine::IsFileNameText(golfer->GetName())) {
    WTCommand tour;
    for (int file = 0; file < WTCommand::kTourFiles && !saved; ++file) {
      char name[MAX_PATH];
      const bool named = legend ? WTCommand::GetLTFileName(file, name) : WTCommand::GetScenarioFileName(file, name);
      tour.RemoveAll();
      if (!named) continue;
      const std::string path = std::string("Players\\") + golfer->GetName() + "\\wtfs\\" + name;
      // A file that does not load is passed over: a later one may hold the saved round.
      saved = tour.LoadFromFile(path.c_str()) && tour.IsSavedMidRound();
    }
  }
  EnterTour(
      saved, false, [] { WTCommand().RemoveAll(); }, screen);
}

void CMainMenuShell::EnterTour(bool saved, bool career, void (*clear)(), int screen) {
  if (saved) {
    const SavedRoundChoice choice = AskSavedRound(career);
    if (choice == SavedRoundChoice::kStay) return;
    saved = choice == SavedRoundChoice::kResumed;
  }
  // A fresh start drops whatever the tour's state still held.
  if (!saved) {
    clear();
    SetExitCode(screen);
  }
  RestoreMotionFrequency();
  CFwdBkScreen::OnNext();
}

void CMainMenuShell::OnFirstLesson() {
  auto* golfer = dynamic_cast<CareerPlayer*>(mGolfer.GetPlayer());
  CGameSettings* settings = Settings();
  if (!golfer || !settings) return;
  settings->GimmieDistance(0);
  settings->TypeOfPlay(TYPEOFPLAY_LESSONS);
  settings->GameType(static_cast<PLAYGOLFTYPE>(13));
  settings->SetPinPlacementDifficulty(0);
  settings->FirstHoleNumber(1);
  settings->LastHoleNumber(18);
  const DWORD method = golfer->GetControlMethod(false);
  const int lesson = method == 256 || method == 512 ? 1 : 11;
  settings->CareerLessonType(static_cast<LESSONTYPE>(lesson));
  settings->UserMode(static_cast<USERMODE>(1));
  GUID course{};
  settings->CourseGuid(*GetLessonGameCourse(&course, lesson));
  CourseInfoC* info = settings->GetCourseInfo();
  if (info && CCourseChecker().CourseExists(*info)) {
    settings->SetAllPins(0);
    settings->Tee(static_cast<TeeType>(0));
    Leave(APPSHELL_PAIRING);
    return;
  }
  CErrorCommand().SelectAnotherCourse(info ? info->GetName() : "");
}

// ---------------------------------------------------------------------------
// The hidden celebrity profile

void CMainMenuShell::OnUnlockChord(UINT key) {
  if (key == static_cast<UINT>(kUnlockFirstChordKey)) {
    mUnlockArmed = true;
  } else if (mUnlockArmed) {
    UnlockCelebrity();
  }
}

void CMainMenuShell::UnlockCelebrity() {
  char userData[MAX_PATH];
  char install[MAX_PATH];
  if (!*GetUserDataPath(userData, sizeof userData) || !*GetInstallDir(install, sizeof install)) return;
  const std::string folder = std::string(userData) + "\\Career\\Players";
  const std::string target = folder + "\\" + kCelebrityName + ".plr";
  if (Utils::PathExists(target.c_str())) return;
  CErrorCommand().Show(kUnlocked, kUnlockedCaption, MB_OK);
  const std::string shipped =
      std::string(install) + "\\Players\\" + CGameSettings::kLegendsFolder + "\\" + kCelebrityName + ".plr";
  bool loaded = false;
  if (Engine::MakeFolders(folder) && CopyFileA(shipped.c_str(), target.c_str(), TRUE)) {
    auto* reference = new PlayerReference;
    CGameSettings* settings = Settings();
    loaded = settings && reference->LoadFile(target.c_str()) && reference->ChangeToCareer();
    if (loaded) {
      (*reference)->SetDifficultyLevel(0);
      PlayerReference::SavePlayer(reference->GetPlayer());
      PlayerReference::CopyCareerFiles((*reference)->GetName());
      // The kernel knows the new golfer from now on, as the profile chooser lists it.
      settings->GetAvailablePlayers()->Add(reference);
    } else {
      reference->DeletePlayer();
      delete reference;
      // A copy that is no golfer would stand in the way of the next try.
      DeleteFileA(target.c_str());
    }
  }
  // Nothing of the profile changes unless the golfer is there.
  if (!loaded) return;
  const std::string portrait = std::string(install) + "\\data\\players\\" + kCelebrityPortraitStem;
  if (Utils::PathExists((portrait + ".zak").c_str()))
    CFile::Rename((portrait + ".zak").c_str(), (portrait + ".dds").c_str());
  SetCurrentProfile(kCelebrityName);
  PostCommand(kProfileChanged);
}
