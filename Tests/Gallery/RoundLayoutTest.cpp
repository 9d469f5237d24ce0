// The heads-up display of a round drawn where its layout puts it on the 800x600 screen, where the
// display is scaled to 0.78125 of its 1024x768 design: each box's pictures made at that scale
// (drawn at their own size, each side truncated), its texts in their scaled boxes and fonts. One
// round is booted (Maren Holt on the third tee with the honour, clicking her own boxes; Casey
// Marsh, the profile's career golfer, plays after her) and each box is opened in turn as a
// player opens it, captured and closed again; so are the caddie book, the camera editor and the
// chat line, the screens the round opens over its course. The score screens' tables
// (ScoreLayoutTest.cpp) open theirs on the same round after these (SharedRound.h). The 3-D course
// (and the overhead render) is painted over outside the pictures and texts for the golden pictures
// (Tests/Golden/screens).
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AppShell.h"
#include "Host/InputScript.h"
#include "Host/RunTimeFolders.h"
#include "Host/Video.h"
#include "Image/Image.h"
#include "SessionShell.h"
#include "SharedRound.h"
#include "Support/BootedRoundTest.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/LayoutTable.h"
#include "Support/Pictures.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Support/ShellQueries.h"
#include "hud/ClubIndicatorShell.h"
#include "hud/HoleClockShell.h"
#include "hud/InterfaceControlShell.h"
#include "hud/MenuIndicatorShell.h"
#include "hud/RotateBtnShell.h"
#include "hud/ShotSetupIndicatorShell.h"
#include "layoutcheck/LayoutCheck.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/settings/MachineSettings.h"
#include "round/GameLevelShell.h"
#include "round/ShotShell.h"
#include "round/SideBetDisplayShell.h"

