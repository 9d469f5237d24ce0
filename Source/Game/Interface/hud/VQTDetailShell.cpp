#include "hud/VQTDetailShell.h"

#include "Image/Image.h"
#include "Language/Language.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "hud/HudStyle.h"
#include "model/Display.h"
#include "scene/AnimatedText.h"
#include "scene/ButtonInfo.h"
#include "scene/ListBoxInfo.h"
#include "scene/TextInfo.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
// Centred on one line (DT_CENTER | DT_VCENTER | DT_SINGLELINE), and the title's form.
constexpr unsigned kCaptionFormat = 37;
constexpr unsigned kTitleFormat = 38;
constexpr int kTabStop = 15;
constexpr int kScrollBarGap = 20;

RECT FullScreen() {
  if (!gpDisplay) return RECT{0, 0, 1024, 768};
  const CRect screen = gpDisplay->FullScreenRect();
  return RECT{0, 0, screen.Width(), screen.Height()};
}

}  // namespace

VQTDetailShell::VQTDetailShell(CShell*) : CGameScreen(GetRootShell(), FullScreen()) {
  mScale = static_cast<double>(FullScreen().right) / 1024.0;
  while (ShowCursor(FALSE) >= 0) {
  }
}

VQTDetailShell::~VQTDetailShell() {
  delete mPicture;
  delete mTitle;
}

void VQTDetailShell::Start() {
  Init(true, 0);
  const float scale = static_cast<float>(mScale);
  mPicture = NewPicture(kPictureBitmap, Scaled(181), Scaled(166), kSortOrder, scale);
  StartAnimation(mPicture);

  const CRect buttonRect(0, 0, Scaled(91), Scaled(21));
  auto* caption = new TextInfo(static_cast<DWORD>(kCloseCommand), CRect(0, 0, Scaled(84), Scaled(28)), 10, kCaptionFormat,
                               HUD_TEXT_WHITE, HUD_TEXT_WHITE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), kCloseCommand, CPoint(Scaled(735), Scaled(582)), buttonRect, kCloseBitmap,
                              kCloseLitBitmap, 0, BUTTONSTATE_NORMAL);
  mClose = new CHighlightBtnShell(this, info, nullptr, caption, true, scale, 0);
  AddControl(mClose);

  mTitle = NewTextElement(new TextInfo(kTitleText, CRect(Scaled(181), Scaled(165), Scaled(811), Scaled(198)), 14, kTitleFormat,
                                       HUD_TEXT_WHITE, CLR_NONE, true),
                          kSortOrder);
  StartAnimation(mTitle);

  auto* lines = new ListBoxInfo("", CRect(Scaled(202), Scaled(231), Scaled(774), Scaled(556)), 8, 0, HUD_TEXT_WHITE,
                                HUD_TEXT_WHITE, true);
  lines->SetFont(8, HUD_FONT_FACE, false, true, -1);
  lines->AddTabStop(kTabStop);
  lines->MultiSelect(false);
  mList = new CListBoxShell(this, lines, kListCommand, kTrackBitmap, nullptr, scale, kScrollBarGap);
  mList->SetSortOrder(kSortOrder);
  AddControl(mList);
  for (int line = 0; line < kHelpLines; ++line) mList->AddString(kFirstHelpLine + static_cast<DWORD>(line));
}

bool VQTDetailShell::Process() {
  if (GetState() == kCloseCommand) OnBack();
  return CGameScreen::Process();
}

bool VQTDetailShell::OnKey(const ShellKeyEvent& event) {
  if (event.message != WM_KEYDOWN || !mList) return CGameScreen::OnKey(event);
  switch (static_cast<int>(event.key)) {
    case VK_TAB:
      PostCommand(kCloseCommand);
      return true;
    case VK_LEFT:
    case VK_UP: {
      const int selected = mList->GetSelection(0);
      mList->SetSelection(selected > 0 ? selected - 1 : 0, true);
      return true;
    }
    case VK_RIGHT:
    case VK_DOWN: {
      const int selected = mList->GetSelection(0);
      mList->SetSelection(selected >= 0 ? selected + 1 : 0, true);
      return true;
    }
    default:
      return CGameScreen::OnKey(event);
  }
}

bool VQTDetailShell::OnBack() { return OnCancel(); }

bool VQTDetailShell::OnNext() { return CGameScreen::OnBack(); }
