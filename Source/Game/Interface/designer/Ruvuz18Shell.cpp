/*
 * Shows the career golfer's Ruvuz 18 course on three pages: its holes, the challenges played on
 * it, and design tips. Ruvuz18Shell finds the golfer, loads the course, and switches between the
 * pages, which are its children but place their controls on the screen itself, their mOwner. Work
 * flows through posted commands: a refresh message becomes a reload, and a valid reload tells the
 * holes and challenges pages to fill themselves again. A page that leaves the screen sets the exit
 * code on mOwner first and then posts DIALOG_NEXT to it.
 */
#include "designer/Ruvuz18Shell.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "Engine/KernelSound.h"
#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "career/ScenarioGameSetup.h"
#include "controls/ButtonShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/CreateD18CourseShell.h"
#include "designer/PickD18HoleShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/Commands/WTCommand.h"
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
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kTitleText = 32226;
constexpr int kStripBitmap = 1018;
constexpr int kPictureSortOrder = 11;
// A list's well is drawn under the list's rows (controls are drawn at 11).
constexpr int kWellSortOrder = 10;
constexpr unsigned kWrapped = 16;
constexpr int kHolesPicture = 4000;
constexpr int kChallengesPicture = 4001;
constexpr int kTipsPicture = 4002;
constexpr int kListTrack = 4009;
constexpr int kScrollBarGap = 20;
constexpr int kWaitText = 32170;
const RECT kPageRect{0, 0, 800, 600};

// A text id of 0 makes an empty text to be filled in later.
AnimatedText* NewText(int textId, const CRect& box, int points, unsigned format) {
  TextInfo* info = textId ? new TextInfo(static_cast<DWORD>(textId), box, points, format, kWhite, CLR_NONE, true)
                          : new TextInfo("", box, points, format, kWhite, CLR_NONE, true);
  // Made once by its page and deleted by it, never by the animator.
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(CDialogScreen::kLabelSortOrder);
  return text;
}

// A page's well under a list, made and deleted by the page.
Animate* NewWell(int bitmapId, int x, int y) {
  auto* picture =
      new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), 1.0f, GetBmpInstance(), nullptr),
                      kWellSortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

// A page button of 140x27 at (x, y) that notifies its caption id.
CHighlightBtnShell* NewPageButton(CAnimatedDisplayShell* owner, int caption, int x, int y) {
  const CRect size(0, 0, 140, 27);
  auto* info = new ButtonInfo(GetBmpInstance(), caption, CPoint(x, y), size, 4006, 4005, 0, BUTTONSTATE_NORMAL);
  auto* label = new TextInfo(static_cast<DWORD>(caption), size, 10, kCentredLine, kWhite, CLR_NONE, true);
  return new CHighlightBtnShell(owner, info, nullptr, label, true, 1.0f, 0);
}

std::string Text(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.GetString();
}

// Looks up a text by its id and fills its placeholders with the arguments in order.
std::string Format(int id, std::initializer_list<Platform::FormatArg> args) {
  return Platform::FillPlaceholders(Text(id), args);
}

}  // namespace

// ---------------------------------------------------------------------------
// Holes page

HolesTab::HolesTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      headingText(nullptr),
      courseNameText(nullptr),
      prestigeText(nullptr),
      yardageText(nullptr),
      parText(nullptr),
      prestigeNeededText(nullptr),
      listHeadingText(nullptr),
      holeList(nullptr),
      pickButton(nullptr),
      viewButton(nullptr),
      player(golfer),
      listWell(nullptr) {}

// The list and the two buttons are not deleted here: hiding leaves them added to the screen,
// unlike the buttons of the tips page.
HolesTab::~HolesTab() {
  delete listWell;
  for (AnimatedText* text :
       {headingText, courseNameText, prestigeText, yardageText, parText, prestigeNeededText, listHeadingText})
    delete text;
}

// Turns yards into inches (400 becomes 14400), has them converted to the unit in use, and rounds
// to the nearest whole number: a converted 365.76 is shown as 366.
int HolesTab::ShownDistance(int yards) {
  return static_cast<int>(std::floor(StandardizeDistance(static_cast<float>(yards) * 36.0f, InMetric()) + 0.5f));
}