namespace {

using LayoutCheck::Box;
using LayoutTable::ControlAt;
using LayoutTable::TextAt;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
// The boxes are translucent over the course: the tolerance takes what of it shows through them.
constexpr int kGoldenTolerance = 24;
// Long enough for the club menu's slide (200 ms) and the tool bars to come up: each pass draws
// the course, the costly part of this test, so no more are drawn than the boxes need.
constexpr int kSettlePasses = 6;
// Long enough for a menu to slide away.
constexpr int kClosePasses = 5;
// The script of a box's opening is delivered within this many passes.
constexpr int kScriptPasses = 100;

// A list's rows are there to be read, the chosen one too: at least this contrast with what each
// stands on.
constexpr double kLeastRowContrast = 4.5;

void ExpectListRowsReadable(const LayoutCheck::ScreenRecord& record) {
  for (const LayoutCheck::TextDraw& text : record.texts) {
    const LayoutCheck::ControlDraw* owner = record.Control(text.owner);
    if (owner == nullptr || owner->kind != "list" || !text.standsOnKnown ||
        text.text.find_first_not_of(" \t") == std::string::npos)
      continue;
    const std::uint32_t behind = text.standsOn | 0xFF000000u;
    EXPECT_GE(LayoutCheck::ContrastRatio(Image::BlendOver(behind, text.color), behind), kLeastRowContrast)
        << owner->name << " row " << text.text;
  }
}

// A picture of the display: its id, place and drawn size (its own size made at the scale).
struct PictureAt {
  int id;
  Box area;
};

struct HudLayout {
  const char* name;    // the gallery's state name
  const char* script;  // how a player opens it (screen pixels), empty: nothing
  std::vector<PictureAt> pictures;
  std::vector<ControlAt> controls;
  std::vector<TextAt> texts;
  // Closes what the script opened.
  void (*close)(InterfaceControlShell&) = nullptr;
  // Or a player's input that closes it (a screen over the round).
  const char* closeScript = "";
  // What opens it before the script, where no input of this round does (the chat of a network round).
  void (*open)(Support::BootedProgram&) = nullptr;
  // Pictures that no text stands over (a pad of buttons, a slider's track).
  std::vector<int> textsClearOf = {};
  // Opens it on the display as the round would (after the script, if any).
  void (*openOnHud)(InterfaceControlShell&) = nullptr;
  // Whether it is still open once closed: none, nothing to ask.
  bool (*stillOpen)(InterfaceControlShell&) = nullptr;
  // A picture of the course's own (a 3-D mark) shown where the round puts it: on the screen and
  // not empty; such a capture has no golden (the course shows through it).
  int onCourse = 0;
};

// The in-round chat line, as a network round asks the root for it when Enter is pressed.
void OpenChat(Support::BootedProgram& program) { program.Root().PostCommand(APPSHELL_CHAT); }

// The bottom row's boxes as the round shows them: the menu box, the shot setup box, the club, the
// distance, the wind and the lie box, each at its design point times 0.78125. The menu box, the
// shot name and the club box each show their lit picture while the pointer is over them (the
// club's away picture once the pointer has been elsewhere).
std::vector<PictureAt> BottomRow(int menu, int shotName, int club) {
  return {
      {menu, {2, 575, 48, 598}},        // menu box, 60 x 30
      {shotName, {53, 575, 147, 593}},  // shot name panel, 121 x 24
      {12029, {148, 575, 376, 598}},    // shot setup panel, 293 x 30: to the right label's end
      {12025, {228, 585, 320, 589}},    // power bar, 119 x 6
      {club, {378, 575, 464, 598}},     // club box, 111 x 30
      {11999, {467, 575, 633, 598}},    // distance box, 213 x 30: 166 x 23
      {12010, {562, 578, 572, 595}},    // up arrow, 14 x 22, at (122, 4)
      {12974, {636, 575, 718, 598}},    // wind box, 106 x 30
      {12973, {633, 562, 651, 580}},    // the wind arrow's plate, 24 x 24 where the arrow stands, (-4, -17)
      {12970, {721, 575, 796, 598}},    // lie box, 97 x 30: 75 x 23 at (721, 575)
  };
}
// The club menu's items, normal and lit, the putter's last.
constexpr int kFirstClubItem = 12904, kLastClubItem = 12945;
constexpr int kMenuBox = 12033, kMenuBoxLit = 12032, kShotName = 12031, kShotNameLit = 12030, kClubBox = 12000,
              kClubBoxAway = 12001;

const std::vector<TextAt> kBottomRowTexts = {
    {{2, 575, 49, 598}, 7, kWhite},     // "MENU", 61 x 30, font 10
    {{481, 582, 530, 594}, 8, kWhite},  // distance, 63 x 16 at (18, 10), font at least 8
    {{595, 582, 627, 594}, 7, kWhite},  // height, 41 x 16 at (165, 10), font at least 7
    {{721, 575, 796, 598}, 7, kWhite},  // lie, 97 x 30, font at least 7
    {{420, 581, 461, 593}, 7, kWhite},  // club name, 53 x 16 at (55, 8)
};

// The in-round menu's entries: 123 x 28 each, 96 x 21 at this scale, stacked upward from two
// pixels above the menu box's top edge (575).
std::vector<ControlAt> MenuColumn(const std::vector<const char*>& top_down, int left, int bottom) {
  std::vector<ControlAt> entries;
  const int count = static_cast<int>(top_down.size());
  for (int i = 0; i < count; ++i) {
    const int top = bottom - (count - i) * 21 - 2;
    entries.push_back({top_down[static_cast<std::size_t>(i)], {left, top, left + 96, top + 21}});
  }
  return entries;
}

// The heads-up display with its menu box, club menu and shot setup.
std::vector<HudLayout> HudAndMenus() {
  return {
      {"6-hud-first", "", BottomRow(kMenuBox, kShotName, kClubBox), {}, kBottomRowTexts},
      // The menu box's pop-up menu: the round's main page at the tee, where the golfer may move
      // on the tee box.
      {"6-menubox-open", "mouse move 25 586\nafter 100 mouse click left 25 586",
       BottomRow(kMenuBoxLit, kShotName, kClubBoxAway),
       MenuColumn({"button 28285", "button 28255", "button 28294", "button 28248", "button 28202", "button 28203",
                   "button 28226"},
                  2, 575),
       kBottomRowTexts, [](InterfaceControlShell& hud) { hud.GetMenuBox()->HideMenuBar(); }},
      // The club menu slides up from the screen's bottom over the club box, drawn at its own size
      // from the design's x 510 times the scale.
      {"6-clubmenu-open",
       "mouse move 420 586\nafter 100 mouse click left 420 586",
       {
           {12900, {398, 461, 705, 600}},
           // The shelf the lowest places' clubs stand on, the step at its left end that holds the
           // leftmost whole, and the tray in the background.
           {12903, {449, 402, 497, 468}},
           {12902, {455, 448, 685, 490}},
           {12901, {447, 492, 687, 552}},
           // Its clubs at their places (the menu's origin 398,261, each place 38 lower), from the
           // putter at the right end of the lowest arc to the driver at the top; the 3-wood, in hand on the par 5, lit.
           {12944, {608, 464, 685, 488}},
           {12928, {569, 455, 600, 479}},
           {12926, {535, 454, 566, 478}},
           {12924, {497, 450, 528, 474}},
           {12922, {463, 443, 494, 467}},
           {12920, {599, 400, 630, 424}},
           {12918, {566, 395, 597, 419}},
           {12916, {528, 384, 559, 408}},
           {12914, {487, 373, 518, 397}},
           {12912, {446, 364, 477, 388}},
           {12910, {603, 349, 634, 373}},
           {12908, {559, 330, 590, 354}},
           {12907, {510, 314, 541, 338}},
           {12904, {458, 299, 489, 323}},
       },
       {},
       {},
       [](InterfaceControlShell& hud) { hud.GetClubBox()->CloseClubMenu(); }},
      // The shot types' bar stands over the shot name.
      {"6-shotsetup-open", "mouse move 100 585\nafter 100 mouse click left 100 585",
       BottomRow(kMenuBox, kShotNameLit, kClubBoxAway),
       MenuColumn({"button 25000", "button 25001", "button 25002", "button 25003", "button 25004", "button 25005",
                   "button 25006", "button 25007"},
                  53, 575),
       kBottomRowTexts, [](InterfaceControlShell& hud) { hud.GetShotSetupBox()->HideShotBar(); }},
  };
}

// The course notes while measuring, and the camera editor.
std::vector<HudLayout> CourseNotesAndCameraEdit() {
  return {
      // The caddie book over the round (every book coordinate times the scale from the book's origin
      // 107,102), the pointer over the third hole's fairway in the overhead view: the measuring panel
      // shows the distances and heights from the ball and to the pin, and the lie there.
      {"5-coursenotes-measuring",
       "key down Ctrl\nkey press B\nkey up Ctrl\nafter 500 mouse move 178 273\nafter 100 mouse move 179 273",
       {
           {12350, {107, 102, 692, 500}},  // book frame, 750 x 510
           {12333, {278, 284, 418, 373}},  // the third hole's picture, 180 x 114 at (220, 234)
           {1430, {448, 467, 540, 488}},   // save face, 118 x 27
           {1430, {543, 467, 635, 488}},   // close face
           {12325, {640, 469, 665, 494}},  // next hole, 32 x 32 at (683, 470)
           {12327, {120, 469, 145, 494}},  // previous hole at (17, 470)
       },
       {
           {"edit 0", {443, 168, 644, 423}},        // the note, 257 x 327 at (431, 85)
           {"button 25171", {448, 467, 540, 488}},  // save at (437, 468), as high as its face
           {"button 25170", {543, 467, 635, 488}},  // close at (559, 468)
           {"button 12324", {640, 469, 665, 494}},
           {"button 12326", {120, 469, 145, 494}},
       },
       {
           {{158, 153, 419, 167}, 9, kWhite},  // course name, (66, 66)-(400, 84)
           {{267, 172, 419, 183}, 9, kWhite},  // hole, (206, 90)-(400, 104)
           {{267, 186, 419, 197}, 9, kWhite},  // par
           {{267, 200, 419, 211}, 9, kWhite},  // handicap
           {{267, 230, 419, 241}, 9, kWhite},  // tee set 3, (206, 165)-(400, 179)
           {{267, 244, 419, 255}, 9, kWhite},  // tee set 2
           {{267, 257, 419, 268}, 9, kWhite},  // tee set 1
           {{267, 270, 419, 281}, 9, kWhite},  // tee set 0
           {{332, 389, 373, 402}, 6, kWhite},  // distance from the ball, 53 x 17 at (288, 368)
           {{374, 389, 415, 402}, 6, kWhite},  // distance to the pin at (342, 368)
           {{332, 403, 373, 416}, 6, kWhite},  // height from the ball at (288, 386)
           {{374, 403, 415, 416}, 6, kWhite},  // height to the pin
           {{334, 416, 417, 430}, 6, kWhite},  // lie, 106 wide at (291, 403)
       },
       nullptr,
       "mouse move 589 477\nafter 100 mouse click left 589 477"},
      // The camera preset editor, its panel at the design's (400, 400) times the scale: the arrow
      // pad's and the lists' headings in a row above them, the slider's ends under its track.
      {"5-cameraedit-first",
       "key down Ctrl\nkey press E\nkey up Ctrl",
       {
           {12200, {312, 312, 796, 562}},  // panel, 620 x 320
           {12203, {324, 347, 570, 429}},  // arrow pad, 316 x 106 at (15, 45)
           {2130, {380, 507, 565, 521}},   // slider's track, 238 x 18 at (87, 249)
       },
       {
           {"button 24211", {425, 532, 558, 554}},  // restore defaults, (145, 281)-(316, 310)
           {"button 24163", {563, 532, 696, 554}},  // save, (321, 281)-(492, 310)
           {"button 24164", {700, 532, 792, 553}},  // close, (497, 281)-(615, 306)
           {"list 24156", {585, 359, 667, 523}},    // presets, (350, 60)-(455, 270)
           {"list 24158", {683, 359, 781, 437}},    // lenses, (475, 60)-(600, 160)
           {"list 24159", {683, 460, 781, 517}},    // follow, (475, 190)-(600, 262)
       },
       {
           {{345, 317, 764, 336}, 10, kWhite},  // title, (42, 6)-(579, 31)
           {{328, 334, 403, 346}, 7, kWhite},   // "Turn", (20, 28)-(116, 44)
           {{421, 334, 480, 346}, 7, kWhite},   // "Move", (140, 28)-(215, 44)
           {{488, 334, 570, 346}, 7, kWhite},   // "Slide and Raise", (225, 28)-(330, 44)
           {{585, 334, 667, 346}, 7, kWhite},   // "Preset", (350, 28)-(455, 44)
           {{683, 334, 781, 346}, 7, kWhite},   // "Lens", (475, 28)-(600, 44)
           {{380, 521, 566, 532}, 7, kWhite},   // "Slow/Fast", (87, 267)-(325, 281)
       },
       nullptr,
       "mouse move 746 541\nafter 100 mouse click left 746 541",
       nullptr,
       {12203, 2130}},
  };
}

// The chat, the hole clock's pop-up and the aim shown.
std::vector<HudLayout> ChatClockAndAim() {
  return {
      // The chat line: its picture at the design's (10, 10) made at the scale, 500 x 30 as 390 x 23,
      // the entry from x 11 to 500 of it with a 9-pt line typed.
      {"14-chat-first",
       "pass 2 type Good shot",
       {{11149, {7, 7, 397, 30}}},
       {{"edit 0", {15, 7, 397, 30}}},
       {{{15, 7, 397, 30}, 9, kWhite}},
       nullptr,
       "key press Escape",
       OpenChat},
      // The hole clock's pop-up over the round, at (186, 175) (373 x 350 halved, at scale 1), its
      // last warning: OK at the bottom right, in the pop-up's layer over its panel, closes it.
      {"6-holeclock-popup",
       "",
       {
           {11143, {186, 175, 617, 425}},  // panel, 431 x 250
           {11146, {524, 398, 615, 419}},  // OK face, 91 x 21 at (338, 223)
       },
       {{"button 29004", {524, 398, 615, 419}}},
       {
           {{353, 181, 609, 202}, 16, kWhite},  // title, (167, 6)-(423, 27), right-aligned
           {{201, 230, 601, 373}, 10, kWhite},  // message, (15, 55)-(415, 198)
           {{524, 398, 615, 419}, 12, kWhite},  // OK
       },
       nullptr,
       "mouse move 569 408\nafter 100 mouse click left 569 408",
       nullptr,
       {},
       [](InterfaceControlShell& hud) {
         auto* popUp = new HoleClockViolationShell(&hud, hud.GetHoleClock());
         hud.AddChild(popUp);
         popUp->SetMessage(HoleClockShell::kLastWarningText);
       },
       [](InterfaceControlShell& hud) { return !Support::ChildrenOf<HoleClockViolationShell>(hud).empty(); }},
      // The aiming arrow shown as the pointer comes over the golfer at his ball: laid on the course
      // ahead of the ball, and the aim button's place is the arrow's.
      {"6-aim-shown",
       "",
       {},
       {},
       {},
       [](InterfaceControlShell& hud) { hud.ExecuteCommand(HUD_HIDE_AIM_ARROW); },
       "",
       nullptr,
       {},
       [](InterfaceControlShell& hud) { hud.ExecuteCommand(HUD_CURSOR_OVER_BALL); },
       [](InterfaceControlShell& hud) { return hud.GetRotateButton()->IsArrowShown(); },
       RotateBtnShell::kArrowTexture},
  };
}

// The round's screens, each caught in its gallery state.
const std::vector<HudLayout>& Layouts() {
  static const std::vector<HudLayout> layouts =
      LayoutTable::OneAfterAnother({HudAndMenus(), CourseNotesAndCameraEdit(), ChatClockAndAim()});
  return layouts;
}

InterfaceControlShell* HudOf(Support::BootedProgram& program) {
  GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
  return level ? level->GetInterfaceControl() : nullptr;
}

struct HudCapture {
  bool captured = false;
  Support::CapturedPicture picture;
  bool closed = false;
};

std::vector<HudCapture>& HudCaptures() {
  static std::vector<HudCapture> captures;
  return captures;
}

}  // namespace

