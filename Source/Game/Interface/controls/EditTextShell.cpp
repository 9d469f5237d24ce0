/*
 * Turns clicks, keys and focus changes into an editing session on the descriptor's text, and gives
 * the password field the same session over a row of stars. SetEditing opens and closes the
 * session, and EndEditingSteps undoes what it switched on. OnKey sends key presses to
 * OnEditKeyDown and characters to OnTypedChar; the password field replaces both so that its own
 * copy of the text and the stars change together. gEditingField is shared by all fields and names
 * the one in session.
 */
#include "controls/EditTextShell.h"

#include <climits>

#include "Animator/TextInput.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "model/Commands/AnimationCommand.h"
#include "scene/frames/TextCursor.h"
#include "scene/frames/TextInfo.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

constexpr char kCopy = 3;    // Ctrl+C
constexpr char kPaste = 22;  // Ctrl+V
constexpr char kCut = 24;    // Ctrl+X

// A caret index past any text: the caret goes to the end.
constexpr int kTextEnd = INT_MAX;

}  // namespace

CEditTextShell::CEditTextShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId)
    : CTextShell(owner, info), mCaret(nullptr), mCommandId(commandId), mEditing(false), mAllSelected(false) {
  if (info) {
    info->TurnOn(false);
    // A text longer than the field slides to keep the caret in it; nothing is drawn past its edges.
    info->ScrollText(true);
  }
  mCaret = new TextCursor(info);
  // The field keeps ownership of the caret, and its destructor deletes it.
  mCaret->AutoDelete(false);
  CAnimationCommand().AddAnimation(mCaret);
  mCaret->TurnOn(false);
}

namespace {
const CEditTextShell* gEditingField = nullptr;
}  // namespace

const CEditTextShell* CEditTextShell::EditingField() { return gEditingField; }

CEditTextShell::~CEditTextShell() {
  // EditingField would otherwise hand out a pointer to a destroyed field.
  if (gEditingField == this) gEditingField = nullptr;
  delete mCaret;
}

int CEditTextShell::End() {
  // The field leaves its screen: editing stops without telling anyone. Its page may have ended
  // and gone before it (a page's fields stand before the page in the screen's list), and screens
  // read their fields when they leave, not when the fields end.
  StopEditing();
  return CTextShell::End();
}

void CEditTextShell::Hide() {
  SetEditing(false);
  CTextShell::Hide();
}

// ---------------------------------------------------------------------------
// Editing and selection

bool CEditTextShell::SetEditing(bool on) {
  // This return keeps the notice single: Enter ends editing and notifies, and a later loss of
  // focus finds mEditing already false and sends nothing.
  if (on == mEditing) return false;
  if (on && !mDisabled) {
    mEditing = true;
    gEditingField = this;
    mCaret->TurnOn(true);
    if (mOwner) mOwner->SetFocus(this);
    return true;
  }
  // Ending, or starting a disabled field: it takes nothing typed, so its screen hears that editing
  // is over and reads the text as it stands.
  EndEditingSteps();
  Notify(mCommandId);
  return true;
}

void CEditTextShell::StopEditing() {
  if (mEditing) EndEditingSteps();
}

void CEditTextShell::EndEditingSteps() {
  // mEditing has to be false before SetAllSelected runs below, because that method turns the caret
  // on again while a session is open.
  mEditing = false;
  if (gEditingField == this) gEditingField = nullptr;
  ShowPointer();
  mCaret->TurnOn(false);
  SetEditMarker(false);
  SetAllSelected(false);
}

void CEditTextShell::SetAllSelected(bool on) {
  if (on == mAllSelected) return;
  TextInfo* info = GetTextInfo();
  // The flag is set only with a descriptor and a text that is not empty; copy and cut in OnChar
  // rely on this when they use the descriptor without a null test.
  mAllSelected = on && info && !info->Text().IsEmpty();
  if (info) info->Highlight(mAllSelected);
  if (mEditing) mCaret->TurnOn(true);
  TouchAnim();
}

void CEditTextShell::ClearAll() {
  SetText("");
  SetAllSelected(false);
}

void CEditTextShell::HidePointer() {
  // ShowCursor moves a counter, and the pointer is hidden while it is negative. Each call here
  // lowers it at least once: three typed characters take it from 0 to -3, and the loop in
  // ShowPointer then needs three steps to bring it back to 0.
  while (ShowCursor(FALSE) >= 0) {
  }
}

void CEditTextShell::ShowPointer() {
  while (ShowCursor(TRUE) < 0) {
  }
}

// ---------------------------------------------------------------------------
// Input

bool CEditTextShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  switch (event.message) {
    case WM_MOUSEMOVE: ShowPointer(); return CTextShell::OnMouse(event);
    case WM_LBUTTONDOWN: {
      // Read before SetEditing changes it. The opening click selects everything and puts the caret
      // at the end; a later click drops the selection and puts the caret under the pointer.
      const bool firstClick = !mEditing;
      SetEditing(true);
      SetAllSelected(firstClick);
      if (TextInfo* info = GetTextInfo()) {
        if (firstClick)
          info->SetCursorIndex(kTextEnd);
        else
          info->SetCursorIndex(CPoint(event.point));
      }
      TouchAnim();
      return true;
    }
    case WM_LBUTTONDBLCLK:
      SetEditing(true);
      SetAllSelected(true);
      return true;
    default: return CTextShell::OnMouse(event);
  }
}

