// The golfer creator's and the career's screens drawn where their layouts put them, all opened on
// one booted program from the main menu as a player opens them (the creator once, its tabs then
// chosen by their buttons). A button's state shows in the picture it draws: its first picture
// while it is normal (or disabled), its second while it is selected or lit. The screens that look
// right are kept as golden pictures (Tests/Golden/screens), the golfer's 3-D viewer painted over.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "AppShell.h"
#include "Gallery/CreatorCareerLayouts.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Support/FrontEndScreens.h"
#include "Support/GolferSelection.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ShellQueries.h"
#include "Utils/Utils.h"
#include "career/SaveGameShell.h"
#include "career/SaveShotShell.h"
#include "career/TourneyCalendarShell.h"
#include "controls/HighlightBtnShell.h"
#include "creator/CreatePlayerEquipment.h"
#include "creator/CreatePlayerShell.h"
#include "creator/EquipmentShop.h"
#include "creator/SetupGolferShell.h"
#include "menus/MainMenuShell.h"
#include "menus/NewbieShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/CareerPlayer.h"
#include "records/RecordBookShell.h"
#include "records/TrophyCaseTab.h"

namespace {

using namespace LayoutTable;
using namespace CreatorCareer;

// Where the creator's tabs show the golfer in 3-D, and where the equipment tab's small viewer does.
constexpr RECT kCreatorViewer{478, 142, 787, 495};
constexpr RECT kEquipmentViewer{644, 146, 763, 255};

template <typename T>
std::vector<T> Joined(std::vector<T> first, const std::vector<T>& second) {
  first.insert(first.end(), second.begin(), second.end());
  return first;
}

// ---------------------------------------------------------------------------
// The golfer creator

// The tab buttons: the top row 146x26 at y 62 from x 102 every 150, the bottom row 114x26 at y 93
// from x 103 every 120 (pictures 2830/2829 and 2832/2831); by caption, in the rows' order.
struct TabButton {
  int caption;
  bool top;
  int column;
};
constexpr TabButton kTabButtons[] = {{31770, true, 0},  {31772, true, 1},  {31771, true, 2},
                                     {31773, true, 3},  {31776, false, 0}, {31775, false, 1},
                                     {31777, false, 2}, {31779, false, 3}, {31778, false, 4}};

Box TabBox(const TabButton& button) {
  return button.top ? Box{102 + 150 * button.column, 62, 248 + 150 * button.column, 88}
                    : Box{103 + 120 * button.column, 93, 217 + 120 * button.column, 119};
}

// A tab chosen by a click on the middle of its button.
template <int Caption>
void ChooseTab(Support::BootedProgram&) {
  for (const TabButton& button : kTabButtons)
    if (button.caption == Caption) {
      const Box at = TabBox(button);
      Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
    }
}

// The creator's frame with the tab of that caption chosen: its button lit, the others normal; the
// tab panel; OK lit on the left, Cancel on the right. Each tab after the first is chosen by a
// click on its button on the creator the layout before it left standing.
template <int Chosen>
ScreenLayout CreatorTab(const char* name, std::vector<PictureAt> pictures, std::vector<ControlAt> controls,
                        std::vector<TextAt> texts) {
  pictures.push_back({2810, 0, 0});
  pictures.push_back({2815, 139, 133});
  pictures.push_back({kStandardLit, 560, 562});
  pictures.push_back({kStandardNormal, 679, 562});
  controls.push_back({"button 29005", {560, 562, 678, 589}});
  controls.push_back({"button 29001", {679, 562, 797, 589}});
  texts.push_back(kTitle);
  for (const TabButton& button : kTabButtons) {
    const Box at = TabBox(button);
    const int normal = button.top ? 2830 : 2832;
    pictures.push_back({button.caption == Chosen ? normal - 1 : normal, at.left, at.top});
    controls.push_back({Kept(Name("button", button.caption)), at});
    texts.push_back({at, 12, kWhite});
  }
  ScreenLayout layout{name, kStanding, 0, std::move(pictures), std::move(controls), std::move(texts), {}, true};
  layout.threeD = kCreatorViewer;
  layout.choose = ChooseTab<Chosen>;
  layout.staysOpen = true;
  layout.settlePasses = kTabPasses;
  return layout;
}

// The creator sets the sliders of a golfer without a creator file at random: the same draw each
// time, so that their pictures are the same.
void SameSliders(Support::BootedProgram&) { SetRandomSeed(126); }

// The viewer tabs' rotate buttons under the golfer and their randomize button.
const std::vector<PictureAt> kViewerButtons = {{2807, 534, 504}, {2809, 708, 504}, {kStandardNormal, 10, 476}};

// Buttons 124x26 down the left of a tab from (9,141), 43 apart, the first lit (2833) and the
// others normal (2834).
std::vector<PictureAt> PageButtonPictures(int count) {
  std::vector<PictureAt> pictures;
  for (int k = 0; k < count; ++k) pictures.push_back({k == 0 ? 2833 : 2834, 9, 141 + 43 * k});
  return pictures;
}

std::vector<ControlAt> PageButtons(int firstCommand, int count) {
  std::vector<ControlAt> controls;
  for (int k = 0; k < count; ++k)
    controls.push_back({Kept(Name("button", firstCommand + k)), {9, 141 + 43 * k, 133, 167 + 43 * k}});
  return controls;
}

// The attributes tab has no viewer: nothing on it is 3-D.
ScreenLayout NoViewer(ScreenLayout layout) {
  layout.threeD = {};
  return layout;
}

// The face and item tabs show the golfer close: the view may reach the viewer's frame, so the frame
// is painted over with it.
constexpr RECT kCloseViewer{470, 134, 800, 505};

ScreenLayout CloseView(ScreenLayout layout) {
  layout.threeD = kCloseViewer;
  return layout;
}

// The equipment tab's golfer stands in its own small viewer.
ScreenLayout EquipmentViewer(ScreenLayout layout) {
  layout.threeD = kEquipmentViewer;
  return layout;
}

// The club boxes, 52 apart: clubs 0 and 1 in the row at y 368, then six a row at 389, 411 and
// 433; each box's 15-pixel picture 2 down in its 19-pixel place, captioned right of it with the
// club's short name.
std::vector<ControlAt> ClubBoxes() {
  struct Row {
    int first;
    int last;
    int y;
  };
  std::vector<ControlAt> boxes;
  for (const Row& row : {Row{0, 1, 368}, Row{2, 7, 389}, Row{8, 13, 411}, Row{14, 19, 433}})
    for (int club = row.first; club <= row.last; ++club) {
      const int x = 487 + 52 * (club - row.first);
      boxes.push_back({Kept(Name("check", 29330 + club)), {x, row.y + 2, x + 15, row.y + 17}});
    }
  return boxes;
}

// The catalogue's rows, 296 by 64 from (150,182): each entry's name at the row's left, its
// thumbnail at 220 in the row.
std::vector<PictureAt> CatalogueThumbnails(int rows) {
  std::vector<PictureAt> pictures;
  for (int row = 0; row < rows; ++row) pictures.push_back({-1, 370, 182 + 64 * row});
  return pictures;
}

// The equipment tab chosen again and its buy-clubs button clicked: the club shop over it.
void OpenClubShop(Support::BootedProgram& program) {
  ChooseTab<31772>(program);
  LayoutTable::Passes(program, kTabPasses);
  Click(694, 513);
}

// The shop's Cancel, and the creator is left to the main menu's way back.
void CancelClubShop(Support::BootedProgram& program) {
  Click(552, 384);
  LayoutTable::Passes(program, kTabPasses);
}

// The career golfer's purse as it was before a pop-up asked for it short, put back after.
int& PurseBefore() {
  static int purse = 0;
  return purse;
}

// The creator's golfer while the creator stands, the game's career golfer else.
CareerPlayer* TheCareerGolfer(bool edited) {
  return edited ? Support::EditedCareerGolfer() : Support::SelectedCareerGolfer();
}

void KeepPurse(bool edited) {
  if (CareerPlayer* career = TheCareerGolfer(edited)) PurseBefore() = career->GetCurrentPurse();
}

template <bool Edited>
void PutPurseBack(Support::BootedProgram&) {
  EXPECT_TRUE(Support::LeaveInPurse(TheCareerGolfer(Edited), PurseBefore()));
}

// The shared message box: its panel, caption, message and OK on the right.
ScreenLayout MessageBox(const char* name, int screen) {
  return {name,
          screen,
          0,
          {{11143, 184, 175}, {11146, 522, 398}},
          {{"button 1", {522, 398, 613, 419}, Usable::Yes}},
          {{{351, 181, 607, 202}, 16, kWhite}, {{199, 230, 599, 373}, 10, kWhite}, {{522, 398, 613, 419}, 12, kWhite}},
          {},
          true};
}

// The same box asking Yes or No: Yes in the middle, No on the right.
ScreenLayout YesNoBox(const char* name, int screen) {
  return {name,
          screen,
          0,
          {{11143, 184, 175}, {11146, 429, 398}, {11146, 522, 398}},
          {{"button 6", {429, 398, 520, 419}, Usable::Yes}, {"button 7", {522, 398, 613, 419}, Usable::Yes}},
          {{{351, 181, 607, 202}, 16, kWhite},
           {{199, 230, 599, 373}, 10, kWhite},
           {{429, 398, 520, 419}, 12, kWhite},
           {{522, 398, 613, 419}, 12, kWhite}},
          {},
          true};
}

// The club shop's Buy with less in the purse than its first club costs: the box that says so, and
// the shop left open under it.
void BuyShort(Support::BootedProgram& program) {
  KeepPurse(true);
  EXPECT_TRUE(Support::LeaveInPurse(Support::EditedCareerGolfer(), Support::kLessThanAnyClub));
  ClickControl(program, CBuyEquipmentPopup::kBuyCommand);
}

// A shop over the equipment tab: the one before it cancelled, the page of its picker chosen by its
// button, then the picker's shop row.
template <int Page>
void OpenPickerShop(Support::BootedProgram& program) {
  Click(552, 384);
  LayoutTable::Passes(program, kTabPasses);
  Click(71, 154 + 43 * Page);
  LayoutTable::Passes(program, kTabPasses);
  EXPECT_TRUE(Support::ChooseEquipmentShopRow(program, Page));
}

// A shop over the equipment tab: its panel, title, the goods not owned yet in its list, the
// kind's label, the chosen row's description, Buy and Cancel.
ScreenLayout ShopPopUp(const char* name, bool described) {
  std::vector<TextAt> texts = {{{187, 149, 608, 181}, 14, kWhite},
                               {{220, 263, 300, 293}, 10, kWhite},
                               {{507, 373, 598, 395}, 12, kWhite},
                               {{406, 373, 497, 395}, 12, kWhite}};
  if (described) texts.push_back({{215, 298, 582, 320}, 8, kWhite});
  ScreenLayout shop{name,
                    kStanding,
                    0,
                    {{11143, 187, 149}, {11146, 507, 373}, {11146, 406, 373}},
                    {{"combo 29411", {310, 263, 582, 291}},
                     {"button 29412", {507, 373, 598, 394}, Usable::Yes},
                     {"button 29413", {406, 373, 497, 394}, Usable::Yes}},
                    texts,
                    {"combo 29411"},
                    true};
  shop.threeD = kEquipmentViewer;
  shop.settlePasses = kTabPasses;
  shop.staysOpen = true;
  return shop;
}

// The wager draws its opponent, course, kind and stake at random: the same draws each time.
void SameWager(Support::BootedProgram&) { SetRandomSeed(132); }

// The wager's panel in its 1024 layout at 800/1024 (0.78125), each place truncated: the panel at
// (234,172), its buttons 48 by 25, the rows' labels right-aligned up to 371 and their values from
// 376, 26 layout rows (20 pixels) apart.
constexpr int kWagerRowTops[6] = {220, 240, 260, 281, 301, 321};
constexpr int kWagerRowBottoms[6] = {237, 257, 278, 298, 318, 339};

std::vector<TextAt> WagerTexts() {
  std::vector<TextAt> texts = {
      {{240, 172, 546, 196}, 17, kWhite}, {{240, 202, 551, 217}, 14, kWhite}, {{242, 342, 554, 389}, 10, kWhite}};
  for (int row = 0; row < 6; ++row) {
    texts.push_back({{240, kWagerRowTops[row], 371, kWagerRowBottoms[row]}, 10, kWhite});
    if (row != 4) texts.push_back({{376, kWagerRowTops[row], 559, kWagerRowBottoms[row]}, 10, kWhite});
  }
  return texts;
}

// A computer golfer of the profile edited: the creator builds the ability tab in place of the
// attributes tab. The profile is the career golfer's again afterwards.
std::string& ProfileBefore() {
  static std::string profile;
  return profile;
}

void EditComputerGolfer(Support::BootedProgram&) {
  char profile[MAX_PATH] = {};
  ProfileBefore() = GetCurrentProfile(profile, sizeof profile);
  SetCurrentProfile("Otto Brandt");
  CSystemCommand().InitUnivGolfer();
}

void BackToCareerGolfer(Support::BootedProgram&) {
  SetCurrentProfile(ProfileBefore().c_str());
  CSystemCommand().InitUnivGolfer();
}

// The quick body setup answered by its own way out.
void CloseQuickSetup(Support::BootedProgram& program) {
  if (CMainMenuShell* menu = Support::MainMenuOf(program))
    for (SetupGolferShell* setup : Support::ChildrenOf<SetupGolferShell>(*menu)) setup->PostCommand(SHELL_CLOSE);
  LayoutTable::Passes(program, kGlidePasses);
}

// ---------------------------------------------------------------------------
// The tournament calendar

// The month grid: 42 cells 75x72 from (244,84), 78 across and 75 down, each in its normal
// picture 1671 (none opens lit; the one under the pointer is lit, 1670), the day numbers of its second row in their
// boxes (every month has days 2 to 14 there), the weekday headings over the columns.
std::vector<PictureAt> CalendarCellPictures(int pointerOver) {
  std::vector<PictureAt> pictures;
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell)
    pictures.push_back({cell == pointerOver ? 1670 : 1671, 244 + 78 * (cell % 7), 84 + 75 * (cell / 7)});
  return pictures;
}