// Every box of the table opened, captured and closed in turn on the shared round.
bool SharedRound::CaptureHudBoxes(Support::BootedProgram& program) {
  std::vector<HudCapture>& captures = HudCaptures();
  captures.assign(Layouts().size(), {});
  for (std::size_t i = 0; i < Layouts().size(); ++i) {
    const HudLayout& layout = Layouts()[i];
    if (layout.open != nullptr) layout.open(program);
    if (*layout.script != '\0' && Platform::QueueInputScript(layout.script)) return false;
    for (int pass = 0; Platform::PendingInputLines() > 0; ++pass)
      if (pass == kScriptPasses || !LayoutTable::Pass(program)) return false;
    if (layout.openOnHud != nullptr) {
      if (HudOf(program) == nullptr) return false;
      layout.openOnHud(*HudOf(program));
    }
    if (!LayoutTable::Passes(program, kSettlePasses)) return false;
    captures[i].captured = LayoutTable::Capture(program, captures[i].picture);
    InterfaceControlShell* hud = HudOf(program);
    if (hud == nullptr) return false;
    if (layout.close != nullptr) layout.close(*hud);
    if (*layout.closeScript != '\0') {
      if (Platform::QueueInputScript(layout.closeScript)) return false;
      for (int pass = 0; Platform::PendingInputLines() > 0; ++pass)
        if (pass == kScriptPasses || !LayoutTable::Pass(program)) return false;
    }
    if (!LayoutTable::Passes(program, kClosePasses)) return false;
    captures[i].closed =
        HudOf(program) != nullptr && (layout.stillOpen == nullptr || !layout.stillOpen(*HudOf(program)));
  }
  return true;
}

