/*
 * Runs the screen where the career golfer picks a stop and one of its scenarios to play. Start
 * builds the controls and posts the command of the furthest open stop; Process answers with
 * SelectStop, which loads the stop, fills the list and posts the list command, and ShowScenario
 * then fills in the details. mScenarios holds one stop at a time with one current scenario, and
 * the methods share it, so it has to be loaded and selected anew before it is read. A finish of 0
 * to 2 is a medal, and 4 means no finish yet.
 */
#include "career/WTScenarioShell.h"

#include <cstring>
#include <string>

#include "Engine/KernelSound.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/CRuntime.h"
#include "Win32/Cursor.h"
#include "career/ScenarioGameSetup.h"
#include "career/TrophyDetailShells.h"
#include "controls/HighlightBtnShell.h"
#include "controls/IconListBoxShell.h"
#include "controls/TextIds.h"
#include "menus/NewbieShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"

namespace {

// The stop's course logo is shown at this scale.
constexpr float kLogoScale = 0.7f;

constexpr int kBackground = 1506;
constexpr int kTitleText = 31609;
constexpr int kStripBitmap = 1018;
constexpr int kSortOrder = 11;
constexpr DWORD kCaptionText = 24000;
constexpr DWORD kLockedText = 31622;
// Used as a TROPHIES value, so it also has to be an index of the trophy pop-up's picture table,
// where 15 is the last entry.
constexpr int kStopsTrophy = 15;

// The stop buttons and the section that opens below the chosen one.
constexpr std::array<int, WTScenarioShell::kStops> kStopButtonY = {70, 110, 150, 190, 230};
constexpr int kStopButtonX = 11;
constexpr int kStopStep = 40;
// Leaves room for the list under the chosen stop: the list starts 37 below the button's top and is
// 206 high, so it ends at 243, 13 short of the next button. A taller list needs a larger step.
constexpr int kSectionStep = 256;
constexpr WORD kStopButtonNormal = 1463;
constexpr WORD kStopButtonHighlighted = 1462;

constexpr int kListTrack = 1474;
constexpr int kFirstListIcon = 1469;
constexpr int kLockIcon = 1472;
constexpr int kListHelpText = 20360;

constexpr int kGoldIcon = 1469;
constexpr int kSilverIcon = 1470;
constexpr int kBronzeIcon = 1471;
// Medal pictures by best finish (3: played without a medal shows none).
constexpr std::array<int, 5> kMedalPictures = {1465, 1466, 1467, 0, 1468};
constexpr int kAlreadyWonText = 31621;

constexpr const char* kNoLogo = "data\\images\\intro\\NoLogo.dds";

}  // namespace

WTScenarioShell::WTScenarioShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}) {
  // ShowCursor keeps a count and returns its new value; the cursor is hidden only once the count
  // is below zero, so one call may not be enough.
  while (ShowCursor(FALSE) >= 0) {
  }
  mCareer = TakeOneCareerGolfer(CSystemCommand().GetGameSettings());
  if (!mCareer) return;
  mScenarios.RemoveAll();
}

WTScenarioShell::~WTScenarioShell() {
  for (Animate* picture : {mStopPanel, mPursePanel, mMedal, mBanner}) delete picture;
  for (AnimatedText* text : {mName, mDescription, mMedalText}) delete text;
  for (AnimatedText* cell : mPurse) delete cell;
  // The picture goes before mLogo is freed, since its frame draws from that surface.
  if (mLogoPicture) {
    RemoveAnimation(mLogoPicture);
    delete mLogoPicture;
  }
  mLogo.Free();
}

