// The record book's pages and the round's score screens drawn where their layouts put them. The
// record book is opened from the main menu once and each page chosen by a click on its tab, all on
// one booted program; the score card, the leaderboard and the results at the round's end are opened
// over one booted round, as its menus open them. Each draw record is compared with the screen's
// layout table, and the screens are kept as golden pictures (Tests/Golden/screens), the round's 3-D
// painted over around them.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Support/FrontEndScreens.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Support/ShellQueries.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"
#include "records/RecordBookShell.h"
#include "scores/LeaderBoardShell.h"
#include "scores/ScoreShell.h"
#include "shell/DialogScreen.h"

namespace {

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
constexpr int kRoundSettlePasses = 10;
constexpr int kRoundClosePasses = 3;

struct ScreenLayout {
  const char* name;  // the gallery's state name
  // The record book's tab clicked (its caption), or the command the round is given.
  int open;
  LayoutTable::LaidOut layout;
  // In a round: the screen's own rectangle, around which the round's 3-D is painted over in the
  // golden picture.
  RECT screen{};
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
  // The title, its right edge kept a few pixels in from the screen's.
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

const std::vector<ScreenLayout>& BookLayouts() {
  static const std::vector<ScreenLayout> layouts = {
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
        {{{552, 10, 800, 40}, 28, kWhite},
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

// The round's screens over a round of two golfers at 800x600: the score card and the leaderboard lay
// themselves out on an 800-wide design grid, the results on the heads-up display's 1024-wide grid
// at 0.78 of it (their pictures made at that scale: the panel at (300, 150) and the table at
// (319, 231) on the grid stand at (234, 117) and (249, 180)).
const std::vector<ScreenLayout>& RoundLayouts() {
  static const std::vector<ScreenLayout> layouts = {
      {"7-scores-first",
       APPSHELL_SCORES,
       {{{12100, 25, 85}},
        {{"button 102", {533, 495, 651, 522}},
         {"button 24081", {652, 495, 770, 522}},
         {"list 24060", {46, 234, 726, 373}},
         {"list 24060", {46, 343, 726, 441}},
         {"list 24060", {46, 431, 726, 475}}},
        {{{113, 100, 743, 112}, 16, kWhite},
         {{215, 136, 710, 171}, 14, kWhite},
         {{203, 215, 728, 231}, 10, kWhite},
         {{46, 497, 523, 520}, 10, kWhite},
         {{215, 166, 700, 186}, 12, kWhite},
         {{215, 190, 699, 210}, 12, kWhite},
         {{533, 495, 648, 520}, 10, kWhite},
         {{652, 495, 767, 520}, 10, kWhite}},
        {"list 24060"},
        {kWhite}},
       {25, 85, 775, 525}},
      {"7-leaderboard-first",
       APPSHELL_LEADERBOARD,
       {{{12130, 200, 75}},
        {{"button 24057", {550, 485, 668, 512}}, {"list 24052", {226, 245, 614, 469}}},
        {{{288, 85, 650, 107}, 18, kWhite},
         {{280, 137, 635, 162}, 14, kWhite},
         {{227, 230, 276, 243}, 10, kWhite},
         {{281, 230, 420, 243}, 10, kWhite},
         {{550, 485, 668, 510}, 10, kWhite}},
        {"list 24052"},
        {kWhite, kSelectedRed}},
       {200, 75, 670, 520}},
      // The generic results, last: its Continue ends the round.
      {"7-endgame-generic",
       APPSHELL_END_GAME,
       {{{21050, 234, 117}, {21057, 249, 180}},
        {{"button 25467", {504, 437, 596, 458}},
         {"button 25471", {238, 437, 371, 459}},
         {"list 25473", {257, 187, 371, 360}}},
        {{{304, 117, 585, 140}, 10, kWhite},
         {{257, 164, 403, 173}, 9, kWhite},
         {{406, 218, 496, 288}, 9, kWhite},
         {{504, 218, 594, 288}, 9, kWhite},
         {{406, 232, 496, 302}, 9, kWhite},
         {{504, 232, 594, 302}, 9, kWhite},
         {{504, 437, 596, 456}, 7, kWhite},
         {{238, 437, 371, 459}, 7, kWhite}},
        {"list 25473"},
        {kWhite, kSelectedRed}},
       {234, 117, 601, 465}},
  };
  return layouts;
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

struct Captured {
  bool captured = false;
  Support::CapturedPicture picture;
};

// The record book opened from the main menu, each page of the table chosen by a click on its tab.
std::vector<Captured> CaptureBookPages(std::string& problem) {
  std::vector<Captured> captures(BookLayouts().size() + LessonLayouts().size());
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
      Captured& capture = captures[BookLayouts().size() + i];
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

// The round booted, each screen of the table asked for as the round's menus ask for it, captured,
// then closed by its own close command (the results stay: they are last).
std::vector<Captured> CaptureRoundScreens(std::string& problem) {
  std::vector<Captured> captures(RoundLayouts().size());
  Support::ScreenState state = *Support::FindGalleryState("6-hud-first");
  state.open = [&captures](Support::BootedProgram& program) {
    CSystemCommand().GetGameSettings()->Tournament(true);
    for (std::size_t i = 0; i < RoundLayouts().size(); ++i) {
      program.Root().PostCommand(RoundLayouts()[i].open);
      captures[i].captured =
          LayoutTable::Passes(program, kRoundSettlePasses) && LayoutTable::Capture(program, captures[i].picture);
      for (CScoreShell* card : Support::ChildrenOf<CScoreShell>(program.Root())) card->PostCommand(24081);
      for (CLeaderBoardShell* board : Support::ChildrenOf<CLeaderBoardShell>(program.Root())) board->PostCommand(24057);
      if (!LayoutTable::Passes(program, kRoundClosePasses)) return false;
    }
    return true;
  };
  Support::CapturedScreen last;
  if (!Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, problem)) captures.clear();
  return captures;
}

// The round's screens are checked apart from the test command (whose filter takes the suites named
// ScreenGolden...): the round's boot under the sanitizers costs minutes. Run it by hand with
// screen_gallery --gtest_filter='ScoreRoundLayout*' after a change to these screens.
class ScoreRoundLayoutTest : public ScreenGoldenScoresTest {};

}  // namespace

TEST_F(ScoreRoundLayoutTest, RoundScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<Captured> captures = CaptureRoundScreens(problem);
  ASSERT_EQ(captures.size(), RoundLayouts().size()) << problem;
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const ScreenLayout& layout = RoundLayouts()[i];
    SCOPED_TRACE(layout.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the screen could not be opened and drawn";
      continue;
    }
    LayoutTable::ExpectDrawnAsLaidOut(captures[i].picture, layout.layout);
    Image::Picture picture = captures[i].picture.picture;
    PaintOverAround(picture, layout.screen);
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + layout.name + "-800x600", kGoldenTolerance));
  }
}

TEST_F(ScreenGoldenScoresTest, RecordBookPagesAndLessonsStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<Captured> captures = CaptureBookPages(problem);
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