namespace {

// What is not the display is the course: painted over outside the drawn pictures and texts.
Image::Picture WithCourseMasked(const Support::CapturedPicture& captured) {
  Image::Picture masked = captured.picture;
  Support::PaintOver(masked, RECT{0, 0, masked.width, masked.height});
  const auto keep = [&](const Box& area) {
    for (int y = std::max(0, area.top); y < std::min(masked.height, area.bottom); ++y)
      for (int x = std::max(0, area.left); x < std::min(masked.width, area.right); ++x)
        masked.At(x, y) = captured.picture.At(x, y);
  };
  for (const LayoutCheck::PictureDraw& picture : captured.record.pictures)
    if (picture.id > 0) keep(picture.area);
  // An engine render (the overhead views') is the course too: painted over, and then the smaller
  // pictures over or beside it (its markers, a page's picture) again, not the panel it lies on.
  std::vector<Box> renders;
  for (const LayoutCheck::PictureDraw& picture : captured.record.pictures)
    if (picture.id == LayoutCheck::kRenderTargetId) {
      renders.push_back(picture.area);
      Support::PaintOver(masked, RECT{picture.area.left, picture.area.top, picture.area.right, picture.area.bottom});
    }
  const auto smallerThanARender = [&](const Box& area) {
    return std::any_of(renders.begin(), renders.end(), [&](const Box& render) {
      return area.Width() * area.Height() < render.Width() * render.Height();
    });
  };
  for (const LayoutCheck::PictureDraw& picture : captured.record.pictures)
    if (picture.id > 0 && smallerThanARender(picture.area)) keep(picture.area);
  for (const LayoutCheck::TextDraw& text : captured.record.texts)
    if (text.text.find_first_not_of(' ') != std::string::npos) keep(text.extent);
  return masked;
}

}  // namespace