// The season's first round: Saturday the 6th of January, the first row's last cell.
constexpr int kFirstRoundCell = 6;

std::vector<ControlAt> CalendarCells() {
  std::vector<ControlAt> controls;
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell) {
    const int x = 244 + 78 * (cell % 7), y = 84 + 75 * (cell / 7);
    controls.push_back({Kept(Name("button", TourneyCalendarShell::kFirstCellCommand + cell)), {x, y, x + 75, y + 72}});
  }
  return controls;
}

std::vector<TextAt> CalendarTexts() {
  std::vector<TextAt> texts = {kTitle, {{58, 98, 190, 118}, 18, kWhite}, {{105, 120, 144, 138}, 14, kWhite}};
  for (int c = 0; c < 7; ++c) texts.push_back({{267 + 78 * c, 67, 297 + 78 * c, 85}, 12, kWhite});
  for (int cell = 7; cell < 14; ++cell) {
    const int x = 244 + 78 * (cell % 7), y = 84 + 75 * (cell / 7);
    texts.push_back({{x, y, x + 20, y + 20}, 14, kWhite});
  }
  return texts;
}

// The calendar's frame: background, details panel, the next month's button in its normal picture
// (the golfer's month is the season's first, so there is no month before it), Next lit on the
// right and Back on the left.
std::vector<PictureAt> CalendarPictures(std::vector<PictureAt> more, int pointerOver = -1) {
  std::vector<PictureAt> pictures = {
      {1507, 0, 0}, {1669, 13, 84}, {1653, 201, 90}, {kStandardLit, 679, 562}, {kStandardNormal, 560, 562}};
  pictures = Joined(pictures, CalendarCellPictures(pointerOver));
  return Joined(pictures, more);
}

