// The record book's pages and the round's score screens drawn where their layouts put them. The
// record book is opened from the main menu once and each page chosen by a click on its tab, all on
// one booted program; the score card, the leaderboard and the results at the round's end are opened
// over one booted round, as its menus open them. Each draw record is compared with the screen's
// layout table, and the screens are kept as golden pictures (Tests/Golden/screens), the round's 3-D
// painted over around them.
#include <gtest/gtest.h>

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
#include "shell/DialogScreen.h"

namespace {

using Support::ControlAt;
using Support::PictureAt;
using Support::TextAt;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kSelectedRed = 0xFFDC0A0Au;
// A disabled button's caption (Delete and Load until a file is chosen).
constexpr std::uint32_t kDimmed = 0x7FFFFFFFu;
constexpr int kGoldenTolerance = 8;
// Long enough for a page to come up and the standard fades to end.
constexpr int kSettlePasses = Support::kSettleTicks;

struct ScreenLayout {
  const char* name;  // the gallery's state name
  // The record book's tab clicked (its caption), or the command the round is given.
  int open;
  Support::LaidOut layout;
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

Support::LaidOut BookPage(std::vector<PictureAt> pictures, std::vector<ControlAt> controls,
                          std::vector<TextAt> texts, std::vector<const char*> filled = {}) {
  return {BookPictures(std::move(pictures)), BookControls(std::move(controls)), BookTexts(std::move(texts)),
          std::move(filled), {kWhite, kSelectedRed}};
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

class ScreenGoldenScoresTest : public Support::HeadlessDisplayTest {
 protected:
  ScreenGoldenScoresTest() {
    std::string problem;
    mStarted = Platform::Video::StartKind(Platform::Video::Kind::Offscreen, problem);
    EXPECT_TRUE(mStarted) << problem;
  }
  ~ScreenGoldenScoresTest() override { Platform::Video::Stop(); }

  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  bool mStarted = false;
};

struct Captured {
  bool captured = false;
  Support::CapturedPicture picture;
};

// The record book opened from the main menu, each page of the table chosen by a click on its tab.
std::vector<Captured> CaptureBookPages(std::string& problem) {
  std::vector<Captured> captures(BookLayouts().size());
  Support::ScreenState state = *Support::FindGalleryState("9-mainmenu-first");
  state.open = [&captures](Support::BootedProgram& program) {
    if (!Support::LeaveMainMenuFor(program, APPSHELL_RECORD_BOOK) || !Support::Passes(program, kSettlePasses))
      return false;
    for (std::size_t i = 0; i < BookLayouts().size(); ++i) {
      const int tab = BookLayouts()[i].open;
      int row = 0;
      while (CRecordBookShell::kTabRows[row].caption != tab) ++row;
      const std::string click = "mouse click left 112 " + std::to_string(87 + 47 * row);
      captures[i].captured = !Platform::QueueInputScript(click) && Support::Passes(program, kSettlePasses) &&
                             Support::Capture(program, captures[i].picture);
    }
    return true;
  };
  Support::CapturedScreen last;
  if (!Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, problem)) captures.clear();
  return captures;
}

}  // namespace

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
    Support::ExpectDrawnAsLaidOut(captures[i].picture, layout.layout);
    Image::Picture picture = captures[i].picture.picture;
    // The summary's golfer stands in its frame: painted over.
    if (layout.open == Tab(RBTAB_SUMMARY)) Support::PaintOver(picture, RECT{379, 86, 643, 365});
    EXPECT_TRUE(Support::MatchesGolden(picture, std::string("screens/") + layout.name + "-800x600", kGoldenTolerance));
  }
}
