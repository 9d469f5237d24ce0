/*
 * Offers four choices on one panel and reports the pick through the screen's exit code. Start
 * builds the panel first and then the buttons and texts over it; Process looks at the current
 * command on each tick, and for three of the buttons stores the command's id before it cancels the
 * screen. The fourth button cancels without storing an id.
 */
#include "records/ShotLessonChooseControlShell.h"

#include "scene/frames/AnimatedText.h"

namespace {

constexpr int kPanelBitmap = 12570;
constexpr int kTitle = 24375;
constexpr int kBody = 24376;
constexpr unsigned kRightCentred = 6;
constexpr unsigned kWordBreakCentred = 20;

struct MethodButton {
  int command;
  int x;
};

// Offsets from the panel's left edge in 1024-wide units: on a 1280-wide screen, 115 becomes 375 +
// 143 = 518 pixels.
constexpr std::array<MethodButton, 4> kButtons = {{
    {ShotLessonChooseControlShell::kStrokeSwing, 10},
    {ShotLessonChooseControlShell::kTempoSwing, 115},
    {ShotLessonChooseControlShell::kClickSwing, 218},
    {ShotLessonChooseControlShell::kKeepMethod, 320},
}};

}  // namespace

ShotLessonChooseControlShell::~ShotLessonChooseControlShell() {
  delete panelPicture;
  delete bodyText;
  delete titleText;
}

void ShotLessonChooseControlShell::Start() {
  Init(true, 0);
  panelPicture = AddPanel(kPanelBitmap, originX, originY);
  for (std::size_t i = 0; i < kButtons.size(); ++i)
    buttons[i] = AddButton(kButtons[i].command, AtX(kButtons[i].x), AtY(265), 97, 23, 97, 19, Scaled(12), 12575, 12574);
  const int titleLeft = AtX(8);
  titleText = AddText(kTitle, Box(titleLeft, originY, 400, 31), Scaled(24), kRightCentred);
  const int bodyLeft = AtX(10);
  bodyText = AddText(kBody, Box(bodyLeft, AtY(38), 400, 217), Scaled(10), kWordBreakCentred);
}

bool ShotLessonChooseControlShell::Process() {
  switch (const int state = GetState()) {
    case kStrokeSwing:
    case kTempoSwing:
    case kClickSwing:
      // Set before the cancel, so the closing screen already carries it.
      SetExitCode(state);
      CDialogScreen::OnCancel();
      break;
    case kKeepMethod: CDialogScreen::OnCancel(); break;
    default: break;
  }
  return CDialogScreen::Process();
}

bool ShotLessonChooseControlShell::OnNext() { return CDialogScreen::OnNext(); }

bool ShotLessonChooseControlShell::OnCancel() { return CDialogScreen::OnCancel(); }