// The nth (from 0) cell whose round can be entered, clicked as a player clicks it.
void ChooseOpenRound(Support::BootedProgram& program, int nth) {
  TourneyCalendarShell* calendar = Support::OnlyChild<TourneyCalendarShell>(program.Root());
  ASSERT_NE(calendar, nullptr);
  for (int cell = 0; cell < TourneyCalendarShell::kCells; ++cell)
    if (!calendar->GetCellButton(cell)->IsDisabled() && nth-- == 0) {
      const RECT& at = *calendar->GetCellButton(cell)->GetRect();
      Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
      return;
    }
  ADD_FAILURE() << "the calendar's month has too few open rounds";
}

void ChooseFirstOpenRound(Support::BootedProgram& program) { ChooseOpenRound(program, 0); }

// The calendar paged on by that many months, then its nth open round chosen and Next clicked.
template <int Months, int Nth>
void ChooseRoundAndNext(Support::BootedProgram& program) {
  for (int month = 0; month < Months; ++month) {
    ClickControl(program, TourneyCalendarShell::kNextMonthCommand);
    LayoutTable::Passes(program, kTabPasses);
  }
  ChooseOpenRound(program, Nth);
  LayoutTable::Passes(program, kTabPasses);
  Click(738, 575);
}

// The career golfer's season and date before a row put an event in progress.
Support::KeptCareerSeason& SeasonBefore() {
  static Support::KeptCareerSeason season;
  return season;
}