using SharedRound::ScreenGoldenRoundTest;

TEST_F(ScreenGoldenRoundTest, TheHeadsUpDisplaysBoxesStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  ASSERT_TRUE(SharedRound::Captured(problem)) << problem;
  const std::vector<HudCapture>& captures = HudCaptures();
  ASSERT_EQ(captures.size(), Layouts().size());
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const HudLayout& layout = Layouts()[i];
    SCOPED_TRACE(layout.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the box could not be opened and drawn";
      continue;
    }
    const LayoutCheck::ScreenRecord& record = captures[i].picture.record;
    EXPECT_TRUE(record.missingTexts.empty());
    EXPECT_TRUE(record.missingBitmaps.empty());
    for (const PictureAt& expected : layout.pictures) {
      bool found = false;
      for (const LayoutCheck::PictureDraw& picture : record.pictures)
        if (picture.id == expected.id && picture.area == expected.area) {
          found = true;
          // Made at the scale it is drawn at, not stretched as it is drawn.
          EXPECT_EQ(picture.area.Width(), picture.sourceWidth) << expected.id;
          EXPECT_EQ(picture.area.Height(), picture.sourceHeight) << expected.id;
        }
      EXPECT_TRUE(found) << "picture " << expected.id << " at " << expected.area.left << "," << expected.area.top << "-"
                         << expected.area.right << "," << expected.area.bottom;
    }
    LayoutTable::ExpectAsLaidOut(record, {}, layout.controls, layout.texts);
    ExpectListRowsReadable(record);
    for (int id : layout.textsClearOf)
      for (const LayoutCheck::PictureDraw& picture : record.pictures)
        if (picture.id == id)
          for (const LayoutCheck::TextDraw& text : record.texts)
            EXPECT_FALSE(!text.text.empty() && text.extent.left < picture.area.right &&
                         picture.area.left < text.extent.right && text.extent.top < picture.area.bottom &&
                         picture.area.top < text.extent.bottom)
                << "\"" << text.text << "\" over picture " << id;
    EXPECT_TRUE(captures[i].closed) << "still open after it was closed";
    // Each picture of a pop-up is drawn over the pop-up's panel, not under it.
    for (std::size_t panel = 0; panel < record.pictures.size(); ++panel)
      if (record.pictures[panel].id == HoleClockViolationShell::kPanelBitmap)
        for (std::size_t face = 0; face < panel; ++face)
          EXPECT_NE(record.pictures[face].id, HoleClockViolationShell::kButtonBitmap) << "OK under the panel";
    // No club of the club menu covers another.
    const auto clubItem = [](const LayoutCheck::PictureDraw& picture) {
      return picture.id >= kFirstClubItem && picture.id <= kLastClubItem;
    };
    for (std::size_t a = 0; a < record.pictures.size(); ++a)
      for (std::size_t b = a + 1; b < record.pictures.size(); ++b) {
        const Box& one = record.pictures[a].area;
        const Box& other = record.pictures[b].area;
        if (clubItem(record.pictures[a]) && clubItem(record.pictures[b]))
          EXPECT_FALSE(one.left < other.right && other.left < one.right && one.top < other.bottom &&
                       other.top < one.bottom)
              << "club items " << record.pictures[a].id << " and " << record.pictures[b].id;
      }
    // Nothing of the display stands past the screen's edges.
    for (const LayoutCheck::PictureDraw& picture : record.pictures)
      if (picture.id > 0)
        EXPECT_TRUE(picture.area.left >= 0 && picture.area.top >= 0 && picture.area.right <= 800 &&
                    picture.area.bottom <= 600)
            << "picture " << picture.id;
    if (layout.onCourse != 0) {
      const auto shown =
          std::find_if(record.pictures.begin(), record.pictures.end(),
                       [&](const LayoutCheck::PictureDraw& picture) { return picture.id == layout.onCourse; });
      ASSERT_NE(shown, record.pictures.end()) << "picture " << layout.onCourse << " not drawn";
      EXPECT_TRUE(shown->inWorld) << "recorded as laid on the course, not flat on the screen";
      EXPECT_GE(shown->area.Width(), 20);
      EXPECT_GE(shown->area.Height(), 20);
      EXPECT_TRUE(shown->area.left >= 0 && shown->area.top >= 0 && shown->area.right <= 800 &&
                  shown->area.bottom <= 600);
      const LayoutCheck::ControlDraw* aim = nullptr;
      for (const LayoutCheck::ControlDraw& control : record.controls)
        if (control.name == "button 124") aim = &control;
      ASSERT_NE(aim, nullptr);
      EXPECT_FALSE(aim->disabled);
      continue;
    }
    EXPECT_TRUE(Support::MatchesGolden(WithCourseMasked(captures[i].picture),
                                       std::string("screens/") + layout.name + "-800x600", kGoldenTolerance));
  }
}

