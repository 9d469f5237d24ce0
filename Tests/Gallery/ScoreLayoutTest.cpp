// The record book's pages and the round's score screens drawn where their layouts put them. The
// record book is opened from the main menu once and each page chosen by a click on its tab, all on
// one booted program; the score card, the leaderboard, the mini score card, the shot lessons'
// pop-ups, the results of each kind of round, the skills board and the next skill event's pop-up
// are opened over the round the heads-up display's tables boot (SharedRound.h), each as the
// gallery opens its state. Each draw record is compared with the screen's layout table, and the
// screens are kept as golden pictures (Tests/Golden/screens), the round's 3-D painted over around
// them.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "SessionShell.h"
#include "SharedRound.h"
#include "Support/FrontEndScreens.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Support/ShellQueries.h"
#include "hud/InterfaceControlShell.h"
#include "layoutcheck/LayoutCheck.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "records/RecordBookShell.h"
#include "records/SkillsDetailShell.h"
#include "records/SkillsDisplayShell.h"
#include "round/GameLevelShell.h"
#include "scores/EndGameShell.h"
#include "scores/LeaderBoardShell.h"
#include "scores/MiniScoreShell.h"
#include "scores/ScoreShell.h"
#include "shell/DialogScreen.h"
#include "shell/GameScreen.h"

namespace {

using LayoutTable::Box;
using LayoutTable::ControlAt;
using LayoutTable::PictureAt;
using LayoutTable::TextAt;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kSelectedRed = 0xFFDC0A0Au;
// A disabled button's caption (Delete and Load until a file is chosen).
constexpr std::uint32_t kDimmed = 0x7FFFFFFFu;
constexpr int kGoldenTolerance = 8;
// Long enough for a page to come up and the standard fades to end.
constexpr int kSettlePasses = Support::kSettleTicks;
// The round's screens come up at once (no slides): a few ticks, each drawing the round's 3-D, see
// them up and closed again.
constexpr int kRoundSettlePasses = 2;
constexpr int kRoundClosePasses = 1;

struct ScreenLayout {
  const char* name;  // the gallery's state name
  // The record book's tab clicked (its caption), or the screen the main menu leaves for.
  int open;
  LayoutTable::LaidOut layout;
};

// The record book's furniture on every page: its background and panel, the nine tabs down the left
// (captions white, 12 point) and Back at the bottom right.
std::vector<PictureAt> BookPictures(std::vector<PictureAt> page) {
  page.insert(page.end(), {{1506, 0, 0}, {12150, 229, 67}, {1439, 34, 511}});
  return page;
}

std::vector<ControlAt> BookControls(std::vector<ControlAt> page) {
  static std::vector<std::string> names;
  if (names.empty())
    for (const auto& row : CRecordBookShell::kTabRows) names.push_back("button " + std::to_string(row.caption));
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab)
    page.push_back({names[tab].c_str(), {5, 68 + 47 * tab, 219, 107 + 47 * tab}});
  page.push_back({"button 29000", {679, 562, 797, 589}});
  return page;
}

std::vector<TextAt> BookTexts(std::vector<TextAt> page) {
  for (int tab = 0; tab < CRecordBookShell::kTabs; ++tab)
    page.push_back({{5, 68 + 47 * tab, 219, 107 + 47 * tab}, 12, kWhite});
  page.push_back({{552, 10, 796, 40}, 28, kWhite});
  return page;
}

LayoutTable::LaidOut BookPage(std::vector<PictureAt> pictures, std::vector<ControlAt> controls,
                              std::vector<TextAt> texts, std::vector<const char*> filled = {}) {
  return {BookPictures(std::move(pictures)),
          BookControls(std::move(controls)),
          BookTexts(std::move(texts)),
          std::move(filled),
          {kWhite, kSelectedRed}};
}

int Tab(RecordBookTab tab) { return CRecordBookShell::kTabRows[tab].caption; }