bool CEditTextShell::OnKey(const ShellKeyEvent& event) {
  if (mDisabled) return false;
  if (!mEditing) return CShell::OnKey(event);
  if (event.message == WM_KEYDOWN) {
    if (event.key == VK_RETURN || event.key == VK_ESCAPE) {
      SetEditing(false);
      return false;  // the screen acts on the key too
    }
    OnEditKeyDown(event.key);
  } else if (event.message == WM_CHAR) {
    HidePointer();
    SetEditMarker(true);
    OnTypedChar(static_cast<char>(event.key));
  }
  return true;
}

void CEditTextShell::OnEditKeyDown(UINT key) {
  TextInfo* info = GetTextInfo();
  switch (key) {
    case VK_BACK:
    case VK_DELETE:
      HidePointer();
      if (mAllSelected) {
        ClearAll();
      } else {
        SetEditMarker(true);
        if (key == VK_BACK)
          RemoveChar();
        else
          DeleteChar();
      }
      break;
    case VK_LEFT:
      if (info) info->CursorBack();
      TouchAnim();
      break;
    case VK_RIGHT:
      if (info) info->CursorForward();
      TouchAnim();
      break;
    default: break;
  }
}

void CEditTextShell::OnChar(char c) {
  switch (c) {
    case kCopy:
      if (mAllSelected) SetClipboardText(GetTextInfo()->Text());
      break;
    case kCut:
      // The text goes only once the clipboard holds it.
      if (mAllSelected && SetClipboardText(GetTextInfo()->Text())) ClearAll();
      break;
    case kPaste: {
      CString pasted;
      if (GetClipboardText(pasted)) Insert(pasted);
      break;
    }
    default: Insert(CString(c)); break;
  }
}

void CEditTextShell::Insert(const CString& text) {
  TextInfo* info = GetTextInfo();
  if (!info) return;
  const bool replacing = mAllSelected;
  const CString before = info->Text();
  if (replacing) info->SetText("");
  bool took = false;
  // AddChar stands on the left of the || so that it runs for every character. Pasting "a1b" where
  // letters are refused still takes the 1, and took stays true after the b fails.
  for (int i = 0; i < text.GetLength(); ++i) took = AddChar(text[i]) || took;
  if (replacing) {
    if (took)
      SetAllSelected(false);
    else
      info->SetText(before.GetString());
  }
  TouchAnim();
}

bool CEditTextShell::OnTimer(int) {
  if (!mEditing) return false;
  // A selected text shows no marker; otherwise each tick flips it.
  if (mAllSelected)
    DrawEditMarker(false);
  else
    DrawEditMarker(!DrawEditMarker());
  return true;
}

void CEditTextShell::OnFocus(bool gained) {
  CTextShell::OnFocus(gained);
  if (!gained || mDisabled) SetEditing(false);
}

// ---------------------------------------------------------------------------
// Password

CEditPasswordShell::CEditPasswordShell(CAnimatedDisplayShell* owner, TextInfo* info, int commandId)
    : CEditTextShell(owner, info, commandId) {}

void CEditPasswordShell::SetPassword(const char* text) {
  mTyped = text ? text : "";
  SetText(CString(kStar, mTyped.GetLength()).GetString());
}

bool CEditPasswordShell::OnMouse(const ShellMouseEvent& event) {
  const bool taken = CEditTextShell::OnMouse(event);
  if (taken && (event.message == WM_LBUTTONDOWN || event.message == WM_LBUTTONDBLCLK)) CaretToEnd();
  return taken;
}

void CEditPasswordShell::OnEditKeyDown(UINT key) {
  // The arrow keys are dropped, since mTyped can only grow and shrink at its end.
  if (key != VK_BACK && key != VK_DELETE) return;
  HidePointer();
  if (IsAllSelected()) {
    SetPassword("");
    SetAllSelected(false);
    return;
  }
  SetEditMarker(true);
  CaretToEnd();
  // The typed text loses a character only when a star really went, so both keep the same length.
  if (RemoveChar() && !mTyped.IsEmpty()) mTyped.Delete(mTyped.GetLength() - 1);
}

void CEditPasswordShell::OnTypedChar(char c) {
  TextInfo* info = GetTextInfo();
  // The cast matters where char is signed: characters above 127 would be negative there and be
  // refused as control characters.
  if (!info || static_cast<unsigned char>(c) < ' ' || !Anim::AcceptsChar(info->GetFilters(), c)) return;
  if (IsAllSelected()) {
    SetPassword("");
    SetAllSelected(false);
  }
  CaretToEnd();
  if (AddStar()) mTyped += c;
}

bool CEditPasswordShell::AddStar() {
  TextInfo* info = GetTextInfo();
  const DWORD filters = info->GetFilters();
  info->SetFilters(0);
  const bool took = AddChar(kStar);
  info->SetFilters(filters);
  return took;
}

void CEditPasswordShell::CaretToEnd() {
  if (TextInfo* info = GetTextInfo()) info->SetCursorIndex(kTextEnd);
  TouchAnim();
}