// ---------------------------------------------------------------------------
// The round flow's own screens: the side-bet panel, the team's choice of shot and its wait, and
// the in-round menu's drop and replay pages, each opened in turn on one booted round (the club pro
// and Pat, both played by hand, one side of a scramble with side bets) and compared with its
// layout at 800x600.

namespace {

// What the round flow opens, and how it is closed again.
struct FlowScreen {
  const char* name;  // the gallery's state name
  void (*open)(Support::BootedProgram&, GameLevelShell&);
  void (*close)(Support::BootedProgram&, GameLevelShell&);
  LayoutTable::LaidOut layout;
  // Rows of its list, each drawn in its colour (the chosen line red, the others white).
  std::vector<std::pair<const char*, std::uint32_t>> rowColours{};
  // The preview camera shows the chosen ball: its picture is drawn on the course, on the screen.
  bool showsTheBall = false;
};

// The least room between two columns of a list's row.
constexpr int kColumnGap = 4;

int ViewedGame(GameLevelShell& level) { return level.GetInterfaceControl()->GetGameIndex(); }

template <class PopUp>
void CloseAll(Support::BootedProgram& program, GameLevelShell&) {
  for (PopUp* open : Support::ChildrenOf<PopUp>(program.Root())) open->PostCommand(SHELL_CLOSE);
}

void SetViewedStrokes(GameLevelShell& level, int strokes) {
  PlayerCommand player;
  InterfaceControlShell& hud = *level.GetInterfaceControl();
  if (player.Select(hud.GetGameIndex(), hud.GetPlayerIndex()) && player.GetPlayer())
    player.GetPlayer()->SetStrokesThisHole(strokes);
}

// The panel of the team shot pop-ups at (276, 134) times 0.78125, below the mini score card: its picture 470 x 245 made
// at 367 x 191, its three headings and the list of the side's balls under them.
std::vector<LayoutTable::TextAt> TeamPanelTexts(LayoutCheck::Box title) {
  return {{title, 10, kWhite},
          {{232, 147, 352, 157}, 9, kWhite},
          {{367, 147, 469, 157}, 9, kWhite},
          {{475, 147, 559, 157}, 9, kWhite}};
}

const std::vector<FlowScreen>& FlowScreens() {
  static const std::vector<FlowScreen> screens = {
      // The side-bet panel at (300, 150), its title right-aligned at its top, the list below and
      // Close at the bottom right: each golfer's money, then the bets won.
      {"4-sidebets-first",
       [](Support::BootedProgram& program, GameLevelShell& level) {
         CGameCommand game(ViewedGame(level));
         for (int i = 0; i < game.GetNumPlayers(); ++i) game.GetPlayer(i)->AddBetWinnings(BET_GREENIES + i, 5 + 5 * i);
         program.Root().PostCommand(APPSHELL_SIDE_BETS);
       },
       CloseAll<SideBetDisplayShell>,
       {{{13210, 234, 117}, {21052, 507, 439}},
        {{"button 25218", {507, 439, 578, 455}}, {"list 24052", {254, 250, 551, 422}}},
        {{{264, 122, 570, 138}, 14, kWhite}, {{507, 439, 578, 455}, 10, kWhite}},
        {"list 24052"},
        {kWhite}}},
      // The side's choice: its balls listed, the proposed one chosen (red), OK at the bottom right.
      {"4-teamshot-choose",
       [](Support::BootedProgram& program, GameLevelShell& level) {
         program.Root().AddChild(new ShotShell(ViewedGame(level)));
       },
       CloseAll<ShotShell>,
       {{{12191, 215, 104}, {1433, 435, 264}},
        {{"button 101", {435, 264, 568, 286}}, {"list 102", {232, 163, 562, 228}}},
        TeamPanelTexts({223, 112, 579, 124}),
        {"list 102"},
        {kWhite, LayoutTable::kHighlight}},
       {{"Bryony Keld", LayoutTable::kHighlight}, {"Pat", kWhite}},
       true},
      // The same panel for the other sides, its title higher and no OK.
      {"4-teamshot-wait",
       [](Support::BootedProgram& program, GameLevelShell& level) {
         program.Root().AddChild(new ShotWaitShell(ViewedGame(level)));
       },
       CloseAll<ShotWaitShell>,
       {{{12191, 215, 104}},
        {{"list 102", {232, 163, 562, 228}}},
        TeamPanelTexts({223, 104, 579, 130}),
        {"list 102"},
        {kWhite, LayoutTable::kHighlight}},
       {{"Bryony Keld", LayoutTable::kHighlight}, {"Pat", kWhite}}},
      // The drop page once the ball has been struck: drop, re-hit, keep the stance, reset the view.
      {"4-inroundmenu-drop",
       [](Support::BootedProgram&, GameLevelShell& level) {
         Support::ViewLocalHuman(level);
         SetViewedStrokes(level, 1);
         level.BuildDropMenu(false);
       },
       [](Support::BootedProgram&, GameLevelShell& level) {
         level.GetInterfaceControl()->GetMenuBox()->HideMenuBar();
         SetViewedStrokes(level, 0);
       },
       {{}, MenuColumn({"button 28211", "button 28261", "button 28262", "button 28220"}, 2, 575), {}, {}, {}}},
      // The replay choices beside the main page.
      {"4-inroundmenu-replay",
       [](Support::BootedProgram&, GameLevelShell& level) {
         Support::ViewLocalHuman(level);
         level.BuildMainMenu();
         level.BuildReplayMenu();
       },
       [](Support::BootedProgram&, GameLevelShell& level) { level.GetInterfaceControl()->GetMenuBox()->HideMenuBar(); },
       {{}, MenuColumn({"button 28221"}, 103, 575), {}, {}, {}}},
  };
  return screens;
}

// The in-round background stands over the view of the course: nothing of the course (its
// markers, the ball, its shadow) is drawn over it.
void ExpectTheCourseUnderTheBackground(const LayoutCheck::ScreenRecord& record) {
  constexpr int kInRoundBackground = 11131;
  bool background = false;
  // The mini score card, a box of the heads-up display, shows its golfer's mug shot over it.
  const auto inMiniScoreCard = [](const LayoutCheck::PictureDraw& picture) {
    return picture.area.left >= 468 && picture.area.top >= 0 && picture.area.right <= 797 && picture.area.bottom <= 99;
  };
  for (const LayoutCheck::PictureDraw& picture : record.pictures) {
    background = background || picture.id == kInRoundBackground;
    EXPECT_FALSE(background && picture.id == -1 && !inMiniScoreCard(picture))
        << "a course picture at " << picture.area.left << "," << picture.area.top << " over the background";
  }
}

struct FlowCapture {
  bool captured = false;
  Support::CapturedPicture picture;
};

std::vector<FlowCapture> CaptureFlowScreens(std::string& problem) {
  std::vector<FlowCapture> captures(FlowScreens().size());
  Support::ScreenState state = *Support::FindGalleryState("4-teamshot-choose");
  // The team's round, played with side bets.
  state.round = [team = state.round](CGameSettings& game) {
    team(game);
    game.AllowSideBets(true);
  };
  state.open = [&captures](Support::BootedProgram& program) {
    for (std::size_t i = 0; i < FlowScreens().size(); ++i) {
      const FlowScreen& screen = FlowScreens()[i];
      GameLevelShell* level = program.Root().sessionShell ? program.Root().sessionShell->level : nullptr;
      if (level == nullptr || level->GetInterfaceControl() == nullptr) return false;
      screen.open(program, *level);
      if (!LayoutTable::Passes(program, kSettlePasses)) return false;
      captures[i].captured = LayoutTable::Capture(program, captures[i].picture);
      screen.close(program, *level);
      if (!LayoutTable::Passes(program, kClosePasses)) return false;
    }
    return true;
  };
  state.settleTicks = 0;
  Support::CapturedScreen last;
  if (!Support::CaptureGalleryState(state, Support::ScreenSize{800, 600}, last, problem)) captures.clear();
  return captures;
}

class ScreenGoldenRoundFlowTest : public LayoutTable::OffscreenProgramTest {};

}  // namespace

