/*
 * Runs message boxes modally inside the caller's own call. Show builds the elements, opens the box
 * under the root shell and stays in RunModal until there is an exit code; Process makes that code
 * from the state a button leaves, and a lost parent or an ended loop supplies the Escape answer
 * instead. Show then deletes the elements, detaches the box and returns the code. gBoxesUp lists
 * the boxes whose loops are running, so that Dismiss can close one by its number. The
 * CMessageShell methods choose the kind of box, or fall back to CMessageManager when no root shell
 * can hold one.
 */
#include "shell/MessageBox.h"

#include <string>
#include <vector>

#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Cursor.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "Win32/WinMain.h"
#include "controls/AnimatedControlShell.h"
#include "controls/HighlightBtnShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/SoundCommand.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/BackgroundFrame.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/GolfShell.h"
#include "shell/MessagePump.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBoxSortOrder = 13;
constexpr int kOpenPicture = 11147;
constexpr WORD kButtonNormal = 11146;
constexpr WORD kButtonHighlighted = 11145;
constexpr int kButtonWidth = 91;
constexpr int kButtonHeight = 21;

// The box constructed last, shown or not. A dying box clears it only if it is still the one named
// here.
CMessageBox* gpCurrentMessageBox = nullptr;
// Counts calls of Show and does not fall when a box closes; the new value serves as that box's
// number.
unsigned gShownBoxes = 0;
// The boxes up now, the last shown last (a box raised in another's loop stands over it).
std::vector<CMessageBox*> gBoxesUp;

// The caption is a text id and the hot key a virtual key code, 0 for none.
struct BoxButton {
  int result;  // 0: no button here
  int caption;
  int hotKey;
};

struct ButtonSet {
  BoxButton buttons[3];  // left, middle, right
};

constexpr BoxButton kNone{0, 0, 0};
constexpr BoxButton kOk{IDOK, 29004, VK_RETURN};
constexpr BoxButton kCancel{IDCANCEL, 29001, VK_ESCAPE};
constexpr BoxButton kYes{IDYES, 29007, VK_RETURN};
constexpr BoxButton kRetry{IDRETRY, 29013, VK_RETURN};

// By the low four bits of the flags. The sets without buttons of their own
// (2, 7, 8, 10 to 15) get the OK button, so that something can close them.
const ButtonSet& ButtonsOf(DWORD flags) {
  static const ButtonSet kOkOnly{{kNone, kNone, kOk}};
  // Indexed by the flag bits, so the order of the rows matters. No set has more than one Escape
  // button, which EscapeResult relies on; with three buttons the middle one has no key, as Return
  // and Escape belong to its neighbours.
  static const ButtonSet kSets[16] = {
      kOkOnly,
      {{kNone, kOk, kCancel}},
      kOkOnly,
      {{kYes, {IDNO, 29008, 0}, kCancel}},
      {{kNone, kYes, {IDNO, 29008, VK_ESCAPE}}},
      {{kNone, kRetry, kCancel}},
      {{kNone, kNone, kCancel}},
      kOkOnly,
      kOkOnly,
      {{kYes, {IDRETRY, 29013, 0}, kCancel}},
      kOkOnly,
      kOkOnly,
      kOkOnly,
      kOkOnly,
      kOkOnly,
      kOkOnly,
  };
  // The mask keeps the index within the table: flags 0x24 pick set 4, Yes and No.
  return kSets[flags & 0xF];
}

// Keeps Process from taking some other state value for an answer.
bool IsResult(int state) {
  return state == IDOK || state == IDCANCEL || state == IDRETRY || state == IDYES || state == IDNO;
}

// Null when there is no root shell and also when the root is of another type.
CGolfShell* RootGolfShell() { return dynamic_cast<CGolfShell*>(GetRootShell()); }

AnimatedText* NewBoxText(const char* text, const CRect& rect, int fontSize, unsigned format) {
  auto* element = new AnimatedText(new TextInfo(text, rect, fontSize, format, kWhite, CLR_NONE, true));
  // The box keeps ownership and deletes the element itself in TakeDown.
  element->AutoDelete(false);
  element->SetSortOrder(kBoxSortOrder);
  return element;
}

}  // namespace

// ---------------------------------------------------------------------------
// Display box

CDisplayBox::CDisplayBox(int width, int height)
    : CAnimatedDisplayShell(RECT{0, 0, width, height}, 0), mDrawOrigin{0, 0} {
  // Boxes may live on the stack, as the temporaries in CMessageShell do, so the shell tree must
  // not delete them.
  SetCallerOwned(true);
  if (CShell* root = GetRootShell()) {
    const RECT& rect = *root->GetRect();
    // Centres the box on the root: 400 wide on 800 starts at 200. A box larger than the root gets
    // a negative origin, 1024 on 800 giving -112. Without a root the origin stays 0, 0.
    mDrawOrigin = POINT{(rect.right - rect.left - width) / 2, (rect.bottom - rect.top - height) / 2};
  }
}