// ---------------------------------------------------------------------------
// The creator in its other modes: a new golfer, the profile's golfer edited, a new career golfer

// The vitals page as each mode opens on it: the name box with its edit (usable for a new golfer,
// greyed for a career golfer edited), the hand, difficulty and control choices in red beside their
// captions, the picture's arrows, and a career golfer's rank and purse in the two rows below.
constexpr std::uint32_t kGreyedName = 0x7FFFFFFFu;
const Box kCareerRows[] = {{187, 291, 310, 303}, {187, 316, 310, 328}, {315, 291, 438, 303}, {315, 316, 438, 328}};

// The creator closes as its Cancel closes it: the profile's golfer back in the universal golfer's
// place (a new golfer had taken it) and the guide ended.
void LeaveCreator(Support::BootedProgram&) {
  CSystemCommand().InitUnivGolfer();
  NewbieShell::EndGuide();
}

// The creator standing is left for its next mode, as the main menu leaves for one, without the
// main menu built in between: each mode is a creator of its own.
template <int Screen>
void ReopenCreatorAs(Support::BootedProgram& program) {
  LeaveCreator(program);
  SameSliders(program);
  for (CreatePlayerShell* creator : Support::ChildrenOf<CreatePlayerShell>(program.Root())) {
    creator->SetExitCode(Screen);
    creator->PostCommand(SHELL_CLOSE);
  }
}

// A creator opened in place of the one before is up and drawn long before a screen from the main
// menu is.
constexpr int kCreatorPasses = 20;