// The record book's summary, progress, tourney and course pages.
std::vector<ScreenLayout> BookFirstPages() {
  return {
      // The summary: the golfer's frame and sponsor logo, the name under the frame, the three rows
      // of labels and values and the footer.
      {"12-recordbook-first", Tab(RBTAB_SUMMARY),
       BookPage({{12145, 378, 85}}, {},
                {{{378, 375, 644, 391}, 10, kWhite},
                 {{264, 417, 395, 437}, 10, kWhite},
                 {{264, 437, 395, 457}, 10, kWhite},
                 {{264, 457, 395, 477}, 10, kWhite},
                 {{420, 417, 538, 437}, 10, kWhite},
                 {{420, 437, 538, 457}, 10, kWhite},
                 {{420, 457, 538, 477}, 10, kWhite},
                 {{637, 495, 750, 510}, 10, kWhite}})},
      // The progress: the three section rules and bar frames, the four headings and each section's
      // figures in their boxes.
      {"12-recordbook-progress", Tab(RBTAB_PROGRESS),
       BookPage(
           {{21097, 246, 198},
            {21097, 246, 310},
            {21097, 246, 420},
            {21095, 269, 100},
            {21095, 269, 223},
            {21095, 269, 340}},
           {},
           {{{241, 80, 391, 95}, 10, kWhite},   {{241, 205, 391, 220}, 10, kWhite}, {{241, 317, 391, 332}, 10, kWhite},
            {{241, 427, 391, 442}, 10, kWhite}, {{269, 133, 619, 148}, 10, kWhite}, {{269, 153, 619, 168}, 10, kWhite},
            {{399, 153, 749, 183}, 10, kWhite}, {{269, 250, 379, 265}, 10, kWhite}, {{269, 266, 379, 281}, 10, kWhite},
            {{269, 282, 379, 297}, 10, kWhite}, {{530, 250, 640, 265}, 10, kWhite}, {{530, 266, 640, 281}, 10, kWhite},
            {{530, 282, 640, 297}, 10, kWhite}, {{269, 372, 379, 387}, 10, kWhite}, {{269, 394, 379, 409}, 10, kWhite},
            {{419, 394, 529, 409}, 10, kWhite}, {{569, 394, 679, 409}, 10, kWhite}, {{269, 452, 379, 467}, 10, kWhite},
            {{269, 468, 379, 483}, 10, kWhite}, {{269, 484, 379, 499}, 10, kWhite}})},
      // The tourney results: the list's panel and the two combo wells, the six view buttons in two
      // rows, the combos' labels and the season summary's column heads over the list.
      {"12-recordbook-tourney", Tab(RBTAB_TOURNEY),
       BookPage({{12174, 237, 293}, {12167, 363, 80}, {12167, 363, 114}},
                {{"button 26500", {242, 188, 427, 215}},
                 {"button 26501", {242, 239, 427, 266}},
                 {"button 26502", {420, 188, 605, 215}},
                 {"button 26503", {420, 239, 605, 266}},
                 {"button 26504", {595, 188, 780, 215}},
                 {"button 26505", {595, 239, 780, 266}},
                 {"combo 101", {363, 80, 753, 106}},
                 {"combo 102", {363, 114, 753, 140}},
                 {"list 26411", {242, 329, 736, 521}}},
                {{{242, 188, 427, 215}, 10, kWhite},
                 {{242, 239, 427, 266}, 10, kWhite},
                 {{420, 188, 605, 215}, 10, kWhite},
                 {{420, 239, 605, 266}, 10, kWhite},
                 {{595, 188, 780, 215}, 10, kWhite},
                 {{595, 239, 780, 266}, 10, kWhite},
                 {{262, 80, 360, 106}, 12, kWhite},
                 {{262, 114, 360, 140}, 12, kWhite},
                 {{242, 295, 342, 317}, 10, kWhite},
                 {{438, 295, 538, 317}, 10, kWhite},
                 {{545, 295, 645, 317}, 10, kWhite}},
                {"combo 101"})},
      // The course statistics: two panels, the course list, the labels and values columns (a row of
      // 19 pixels each) and their heads.
      {"12-recordbook-course", Tab(RBTAB_COURSE),
       BookPage({{12184, 242, 125}, {12184, 515, 125}},
                {{"list 26531", {256, 136, 439, 386}},
                 {"list 26411", {529, 136, 668, 386}},
                 {"list 26411", {705, 136, 738, 386}}},
                {{{255, 108, 324, 120}, 12, kWhite},
                 {{528, 108, 644, 120}, 12, kWhite},
                 {{705, 108, 753, 120}, 12, kWhite},
                 {{529, 136, 668, 155}, 10, kWhite},
                 {{529, 364, 668, 383}, 10, kWhite},
                 {{705, 136, 738, 155}, 10, kWhite},
                 {{705, 364, 738, 383}, 10, kWhite}},
                {"list 26411"})},
  };
}

