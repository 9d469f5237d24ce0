// The career's tours and pop-ups of the creator's and career's layout test (CreatorCareerLayouts.h).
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

namespace CreatorCareer {

using namespace LayoutTable;

std::string Name(const char* kind, int id) { return std::string(kind) + " " + std::to_string(id); }

const char* Kept(std::string name) {
  static std::vector<std::unique_ptr<std::string>> names;
  names.push_back(std::make_unique<std::string>(std::move(name)));
  return names.back()->c_str();
}

void Click(int x, int y) {
  EXPECT_FALSE(Platform::QueueInputScript("mouse click left " + std::to_string(x) + " " + std::to_string(y)));
}

// ---------------------------------------------------------------------------
// The world tour and the legend tour

// The world tour opens on the career golfer's first stop: its button at the top, the stop panel and
// its list of scenarios under it, the later stops' buttons 40 apart below the open section (256),
// greyed until the stop before is complete. The golfer has gold in the first scenario and bronze in
// the second (their medals' icons); the third, the first without a finish, is chosen (red) and
// shown: its name, medal, description and the purse still to win on the right.
constexpr int kFirstStop = 31631;
constexpr int kLaterStops[] = {31632, 31630, 31633, 31634};

ScreenLayout WorldTourLayout() {
  constexpr std::uint32_t kGreyed = 0x7FFFFFFFu;
  std::vector<PictureAt> pictures = {
      {1506, 0, 0},     {1464, 332, 67}, {1475, 11, 87},  {1463, 11, 70},           {1468, 658, 100},
      {1476, 398, 419}, {1469, 29, 107}, {1471, 29, 121}, {kStandardLit, 679, 562}, {kStandardNormal, 560, 562}};
  std::vector<ControlAt> controls = {{"button 29005", {679, 562, 797, 589}, Usable::Yes},
                                     {"button 29000", {560, 562, 678, 589}, Usable::Yes},
                                     {Kept(Name("button", kFirstStop)), {11, 70, 319, 104}, Usable::Yes},
                                     {"list 1474", {43, 107, 276, 313}}};
  std::vector<TextAt> texts = {kTitle,
                               {{560, 562, 678, 589}, 12, kWhite},
                               {{679, 562, 797, 589}, 12, kWhite},
                               {{11, 70, 319, 104}, 12, kWhite},
                               {{43, 107, 276, 121}, 10, kWhite},
                               {{43, 121, 276, 135}, 10, kWhite},
                               {{43, 135, 276, 149}, 10, kHighlight},
                               {{366, 208, 620, 245}, 14, kWhite},
                               {{654, 266, 734, 286}, 12, kWhite},
                               {{366, 300, 760, 506}, 10, kWhite}};
  for (int stop = 0; stop < 4; ++stop) {
    const int top = 326 + 40 * stop;
    pictures.push_back({1463, 11, top});
    controls.push_back({Kept(Name("button", kLaterStops[stop])), {11, top, 319, top + 34}, Usable::No});
    texts.push_back({{11, top, 319, top + 34}, 12, kGreyed});
  }
  // The purse: a header row, then gold, silver and bronze, each label beside its amount.
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 2; ++column)
      texts.push_back({{398 + 161 * column, 421 + 23 * row, 559 + 161 * column, 444 + 23 * row}, 12, kWhite});
  return {"11-worldtour-first", APPSHELL_WORLD_TOUR_SCENARIO, 0, pictures, controls, texts, {"list 1474"}, true};
}

// The legend tour: four tiers of six challenges, three columns each, even challenges in the lower
// row (y 482) and odd ones above (419), 48x52 in their normal face 1842. The career golfer has gold
// in the first tier's first two challenges (their buttons hidden), so its third is open; in the
// other tiers the first is. Every challenge after the open one is greyed under the lock 1868. The
// legend tier's pyramid shows its six locks; Back stands in the right-hand slot.
constexpr int kTierColumns[4][3] = {{24, 78, 132}, {225, 278, 330}, {425, 478, 530}, {623, 676, 728}};