TEST_F(ScreenGoldenRoundFlowTest, TheRoundFlowsScreensStandWhereTheirLayoutsPutThem) {
  ASSERT_TRUE(mStarted);
  std::string problem;
  const std::vector<FlowCapture> captures = CaptureFlowScreens(problem);
  ASSERT_EQ(captures.size(), FlowScreens().size()) << problem;
  for (std::size_t i = 0; i < captures.size(); ++i) {
    const FlowScreen& screen = FlowScreens()[i];
    SCOPED_TRACE(screen.name);
    if (!captures[i].captured) {
      ADD_FAILURE() << "the screen could not be opened and drawn";
      continue;
    }
    LayoutTable::ExpectDrawnAsLaidOut(captures[i].picture, screen.layout);
    for (const auto& [row, colour] : screen.rowColours) {
      bool drawn = false;
      for (const LayoutCheck::TextDraw& text : captures[i].picture.record.texts)
        if (text.text == row && text.owner >= 0) {
          drawn = true;
          EXPECT_EQ(text.color, colour) << row;
        }
      EXPECT_TRUE(drawn) << row;
    }
    ExpectListRowsReadable(captures[i].picture.record);
    // What the engine draws on the course is recorded only where it shows: on the screen.
    bool ball = false;
    for (const LayoutCheck::PictureDraw& picture : captures[i].picture.record.pictures)
      if (picture.id == -1) {
        EXPECT_TRUE(picture.area.left >= 0 && picture.area.top >= 0 && picture.area.right <= 800 &&
                    picture.area.bottom <= 600)
            << "a course picture at " << picture.area.left << "," << picture.area.top;
        ball = ball || (picture.sourceWidth == 32 && picture.area.Width() > 0);
      }
    if (screen.showsTheBall) EXPECT_TRUE(ball) << "the chosen ball is not drawn";
    ExpectTheCourseUnderTheBackground(captures[i].picture.record);
    // The columns of a list's row stand apart: no name runs into its amount.
    const std::vector<LayoutCheck::TextDraw>& texts = captures[i].picture.record.texts;
    for (std::size_t a = 0; a < texts.size(); ++a)
      for (std::size_t b = a + 1; b < texts.size(); ++b)
        if (texts[a].owner >= 0 && texts[a].owner == texts[b].owner && texts[a].box == texts[b].box &&
            !texts[a].text.empty() && !texts[b].text.empty()) {
          EXPECT_TRUE(texts[a].extent.right + kColumnGap <= texts[b].extent.left ||
                      texts[b].extent.right + kColumnGap <= texts[a].extent.left)
              << texts[a].text << " | " << texts[b].text;
        }
    // Nothing of it stands past the screen's edges, and no picture is stretched.
    for (const LayoutCheck::PictureDraw& picture : captures[i].picture.record.pictures)
      if (picture.id > 0) {
        EXPECT_TRUE(picture.area.left >= 0 && picture.area.top >= 0 && picture.area.right <= 800 &&
                    picture.area.bottom <= 600)
            << "picture " << picture.id;
        EXPECT_EQ(picture.area.Width(), picture.sourceWidth) << "picture " << picture.id;
      }
    EXPECT_TRUE(Support::MatchesGolden(WithCourseMasked(captures[i].picture),
                                       std::string("screens/") + screen.name + "-800x600", kGoldenTolerance));
  }
}