// The record book's trophies, overall statistics and saved games.
std::vector<ScreenLayout> BookOtherPages() {
  return {
      // The trophy balls: the rack, and each ball the golfer has earned at its place (the others'
      // places stay empty).
      {"12-recordbook-trophyballs", Tab(RBTAB_TROPHY_BALLS),
       BookPage({{1685, 288, 79},
                 {1695, 342, 276},
                 {1689, 612, 275},
                 {1691, 410, 353},
                 {1692, 477, 354},
                 {1702, 612, 349},
                 {1704, 612, 432}},
                {}, {})},
      // The trophy case: the cabinet and the sixteen places, the won trophies in theirs.
      {"12-recordbook-trophycase", Tab(RBTAB_TROPHY_CASE), BookPage({{22032, 324, 74}}, {}, {})},
      // The overall statistics: the golfer chooser and the four columns of labels and values.
      {"12-recordbook-overall", Tab(RBTAB_OVERALL),
       BookPage({},
                {{"combo 26508", {373, 99, 645, 127}},
                 {"list 26411", {247, 196, 396, 496}},
                 {"list 26411", {434, 196, 530, 496}},
                 {"list 26411", {538, 196, 707, 496}},
                 {"list 26411", {721, 196, 762, 496}}},
                {{{246, 166, 362, 178}, 12, kWhite},
                 {{431, 166, 479, 178}, 12, kWhite},
                 {{535, 166, 651, 178}, 12, kWhite},
                 {{720, 166, 768, 178}, 12, kWhite}},
                {"combo 26508", "list 26411"})},
      // The saved games: the file list with the profile's games, Delete and Load below it.
      {"12-recordbook-savedgames", Tab(RBTAB_SAVED_GAMES),
       BookPage({},
                {{"list 26522", {273, 162, 460, 412}},
                 {"button 26535", {420, 500, 605, 527}},
                 {"button 26536", {610, 500, 795, 527}}},
                {{{420, 500, 605, 527}, 10, kDimmed}, {{610, 500, 795, 527}, 10, kDimmed}}, {"list 26522"})},
  };
}

// The record book's pages, each opened by its tab.
const std::vector<ScreenLayout>& BookLayouts() {
  static const std::vector<ScreenLayout> layouts = LayoutTable::OneAfterAnother({BookFirstPages(), BookOtherPages()});
  return layouts;
}

// The lessons screen, opened from the main menu once the record book is left: the list panel and
// the description's panel, the lesson list, the purse, price and description texts, the heading.
const std::vector<ScreenLayout>& LessonLayouts() {
  static const std::vector<ScreenLayout> layouts = {
      {"12-lessons-first",
       APPSHELL_LESSONS,
       {{{1506, 0, 0}, {2793, 26, 93}, {1464, 332, 67}, {1472, 28, 196}, {1472, 28, 212}, {1439, 34, 511}},
        // The career golfer's first six lessons are open to it: the icons start at the seventh row.
        // The list's rows stand right of their icons' column.
        {{"list 1187", {44, 100, 250, 484}},
         {"button 29000", {560, 562, 678, 589}},
         {"button 29005", {679, 562, 797, 589}}},
        {{{552, 10, 796, 40}, 28, kWhite},
         {{325, 84, 767, 111}, 16, kWhite},
         {{340, 143, 590, 173}, 14, kWhite},
         {{340, 190, 726, 203}, 12, kWhite},
         {{340, 220, 727, 433}, 12, kWhite},
         {{44, 100, 250, 116}, 10, kWhite},
         {{560, 562, 678, 589}, 12, kWhite},
         {{679, 562, 797, 589}, 12, kWhite}},
        {"list 1187"},
        {kWhite, kSelectedRed}}},
  };
  return layouts;
}

// The round's screens at 800x600. The score card, the leaderboard and the skills board lay
// themselves out on an 800-wide grid (their pixels are their design values); the results, the shot
// lessons' pop-ups and the mini score card on the heads-up display's 1024-wide grid, at 0.78125 of it
// (each edge truncated, their pictures made at that scale).
constexpr double kHudScale = 800.0 / 1024.0;
int Scaled(double design) { return static_cast<int>(design * kHudScale); }

// The end-of-round screens: design places from the layout origin (300, 150).
Box Results(int left, int top, int right, int bottom) {
  return {Scaled(300 + left), Scaled(150 + top), Scaled(300 + right), Scaled(150 + bottom)};
}
PictureAt ResultsPicture(int id, int left, int top) { return {id, Scaled(300 + left), Scaled(150 + top)}; }

// Every results screen's frame: the panel, Continue and the score card's button with their labels,
// the title at the top right; then the screen's own pieces. Their texts are 12 points at the
// scale, white, but for those given.
LayoutTable::LaidOut ResultsScreen(std::vector<PictureAt> pictures, std::vector<Box> texts,
                                   std::vector<ControlAt> controls = {}, std::vector<TextAt> otherTexts = {},
                                   std::vector<const char*> filled = {}) {
  pictures.push_back(ResultsPicture(21050, 0, 0));
  controls.insert(controls.end(), {{"button 25467", {504, 437, 596, 458}}, {"button 25471", {238, 437, 371, 459}}});
  otherTexts.insert(
      otherTexts.end(),
      {{Results(90, 0, 450, 30), 10, kWhite}, {{504, 437, 596, 456}, 7, kWhite}, {{238, 437, 371, 459}, 7, kWhite}});
  for (const Box& box : texts) otherTexts.push_back({box, 9, kWhite});
  return {std::move(pictures), std::move(controls), std::move(otherTexts), std::move(filled), {kWhite, kSelectedRed}};
}