template <int Screen>
ScreenLayout VitalsOpening(const char* name, Usable nameEdit, bool career) {
  std::vector<PictureAt> pictures = Joined(
      kViewerButtons, {{2816, 476, 140}, {2836, 207, 140}, {2835, 157, 402}, {2807, 225, 459}, {2809, 369, 459}});
  std::vector<ControlAt> controls = {{"edit 0", {210, 142, 410, 170}, nameEdit},
                                     {"button 2807", {225, 459, 240, 479}, Usable::Yes},
                                     {"button 2809", {369, 459, 389, 479}, Usable::Yes},
                                     {"text 0", {315, 216, 519, 228}},
                                     {"text 0", {315, 241, 504, 253}},
                                     {"text 0", {315, 266, 504, 278}}};
  std::vector<TextAt> texts = {{{162, 149, 204, 159}, 10, kWhite},
                               {{210, 142, 410, 170}, 14, nameEdit == Usable::Yes ? kWhite : kGreyedName},
                               {{195, 216, 310, 228}, 10, kWhite},
                               {{187, 241, 310, 253}, 10, kWhite},
                               {{187, 266, 310, 278}, 10, kWhite},
                               {{315, 216, 519, 228}, 10, kHighlight},
                               {{315, 241, 504, 253}, 10, kHighlight},
                               {{315, 266, 504, 278}, 10, kHighlight}};
  if (career)
    for (const Box& row : kCareerRows) texts.push_back({row, 10, kWhite});
  ScreenLayout vitals = CreatorTab<31770>(name, pictures, controls, texts);
  vitals.choose = ReopenCreatorAs<Screen>;
  vitals.settlePasses = kCreatorPasses;
  return vitals;
}

// A new career golfer's creator opens the newcomer guide over the vitals page at its first step:
// its panel, title and step text, Next and Exit.
ScreenLayout NewCareerGolferWithGuide() {
  ScreenLayout guided = VitalsOpening<APPSHELL_CREATE_PLAYER_3>("10-createplayer3-first", Usable::Yes, true);
  guided.pictures = Joined(guided.pictures, {{1707, 236, 174}, {1768, 395, 399}, {1766, 500, 399}});
  guided.controls = Joined(guided.controls, {{"button 31590", {395, 399, 497, 423}, Usable::Yes},
                                             {"button 31591", {500, 399, 577, 423}, Usable::Yes}});
  // The step's lines stand clear of the panel's left border (236-237).
  guided.texts = Joined(guided.texts, {{{237, 175, 588, 205}, 14, kWhite},
                                       {{245, 212, 587, 387}, 10, kWhite},
                                       {{395, 399, 497, 423}, 10, kWhite},
                                       {{500, 399, 577, 423}, 10, kWhite}});
  guided.staysOpen = false;
  guided.leave = LeaveCreator;
  return guided;
}

// The guide's panel stands over the viewer's left part: the viewer is painted over around it.
constexpr RECT kGuidePanel{236, 174, 596, 434};

std::vector<RECT> ViewerAroundGuide() {
  return {{kCreatorViewer.left, kCreatorViewer.top, kCreatorViewer.right, kGuidePanel.top},
          {kGuidePanel.right, kGuidePanel.top, kCreatorViewer.right, kGuidePanel.bottom},
          {kCreatorViewer.left, kGuidePanel.bottom, kCreatorViewer.right, kCreatorViewer.bottom}};
}

