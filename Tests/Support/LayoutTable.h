#pragma once
// Layout tables: where a screen's layout puts its pictures (by bitmap id and place, drawn at
// their own size), its controls (by kind, id and rectangle) and its texts (by box, font size and
// colour), and the lists and combos that must show a text. The screens are opened from the main
// menu as a player opens them, one after another on one booted program (a boot is the costly
// part), and each frame's draw record is compared with its table.
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "Host/RunTimeFolders.h"
#include "Image/Image.h"
#include "Support/BootedProgram.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/ScreenGallery.h"
#include "Win32/WinTypes.h"
#include "layoutcheck/DrawRecordFile.h"

namespace LayoutTable {

using LayoutCheck::Box;

constexpr std::uint32_t kWhite = 0xFFFFFFFFu;
constexpr std::uint32_t kHighlight = 0xFFDC0A0Au;
// Long enough for the slowest slide of a sub-menu (250 ms).
constexpr int kGlidePasses = 10;
constexpr std::uint64_t kPassMs = 50;
// How long a screen is given to come up and settle, and the main menu to come back (ticks).
constexpr int kSettlePasses = Support::kSettleTicks;

struct PictureAt {
  int id;
  int left;
  int top;
};

// Whether a control is usable or greyed, when its table says.
enum class Usable { Either, Yes, No };

struct ControlAt {
  const char* name;  // "<kind> <id>" as the record names it
  Box area;
  Usable usable = Usable::Either;
};

struct TextAt {
  Box box;
  int fontSize;
  std::uint32_t color;
};

// A layout's screen that the layout before it left standing (another page or tab of it chosen):
// the screen is opened once for several layouts.
constexpr int kStanding = -1;

struct ScreenLayout {
  const char* name;  // the gallery's state name
  int screen;        // the id the main menu leaves with; 0: the main menu itself; kStanding: below
  int menuCommand;   // a command the main menu is given once it stands; 0: none
  std::vector<PictureAt> pictures;
  std::vector<ControlAt> controls;
  std::vector<TextAt> texts;
  // Lists and combos whose rows or faces must show a text in the picture.
  std::vector<const char*> filled;
  bool golden;
  // Once the screen stands: the player's own choices (a golfer added, a page chosen), or nothing.
  void (*choose)(Support::BootedProgram&) = nullptr;
  // Where the golden picture is painted over: the golfer standing in a 3-D viewer.
  RECT threeD{};
  // How long the screen is given once it stands (ticks): a screen that closes by its own clock
  // is caught while it shows.
  int settlePasses = Support::kSettleTicks;
  // Before the main menu leaves for the screen, and once it is back: what the game the screen
  // belongs to needs (a network game hosted), and its end.
  void (*before)(Support::BootedProgram&) = nullptr;
  void (*after)(Support::BootedProgram&) = nullptr;
  // The screen stays for the next layout (whose screen is kStanding) instead of going back to
  // the main menu.
  bool staysOpen = false;
  // Once captured, for a screen the main menu's way back does not close (one a session stands
  // over, the course designer): the player's own way out of it.
  void (*leave)(Support::BootedProgram&) = nullptr;
  // The screen is the modal pop-up `choose` raises: it runs its own loop inside the tick, so it is
  // taken as the gallery's pump captured it there (before the pump answered it by its way out).
  bool popUp = false;
  // The colours the filled lists' rows may have; none given: white and the selection red.
  std::vector<std::uint32_t> rowColors{};
};

// A test's tables of screens, one after another: the order in which they are opened.
template <typename Row>
std::vector<Row> OneAfterAnother(std::initializer_list<std::vector<Row>> tables) {
  std::vector<Row> rows;
  for (const std::vector<Row>& table : tables) rows.insert(rows.end(), table.begin(), table.end());
  return rows;
}

// One tick of the program as the main loop runs it: the input goes to the windows, the frame clock
// moves on, then the root ticks.
bool Pass(Support::BootedProgram& program);
bool Passes(Support::BootedProgram& program, int count);

// Opens the screen as the main menu does: it leaves with the screen's id and closes.
bool Open(Support::BootedProgram& program, const ScreenLayout& layout);

// The screen left for the main menu, as its Cancel leaves it (a screen on its own clock, as its
// clock would), and the guide's pop-up ended; the main menu is given its time to slide in.
bool BackToMainMenu(Support::BootedProgram& program);

// A screen stands over the main menu, or in its place.
bool AwayFromMainMenu(Support::BootedProgram& program, const ScreenLayout& layout);

// The frame the next tick draws, with its detailed record.
bool Capture(Support::BootedProgram& program, Support::CapturedPicture& out);

struct ScreenCapture {
  bool captured = false;
  Support::CapturedPicture picture;
};

// Every screen of the table captured in turn on one booted program; empty, with why, when the
// program could not be booted.
std::vector<ScreenCapture> CaptureAll(const std::vector<ScreenLayout>& layouts, std::string& problem);

bool Inside(const Box& inner, const Box& outer);
// Some pixel of the text's extent is near the text's own colour: the text is not covered.
bool Shows(const Image::Picture& picture, const LayoutCheck::TextDraw& text);

// A screen's layout without a way to open it: a box or page opened by its own test.
struct LaidOut {
  std::vector<PictureAt> pictures;
  std::vector<ControlAt> controls;
  std::vector<TextAt> texts;
  // Lists and combos whose rows or faces must show a text in the picture, in one of these colours.
  std::vector<const char*> filled;
  std::vector<std::uint32_t> rowColors;
};

// Adds a test failure for each way the record differs from the pictures, controls and texts laid out.
void ExpectAsLaidOut(const LayoutCheck::ScreenRecord& record, const std::vector<PictureAt>& pictures,
                     const std::vector<ControlAt>& controls, const std::vector<TextAt>& texts);
// The same, and no text or picture id missing from its table, and the filled lists showing a row.
void ExpectDrawnAsLaidOut(const Support::CapturedPicture& captured, const LaidOut& layout);

// The captured screen against its table: missing ids, pictures, controls, texts and filled lists.
void ExpectLayout(const ScreenLayout& layout, const Support::CapturedPicture& captured);

// Each captured screen against its table and, for a golden one, its picture against its golden
// (Tests/Golden/screens/<name>-800x600) with what moves painted over: the rectangles `paintedOver`
// gives for it, else the layout's 3-D area.
void ExpectScreensAsLaidOut(const std::vector<ScreenLayout>& layouts, const std::vector<ScreenCapture>& captures,
                            const std::function<std::vector<RECT>(const ScreenLayout&)>& paintedOver = {});

// The program draws on the offscreen device, with the build as its install.
class OffscreenProgramTest : public Support::HeadlessDisplayTest {
 protected:
  OffscreenProgramTest();
  ~OffscreenProgramTest() override;

  Support::ScopedEnv mInstall{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  bool mStarted = false;
};

}  // namespace LayoutTable