// The world-tour screens' labels and values, a row of 20 from `top`: right-aligned labels left of
// 267, values from 270.
std::vector<Box> MoneyRows(int top) {
  std::vector<Box> rows;
  for (int row = 0; row < 4; ++row) {
    rows.push_back(Results(8, top + 20 * row, 267, top + 20 + 20 * row));
    rows.push_back(Results(270, top + 20 * row, 464, top + 20 + 20 * row));
  }
  return rows;
}

// The shot lessons' pop-ups: the panel at (300, 221) on the grid; a box's far edges are measured
// from its own truncated near edges.
constexpr int kLessonX = 234;  // 300 at the scale
constexpr int kLessonY = 172;  // 221 at the scale
Box LessonBox(int left, int top, int width, int height) {
  const int x = kLessonX + Scaled(left);
  const int y = kLessonY + Scaled(top);
  return {x, y, x + Scaled(width), y + Scaled(height)};
}
// The lesson card's instruction, whose bottom is measured from the panel's top.
Box LessonBoxDown(int left, int top, int width, int bottom) {
  Box box = LessonBox(left, top, width, 0);
  box.bottom = kLessonY + Scaled(bottom);
  return box;
}

// The mini score card at the heads-up display's (600, 3): its pieces at their offsets from there.
constexpr int kMiniX = 468;  // 600 of 1024 across 800
constexpr int kMiniY = 2;    // 3 of 768 down 600
Box MiniBox(int left, int top, int width, int height) {
  const int x = kMiniX + Scaled(left);
  const int y = kMiniY + Scaled(top);
  return {x, y, x + Scaled(width), y + Scaled(height)};
}
constexpr std::uint32_t kMiniHighlight = 0xFFA0E6A0u;
// The card's small texts, the green of the golfer whose turn it is too, are read over any sky.
constexpr double kLeastMiniInkContrast = 4.5;

struct RoundScreen {
  const char* name;  // the gallery's state, opened on the round as the gallery opens it
  LayoutTable::LaidOut layout;
  // The screen's own rectangle, around which the round's 3-D is painted over in the golden picture.
  RECT screen;
  // The screen closed again, leaving the round as it was (no results' exit code ends it).
  void (*close)(Support::BootedProgram&);
  // Texts the screen must draw: the figures the round's end recorded.
  std::vector<std::string> shows{};
  // Each text laid out on the screen's panel keeps its letters inside the panel, clear of its edge.
  bool lettersInsidePanel = false;
  // Each text on the screen's panel reads at this contrast in the drawn pixels (0: not measured).
  double inkContrast = 0.0;
};

// How a text reads in the drawn frame: the contrast of its letters' strongest pixel with the
// ground most of its box shows. Small letters are drawn thin and smoothed, so their ink falls short
// of their colour; this is what the eye gets.
double DrawnInkContrast(const Image::Picture& frame, const LayoutCheck::TextDraw& text) {
  const auto inFrame = [&](int x, int y) { return x >= 0 && y >= 0 && x < frame.width && y < frame.height; };
  std::map<std::uint32_t, int> counts;
  for (int y = text.box.top; y < text.box.bottom; ++y)
    for (int x = text.box.left; x < text.box.right; ++x)
      if (inFrame(x, y)) ++counts[frame.At(x, y) | 0xFF000000u];
  if (counts.empty()) return 0.0;
  const std::uint32_t ground = std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                                 return a.second < b.second;
                               })->first;
  double best = 1.0;
  for (int y = text.extent.top; y < text.extent.bottom; ++y)
    for (int x = text.extent.left; x < text.extent.right; ++x)
      if (inFrame(x, y)) best = std::max(best, LayoutCheck::ContrastRatio(frame.At(x, y) | 0xFF000000u, ground));
  return best;
}

// The panel's frame and a pixel beside it.
constexpr int kPanelEdge = 2;

void CloseScoreCard(Support::BootedProgram& program) {
  for (CScoreShell* card : Support::ChildrenOf<CScoreShell>(program.Root())) card->PostCommand(24081);
}
void CloseLeaderBoard(Support::BootedProgram& program) {
  for (CLeaderBoardShell* board : Support::ChildrenOf<CLeaderBoardShell>(program.Root())) board->PostCommand(24057);
  CSystemCommand().GetGameSettings()->Tournament(false);
}
InterfaceControlShell* HudOf(Support::BootedProgram& program) {
  GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
  return level ? level->GetInterfaceControl() : nullptr;
}
void CloseMiniCard(Support::BootedProgram& program) {
  if (InterfaceControlShell* hud = HudOf(program); hud && hud->GetMiniScore()) hud->GetMiniScore()->Close();
  CSystemCommand().GetMachineSettings()->ShowMiniScore(false);
}
// A pop-up the heads-up display raised, closed with no answer.
void CloseLessonPopUp(Support::BootedProgram& program) {
  if (InterfaceControlShell* hud = HudOf(program))
    for (CGameScreen* popUp : Support::ChildrenOf<CGameScreen>(*hud)) popUp->PostCommand(SHELL_CLOSE);
}
// The results closed without their Continue, whose exit code would end the round.
template <typename Results>
void CloseResults(Support::BootedProgram& program) {
  for (Results* screen : Support::ChildrenOf<Results>(program.Root())) {
    screen->SetExitCode(0);
    screen->PostCommand(SHELL_CLOSE);
  }
}
// The round's own front-end mode, which the tours' results changed: a skills competition of a
// world tour would show its tour's results in place of the board.
USERMODE gRoundMode{};
void CloseTourResults(Support::BootedProgram& program) {
  CloseResults<EndGameShell>(program);
  CSystemCommand().GetGameSettings()->UserMode(gRoundMode);
}