// The tournament calendar and the boxes its choices bring.
std::vector<ScreenLayout> CalendarScreens() {
  return {
      // The calendar opens on the career golfer's month: its first event's round on Saturday the
      // 6th, nothing chosen.
      {"11-tourcalendar-first",
       APPSHELL_TOUR_CALENDAR,
       0,
       CalendarPictures({}),
       Joined(CalendarCells(), {{"button 1652", {201, 90, 228, 122}}}),
       CalendarTexts(),
       {},
       true,
       nullptr,
       {},
       Support::kSettleTicks,
       nullptr,
       nullptr,
       true},
      // Its round chosen: the selection marker over the cell, the event's details in the panel;
      // the cell lit while the pointer stays over it.
      {"11-tourcalendar-event",
       kStanding,
       0,
       CalendarPictures({{1677, 712, 84}}, kFirstRoundCell),
       CalendarCells(),
       Joined(CalendarTexts(), {{{20, 148, 223, 168}, 10, kWhite},
                                {{20, 170, 223, 190}, 10, kWhite},
                                {{20, 192, 223, 212}, 10, kWhite},
                                {{20, 214, 223, 234}, 10, kWhite},
                                {{20, 236, 223, 256}, 10, kWhite},
                                {{20, 258, 223, 288}, 10, kWhite},
                                {{20, 360, 223, 531}, 10, kWhite}}),
       {},
       true,
       ChooseFirstOpenRound,
       {},
       kTabPasses},
      // A career golfer who has spent all he won: the calendar says so as it opens.
      [] {
        ScreenLayout box = MessageBox("11-tourcalendar-bankrupt", APPSHELL_TOUR_CALENDAR);
        box.before = [](Support::BootedProgram&) {
          KeepPurse(false);
          EXPECT_TRUE(Support::LeaveInPurse(Support::SelectedCareerGolfer(), 0));
        };
        box.popUp = true;
        box.after = PutPurseBack<false>;
        return box;
      }(),
      // Next month's event (its fee $75) chosen with $10 in the purse, and Next: the box that
      // says the fee cannot be paid.
      [] {
        ScreenLayout box = MessageBox("11-tourcalendar-fee", APPSHELL_TOUR_CALENDAR);
        box.before = [](Support::BootedProgram&) {
          // The calendar draws the day of an event whose day is open: the same draw each time.
          SetRandomSeed(132);
          KeepPurse(false);
          EXPECT_TRUE(Support::LeaveInPurse(Support::SelectedCareerGolfer(), Support::kLessThanAnyFee));
        };
        box.choose = [](Support::BootedProgram& program) {
          ClickControl(program, TourneyCalendarShell::kNextMonthCommand);
          LayoutTable::Passes(program, kTabPasses);
          ChooseFirstOpenRound(program);
          LayoutTable::Passes(program, kTabPasses);
          Click(738, 575);
        };
        box.popUp = true;
        box.after = PutPurseBack<false>;
        return box;
      }(),
      // April's two-round event (three months on), its second round chosen while the first is
      // still to play, and Next: the box that says this round cannot be entered now.
      [] {
        ScreenLayout box = MessageBox("11-tourcalendar-cannotenter", APPSHELL_TOUR_CALENDAR);
        box.before = [](Support::BootedProgram&) { SetRandomSeed(132); };
        box.choose = ChooseRoundAndNext<3, 1>;
        box.popUp = true;
        return box;
      }(),
      // April's event in progress, its first round played (the calendar opens on it), June's
      // event chosen and Next: the box that asks whether to give it up, answered No.
      [] {
        ScreenLayout box = YesNoBox("11-tourcalendar-abandon", APPSHELL_TOUR_CALENDAR);
        box.before = [](Support::BootedProgram&) {
          SetRandomSeed(132);
          EXPECT_TRUE(Support::PutTwoRoundEventInProgress(Support::SelectedCareerGolfer(), SeasonBefore()));
        };
        box.choose = ChooseRoundAndNext<2, 0>;
        box.popUp = true;
        box.after = [](Support::BootedProgram&) {
          EXPECT_TRUE(Support::PutCareerSeasonBack(Support::SelectedCareerGolfer(), SeasonBefore()));
        };
        return box;
      }(),
  };
}

// The career golfer's creator, tab by tab.
std::vector<ScreenLayout> CreatorTabs() {
  return {
      // The career golfer's creator: the vitals tab first, then each tab by its button.
      [] {
        ScreenLayout vitals = CreatorTab<31770>(
            "10-createplayer4-first", Joined(kViewerButtons, {{2816, 476, 140}, {2836, 207, 140}, {2835, 157, 402}}),
            {}, {{{162, 149, 204, 159}, 10, kWhite}});
        vitals.screen = APPSHELL_CREATE_PLAYER_4;
        vitals.choose = nullptr;
        vitals.before = SameSliders;
        return vitals;
      }(),
      NoViewer(CreatorTab<31773>("10-createplayer4-attributes", {{2843, 139, 133}},
                                 // Each bar's minus and plus buttons, 100 either side of its middle.
                                 {{"button 207", {368, 279, 383, 299}}, {"button 208", {543, 279, 563, 299}}},
                                 {{{149, 149, 357, 161}, 12, kWhite}, {{541, 137, 763, 157}, 12, kWhite}})),
      EquipmentViewer(CreatorTab<31772>(
          "10-createplayer4-equipment",
          Joined(Joined(PageButtonPictures(9),
                        {{2867, 644, 146}, {2807, 620, 233}, {2809, 768, 233}, {kStandardNormal, 635, 500}}),
                 CatalogueThumbnails(5)),
          Joined(Joined(PageButtons(31834, 9),
                        {{"combo 29305", {651, 459, 731, 487}}, {"button 29415", {635, 500, 753, 527}}}),
                 ClubBoxes()),
          {{{543, 467, 644, 477}, 10, kWhite}, {{635, 500, 753, 527}, 10, kWhite}})),
      CloseView(CreatorTab<31771>("10-createplayer4-clothing",
                                  Joined(kViewerButtons, {{2816, 476, 140}, {2833, 9, 141}}), {},
                                  {{{9, 141, 133, 167}, 10, kWhite}})),
      CreatorTab<31776>(
          "10-createplayer4-head",
          Joined(kViewerButtons,
                 {{2816, 476, 140}, {2833, 9, 141}, {2834, 9, 184}, {2833, 155, 140}, {2834, 295, 140}}),
          {{"button 31795", {9, 141, 133, 167}},
           {"button 31796", {9, 184, 133, 210}},
           {"button 31780", {155, 140, 279, 166}},
           {"button 31781", {295, 140, 419, 166}}},
          // The stepped age slider's value between its arrows, over the page's panel.
          {{{9, 141, 133, 167}, 10, kWhite}, {{155, 140, 279, 166}, 10, kWhite}, {{299, 193, 437, 203}, 9, kWhite}}),
      CloseView(CreatorTab<31775>("10-createplayer4-face", Joined(kViewerButtons, {{2816, 476, 140}}), {}, {})),
      CreatorTab<31777>("10-createplayer4-body",
                        Joined(kViewerButtons, {{2816, 476, 140}, {2833, 9, 141}, {2834, 9, 184}}),
                        {{"button 31797", {9, 141, 133, 167}}, {"button 31798", {9, 184, 133, 210}}},
                        {{{9, 141, 133, 167}, 10, kWhite}}),
      CloseView(CreatorTab<31779>("10-createplayer4-accessories",
                                  Joined(kViewerButtons, {{2816, 476, 140}, {2833, 9, 141}}), {},
                                  {{{9, 141, 133, 167}, 10, kWhite}})),
      CloseView(CreatorTab<31778>("10-createplayer4-tattoos",
                                  Joined(kViewerButtons, {{2816, 476, 140}, {2833, 9, 141}}), {},
                                  {{{9, 141, 133, 167}, 10, kWhite}})),
  };
}