ScreenLayout LegendTourLayout() {
  std::vector<PictureAt> pictures = {{1843, 0, 0},     {kStandardNormal, 679, 562},
                                     {1852, 142, 297}, {1848, 343, 296},
                                     {1860, 541, 296}, {1844, 236, 194},
                                     {1856, 437, 194}, {1864, 323, 61}};
  std::vector<ControlAt> controls = {{"button 29000", {679, 562, 797, 589}, Usable::Yes}};
  for (int tier = 0; tier < 4; ++tier) {
    const int open = tier == 0 ? 2 : 0;
    for (int challenge = open; challenge < 6; ++challenge) {
      const int x = kTierColumns[tier][challenge / 2], y = challenge % 2 == 0 ? 482 : 419;
      pictures.push_back({1842, x, y});
      if (challenge > open) pictures.push_back({1868, x, y});
      controls.push_back({Kept(Name("button", 100 + 6 * tier + challenge)),
                          {x, y, x + 48, y + 52},
                          challenge == open ? Usable::Yes : Usable::No});
    }
  }
  ScreenLayout tour{"11-legendtour-first",
                    APPSHELL_LEGEND_TOUR,
                    0,
                    pictures,
                    controls,
                    {kTitle, {{679, 562, 797, 589}, 12, kWhite}},
                    {},
                    true};
  tour.staysOpen = true;
  return tour;
}

// The open challenge of the first tier clicked: its details pop-up over the tour, with its name,
// course, opponents, gold purse and description; Start and Close at the bottom (Close laid 5 over
// Start's right end).
ScreenLayout ScenarioDetailsPopUp() {
  constexpr int kOpenChallenge = 102;
  ScreenLayout details{
      "11-legendtour-details",
      kStanding,
      0,
      {{1870, 170, 82}, {1872, 452, 494}, {1872, 542, 494}},
      {{"button 29678", {452, 494, 547, 515}, Usable::Yes}, {"button 29679", {542, 494, 637, 515}, Usable::Yes}},
      {{{190, 82, 620, 122}, 14, kWhite},
       {{190, 140, 630, 160}, 10, kWhite},
       {{190, 170, 630, 190}, 10, kWhite},
       {{190, 200, 630, 220}, 10, kWhite},
       {{190, 240, 630, 460}, 10, kWhite},
       {{452, 494, 547, 515}, 12, kWhite},
       {{542, 494, 637, 515}, 12, kWhite}},
      {},
      true};
  details.choose = [](Support::BootedProgram& program) { ClickControl(program, kOpenChallenge); };
  details.settlePasses = kTabPasses;
  return details;
}

// ---------------------------------------------------------------------------
// The trophy pop-ups and the save pop-ups

// The shown, usable control with that id, wherever it stands in the tree.
CAnimatedControlShell* ShownControl(CShell* shell, int id) {
  auto* parent = dynamic_cast<CGolfShell*>(shell);
  CAnimatedControlShell* found = nullptr;
  for (int i = 0; parent && i < parent->GetChildCount(); ++i) {
    CShell* child = parent->GetChildAt(i);
    if (auto* control = dynamic_cast<CAnimatedControlShell*>(child);
        control && control->GetControlId() == id && control->IsShown() && !control->IsDisabled())
      found = control;
    if (CAnimatedControlShell* deeper = ShownControl(child, id)) found = deeper;
  }
  return found;
}

void ClickControl(Support::BootedProgram& program, int id) {
  CAnimatedControlShell* control = ShownControl(&program.Root(), id);
  ASSERT_NE(control, nullptr) << "no control " << id << " to click";
  const RECT& at = *control->GetRect();
  Click((at.left + at.right) / 2, (at.top + at.bottom) / 2);
}

// The first birdie ball, and trophy 0's place in the case: both the career golfer has won (its
// first birdie, par and win are marked before the book opens).
constexpr int kFirstBirdieBall = 1689;
constexpr int kRookieCupPlace = TrophyCaseTab::kFirstPlace + 5;

void MarkFirstAwards(Support::BootedProgram&) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  // The book reads the profile's career golfer alone (the wager before it chose an opponent too).
  char profile[MAX_PATH] = {};
  if (settings) Support::SelectOnly(*settings, GetCurrentProfile(profile, sizeof profile));
  for (int i = 0; settings && i < settings->GetSelectedPlayers()->GetSize(); ++i)
    if (auto* career = dynamic_cast<CareerPlayer*>((*settings->GetSelectedPlayers())[i]->GetPlayer())) {
      career->EarnedFirstBirdie(true);
      career->EarnedFirstPar(true);
      career->EarnedFirstWin(true);
    }
}

// A page of the book chosen by its tab, then one award on it clicked: its pop-up runs its own loop.
template <int Tab, int Award>
void OpenAward(Support::BootedProgram& program) {
  ClickControl(program, CRecordBookShell::kTabRows[Tab].caption);
  LayoutTable::Passes(program, kTabPasses);
  ClickControl(program, Award);
}