// A world-tour scenario's results: the money rows, the medal's heading, picture (the silver, made
// at the scale over 1.4) and text, the unlocked items' heading over their strip.
LayoutTable::LaidOut ScenarioResults() {
  std::vector<Box> texts = MoneyRows(48);
  texts.insert(texts.end(), {Results(12, 147, 182, 167), Results(12, 290, 182, 310), Results(263, 208, 413, 228)});
  return ResultsScreen({ResultsPicture(21060, 6, 310),
                        ResultsPicture(21059, 12, 139),
                        {21059, Scaled(300 + 12), Scaled(150 + 139) + Scaled(145)},
                        ResultsPicture(1466, 189, 151)},
                       texts);
}

// A legend-tour match's and a Ruvuz 18 challenge's: the money rows under the result's sentence,
// the unlocked items below.
LayoutTable::LaidOut LegendResults() {
  std::vector<Box> texts = MoneyRows(168);
  texts.push_back(Results(8, 268, 208, 288));
  return ResultsScreen({ResultsPicture(21060, 6, 310),
                        ResultsPicture(21059, 12, 149),
                        {21059, Scaled(300 + 12), Scaled(150 + 149) + Scaled(115)}},
                       texts);
}

// The score card, the leaderboard and the mini score.
std::vector<RoundScreen> ScoreScreens() {
  return {
      {"7-scores-first",
       {{{12100, 25, 85}},
        {{"button 102", {533, 495, 651, 522}},
         {"button 24081", {652, 495, 770, 522}},
         {"list 24060", {46, 234, 726, 373}},
         {"list 24060", {46, 343, 726, 441}},
         {"list 24060", {46, 431, 726, 475}}},
        {{{113, 100, 743, 112}, 16, kWhite},
         {{215, 136, 710, 171}, 14, kWhite},
         {{51, 215, 728, 231}, 10, kWhite},
         {{46, 497, 523, 520}, 10, kWhite},
         {{215, 166, 700, 186}, 12, kWhite},
         {{215, 190, 699, 210}, 12, kWhite},
         {{533, 495, 648, 520}, 10, kWhite},
         {{652, 495, 767, 520}, 10, kWhite}},
        {"list 24060"},
        {kWhite}},
       {25, 85, 775, 525},
       CloseScoreCard},
      {"7-leaderboard-first",
       {{{12130, 200, 75}},
        {{"button 24057", {550, 485, 668, 512}}, {"list 24052", {226, 245, 614, 469}}},
        {{{288, 85, 650, 107}, 18, kWhite},
         {{280, 137, 635, 162}, 14, kWhite},
         {{227, 230, 276, 243}, 10, kWhite},
         {{281, 230, 420, 243}, 10, kWhite},
         {{550, 485, 668, 510}, 10, kWhite}},
        {"list 24052"},
        {kWhite, kSelectedRed}},
       {200, 75, 670, 520},
       CloseLeaderBoard},
      // The mini score card slid into its place: the panel and the arrows at their offsets, the
      // hole, par and statistic's title, the viewed golfer's row lit and the other golfer's below it
      // in white. (The distance line and its
      // strip fade in only once a shot has ended.)
      {"7-miniscore-shown",
       {{{12002, kMiniX, kMiniY},
         {1791, kMiniX + Scaled(125), kMiniY + Scaled(104)},
         {1793, kMiniX + Scaled(145), kMiniY + Scaled(104)}},
        {},
        {{MiniBox(140, 10, 74, 19), 8, kWhite},
         {MiniBox(210, 10, 170, 19), 8, kWhite},
         {MiniBox(160, 97, 295, 27), 8, kWhite},
         {MiniBox(140, 26, 303, 23), 6, kMiniHighlight},
         {MiniBox(276, 26, 303, 23), 6, kMiniHighlight},
         {MiniBox(140, 42, 303, 23), 6, kWhite},
         {MiniBox(276, 42, 303, 23), 6, kWhite}},
        {},
        {}},
       {kMiniX, kMiniY, 796, 98},
       CloseMiniCard,
       {},
       false,
       kLeastMiniInkContrast},
  };
}