// The shops over the equipment tab.
std::vector<ScreenLayout> Shops() {
  return {
      // The club shop over the equipment tab (clubs have no description), the box its Buy gives a
      // short purse, then the shops of the pickers: club heads, shafts and balls.
      [] {
        ScreenLayout shop = ShopPopUp("10-createplayer4-clubshop", false);
        shop.choose = OpenClubShop;
        return shop;
      }(),
      [] {
        ScreenLayout box = MessageBox("10-createplayer4-cannotafford", kStanding);
        box.threeD = kEquipmentViewer;
        box.choose = BuyShort;
        box.popUp = true;
        box.staysOpen = true;
        return box;
      }(),
      [] {
        ScreenLayout shop = ShopPopUp("10-createplayer4-headshop", true);
        shop.choose = [](Support::BootedProgram& program) {
          PutPurseBack<true>(program);
          OpenPickerShop<2>(program);
        };
        return shop;
      }(),
      [] {
        ScreenLayout shop = ShopPopUp("10-createplayer4-shaftshop", true);
        shop.choose = OpenPickerShop<5>;
        return shop;
      }(),
      [] {
        ScreenLayout shop = ShopPopUp("10-createplayer4-ballshop", true);
        shop.choose = OpenPickerShop<CreatePlayerEquipment::kBallPage>;
        shop.staysOpen = false;
        shop.leave = CancelClubShop;
        return shop;
      }(),
  };
}