bool CDisplayBox::OnSetCursor(const ShellMouseEvent&) {
  SetCursor(LoadCursorA(Platform::ProgramInstance(), MAKEINTRESOURCEA(CAnimatedControlShell::kControlCursorId)));
  return true;
}

void CDisplayBox::Open(int pictureId) {
  // Close undoes these three steps: modal shell, message to the root, place among its children.
  PushModalShell(this);
  SendToRootShell(GM_MODALOPENED, 0);
  if (CGolfShell* root = RootGolfShell()) root->AddChild(this);
  // Only the low 16 bits name the picture; 0 opens the box without one.
  const auto picture = static_cast<WORD>(pictureId & 0xFFFF);
  if (picture == 0) return;
  mTexture.Load(7, picture, true);
  // The shade is laid out for the front end's 800x600: made at the screen's size, it dims all of a
  // larger one.
  if (CShell* root = GetRootShell(); root && mBackground) {
    const RECT& screen = *root->GetRect();
    mBackground->MakePictureAtSize(CSize(screen.right - screen.left, screen.bottom - screen.top));
  }
  // The qualified call runs this base version even if a derived class overrides SetBackground.
  CDisplayableShell::SetBackground(picture, 8, nullptr);
}

// DetachChild ends the box without deleting it. The code is read from the box itself, because
// DetachChild answers 0 for one that has already left the tree.
int CDisplayBox::Close() {
  RemoveModalShell(this);
  SendToRootShell(GM_MODALCLOSED, 0);
  if (CGolfShell* root = RootGolfShell()) root->DetachChild(this);
  return GetExitCode();
}

// ---------------------------------------------------------------------------
// Message box

CMessageBox::CMessageBox(int width, int height)
    : CDisplayBox(width, height),
      mButtons{nullptr, nullptr, nullptr},
      mCaption(nullptr),
      mBody(nullptr),
      mBackgroundPicture(nullptr),
      mBackgroundId(11143),
      mFlags(0) {
  mPressClock.ClearStamps(0);
  gpCurrentMessageBox = this;
}

CMessageBox::~CMessageBox() {
  TakeDown();
  if (gpCurrentMessageBox == this) gpCurrentMessageBox = nullptr;
}

CMessageBox* CMessageBox::GetCurrent() { return gpCurrentMessageBox; }

unsigned CMessageBox::GetShownCount() { return gShownBoxes; }

// The answer for a box closed without a button: flags 1 give IDCANCEL, flags 4 give IDNO, and
// flags 0, which have no Escape button, give IDOK. It is never 0, so setting it always ends a
// modal loop.
int CMessageBox::EscapeResult(DWORD flags) {
  for (const BoxButton& button : ButtonsOf(flags).buttons)
    if (button.hotKey == VK_ESCAPE) return button.result;
  return IDOK;
}

// Places start at 152, 245 and 338; with buttons 91 wide that leaves a gap of 2 pixels.
POINT CMessageBox::ButtonPlace(int index) const { return POINT{152 + 93 * index, 223}; }

void CMessageBox::Build(const char* text, const char* caption, DWORD flags) {
  // Kept for the ways of closing that need EscapeResult after the box is built.
  mFlags = flags;
  const POINT o = mDrawOrigin;
  mBackgroundPicture = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(mBackgroundId), CPoint(o.x, o.y), 1.0f, GetBmpInstance(), nullptr),
      kBoxSortOrder, ShowAnimate::kStill, 0);
  mBackgroundPicture->AutoDelete(false);
  StartAnimation(mBackgroundPicture);
  mCaption = NewBoxText(caption, CRect(o.x + 167, o.y + 6, o.x + 423, o.y + 27), 16, 6);
  StartAnimation(mCaption);
  mBody = NewBoxText(text, CRect(o.x + 15, o.y + 55, o.x + 415, o.y + 198), 10, 20);
  StartAnimation(mBody);

  const ButtonSet& set = ButtonsOf(flags);
  for (int i = 0; i < 3; ++i) {
    const BoxButton& button = set.buttons[i];
    // An empty place is skipped but still takes up its position, so a lone OK stands at the right,
    // 338 from the box's left edge, and the other entries of mButtons stay null.
    if (button.result == 0) continue;
    const POINT place = ButtonPlace(i);
    const CRect rect(o.x + place.x, o.y + place.y, o.x + place.x + kButtonWidth, o.y + place.y + kButtonHeight);
    auto* label = new TextInfo(static_cast<DWORD>(button.caption), rect, 12, 37, kWhite, kWhite, true);
    // The result doubles as the button's id; Process looks for the same values in the box's state.
    auto* info =
        new ButtonInfo(GetBmpInstance(), button.result, rect.TopLeft(), CRect(0, 0, kButtonWidth, kButtonHeight),
                       kButtonNormal, kButtonHighlighted, 0, BUTTONSTATE_NORMAL);
    mButtons[i] = new CHighlightBtnShell(this, info, nullptr, label, false, 1.0f, button.hotKey);
    // In the box's layer, after its background: a button drawn under it would not be seen.
    mButtons[i]->SetSortOrder(kBoxSortOrder);
    InsertControl(mButtons[i], true);
  }
}

