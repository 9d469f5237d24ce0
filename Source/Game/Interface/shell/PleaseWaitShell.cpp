/*
 * Shows a modal waiting box and closes it again. The constructor only works out where the box
 * stands; Start creates the panel and texts there and stamps the clock that Process compares with
 * the time-out. The time-out and GM_WAITDONE both end in OnCancel, so queued input is dropped
 * whichever way the box closes.
 */
#include "shell/PleaseWaitShell.h"

#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/MessagePump.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kPanelBitmap = 11143;
constexpr int kTitleText = 31194;

// A text of the box at a rectangle given relative to the box.
TextInfo* NewBoxText(int textId, CRect rect, CPoint origin, int fontSize, unsigned format) {
  rect.OffsetRect(origin.x, origin.y);
  auto* info = new TextInfo(static_cast<DWORD>(textId), rect, fontSize, format, kWhite, CLR_NONE, true);
  info->SetFont(14, "Myriad Pro", false, true, -1);
  info->SetTextColorOn(kWhite, CLR_NONE);
  return info;
}

}  // namespace

PleaseWaitShell::PleaseWaitShell(CShell* parent, int messageTextId)
    : CDialogScreen(parent, RECT{0, 0, 800, 600}),
      mPanel(nullptr),
      mMessage(nullptr),
      mTitle(nullptr),
      mMessageTextId(messageTextId),
      mTimeout(-1) {
  RECT root{0, 0, 0, 0};
  if (CShell* rootShell = GetRootShell()) root = *rootShell->GetRect();
  // On an 800 by 600 root this gives (184, 175), the halves cut off; without a root shell the
  // origin is negative, (-215, -124).
  mBoxOrigin = CPoint((root.right - root.left - kBoxWidth) / 2, (root.bottom - root.top - kBoxHeight) / 2);
}

PleaseWaitShell::~PleaseWaitShell() {
  delete mTitle;
  delete mMessage;
  delete mPanel;
}

void PleaseWaitShell::Start() {
  // A start of an ancestor calls this again; a second pass would replace the element pointers and
  // restart the time-out.
  if (IsStarted()) return;
  BuildScreen(0, true);
  mPanel = NewPicture(kPanelBitmap, mBoxOrigin.x, mBoxOrigin.y, kLabelSortOrder);
  StartAnimation(mPanel);
  // Right-aligned, vertically centred, single line.
  mTitle = NewTextElement(NewBoxText(kTitleText, CRect(167, 6, 423, 27), mBoxOrigin, 14, 38), kLabelSortOrder);
  StartAnimation(mTitle);
  // Centred and word-wrapped; drawn in 14 point like the title.
  mMessage = NewTextElement(NewBoxText(mMessageTextId, CRect(15, 45, 415, 197), mBoxOrigin, 18, 21), kLabelSortOrder);
  StartAnimation(mMessage);
  mClock.Stamp(0);
}

bool PleaseWaitShell::Process() {
  // The sign test comes first because -1 cast to DWORD would be a huge time-out, not none. After
  // SetTimeout(5) the box closes once the clock reads above 5000.
  if (mTimeout >= 0 && mClock.LastStamp(0) > static_cast<DWORD>(mTimeout)) OnCancel();
  return CDialogScreen::Process();
}

bool PleaseWaitShell::OnShellMessage(const ShellMessage& message) {
  if (message.id != GM_WAITDONE) return CDialogScreen::OnShellMessage(message);
  OnCancel();
  return true;
}

bool PleaseWaitShell::OnCancel() {
  // Flushed before closing, so that clicks made while waiting don't land on the screen underneath.
  GetMessagePump().FlushInputMessages();
  return CDialogScreen::OnCancel();
}

void PleaseWaitShell::SetText(const char* text) {
  // Before Start there is no message element, and the new text is dropped.
  if (mMessage) mMessage->SetText(text);
}
