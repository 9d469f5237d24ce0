/*
 * Builds a help screen in Start: a picture, a close button, a title and a list filled with
 * consecutive texts. Init comes first, then the parts are created with their places passed through
 * Scaled. The picture and the title are deleted by this class, while the button and the list are
 * handed to the base through AddControl.
 */
#include "hud/VQTDetailShell.h"

#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSortOrder = 12;
// Centred on one line (DT_CENTER | DT_VCENTER | DT_SINGLELINE), and the title's form.
constexpr unsigned kCaptionFormat = kCentredLine;
constexpr unsigned kTitleFormat = kRightLine;
constexpr int kTabStop = 15;
constexpr int kScrollBarGap = 20;
// Close's left edge: it ends at 826, inside the panel's frame (181 to 843).
constexpr int kCloseLeft = 735;

}  // namespace

// The base is given the same command number as the button built in Start, so both close the screen
// by one command.
VQTDetailShell::VQTDetailShell(CShell*) : ListPanelScreen(kCloseCommand) {}

VQTDetailShell::~VQTDetailShell() {
  // Both pointers are null until Start has run, which delete accepts.
  delete mPicture;
  delete mTitle;
}

void VQTDetailShell::Start() {
  Init(true, 0);
  const float scale = static_cast<float>(GetScale());
  mPicture = NewPicture(kPictureBitmap, Scaled(181), Scaled(166), kSortOrder, scale);
  MakePicturesAtScale(*mPicture, scale);
  StartAnimation(mPicture);

  const CRect buttonRect(0, 0, Scaled(91), Scaled(21));
  // The command number is also the id of the caption's text, so changing one changes the other.
  auto* caption = new TextInfo(static_cast<DWORD>(kCloseCommand), CRect(0, 0, Scaled(84), Scaled(28)), 10,
                               kCaptionFormat, HUD_TEXT_WHITE, HUD_TEXT_WHITE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kCloseCommand, CPoint(Scaled(kCloseLeft), Scaled(582)), buttonRect,
                              kCloseBitmap, kCloseLitBitmap, 0, BUTTONSTATE_NORMAL);
  mClose = new CHighlightBtnShell(this, info, nullptr, caption, true, scale, 0);
  MakePicturesAtScale(*mClose, scale);
  // In the panel's layer, started after it: drawn over the panel, not dimmed under it.
  mClose->SetSortOrder(kSortOrder);
  AddControl(mClose);

  mTitle = NewTextElement(new TextInfo(kTitleText, CRect(Scaled(181), Scaled(165), Scaled(811), Scaled(198)), 14,
                                       kTitleFormat, HUD_TEXT_WHITE, CLR_NONE, true),
                          kSortOrder);
  StartAnimation(mTitle);

  auto* lines = new ListBoxInfo("", CRect(Scaled(202), Scaled(231), Scaled(774), Scaled(556)), 8, 0, HUD_TEXT_WHITE,
                                HUD_TEXT_WHITE, true);
  lines->SetFont(8, HUD_FONT_FACE, false, true, -1);
  lines->AddTabStop(kTabStop);
  lines->MultiSelect(false);
  auto* list = new CListBoxShell(this, lines, kListCommand, kTrackBitmap, nullptr, scale, kScrollBarGap);
  list->SetSortOrder(kSortOrder);
  AddControl(list);
  // The base needs the list itself, besides having it as a control, to move the selected line.
  SetList(list);
  // Adds texts 25400 to 25433 in order; the ids must stay consecutive.
  for (int line = 0; line < kHelpLines; ++line) list->AddString(kFirstHelpLine + static_cast<DWORD>(line));
}
