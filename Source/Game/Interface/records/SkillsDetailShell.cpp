/*
 * Shows a heading and a body text over a panel and closes itself by a clock. The strings are taken
 * over at construction, but the pictures and texts are made in Start, which stamps the clock last;
 * Process compares against that stamp, so Start has to run first.
 */
#include "records/SkillsDetailShell.h"

#include <utility>

#include "scene/frames/AnimatedText.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelBitmap = 11143;
constexpr int kSortOrder = 12;
constexpr unsigned kWordBreakCentred = 20;
// The right-aligned heading ends clear of the panel's frame (350 + 431): at 777 its last letter
// stood on the frame's bevel.
constexpr int kHeadingRight = 769;

}  // namespace

CSkillsDetailShell::CSkillsDetailShell(CString heading, CString body)
    : CGameScreen(GetRootShell(), FullScreenRect()),
      bodyString(std::move(body)),
      headingString(std::move(heading)),
      scale(static_cast<float>(FullScreenRect().right) / 1024.0f) {}

CSkillsDetailShell::~CSkillsDetailShell() {
  delete panelPicture;
  delete bodyText;
  delete headingText;
}

void CSkillsDetailShell::Start() {
  Init(true, 0);
  panelPicture = MadeAtScale(NewPicture(kPanelBitmap, Scaled(originX), Scaled(originY), kSortOrder, scale));
  StartAnimation(panelPicture);
  // The text rectangles are absolute layout positions, not offsets from originX and originY, so
  // moving the panel means moving them too. At 1280 wide the heading's right edge is 769 * 1.25,
  // cut to 961.
  headingText =
      NewTextElement(new TextInfo(headingString, CRect(Scaled(350), Scaled(305), Scaled(kHeadingRight), Scaled(320)),
                                  Scaled(14), kRightLine, kWhite, kWhite, true),
                     kSortOrder);
  StartAnimation(headingText);
  bodyText = NewTextElement(new TextInfo(bodyString, CRect(Scaled(360), Scaled(335), Scaled(742), Scaled(480)),
                                         Scaled(14), kWordBreakCentred, kWhite, kWhite, true),
                            kSortOrder);
  StartAnimation(bodyText);
  PlayAnimations();
  shownClock.Stamp(0);
}

bool CSkillsDetailShell::Process() {
  // At exactly 5000 ms the pop-up still stands; false ends it on the first later tick.
  if (shownClock.LastStamp(0) > kShownMs) return false;
  return CDialogScreen::Process();
}

bool CSkillsDetailShell::OnCancel() { return CDialogScreen::OnCancel(); }