void HolesTab::Start() {
  // The heading is the first thing made, so it doubles as the sign that the page has been started.
  if (headingText) return;
  CGolfShell::Start();
  headingText = NewText(32227, CRect(330, 68, 686, 90), 10, kCentredLine);
  AnimatedText** lines[] = {&courseNameText, &prestigeText, &yardageText, &parText, &prestigeNeededText};
  // Five lines of 16 pixels with one pixel between them: the tops are 93, 110, 127, 144 and 161.
  int top = 93;
  for (AnimatedText** line : lines) {
    *line = NewText(0, CRect(237, top, 768, top + 16), 10, kLeftLine);
    top += 17;
  }
  listHeadingText = NewText(kListCommand, CRect(397, 192, 620, 209), 10, kCentredLine);
  listWell = NewWell(kListWell, 282, 214);
  auto* info = new ListBoxInfo("", CRect(290, 220, 720, 478), 9, 0, kWhite, CLR_NONE, false);
  // White lines, the selected one red.
  info->SetTextColorOn(kWhite, kSelectedLine);
  holeList = new CListBoxShell(mOwner, info, kListCommand, kListTrack, nullptr, 1.0f, kScrollBarGap);
  pickButton = NewPageButton(mOwner, kPickCommand, 340, 494);
  viewButton = NewPageButton(mOwner, kViewCommand, 536, 494);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(holeList), static_cast<CAnimatedControlShell*>(pickButton),
        static_cast<CAnimatedControlShell*>(viewButton)}) {
    AddControl(control);
    // Hidden as soon as they are added, since the controls sit on the screen and would otherwise
    // appear over another page until Show is called.
    HideControl(control);
  }
  FillHoles();
  // FillHoles only restores the selection it found, and a new list has none to restore, so the
  // first hole is selected here.
  holeList->SetSelection(0, true);
}

// Writes the course summary and the 18 hole lines from the current course. It runs once in Start
// and again on kFillCommand after a reload. The local CourseCommand is given no GUID;
// Ruvuz18Shell::ReloadCourse is where the course is created.
void HolesTab::FillHoles() {
  if (!holeList) return;
  CourseCommand course;
  const std::string name = course.Name(0);
  const int prestige = course.CalculatePrestigeRating();
  // The halves are rounded first and the total is the sum of the rounded halves, so the three
  // numbers shown add up. Halves of 3200.4 and 3100.4 show 3200, 3100 and 6300, though the exact
  // sum would round to 6301.
  const int front = ShownDistance(course.Yardage(4, 1, 9));
  const int back = ShownDistance(course.Yardage(4, 10, 18));
  const int parFront = course.Par(1, 9);
  const int parBack = course.Par(10, 18);
  courseNameText->SetText(Format(32232, {name.c_str()}).c_str());
  prestigeText->SetText(Format(32233, {prestige}).c_str());
  yardageText->SetText(Format(32234, {Format(32240, {front, back, front + back}).c_str()}).c_str());
  parText->SetText(Format(32235, {Format(32241, {parFront, parBack, parFront + parBack}).c_str()}).c_str());
  // At the top rating or above a fixed text is shown; below it, the points still missing. With a
  // top of 100 and a rating of 70 the line would say 30.
  if (prestige >= CourseCommand::kTopPrestige)
    prestigeNeededText->SetText(static_cast<DWORD>(32495));
  else
    prestigeNeededText->SetText(Format(32236, {CourseCommand::kTopPrestige - prestige}).c_str());

  // Clearing the list drops the selection, so it is read before and set again after the refill; a
  // player who has just picked a hole stays on that line.
  const int selected = holeList->GetSelection(0);
  holeList->Clear("");
  const std::string par = Text(24076);
  const std::string unit = Text(InMetric() ? 23009 : 23011);
  for (int hole = 1; hole <= 18; ++hole) {
    const std::string from = course.Name(hole);
    std::string line;
    // An empty name marks a slot with no hole in it, which gets a line with its number only. That
    // keeps 18 lines in the list, so that line and slot still match.
    if (!from.empty()) {
      line = Format(32242, {hole, from.c_str(), course.PhysicalHoleNum(hole)}) +
             Platform::FillPlaceholders(", %s %d, %d %s", {par.c_str(), course.Par(hole, 0),
                                                           ShownDistance(course.Yardage(4, hole, 0)), unit.c_str()});
    } else {
      line = Format(32247, {hole});
    }
    holeList->AddString(line.c_str());
  }
  holeList->SetSelection(selected, true);
}

