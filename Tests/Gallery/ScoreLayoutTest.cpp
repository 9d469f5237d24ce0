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

// The round's screens over a round of two golfers at 800x600: the score card and the leaderboard lay
// themselves out on an 800-wide design grid (drawn at their own size here), the results on the
// heads-up display's 1024-wide grid (drawn at 0.78 of it, so their pictures are not compared by
// size: their controls and texts are).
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
       {{},
        {{"button 25467", {504, 437, 596, 458}},
         {"button 25471", {238, 437, 372, 460}},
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
  std::vector<Captured> captures(BookLayouts().size());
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

TEST_F(ScreenGoldenScoresTest, RecordBookPagesStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<Captured> captures = CaptureBookPages(problem);
  ASSERT_EQ(captures.size(), BookLayouts().size()) << problem;
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const ScreenLayout& layout = BookLayouts()[i];
    SCOPED_TRACE(layout.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the page could not be chosen and drawn";
      continue;
    }
    LayoutTable::ExpectDrawnAsLaidOut(captures[i].picture, layout.layout);
    Image::Picture picture = captures[i].picture.picture;
    // The summary's golfer stands in its frame: painted over.
    if (layout.open == Tab(RBTAB_SUMMARY)) Support::PaintOver(picture, RECT{379, 86, 643, 365});
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + layout.name + "-800x600", kGoldenTolerance));
  }
}