// The shot lesson's card, its control chooser and its hint.
std::vector<RoundScreen> ShotLessonScreens() {
  return {
      // The shot lessons' pop-ups: the lesson's card (its first page, More), the choice of swing
      // and the hint of a shot that suits the lie.
      {"12-shotlesson-card",
       {{{11133, kLessonX, kLessonY}},
        {{"button 24343", LessonBox(338, 224, 91, 21)}},
        {{LessonBox(338, 224, 91, 21), 12, kWhite},
         {LessonBox(8, 0, 400, 31), 14, kWhite},
         {LessonBoxDown(10, 39, 408, 213), 8, kWhite}},
        {},
        {}},
       {kLessonX, kLessonY, 573, 370},
       CloseLessonPopUp},
      {"12-shotlesson-choosecontrol",
       {{{12570, kLessonX, kLessonY}},
        {{"button 24363", LessonBox(10, 265, 97, 23)},
         {"button 24364", LessonBox(115, 265, 97, 23)},
         {"button 24365", LessonBox(218, 265, 97, 23)},
         {"button 24377", LessonBox(320, 265, 97, 23)}},
        {{LessonBox(10, 265, 97, 23), 9, kWhite},
         {LessonBox(115, 265, 97, 23), 9, kWhite},
         {LessonBox(218, 265, 97, 23), 9, kWhite},
         {LessonBox(320, 265, 97, 23), 9, kWhite},
         {LessonBox(8, 0, 400, 31), 18, kWhite},
         {LessonBox(10, 38, 400, 217), 7, kWhite}},
        {},
        {}},
       {kLessonX, kLessonY, 565, 406},
       CloseLessonPopUp},
      {"12-shotlesson-hint",
       {{{11143, kLessonX, kLessonY}},
        {{"button 24081", LessonBox(338, 224, 91, 21)}},
        {{LessonBox(338, 224, 91, 21), 7, kWhite},
         {LessonBox(8, 0, 400, 31), 14, kWhite},
         {LessonBox(10, 20, 400, 217), 10, kWhite}},
        {},
        {}},
       {kLessonX, kLessonY, 570, 367},
       CloseLessonPopUp},
  };
}

// The end-of-round boards of each kind of game.
std::vector<RoundScreen> EndGameScreens() {
  return {
      // The results of each kind of round, two holes into it. The generic one lists the watched
      // pairing's golfers beside the chosen one's name and figures (her birdie and par).
      {"7-endgame-generic",
       ResultsScreen({ResultsPicture(21057, 19, 81)}, {}, {{"list 25473", {257, 187, 371, 360}}},
                     {{{257, 164, 403, 173}, 9, kWhite},
                      {{406, 218, 496, 288}, 9, kWhite},
                      {{504, 218, 594, 288}, 9, kWhite},
                      {{406, 232, 496, 302}, 9, kWhite},
                      {{504, 232, 594, 302}, 9, kWhite}},
                     {"list 25473"}),
       {234, 117, 601, 464},
       CloseResults<EndGameShell>},
      // A career event's: the golfer's name over the tour status and sponsor, the line that tells
      // of a new tour level (red; blank until one is reached), the earnings under their heading:
      // those of the event the golfer's season has just finished.
      {"7-endgame-career",
       ResultsScreen(
           {ResultsPicture(21059, 15, 146), {21059, Scaled(300 + 15), Scaled(150 + 146) + Scaled(153)}},
           {Results(8, 48, 428, 68), Results(16, 78, 252, 140), Results(16, 98, 252, 160), Results(16, 178, 252, 240),
            Results(16, 198, 252, 260), Results(16, 218, 252, 280), Results(16, 238, 252, 300),
            Results(16, 278, 252, 340), Results(15, 155, 292, 175), Results(260, 78, 457, 140),
            Results(260, 98, 457, 160), Results(260, 178, 457, 240), Results(260, 198, 457, 260),
            Results(260, 218, 457, 280), Results(260, 238, 457, 300), Results(260, 278, 457, 340)},
           {}, {{Results(0, 118, 471, 138), 9, kSelectedRed}}),
       {234, 117, 601, 464},
       CloseResults<EndGameShell>,
       {"$1,600"}},
      // A world-tour scenario's: the money rows, the medal's heading, picture and text, the
      // unlocked items' heading over their strip. The career golfer came second in a scenario it
      // had no medal in: the silver, its purse paid and its prize (a vest) unlocked, its thumbnail
      // in the strip.
      {"7-endgame-scenario",
       ScenarioResults(),
       {234, 117, 601, 464},
       CloseResults<EndGameShell>,
       {"$1,000", "Silver Medal", "Items Unlocked"}},
      // A legend-tour match's and a Ruvuz 18 challenge's: the money rows under the result's
      // sentence, the unlocked items below.
      {"7-endgame-legendtour", LegendResults(), {234, 117, 601, 464}, CloseResults<EndGameShell>, {"$1,000"}},
      {"7-endgame-ruvuz18", LegendResults(), {234, 117, 601, 464}, CloseTourResults, {"$2,500"}},
  };
}