bool HolesTab::Process() {
  switch (GetState()) {
    case kFillCommand: FillHoles(); break;
    case kPickCommand: OnPickHole(); break;
    case kViewCommand: OnViewCourse(); break;
    default: break;
  }
  return CGolfShell::Process();
}

void HolesTab::OnPickHole() {
  const int line = holeList ? holeList->GetSelection(0) : -1;
  if (line < 0) return;
  AddChild(new PickD18HoleShell(mOwner, line + 1));
}

void HolesTab::OnViewCourse() {
  // The viewer opens the course of the game settings: name the Ruvuz 18 course there.
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && player) settings->CourseGuid(player->GetD18Guid());
  if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
    root->AddChild(new PleaseWaitShell(root, kWaitText));
    CAnimationCommand().UpdateAnimations();
  }
  // Set on the screen and not on the page, because it is the screen that DIALOG_NEXT ends.
  mOwner->SetExitCode(APPSHELL_COURSE_VIEWER);
  mOwner->PostCommand(DIALOG_NEXT);
}

// Shows the texts and controls that Start made. The null tests let it run on a page that has not
// been started, and a false from TabShell leaves everything as it is.
bool HolesTab::Show() {
  if (!TabShell::Show()) return false;
  if (listWell) ShowAnimation(listWell);
  for (AnimatedText* text :
       {headingText, courseNameText, prestigeText, yardageText, parText, prestigeNeededText, listHeadingText})
    if (text) ShowAnimation(text);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(holeList), static_cast<CAnimatedControlShell*>(pickButton),
        static_cast<CAnimatedControlShell*>(viewButton)})
    if (control) ShowControl(control);
  return true;
}

// The counterpart of Show: whatever is added there must be hidden here too, or it would stay
// visible over the next page.
bool HolesTab::Hide() {
  if (!TabShell::Hide()) return false;
  if (listWell) HideAnimation(listWell);
  for (AnimatedText* text :
       {headingText, courseNameText, prestigeText, yardageText, parText, prestigeNeededText, listHeadingText})
    if (text) HideAnimation(text);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(holeList), static_cast<CAnimatedControlShell*>(pickButton),
        static_cast<CAnimatedControlShell*>(viewButton)})
    if (control) HideControl(control);
  return true;
}

// ---------------------------------------------------------------------------
// Challenges page

ChallengesTab::ChallengesTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      headingText(nullptr),
      introText(nullptr),
      descriptionText(nullptr),
      listHeadingText(nullptr),
      wonList(nullptr),
      playButton(nullptr),
      player(golfer),
      scenarioFile{},
      nextScenario(-1),
      listWell(nullptr) {}

ChallengesTab::~ChallengesTab() {
  delete listWell;
  for (AnimatedText* text : {headingText, introText, descriptionText, listHeadingText}) delete text;
}

void ChallengesTab::Start() {
  if (headingText) return;
  CGolfShell::Start();
  headingText = NewText(32228, CRect(330, 68, 686, 90), 10, kCentredLine);
  introText = NewText(32231, CRect(241, 100, 686, 115), 10, kLeftLine);
  // Between the introduction and the play button.
  descriptionText = NewText(0, CRect(241, 130, 686, 240), 10, kWrapped);
  listHeadingText = NewText(kListCommand, CRect(352, 302, 661, 321), 10, kCentredLine);
  listWell = NewWell(kListWell, 297, 322);
  auto* info = new ListBoxInfo("", CRect(305, 330, 675, 509), 10, 0, kWhite, CLR_NONE, false);
  // White lines, the selected one red.
  info->SetTextColorOn(kWhite, HolesTab::kSelectedLine);
  wonList = new CListBoxShell(mOwner, info, kListCommand, kListTrack, nullptr, 1.0f, kScrollBarGap);
  const CRect size(0, 0, 180, 29);
  auto* button =
      new ButtonInfo(GetBmpInstance(), kPlayCommand, CPoint(420, 245), size, 4008, 4007, 0, BUTTONSTATE_NORMAL);
  auto* label = new TextInfo(static_cast<DWORD>(kPlayCommand), size, 10, kCentredLine, kWhite, CLR_NONE, true);
  playButton = new CHighlightBtnShell(mOwner, button, nullptr, label, true, 1.0f, 0);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(wonList), static_cast<CAnimatedControlShell*>(playButton)}) {
    AddControl(control);
    HideControl(control);
  }
  FillChallenges();
}