void WTScenarioShell::Start() {
  // Without its one career golfer the screen has nothing to offer.
  if (!mCareer) {
    SetExitCode(APPSHELL_MAIN_MENU);
    CFwdBkScreen::OnCancel();
    return;
  }
  Init(1005);
  mBanner = NewPicture(1464, 332, 67, kSortOrder);
  AddAnimation(mBanner);
  mStopPanel = NewPicture(1475, kStopButtonX, 83, kSortOrder);
  AddAnimation(mStopPanel);
  // Runs before the list exists, which works because it only posts the first stop's command;
  // calling SelectStop from it would use a list not yet made.
  BuildStops();

  auto* info = new ListBoxInfo("", CRect(15, 83, 276, 289), 10, 0, kWhite, CLR_NONE, false);
  // The chosen line red, the others white.
  info->SetTextColorOn(kWhite, kSelectedRed);
  mList = new CIconListBoxShell(this, info, kListCommand, kFirstListIcon, kLockIcon, 14, 14, kListTrack, nullptr, 1.0f);
  mList->SetHelpTextId(kListHelpText);
  AddControl(mList);

  AddText(mName, "Par 3 Challenge", CRect(366, 208, 620, 245), 14, kLeftLine);
  mMedal = NewPicture(kMedalPictures[0], 658, 100, kSortOrder);
  AddAnimation(mMedal);
  // Begins with the picture for no finish; ShowScenario swaps in the right one once a scenario is
  // chosen.
  mMedal->SwapAnim(static_cast<WORD>(kMedalPictures[4]));
  AddText(mMedalText, "No Medal", CRect(654, 266, 734, 286), 12, 37);
  AddText(mDescription, "", CRect(366, 300, 760, 506), 10, 16);

  mPursePanel = NewPicture(1476, 398, 419, kSortOrder);
  AddAnimation(mPursePanel);
  const auto cell = [](int x, int y) { return CRect(x, y, x + 161, y + 23); };
  AddTextId(mPurse[0], 31616, cell(398, 421), 12, 37);
  AddTextId(mPurse[1], 31617, cell(559, 421), 12, 37);
  for (int medal = 0; medal < 3; ++medal) {
    // The rows follow the heading row at 421, at 444, 467 and 490. Even cells of mPurse hold the
    // medal labels and odd ones the amounts, which ShowScenario fills at 3 + 2 * medal.
    const int y = 444 + 23 * medal;
    AddTextId(mPurse[static_cast<std::size_t>(2 + 2 * medal)], 31612 + medal, cell(398, y), 12, 37);
    AddText(mPurse[static_cast<std::size_t>(3 + 2 * medal)], "", cell(559, y), 12, 37);
  }

  AnnounceTrophyJustWon();
  if (NewbieShell::IsGuideActive()) AddChild(new NewbieShell(this));
}

void WTScenarioShell::AddText(AnimatedText*& text, const char* value, const CRect& rect, int size, unsigned format) {
  text = NewTextElement(new TextInfo(value, rect, size, format, kWhite, CLR_NONE, false), kSortOrder);
  AddAnimation(text);
}

void WTScenarioShell::AddTextId(AnimatedText*& text, int textId, const CRect& rect, int size, unsigned format) {
  text =
      NewTextElement(new TextInfo(static_cast<DWORD>(textId), rect, size, format, kWhite, CLR_NONE, false), kSortOrder);
  AddAnimation(text);
}

void WTScenarioShell::AnnounceTrophyJustWon() {
  const TROPHIES trophy = mCareer->GetTrophyJustWon();
  if (trophy == CareerPlayer::kNoTrophy) return;
  auto* popUp = new TrophyCaseDetailShell(this, trophy);
  popUp->justWon = true;
  AddChild(popUp);
  // Cleared and saved at once, so that the same trophy is not announced again when the screen is
  // next opened. The pop-up was already given its own value.
  mCareer->SetTrophyJustWon(static_cast<TROPHIES>(CareerPlayer::kNoTrophy));
  PlayerReference::SavePlayer(mCareer);
}

void WTScenarioShell::BuildStops() {
  for (int stop = 0; stop < kStops; ++stop)
    CreateStopButton(kStopCommands[static_cast<std::size_t>(stop)], kStopButtonY[static_cast<std::size_t>(stop)], stop);
  // A stop opens once every stop before it is complete.
  int start = kStopCommands[0];
  // Once open turns false it stays so, and the later stops are not even loaded. With stops 0 and 1
  // complete and 2 not, the buttons of stops 0 to 2 stay enabled, 3 and 4 are disabled, and the
  // screen starts on stop 2. A stop whose file cannot be loaded counts as not complete.
  bool open = true;
  for (int stop = 0; stop + 1 < kStops; ++stop) {
    open = open && LoadStop(stop) && mScenarios.IsWTStopComplete();
    if (open)
      start = kStopCommands[static_cast<std::size_t>(stop + 1)];
    else
      mStopButtons[static_cast<std::size_t>(stop + 1)]->Disable();
  }
  const auto stopsTrophy = static_cast<TROPHIES>(kStopsTrophy);
  // The loop above ends one short of the last stop, so that one is loaded here. The trophy is
  // tested first, so a golfer who has it skips the load and the save.
  if (!mCareer->WonTrophy(stopsTrophy) && LoadStop(kStops - 1) && mScenarios.IsWTStopComplete()) {
    mCareer->WonTrophy(stopsTrophy, true);
    PlayerReference::SavePlayer(mCareer);
  }
  PostCommand(start);
}