// The skills board and a skill's details.
std::vector<RoundScreen> SkillsScreens() {
  return {
      // A skills competition's board at the round's end, from the origin (175, 75): the title,
      // the conditions' labels and values, the list's heads, the list, the leader and Close.
      {"12-skillsboard-final",
       {{{13210, 175, 75}},
        {{"list 24052", {197, 246, 585, 467}}, {"button 24057", {533, 488, 624, 509}}},
        {{{175, 80, 605, 105}, 16, kWhite},
         {{354, 125, 461, 145}, 12, kWhite},
         {{466, 125, 577, 145}, 12, kWhite},
         {{354, 142, 461, 163}, 12, kWhite},
         {{466, 142, 577, 163}, 12, kWhite},
         {{354, 160, 461, 181}, 12, kWhite},
         {{466, 160, 577, 181}, 12, kWhite},
         {{354, 178, 461, 199}, 12, kWhite},
         {{466, 178, 573, 199}, 12, kWhite},
         {{197, 223, 393, 244}, 12, kWhite},
         {{393, 223, 474, 244}, 12, kWhite},
         {{487, 223, 578, 244}, 12, kWhite},
         {{180, 475, 305, 500}, 10, kWhite},
         {{180, 495, 305, 518}, 10, kWhite},
         {{305, 475, 535, 500}, 10, kWhite},
         {{305, 495, 535, 518}, 10, kWhite},
         {{533, 488, 624, 509}, 10, kWhite}},
        {"list 24052"},
        {kWhite}},
       {175, 75, 625, 525},
       CloseResults<CSkillsDisplayShell>},
      // The next skill event's pop-up, on the heads-up display's grid: the panel at (350, 300), the
      // event's name right-aligned over its description.
      {"12-skilldetail-first",
       {{{11143, Scaled(350), Scaled(300)}},
        {},
        {{{Scaled(350), Scaled(305), Scaled(769), Scaled(320)}, 10, kWhite},
         {{Scaled(360), Scaled(335), Scaled(742), Scaled(480)}, 10, kWhite}},
        {},
        {}},
       {Scaled(350), Scaled(300), Scaled(350) + 336, Scaled(300) + 195},
       CloseResults<CSkillsDetailShell>,
       {},
       true},
  };
}

// The screens of a round, each caught in its gallery state.
const std::vector<RoundScreen>& RoundScreens() {
  static const std::vector<RoundScreen> screens =
      LayoutTable::OneAfterAnother({ScoreScreens(), ShotLessonScreens(), EndGameScreens(), SkillsScreens()});
  return screens;
}

// What shows of the round around the screen's rectangle is painted over.
void PaintOverAround(Image::Picture& picture, const RECT& screen) {
  const Image::Picture kept = picture;
  Support::PaintOver(picture, RECT{0, 0, picture.width, picture.height});
  for (int y = std::max(0, static_cast<int>(screen.top)); y < std::min(picture.height, static_cast<int>(screen.bottom));
       ++y)
    for (int x = std::max(0, static_cast<int>(screen.left));
         x < std::min(picture.width, static_cast<int>(screen.right)); ++x)
      picture.At(x, y) = kept.At(x, y);
}

class ScreenGoldenScoresTest : public LayoutTable::OffscreenProgramTest {};

struct ScreenCapture {
  bool captured = false;
  Support::CapturedPicture picture;
};

// The record book opened from the main menu, each page of the table chosen by a click on its tab.
std::vector<ScreenCapture> CaptureBookPages(std::string& problem) {
  std::vector<ScreenCapture> captures(BookLayouts().size() + LessonLayouts().size());
  Support::ScreenState state = *Support::FindGalleryState("9-mainmenu-first");
  state.open = [&captures](Support::BootedProgram& program) {
    if (!Support::LeaveMainMenuFor(program, APPSHELL_RECORD_BOOK) || !LayoutTable::Passes(program, kSettlePasses))
      return false;
    for (std::size_t i = 0; i < BookLayouts().size(); ++i) {
      const int tab = BookLayouts()[i].open;
      int row = 0;
      while (CRecordBookShell::kTabRows[row].caption != tab) ++row;
      const std::string click = "mouse click left 112 " + std::to_string(87 + 47 * row);
      captures[i].captured = !Platform::QueueInputScript(click) && LayoutTable::Passes(program, kSettlePasses) &&
                             LayoutTable::Capture(program, captures[i].picture);
    }
    // Then the other screens of the front end, each from the main menu.
    for (std::size_t i = 0; i < LessonLayouts().size(); ++i) {
      ScreenCapture& capture = captures[BookLayouts().size() + i];
      capture.captured = LayoutTable::BackToMainMenu(program) &&
                         Support::LeaveMainMenuFor(program, LessonLayouts()[i].open) &&
                         LayoutTable::Passes(program, kSettlePasses) && LayoutTable::Capture(program, capture.picture);
    }
    return true;
  };
  Support::CapturedScreen last;
  if (!Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, problem)) captures.clear();
  return captures;
}