// Reads the golfer's challenge file and leaves its path in scenarioFile, which OnPlayChallenge
// later passes on. The set is emptied first, so after a failure it holds no challenges;
// FillChallenges relies on that and ignores the result.
bool ChallengesTab::LoadChallenges(WTCommand& challenges) {
  challenges.RemoveAll();
  // The golfer's name is a folder: one that cannot be a file name has no challenges.
  const bool named = player && Engine::IsFileNameText(player->GetName()) &&
                     GolferScenarioFilePath(*player, kChallengeFile, scenarioFile);
  // Without a usable path the buffer is emptied, so that the path of an earlier load is not taken
  // for the current one.
  if (!named) scenarioFile[0] = '\0';
  return named && challenges.LoadFromFile(scenarioFile);
}

// Lists the challenges already won and finds what the play button will start: a saved round if
// there is one, else the first unwon challenge whose entrance fee the course's prestige covers.
// With a prestige of 40 and unwon fees of 55 and 30, the second is chosen; with 55 and 70, none
// is, and the text names the 15 points missing for the nearer one.
void ChallengesTab::FillChallenges() {
  if (!wonList) return;
  WTCommand challenges;
  LoadChallenges(challenges);
  wonList->Clear("");
  const long long prestige = CourseCommand().CalculatePrestigeRating();
  constexpr long long kNothingMissing = std::numeric_limits<int>::max();
  long long missing = kNothingMissing;
  bool found = false;
  const bool savedMidRound = challenges.IsSavedMidRound();
  playButton->SetLabelText(Text(savedMidRound ? kContinueText : kPlayCommand).c_str());
  // A saved round counts as found, so the loop below only collects the won challenges and leaves
  // nextScenario and the description alone.
  if (savedMidRound) {
    found = true;
    descriptionText->SetText(static_cast<DWORD>(kSavedText));
  }
  for (int i = 0; i < challenges.NumScenarios(); ++i) {
    challenges.SelectScenario(i);
    // A best finish of 0 stands for a win here; such a challenge goes into the list and is not
    // offered again.
    if (challenges.BestFinish() == 0) {
      wonList->AddString(challenges.ScenarioName());
      continue;
    }
    // The loop goes on after a playable challenge is found, because later ones may still belong in
    // the list of wins.
    if (found) continue;
    // Worked out in long long, so a large fee less a negative prestige cannot overflow an int.
    const long long need = static_cast<long long>(challenges.EntranceFee()) - prestige;
    if (need <= 0) {
      found = true;
      descriptionText->SetText(challenges.ScenarioDescription());
      nextScenario = i;
    } else {
      // Starts at the largest int and can only fall, and need is above zero here, so the later
      // cast to int keeps the value.
      missing = std::min(missing, need);
    }
  }
  playButton->SetButtonState(BUTTONSTATE_NORMAL);
  if (found) {
    playButton->EnableInState(BUTTONSTATE_NORMAL);
    return;
  }
  playButton->DisableInState(BUTTONSTATE_NORMAL);
  // Nothing can be played: either all is won, or prestige is missing, or the file offered no
  // challenge and the starting value of missing was never lowered.
  if (challenges.IsWTStopAllGolds())
    descriptionText->SetText(static_cast<DWORD>(kAllWonText));
  else if (missing < kNothingMissing)
    descriptionText->SetText(Format(kPrestigeNeededText, {static_cast<int>(missing)}).c_str());
  else
    descriptionText->SetText("");  // no challenge at all: no prestige would open one
}