// Returns only when the box has been answered or closed. The number is set before the box opens,
// and the box is listed for Dismiss only while its loop runs.
int CMessageBox::Show(const char* text, const char* caption, DWORD flags) {
  Build(text, caption, flags);
  mNumber = ++gShownBoxes;
  Open(kOpenPicture);
  // ShowCursor changes a counter and answers its new value; the cursor is visible from 0 up. A
  // counter at -3 takes three calls, and one call is made even if the cursor already shows.
  while (ShowCursor(TRUE) < 0) {
  }
  // Starts the guard time that Process measures before it accepts a press.
  mPressClock.Stamp(0);
  gBoxesUp.push_back(this);
  RunModal();
  // Off the list before the elements and the box are taken down, so Dismiss cannot find a box
  // whose loop has ended.
  std::erase(gBoxesUp, this);
  TakeDown();
  return Close();
}

bool CMessageBox::Dismiss(unsigned number) {
  for (CMessageBox* box : gBoxesUp) {
    if (box->mNumber != number) continue;
    // An answer already given is kept. The box's own loop notices the code at its next check, so a
    // box with another standing over it closes only after the inner loop has returned. The result
    // is true for any box still up, answered or not.
    if (box->GetExitCode() == 0) box->SetExitCode(EscapeResult(box->mFlags));
    return true;
  }
  return false;
}

// The id forms only load their texts; the work is done by the Show that takes two strings.
int CMessageBox::Show(const char* text, DWORD captionId, DWORD flags) { return Show(text, LoadText(captionId), flags); }

int CMessageBox::Show(DWORD textId, const char* caption, DWORD flags) { return Show(LoadText(textId), caption, flags); }

int CMessageBox::Show(DWORD textId, DWORD captionId, DWORD flags) {
  return Show(LoadText(textId), LoadText(captionId), flags);
}

int CMessageBox::ShowWithCaptionId(const char* text, DWORD captionId, DWORD flags) {
  return Show(text, captionId, flags);
}

// The sound is started first because Show does not return until the box closes. soundFile must not
// be null, as it is appended to a std::string.
int CMessageBox::ShowCaddieTip(const char* soundFile, const char* text, const char* caption, DWORD flags) {
  char install[MAX_PATH];
  const std::string path = std::string(GetInstallDir(install)) + "\\Data\\CaddieBook\\Tips\\" + soundFile;
  CSoundCommand().Play(path.c_str(), true, -1.0f);
  return Show(text, caption, flags);
}

void CMessageBox::TakeDown() {
  delete mCaption;
  delete mBody;
  delete mBackgroundPicture;
  // Nulled because the destructor calls this again after Show has done so; deleting null does
  // nothing.
  mCaption = nullptr;
  mBody = nullptr;
  mBackgroundPicture = nullptr;
}

bool CMessageBox::Process() {
  const int state = GetState();
  // A press counts only when more than kPressGuardMs have passed since Show stamped the clock, so
  // a click already under way as the box appears does not answer it.
  if (IsResult(state) && mPressClock.LastStamp(0) > kPressGuardMs) SetExitCode(state);
  return CDisplayBox::Process();
}

// A box without a parent has been removed from the root's children, for example by
// RemoveAllChildren, and no button could end its loop any more. The loops ask this only while the
// exit code is 0, so an answer already given is not overwritten.
bool CMessageBox::TakenDownFromOutside() {
  if (GetParent()) return false;
  SetExitCode(EscapeResult(mFlags));
  return true;
}

void CMessageBox::RunModal() {
  CAnimationCommand().Play();
  while (GetExitCode() == 0 && !TakenDownFromOutside()) {
    // A pass that answers false closes the box as Escape would; the nonzero code then ends the
    // loop.
    if (!RunNestedLoopPass(TickBelowRoot)) SetExitCode(EscapeResult(mFlags));
  }
}

// ---------------------------------------------------------------------------

BigMessageBox::BigMessageBox() : CMessageBox(kWidth, kHeight) { mBackgroundId = 11144; }