// The caption's text id is also the button's command, which Process compares with kStopCommands,
// so the two cannot be numbered separately.
void WTScenarioShell::CreateStopButton(int textId, int y, int index) {
  if (index < 0 || index >= kStops) return;
  const CRect rect(0, 0, 308, 34);
  auto* caption = new TextInfo(static_cast<DWORD>(textId), rect, 12, 37, kWhite, CLR_NONE, true);
  caption->SetTextColorOn(kWhite, CLR_NONE);
  auto* info = new ButtonInfo(GetBmpInstance(), textId, CPoint(kStopButtonX, y), rect, kStopButtonNormal,
                              kStopButtonHighlighted, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(this, info, nullptr, caption, true, 1.0f, 0);
  AddControl(button);
  mStopButtons[static_cast<std::size_t>(index)] = button;
}

// Replaces the scenarios and mStopFile whatever was loaded before, so after BuildStops they belong
// to the last stop tried, not to the one shown. OnNext passes mStopFile on to the game setup.
bool WTScenarioShell::LoadStop(int stop) {
  char name[MAX_PATH];
  WTCommand::GetScenarioFileName(stop, name);
  mScenarios.RemoveAll();
  return GolferScenarioFilePath(*mCareer, name, mStopFile) && mScenarios.LoadFromFile(mStopFile);
}

// Choosing the open stop again does nothing, which keeps the list's selection.
void WTScenarioShell::SelectStop(int stop) {
  if (stop == mCurrentStop || stop < 0 || stop >= kStops) return;
  mCurrentStop = stop;
  int y = kStopButtonY[0];
  for (int i = 0; i < kStops; ++i) {
    mStopButtons[static_cast<std::size_t>(i)]->SetPosition(kStopButtonX, y);
    // With stop 1 chosen the buttons stand at 70, 110, 366, 406 and 446, the panel at 127 and the
    // list at 147.
    y += i == stop ? kSectionStep : kStopStep;
  }
  const int panelY = mStopButtons[static_cast<std::size_t>(stop)]->GetRect()->top + 17;
  mStopPanel->MoveAnim(kStopButtonX, panelY, 0, 0, CPoint(0, 0));
  // Copied before SetRect changes the list's rectangle; only the top moves, and the size stays the
  // same.
  const RECT list = *mList->GetRect();
  const SIZE size{list.right - list.left, list.bottom - list.top};
  mList->SetRect(RECT{list.left, panelY + 20, list.right, panelY + 20 + size.cy}, size);
  ListStopScenarios(stop);
}

void WTScenarioShell::ListStopScenarios(int stop) {
  LoadStop(stop);
  mList->Clear("");
  bool locked = false;
  const int count = mScenarios.NumScenarios();
  for (int i = 0; i < count; ++i) {
    mScenarios.SelectScenario(i);
    const int finish = mScenarios.BestFinish();
    mList->AddStringWithIcon(mScenarios.ScenarioName(), locked ? kLockIcon : MedalIcon(finish));
    // The first scenario without a finish is the last one open.
    if (finish == 4 && !locked) {
      mFirstOpenLimit = i + 1;
      locked = true;
    }
  }
  if (locked) {
    mList->SetSelection(mFirstOpenLimit - 1, true);
  } else {
    mList->SetSelection(0, true);
    mFirstOpenLimit = count;
  }
  // The loop left the last scenario current. The posted command makes ShowScenario select the
  // list's own line instead.
  mScenarios.SelectScenario(0);
  PostCommand(kListCommand);
}

int WTScenarioShell::MedalIcon(int bestFinish) {
  switch (bestFinish) {
    case 0: return kGoldIcon;
    case 1: return kSilverIcon;
    case 2: return kBronzeIcon;
    default: return 0;
  }
}

void WTScenarioShell::ShowScenario() {
  // Brings the current scenario in line with the list, which the reads below and the lock test in
  // OnNext depend on.
  mScenarios.SelectScenario(mList->GetSelection(0));
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* manager = kernel ? kernel->CourseManager() : nullptr;
  const GUID* course = mScenarios.CourseGUID();
  if (CourseInfoC* info = manager && course ? manager->GetCourseInfo(*course) : nullptr)
    ShowCourseLogo(info->GetCourseLogoPath());
  mName->SetText(mScenarios.ScenarioName());
  mDescription->SetText(mScenarios.ScenarioDescription());
  const WT_PRIZETYPES finish = mScenarios.BestFinish();
  mMedalText->SetText(static_cast<DWORD>(ScenarioFinishTextId(finish)));
  // A better medal pays only the difference to what the present finish has paid. If gold were 1000
  // and silver 600, a golfer with silver would see 400 for gold and the already-won text for
  // silver and bronze.
  const int won = mScenarios.Purse(finish);
  for (int medal = 0; medal < 3; ++medal) {
    AnimatedText* amount = mPurse[static_cast<std::size_t>(3 + 2 * medal)];
    // A medal reached, and every lesser one, has nothing more to win.
    if (finish <= medal) {
      amount->SetText(static_cast<DWORD>(kAlreadyWonText));
      continue;
    }
    const int rest = mScenarios.Purse(static_cast<WT_PRIZETYPES>(medal)) - won;
    CString text;
    // Held at 0, because a negative difference cast to unsigned would print as a huge sum.
    PrintAmericanMoney(text, static_cast<unsigned>(rest > 0 ? rest : 0), false);
    amount->SetText(text.GetString());
  }
  const int picture = finish >= 0 && finish < 5 ? kMedalPictures[static_cast<std::size_t>(finish)] : 0;
  mMedal->SwapAnim(static_cast<WORD>(picture));
}

// An empty path or a missing file falls back to the stock picture; without a path, or without that
// picture, the logo already on screen stays.
void WTScenarioShell::ShowCourseLogo(const char* path) {
  if (!path) return;
  std::string file = path;
  if (!*path || _access(path, 0) != 0) {
    file = Engine::InstallPath(kNoLogo);
    if (_access(file.c_str(), 0) != 0) return;
  }
  mLogo.Free();
  // Made at the logo's scale and drawn at its own size.
  mLogo.LoadFileAtScale(file.c_str(), kLogoScale);
  if (!mLogoPicture) {
    // At most the logo's top-left 128 by 128 pixels, at its scale.
    const int side = static_cast<int>(128 * kLogoScale);
    // The side is cut to whole pixels: 128 * 0.7 is 89.6, so the clip is 89 by 89.
    const CRect clip(0, 0, side, side);
    mLogoFrame = new PassedSurfaceFrame(&mLogo, CPoint(359, 84), 1.0f, &clip);
    mLogoPicture = new ShowAnimate(mLogoFrame, kSortOrder, ShowAnimate::kStill, 0);
    // The destructor removes and deletes this picture itself, so it must not delete itself too.
    mLogoPicture->AutoDelete(false);
    StartAnimation(mLogoPicture);
    return;
  }
  // Later logos reuse the same picture and frame; only the contents of mLogo have changed.
  mLogoFrame->SetSurface(&mLogo);
  mLogoPicture->TouchAnim();
}

bool WTScenarioShell::Process() {
  // Read once, before SelectStop can post the list command, so the new stop's details are filled
  // in by a later call.
  const int command = GetState();
  if (command == kListCommand) {
    ShowScenario();
  } else {
    for (int stop = 0; stop < kStops; ++stop)
      if (command == kStopCommands[static_cast<std::size_t>(stop)]) SelectStop(stop);
  }
  return CFwdBkScreen::Process();
}

bool WTScenarioShell::OnNext() {
  if (IsClosedForward() || !mCareer) return false;
  // The limit is one past the last open scenario: with a limit of 3, ids 0 to 2 can be played. A
  // locked one shows a message and leaves the screen open.
  if (mScenarios.GetScenarioId() >= mFirstOpenLimit) {
    CErrorCommand().Show(kLockedText, kCaptionText, MB_OK);
    return false;
  }
  ScenarioGameSetup setup;
  const TeeType tee = ScenarioGameSetup::TeeForRank(mCareer->GetRank());
  // When the setup fails the screen stays open, and neither the pins nor the exit code are
  // touched.
  if (!setup.Apply(&mScenarios, mStopFile, mList->GetSelection(0), USERMODE_SCENARIO, tee)) return false;
  if (CGameSettings* settings = CSystemCommand().GetGameSettings()) settings->SetAllPins(0);
  SetExitCode(APPSHELL_PAIRING);
  return CFwdBkScreen::OnNext();
}

bool WTScenarioShell::OnBack() {
  // The exit code is set before the base class closes the screen; while the guide is active, Back
  // leads to the calendar.
  SetExitCode(NewbieShell::IsGuideActive() ? APPSHELL_TOUR_CALENDAR : APPSHELL_MAIN_MENU);
  mScenarios.RemoveAll();
  return CFwdBkScreen::OnBack();
}

CHighlightBtnShell* WTScenarioShell::CreateNextButton(int) {
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_SETUP_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  // The standard button may come back null, so it is tested before its state is set.
  if (next) next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}