// Reads the challenges from the file again instead of keeping them from the last fill. It then
// either resumes the saved round or sets up the scenario in nextScenario. Any failure returns
// before DIALOG_NEXT is posted, so the screen stays open.
void ChallengesTab::OnPlayChallenge() {
  WTCommand challenges;
  if (!LoadChallenges(challenges) || !player) return;
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return;
  if (challenges.IsSavedMidRound()) {
    WTCommand saved(0);
    if (!saved.LoadMidRound()) return;
    // The restored round is written back and the settings are marked as loaded before the exit
    // code sends the game to the resumed round.
    saved.SaveToFile();
    settings->SetLoadedGame(true);
    settings->SetGameJustLoaded(true);
    mOwner->SetExitCode(APPSHELL_RESUME_ROUND);
  } else {
    // Nothing playable was found by the last fill.
    if (nextScenario < 0 || !challenges.SelectScenario(nextScenario)) return;
    const GUID course = player->GetD18Guid();
    // The challenge is played on the golfer's own course, so its GUID is entered and saved before
    // Apply is given the path of the file.
    challenges.CourseGUID(&course);
    challenges.SaveToFile();
    ScenarioGameSetup setup;
    if (!setup.Apply(&challenges, scenarioFile, nextScenario, USERMODE_RUVUZ18,
                     ScenarioGameSetup::TeeForRank(static_cast<int>(player->GetRank()))))
      return;
    mOwner->SetExitCode(APPSHELL_PAIRING);
  }
  mOwner->PostCommand(DIALOG_NEXT);
}

bool ChallengesTab::Process() {
  if (GetState() == kFillCommand) FillChallenges();
  if (GetState() == kPlayCommand) OnPlayChallenge();
  return CGolfShell::Process();
}

// Works like HolesTab::Show, for this page's own texts, list and play button.
bool ChallengesTab::Show() {
  if (!TabShell::Show()) return false;
  if (listWell) ShowAnimation(listWell);
  for (AnimatedText* text : {headingText, introText, descriptionText, listHeadingText})
    if (text) ShowAnimation(text);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(wonList), static_cast<CAnimatedControlShell*>(playButton)})
    if (control) ShowControl(control);
  return true;
}

// Has to cover the same elements as Show above.
bool ChallengesTab::Hide() {
  if (!TabShell::Hide()) return false;
  if (listWell) HideAnimation(listWell);
  for (AnimatedText* text : {headingText, introText, descriptionText, listHeadingText})
    if (text) HideAnimation(text);
  for (CAnimatedControlShell* control :
       {static_cast<CAnimatedControlShell*>(wonList), static_cast<CAnimatedControlShell*>(playButton)})
    if (control) HideControl(control);
  return true;
}

// ---------------------------------------------------------------------------
// Design tips page

DesignTipsTab::DesignTipsTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      headingText(nullptr),
      tipText(nullptr),
      introText(nullptr),
      nextButton(nullptr),
      previousButton(nullptr),
      player(golfer),
      currentTip(-1) {}

DesignTipsTab::~DesignTipsTab() {
  delete headingText;
  delete tipText;
  delete introText;
  // Taken off the screen while hidden, so not the screen's to end.
  for (CHighlightBtnShell* button : {nextButton, previousButton})
    if (button && !button->IsChild()) delete button;
}

// Makes the texts and buttons but does not add the buttons to the screen; Show adds them and Hide
// takes them off. The closing NextTip starts from -1 and so finds the first tip the golfer has.
void DesignTipsTab::Start() {
  if (headingText) return;
  CGolfShell::Start();
  headingText = NewText(32248, CRect(330, 68, 686, 90), 10, kCentredLine);
  introText = NewText(32499, CRect(230, 120, 775, 180), 12, kWrapped);
  tipText = NewText(kNoTipText, CRect(230, 300, 775, 500), 10, kWrapped);
  previousButton = NewPageButton(mOwner, kPreviousCommand, 340, 494);
  nextButton = NewPageButton(mOwner, kNextCommand, 536, 494);
  NextTip();
}

