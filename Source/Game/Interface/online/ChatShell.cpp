/*
 * Shows a one-line chat entry over a picture and sends the typed text as network chat. Start
 * builds both once the constructor has fixed the scale and origin. OnKey routes Enter to OnNext
 * and Escape to OnCancel; other key events go to the base screen.
 */
#include "online/ChatShell.h"

#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/EditTextShell.h"
#include "model/Commands/NetworkCommand.h"
#include "scene/frames/Animate.h"
#include "scene/frames/PicturesAtScale.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr unsigned kSingleLineLeft = kLeftLine;
constexpr int kEveryone = -1;

}  // namespace

// Scaled reads mScale, so mScale must stay declared before the origins. On an 800-wide screen the
// scale is 0.78125 and Scaled(10) truncates 7.8125 to 7.
ChatShell::ChatShell(CShell* root)
    : CGameScreen(root, FullScreenRect()),
      mBackground(nullptr),
      mEntry(nullptr),
      mScale(static_cast<float>(FullScreenRect().right) / 1024.0f),
      mOriginX(Scaled(10)),
      mOriginY(Scaled(10)) {}

ChatShell::~ChatShell() { delete mBackground; }

void ChatShell::Start() {
  Init(true, 0);
  // Laid out on the 1024-wide design: the picture is made at the screen's scale, not stretched.
  mBackground = NewPicture(kBackground, mOriginX, mOriginY, kSortOrder, mScale);
  MakePicturesAtScale(*mBackground, mScale);
  AddAnimation(mBackground);

  // At 800 wide this gives left 15, top 7, right 397 and bottom 30.
  const CRect area(static_cast<int>(mOriginX + 11 * mScale), mOriginY, static_cast<int>(mOriginX + 500 * mScale),
                   static_cast<int>(mOriginY + 30 * mScale));
  auto* text = new TextInfo("", area, Scaled(12), kSingleLineLeft, kWhite, kWhite, true);
  text->SetTextColorOn(kBlack, kWhite);
  text->SetTextColorOff(kWhite, CLR_NONE);
  text->FileNamesOnly(false);
  mEntry = new CEditTextShell(this, text, 0);
  mEntry->SetSortOrder(kSortOrder);
  AddControl(mEntry);
  mEntry->SetEditing(true);
}

bool ChatShell::OnKey(const ShellKeyEvent& event) {
  if (event.message == WM_KEYDOWN && event.key == VK_RETURN) return OnNext();
  if (event.message == WM_KEYDOWN && event.key == VK_ESCAPE) return OnCancel();
  return CGameScreen::OnKey(event);
}

// Empty text sends nothing, yet the base OnNext still runs. Before Start there is no entry, which
// counts as empty.
bool ChatShell::OnNext() {
  CString typed;
  if (mEntry) mEntry->GetTextInfo()->GetText(typed);
  if (!typed.IsEmpty()) NetworkCommand().SendChat(kEveryone, typed.GetString());
  return CGameScreen::OnNext();
}

bool ChatShell::OnCancel() { return CGameScreen::OnCancel(); }