// Places start at 299, 392 and 485, with the same step as in the smaller box.
POINT BigMessageBox::ButtonPlace(int index) const { return POINT{299 + 93 * index, 326}; }

void BigMessageBox::Build(const char* text, const char* caption, DWORD flags) {
  // The base creates the elements first; the lines below then change their rects in place.
  CMessageBox::Build(text, caption, flags);
  const POINT o = mDrawOrigin;
  // Widened to the box, less the margin the body keeps on its left: text that ran to the box's
  // own edge stood on its frame (a right-aligned caption always did; a long line wrapped there).
  mCaption->GetTextInfo()->GetRect().right = o.x + kWidth - kTextMargin;
  CRect& body = mBody->GetTextInfo()->GetRect();
  body.right = o.x + kWidth - kTextMargin;
  body.bottom = o.y + 314;
  // Both texts were started with their old rects, so the change has to be announced.
  mCaption->TouchAnim();
  mBody->TouchAnim();
}

// Unlike the base loop, this one runs no nested loop pass: it updates the animations and then
// handles one message, so the animations advance only as messages arrive.
void BlockingMessageBox::RunModal() {
  CMessagePump& pump = GetMessagePump();
  while (GetExitCode() == 0 && !TakenDownFromOutside()) {
    CAnimationCommand().UpdateAnimations();
    // Waits for the next message rather than spinning.
    int quitCode = 0;
    if (!pump.PumpMessage(quitCode)) {
      // Posted again for the outer loop, since the pump has consumed it. The exit code set next
      // ends this loop before it can read the same quit again.
      PostQuitMessage(quitCode);
      SetExitCode(EscapeResult(mFlags));
    }
  }
}

// ---------------------------------------------------------------------------
// The kernel's sink

namespace {

// A box needs a root shell to stand under.
bool CanShowBoxes() { return RootGolfShell() != nullptr; }

}  // namespace

// The temporary box lives until Show has returned its code and is then destroyed. Without a root
// golf shell it would get no parent, and its loop would end at once with the Escape answer, so the
// base class handles the message instead.
int CMessageShell::Show(const char* text, const char* caption, DWORD flags) {
  return CanShowBoxes() ? CMessageBox(CMessageBox::kWidth, CMessageBox::kHeight).Show(text, caption, flags)
                        : CMessageManager::Show(text, caption, flags);
}
int CMessageShell::Show(const char* text, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? CMessageBox(CMessageBox::kWidth, CMessageBox::kHeight).Show(text, captionId, flags)
                        : CMessageManager::Show(text, captionId, flags);
}
int CMessageShell::Show(DWORD textId, const char* caption, DWORD flags) {
  return CanShowBoxes() ? CMessageBox(CMessageBox::kWidth, CMessageBox::kHeight).Show(textId, caption, flags)
                        : CMessageManager::Show(textId, caption, flags);
}
int CMessageShell::Show(DWORD textId, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? CMessageBox(CMessageBox::kWidth, CMessageBox::kHeight).Show(textId, captionId, flags)
                        : CMessageManager::Show(textId, captionId, flags);
}
// The same choice with the larger box; the fallback is the base's own big form.
int CMessageShell::ShowBig(const char* text, const char* caption, DWORD flags) {
  return CanShowBoxes() ? BigMessageBox().Show(text, caption, flags) : CMessageManager::ShowBig(text, caption, flags);
}
int CMessageShell::ShowBig(const char* text, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? BigMessageBox().Show(text, captionId, flags)
                        : CMessageManager::ShowBig(text, captionId, flags);
}
int CMessageShell::ShowBig(DWORD textId, const char* caption, DWORD flags) {
  return CanShowBoxes() ? BigMessageBox().Show(textId, caption, flags)
                        : CMessageManager::ShowBig(textId, caption, flags);
}
int CMessageShell::ShowBig(DWORD textId, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? BigMessageBox().Show(textId, captionId, flags)
                        : CMessageManager::ShowBig(textId, captionId, flags);
}
// The same choice with the box that waits for messages in its own loop.
int CMessageShell::ShowBlocked(const char* text, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? BlockingMessageBox().Show(text, captionId, flags)
                        : CMessageManager::ShowBlocked(text, captionId, flags);
}
int CMessageShell::ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) {
  return CanShowBoxes() ? BlockingMessageBox().Show(textId, captionId, flags)
                        : CMessageManager::ShowBlocked(textId, captionId, flags);
}
int CMessageShell::ShowBlocked(const char* text, const char* caption, DWORD flags) {
  return CanShowBoxes() ? BlockingMessageBox().Show(text, caption, flags)
                        : CMessageManager::ShowBlocked(text, caption, flags);
}