// Moves to the next tip the golfer has, passing over the others: with tips 0, 2 and 5 and tip 2 on
// show, it goes to 5. If none follows, the current tip stays.
void DesignTipsTab::NextTip() {
  for (int n = currentTip + 1; n < kTips; ++n)
    if (player && player->HasLegendTip(n)) {
      currentTip = n;
      break;
    }
  UpdateTip();
}

// The same search downwards: with tips 0, 2 and 5, tip 5 leads back to 2. At -1 or 0 the loop does
// not run.
void DesignTipsTab::PreviousTip() {
  for (int n = currentTip - 1; n >= 0; --n)
    if (player && player->HasLegendTip(n)) {
      currentTip = n;
      break;
    }
  UpdateTip();
}

// Shows the current tip and enables a button only if there is a tip in its direction. With tips 0,
// 2 and 5, tip 0 enables only the next button, tip 2 both, and tip 5 only the previous one.
void DesignTipsTab::UpdateTip() {
  if (!tipText) return;
  if (currentTip < 0)
    tipText->SetText(static_cast<DWORD>(kNoTipText));
  else if (player && player->HasLegendTip(currentTip))
    tipText->SetText(static_cast<DWORD>(kFirstTipText + currentTip));
  // Compared by tip number over all the tips the golfer has, so gaps between them do not matter.
  // Without any tip both stay false and both buttons are disabled.
  bool earlier = false;
  bool later = false;
  for (int n = 0; n < kTips; ++n) {
    if (!player || !player->HasLegendTip(n)) continue;
    earlier = earlier || n < currentTip;
    later = later || n > currentTip;
  }
  // The buttons need no null test: Start makes them before its NextTip call, so they exist
  // whenever this method gets past the test of tipText in a started page.
  for (auto [button, enabled] : {std::pair{previousButton, earlier}, std::pair{nextButton, later}}) {
    button->SetButtonState(BUTTONSTATE_NORMAL);
    if (enabled)
      button->EnableInState(BUTTONSTATE_NORMAL);
    else
      button->DisableInState(BUTTONSTATE_NORMAL);
  }
}

bool DesignTipsTab::Process() {
  if (GetState() == kNextCommand) NextTip();
  if (GetState() == kPreviousCommand) PreviousTip();
  return CGolfShell::Process();
}

bool DesignTipsTab::Show() {
  if (!TabShell::Show()) return false;
  for (AnimatedText* text : {headingText, tipText, introText})
    if (text) ShowAnimation(text);
  for (CHighlightBtnShell* button : {nextButton, previousButton})
    if (button) AddControl(button);
  // Sets the enabled state again now that the buttons are back on the screen; tips may have been
  // added since the page was last shown.
  UpdateTip();
  return true;
}

// The buttons are removed from the screen and not just hidden, which is why the destructor has to
// delete them when they are not children.
bool DesignTipsTab::Hide() {
  if (!TabShell::Hide()) return false;
  for (AnimatedText* text : {headingText, tipText, introText})
    if (text) HideAnimation(text);
  for (CHighlightBtnShell* button : {nextButton, previousButton})
    if (button) RemoveControl(button);
  return true;
}

// ---------------------------------------------------------------------------
// The screen

int Ruvuz18Shell::sDefaultNextScreen = APPSHELL_LARCHPROOF;

// The value is static and outlives any one screen, so it needs this way back to its starting
// value.
void Ruvuz18Shell::ResetProcessState() { sDefaultNextScreen = APPSHELL_LARCHPROOF; }

Ruvuz18Shell::Ruvuz18Shell(CShell* parent, bool startOnChallengesPage)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}),
      coursePicture(nullptr),
      tabGroup(nullptr),
      holesButton(nullptr),
      challengesButton(nullptr),
      tipsButton(nullptr),
      holesTab(nullptr),
      challengesTab(nullptr),
      designTipsTab(nullptr),
      player(nullptr),
      startOnChallenges(startOnChallengesPage),
      clearStatsOnReload(false),
      courseCreated(false),
      pictureBitmap(0) {
  SetExitCode(sDefaultNextScreen);
}