// The first birdie's ball from the book: its panel, picture, texts, Replay (the ball's shot can be
// played again) and Close; the amount's box grown about its middle to hold its 14-point line.
ScreenLayout TrophyBallPopUp() {
  ScreenLayout ball{
      "11-recordbook-trophyball",
      APPSHELL_RECORD_BOOK,
      0,
      {{1707, 236, 213}, {1768, 385, 437}, {1766, 505, 437}, {1718, 245, 290}},
      {{"button 31545", {385, 437, 487, 461}, Usable::Yes}, {"button 31546", {505, 437, 582, 461}, Usable::Yes}},
      {{{385, 437, 495, 460}, 10, kWhite},
       {{505, 437, 583, 460}, 10, kWhite},
       {{246, 213, 586, 243}, 14, kWhite},
       {{373, 281, 586, 301}, 14, kWhite},
       {{373, 308, 586, 390}, 12, kWhite},
       {{373, 369, 586, 383}, 14, kWhite},
       {{373, 386, 586, 403}, 14, kWhite}},
      {},
      true};
  ball.before = MarkFirstAwards;
  ball.choose = OpenAward<RBTAB_TROPHY_BALLS, kFirstBirdieBall>;
  ball.popUp = true;
  ball.staysOpen = true;
  return ball;
}

// The rookie cup from the book's trophy case: panel, trophy, title, description and Close.
ScreenLayout TrophyCasePopUp() {
  ScreenLayout trophy{
      "11-recordbook-trophy",
      kStanding,
      0,
      {{22033, 133, 108}, {22035, 588, 465}, {22021, 180, 168}},
      {{"button 31546", {588, 465, 666, 486}, Usable::Yes}},
      {{{588, 465, 666, 486}, 12, kWhite}, {{145, 109, 660, 140}, 14, kWhite}, {{460, 174, 643, 374}, 12, kWhite}},
      {},
      true};
  trophy.choose = OpenAward<RBTAB_TROPHY_CASE, kRookieCupPlace>;
  trophy.popUp = true;
  return trophy;
}

// Where the main menu's golfer stands in 3-D (a save pop-up's right-hand button stands 8 past its
// panel as laid out).
constexpr RECT kMainMenuGolfer{560, 100, 720, 465};

// A save pop-up built as the round's menu builds it, here over the main menu: its panel at
// (100,150) on the 800 grid, title, name field, the saved files' list, the information on the
// game and its two buttons (Cancel, then Save 120 to the right).
template <typename PopUp>
void AddSavePopUp(Support::BootedProgram& program) {
  program.Root().AddChild(new PopUp(&program.Root()));
}

void CancelSavePopUp(Support::BootedProgram& program) {
  for (SaveRestoreShell* popUp : Support::ChildrenOf<SaveRestoreShell>(program.Root()))
    popUp->PostCommand(SaveRestoreShell::kCancelCommand);
  LayoutTable::Passes(program, kTabPasses);
}

template <typename PopUp>
ScreenLayout SavePopUp(const char* name, int buttonsTop) {
  std::vector<TextAt> texts = {{{142, 150, 672, 190}, 18, kWhite},
                               {{107, 220, 277, 230}, 12, kWhite},
                               {{119, 240, 365, 253}, 12, kWhite},
                               {{418, 270, 629, 283}, 14, kWhite}};
  for (int line = 0; line < 4; ++line) texts.push_back({{415, 300 + 19 * line, 640, 376 + 19 * line}, 10, kWhite});
  std::vector<PictureAt> pictures = {{2001, 100, 150}};
  std::vector<ControlAt> controls = {{"edit 0", {282, 220, 472, 230}}, {"list 29452", {119, 268, 346, 395}}};
  const int commands[2] = {SaveRestoreShell::kCancelCommand, SaveRestoreShell::kSaveCommand};
  for (int i = 0; i < 2; ++i) {
    // The button takes its face's 27 rows; its caption the layout's 25.
    const Box button{470 + 120 * i, buttonsTop, 588 + 120 * i, buttonsTop + 25};
    pictures.push_back({kStandardNormal, button.left, button.top});
    controls.push_back(
        {Kept(Name("button", commands[i])), {button.left, button.top, button.right, button.top + 27}, Usable::Yes});
    texts.push_back({button, 12, kWhite});
  }
  ScreenLayout save{name, 0, 0, pictures, controls, texts, {"list 29452"}, true};
  save.threeD = kMainMenuGolfer;
  save.choose = AddSavePopUp<PopUp>;
  save.leave = CancelSavePopUp;
  return save;
}

template ScreenLayout SavePopUp<SaveGameShell>(const char* name, int buttonsTop);
template ScreenLayout SavePopUp<SaveShotShell>(const char* name, int buttonsTop);

}  // namespace CreatorCareer