std::vector<ScreenCapture>& RoundCaptures() {
  static std::vector<ScreenCapture> captures;
  return captures;
}

}  // namespace

// Each screen of the table opened on the shared round as the gallery opens its state, captured,
// then closed again; the results last of all (they make the round a career or world-tour one and
// record its end: the world tour's medals and purses), the skills board's competition after them.
bool SharedRound::CaptureScoreScreens(Support::BootedProgram& program) {
  std::vector<ScreenCapture>& captures = RoundCaptures();
  captures.assign(RoundScreens().size(), {});
  gRoundMode = CSystemCommand().GetGameSettings()->UserMode();
  for (std::size_t i = 0; i < RoundScreens().size(); ++i) {
    const Support::ScreenState* state = Support::FindGalleryState(RoundScreens()[i].name);
    if (state == nullptr || !state->open(program)) return false;
    captures[i].captured =
        LayoutTable::Passes(program, kRoundSettlePasses) && LayoutTable::Capture(program, captures[i].picture);
    RoundScreens()[i].close(program);
    if (!LayoutTable::Passes(program, kRoundClosePasses)) return false;
  }
  return true;
}

using SharedRound::ScreenGoldenRoundTest;

TEST_F(ScreenGoldenRoundTest, TheScoreScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  ASSERT_TRUE(SharedRound::Captured(problem)) << problem;
  const std::vector<ScreenCapture>& captures = RoundCaptures();
  ASSERT_EQ(captures.size(), RoundScreens().size());
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const RoundScreen& screen = RoundScreens()[i];
    SCOPED_TRACE(screen.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the screen could not be opened and drawn";
      continue;
    }
    LayoutTable::ExpectDrawnAsLaidOut(captures[i].picture, screen.layout);
    const std::vector<LayoutCheck::TextDraw>& drawn = captures[i].picture.record.texts;
    if (screen.lettersInsidePanel)
      for (const LayoutCheck::TextDraw& text : drawn)
        if (!text.text.empty() && text.box.left >= screen.screen.left && text.box.left < screen.screen.right &&
            text.box.top >= screen.screen.top && text.box.top < screen.screen.bottom)
          EXPECT_TRUE(text.extent.left >= screen.screen.left + kPanelEdge &&
                      text.extent.right <= screen.screen.right - kPanelEdge &&
                      text.extent.top >= screen.screen.top + kPanelEdge &&
                      text.extent.bottom <= screen.screen.bottom - kPanelEdge)
              << "\"" << text.text << "\" passes the panel's edge";
    for (const std::string& text : screen.shows)
      EXPECT_TRUE(std::any_of(drawn.begin(), drawn.end(), [&](const auto& draw) { return draw.text == text; }))
          << "no text \"" << text << "\" is drawn";
    if (screen.inkContrast > 0.0)
      for (const LayoutCheck::TextDraw& text : drawn)
        if (text.text.find_first_not_of(" \t") != std::string::npos && text.extent.left >= screen.screen.left &&
            text.extent.right <= screen.screen.right && text.extent.top >= screen.screen.top &&
            text.extent.bottom <= screen.screen.bottom)
          EXPECT_GE(DrawnInkContrast(captures[i].picture.picture, text), screen.inkContrast)
              << "\"" << text.text << "\" at " << text.extent.left << "," << text.extent.top;
    Image::Picture picture = captures[i].picture.picture;
    PaintOverAround(picture, screen.screen);
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + screen.name + "-800x600", kGoldenTolerance));
  }
}

TEST_F(ScreenGoldenScoresTest, RecordBookPagesAndLessonsStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<ScreenCapture> captures = CaptureBookPages(problem);
  ASSERT_EQ(captures.size(), BookLayouts().size() + LessonLayouts().size()) << problem;
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const ScreenLayout& layout =
        i < BookLayouts().size() ? BookLayouts()[i] : LessonLayouts()[i - BookLayouts().size()];
    SCOPED_TRACE(layout.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the page or screen could not be opened and drawn";
      continue;
    }
    LayoutTable::ExpectDrawnAsLaidOut(captures[i].picture, layout.layout);
    Image::Picture picture = captures[i].picture.picture;
    // The summary's golfer stands in its frame: painted over.
    if (i < BookLayouts().size() && layout.open == Tab(RBTAB_SUMMARY))
      Support::PaintOver(picture, RECT{379, 86, 643, 365});
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + layout.name + "-800x600", kGoldenTolerance));
  }
}