Ruvuz18Shell::~Ruvuz18Shell() {
  // Only a course this screen loaded is saved and let go.
  if (courseCreated) {
    course.Save();
    course.Destroy();
  }
  if (coursePicture) {
    RemoveAnimation(coursePicture);
    delete coursePicture;
  }
}

// Moves golfers who are not career players from the selection to the available ones and returns
// the career golfer only if exactly one entry is left. Selecting a plain golfer and then a career
// golfer moves the first and returns the second. Entries without a golfer are kept and counted, so
// they can make the count wrong and the result null.
CareerPlayer* Ruvuz18Shell::SelectCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  if (!selected) return nullptr;
  // The header has no increment: RemoveAt brings the next entry to the same index, and raising i
  // there would skip it.
  for (int i = 0; i < selected->GetSize();) {
    PlayerReference* entry = selected->GetAt(i);
    CPlayer* golfer = entry ? entry->GetPlayer() : nullptr;
    if (!golfer || golfer->IsCareerPlayer()) {
      ++i;
      continue;
    }
    // Out of the selection, the golfer is available again rather than lost.
    settings->GetAvailablePlayers()->Add(entry);
    selected->RemoveAt(i, 1);
  }
  if (selected->GetSize() != 1) {
    CErrorCommand().Show(static_cast<DWORD>(kNotOneGolferText), static_cast<DWORD>(kCaption), MB_OK);
    return nullptr;
  }
  PlayerReference* entry = selected->GetAt(0);
  return entry ? dynamic_cast<CareerPlayer*>(entry->GetPlayer()) : nullptr;
}

void Ruvuz18Shell::Start() {
  if (IsStarted()) return;
  Init(1005);
  player = SelectCareerGolfer();
  if (!player) {
    CErrorCommand().Show(static_cast<DWORD>(kNoCareerGolferText), static_cast<DWORD>(kCaption), MB_OK);
    return;
  }
  SetExitCode(sDefaultNextScreen);
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr;
  // Without a course the creation pop-up is opened once the pages stand, so that it is drawn over
  // them rather than under their texts.
  const bool create = !(catalogue && catalogue->GetCourseInfo(player->GetD18Guid()));
  if (create) {
    // The creation pop-up is to stand over the holes page, whichever page the caller asked for.
    startOnChallenges = false;
  } else if (!ReloadCourse()) {
    CErrorCommand().Show(static_cast<DWORD>(kNotLoadedText), static_cast<DWORD>(kCaption), MB_OK);
    // The golfer's course is in the catalogue but could not be loaded, so there is nothing to show
    // and the screen closes itself.
    PostCommandFront(SHELL_CLOSE);
    return;
  }

  ShowPicture(kHolesPicture);
  struct Tab {
    CRadioButtonShell** button;
    int caption;
    int y;
  };
  // One row per page button, 60 pixels apart. The caption's text id is also the command Process
  // receives when the button is pressed.
  for (const Tab& tab : {Tab{&holesButton, kHolesCommand, 112}, Tab{&challengesButton, kChallengesCommand, 172},
                         Tab{&tipsButton, kTipsCommand, 232}}) {
    const CRect size(0, 0, 214, 39);
    auto* info =
        new ButtonInfo(GetBmpInstance(), tab.caption, CPoint(11, tab.y), size, 4004, 4003, 0, BUTTONSTATE_NORMAL);
    auto* label = new TextInfo(static_cast<DWORD>(tab.caption), size, 14, kCentredLine, kWhite, CLR_NONE, true);
    *tab.button = new CRadioButtonShell(this, info, &tabGroup, label, 1.0f, 0);
    AddControl(*tab.button);
  }
  holesTab = new HolesTab(this, kPageRect, player);
  challengesTab = new ChallengesTab(this, kPageRect, player);
  designTipsTab = new DesignTipsTab(this, kPageRect, player);
  AddChild(holesTab);
  AddChild(challengesTab);
  AddChild(designTipsTab);

  CRadioButtonShell* first = startOnChallenges ? challengesButton : holesButton;
  // No click has chosen this button, so its state and the group's current button are both set by
  // hand to match the page shown below.
  first->SetButtonState(BUTTONSTATE_SELECTED);
  tabGroup = first;
  if (startOnChallenges)
    ShowChallengesTab(true);
  else
    ShowHolesTab(true);
  if (create) OpenCreateCourse();
}