// The wager, the tours, a computer golfer's abilities and the quick body setup.
std::vector<ScreenLayout> WagerToursAndSetups() {
  return {
      // The wager against a computer golfer, opened by its id.
      [] {
        ScreenLayout wager{"11-aichallenge-first",
                           APPSHELL_AI_CHALLENGE,
                           0,
                           {{12570, 234, 172}, {12573, 375, 300}, {21052, 505, 379}, {21052, 446, 379}},
                           {{"button 25020", {505, 379, 553, 404}},
                            {"button 25021", {446, 379, 494, 404}},
                            {"edit 0", {376, 301, 430, 318}}},
                           WagerTexts(),
                           {},
                           true};
        wager.before = SameWager;
        return wager;
      }(),
      // The world tour's stops and the legend tour's tiers of the career golfer.
      WorldTourLayout(),
      LegendTourLayout(),
      ScenarioDetailsPopUp(),
      // A computer golfer's ability tab: captions in two columns of four rows 66 apart from y 185,
      // the edits beside them, the learning box and the randomize button.
      [] {
        std::vector<ControlAt> controls = {{"check 29397", {234, 464, 249, 479}},
                                           {"button 29399", {535, 455, 744, 487}}};
        std::vector<TextAt> texts = {{{139, 155, 794, 167}, 12, kWhite}};
        for (int row = 0; row < 4; ++row) {
          const int top = 185 + 66 * row;
          controls.push_back({"edit 0", {322, top, 375, top + 28}});
          controls.push_back({"edit 0", {648, top, 701, top + 28}});
          texts.push_back({{200, top, 313, top + 28}, 12, kWhite});
          texts.push_back({{483, top, 639, top + 28}, 12, kWhite});
        }
        ScreenLayout ability{"10-createplayer2-ability",
                             APPSHELL_CREATE_PLAYER_2,
                             0,
                             {{2880, 139, 133}, {2883, 319, 185}, {2883, 644, 185}, {2885, 535, 455}},
                             controls,
                             texts,
                             {},
                             true};
        // Its button stands where the attributes tab's does.
        ability.choose = [](Support::BootedProgram&) { Click(625, 75); };
        ability.settlePasses = kTabPasses;
        ability.before = EditComputerGolfer;
        ability.after = BackToCareerGolfer;
        return ability;
      }(),
      // The quick body setup a new career golfer starts with, over the main menu.
      [] {
        // Its panel, the amateur/pro and sex choices, age, height and weight, OK at the bottom.
        ScreenLayout setup{"10-quicksetup-first",
                           0,
                           CMainMenuShell::kNewGolfer,
                           {{2970, 185, 44}},
                           {{"check 31850", {260, 333, 275, 348}},
                            {"check 31849", {380, 333, 395, 348}},
                            {"edit 0", {260, 371, 305, 391}},
                            {"edit 0", {260, 411, 305, 431}},
                            {"edit 0", {345, 411, 390, 431}},
                            {"edit 0", {260, 451, 305, 471}},
                            {"check 29309", {260, 491, 275, 506}},
                            {"check 29308", {360, 491, 375, 506}},
                            {"button 29004", {534, 529, 611, 553}}},
                           {},
                           {},
                           true};
        // The main menu's golfer stands beside it in 3-D.
        setup.threeD = {560, 100, 720, 465};
        setup.leave = CloseQuickSetup;
        return setup;
      }(),
  };
}

// The trophy and save pop-ups, then the creator in its other modes.
std::vector<ScreenLayout> PopUpsAndCreatorModes() {
  return {
      // Last, so that the screens before keep their clocks: the trophy pop-ups from the record
      // book, and the save pop-ups.
      TrophyBallPopUp(),
      TrophyCasePopUp(),
      SavePopUp<SaveGameShell>("11-savegame-first", 429),
      SavePopUp<SaveShotShell>("11-saveshot-first", 430),
      // The creator in modes 1 to 3, the first from the main menu and each after it in place of
      // the one before: a new golfer, the profile's career golfer edited as the kernel's golfer,
      // and a new career golfer.
      [] {
        ScreenLayout fromMenu = VitalsOpening<APPSHELL_CREATE_PLAYER_1>("10-createplayer-first", Usable::Yes, false);
        fromMenu.screen = APPSHELL_CREATE_PLAYER_1;
        fromMenu.choose = nullptr;
        fromMenu.before = SameSliders;
        return fromMenu;
      }(),
      VitalsOpening<APPSHELL_CREATE_PLAYER_2>("10-createplayer2-first", Usable::No, true),
      NewCareerGolferWithGuide(),
  };
}

// The screens in the order they are opened, one after another on one program.
const std::vector<ScreenLayout>& Layouts() {
  static const std::vector<ScreenLayout> layouts =
      OneAfterAnother({CalendarScreens(), CreatorTabs(), Shops(), WagerToursAndSetups(), PopUpsAndCreatorModes()});
  return layouts;
}

class ScreenGoldenCreatorCareerTest : public LayoutTable::OffscreenProgramTest {};

}  // namespace

TEST_F(ScreenGoldenCreatorCareerTest, ScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<ScreenLayout>& layouts = Layouts();
  const std::vector<ScreenCapture> captures = CaptureAll(layouts, problem);
  ASSERT_EQ(captures.size(), layouts.size()) << problem;
  // The save pop-ups and the newcomer guide stand over a golfer in 3-D: what shows of it around
  // them is painted.
  ExpectScreensAsLaidOut(layouts, captures, [](const ScreenLayout& layout) {
    const RECT& golfer = layout.threeD;
    if (std::string_view(layout.name) == "10-createplayer3-first") return ViewerAroundGuide();
    if (!std::string_view(layout.name).starts_with("11-save")) return std::vector<RECT>{golfer};
    return std::vector<RECT>{{golfer.left, golfer.top, golfer.right, kSavePopUp.top},
                             {kSavePopUp.right, kSavePopUp.top, golfer.right, golfer.bottom}};
  });
  // A new golfer who is not a career golfer has neither rank nor purse on the vitals page.
  for (std::size_t i = 0; i < layouts.size(); ++i) {
    if (std::string_view(layouts[i].name) != "10-createplayer-first") continue;
    for (const LayoutCheck::TextDraw& text : captures[i].picture.record.texts) {
      for (const Box& row : kCareerRows) {
        EXPECT_FALSE(text.box == row && !text.text.empty()) << text.text;
      }
    }
  }
}