// Replaces the picture behind the page. The old one leaves the animations before it is deleted, so
// the animator is not left with a dangling pointer.
void Ruvuz18Shell::ShowPicture(int bitmap) {
  if (coursePicture) {
    RemoveAnimation(coursePicture);
    delete coursePicture;
  }
  coursePicture = NewPicture(bitmap, 229, 67, kPictureSortOrder);
  StartAnimation(coursePicture);
  pictureBitmap = bitmap;
}

void Ruvuz18Shell::ShowHolesTab(bool show) {
  // The page is null if Start gave up early.
  if (!holesTab) return;
  if (!show) {
    holesTab->Hide();
    return;
  }
  ShowPicture(kHolesPicture);
  holesTab->Show();
}

void Ruvuz18Shell::ShowChallengesTab(bool show) {
  if (!challengesTab) return;
  if (!show) {
    challengesTab->Hide();
    return;
  }
  ShowPicture(kChallengesPicture);
  challengesTab->Show();
}

void Ruvuz18Shell::ShowDesignTipsTab(bool show) {
  if (!designTipsTab) return;
  if (!show) {
    designTipsTab->Hide();
    return;
  }
  ShowPicture(kTipsPicture);
  designTipsTab->Show();
}

// Lets go of the course and creates it again from the golfer's GUID, so changes not saved before
// are lost. courseCreated tells the destructor whether there is a course to save and destroy.
bool Ruvuz18Shell::ReloadCourse() {
  course.Destroy();
  courseCreated = player && course.Create(player->GetD18Guid()) != 0;
  // Set only by a refresh message, so the first load in Start keeps the stats while a reload after
  // a change clears them, once.
  if (clearStatsOnReload) {
    course.ClearStats();
    clearStatsOnReload = false;
  }
  return courseCreated;
}

void Ruvuz18Shell::OpenCreateCourse() {
  CErrorCommand().ShowBig(static_cast<DWORD>(kNoCourseText), static_cast<DWORD>(kNoCourseCaption), MB_OK);
  AddChild(new CreateD18CourseShell(this));
}

bool Ruvuz18Shell::Process() {
  switch (GetState()) {
    case kReloadCommand:
      ReloadCourse();
      // The pages are filled again only from a valid course; otherwise they keep what they showed
      // before.
      if (course.IsValidCourse()) {
        if (holesTab) holesTab->PostCommand(HolesTab::kFillCommand);
        if (challengesTab) challengesTab->PostCommand(ChallengesTab::kFillCommand);
      }
      break;
    // The two other pages are hidden before the chosen one is shown, since all three cover the
    // same area of the screen.
    case kHolesCommand:
      ShowChallengesTab(false);
      ShowDesignTipsTab(false);
      ShowHolesTab(true);
      break;
    case kChallengesCommand:
      ShowHolesTab(false);
      ShowDesignTipsTab(false);
      ShowChallengesTab(true);
      break;
    case kTipsCommand:
      ShowHolesTab(false);
      ShowChallengesTab(false);
      ShowDesignTipsTab(true);
      break;
    default: break;
  }
  return CFwdBkScreen::Process();
}

// Only notes that the stats must go and posts the reload. The delay matters when a course has just
// been made: CreateLPCourseShell sends this message before CreateD18CourseShell has stored the new
// GUID that ReloadCourse reads.
bool Ruvuz18Shell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_REFRESHDISPLAYS) {
    clearStatsOnReload = true;
    PostCommand(kReloadCommand);
  }
  return false;
}

bool Ruvuz18Shell::OnBack() { return CFwdBkScreen::OnBack(); }

// There is no Next button here; the pages post DIALOG_NEXT themselves when a round or the viewer
// is to open.
CHighlightBtnShell* Ruvuz18Shell::CreateNextButton(int) { return nullptr; }

CHighlightBtnShell* Ruvuz18Shell::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_CANCEL, STDBUTTON_RIGHT);
}
