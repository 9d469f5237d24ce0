#pragma once
// The game's message boxes: modal shells in the game's own look, built on
// their caller's stack for one question, shown over the current screen as a
// child of the root, and answering the pressed button with the Windows
// message-box result values. The kernel's boxes come here through
// CMessageShell, its message sink.
#include "model/device/CachableTexture.h"
#include "model/kernel/MessageManager.h"
#include "model/kernel/StampClock.h"
#include "shell/AnimatedDisplayShell.h"

class AnimatedText;
class CHighlightBtnShell;
class ShowAnimate;

// A box centred on the root shell. Its own rectangle stays at (0, 0); its
// pictures and controls stand at the draw origin plus their layout places.
// Its caller owns it: the tree ends and detaches it, never deletes it.
class CDisplayBox : public CAnimatedDisplayShell {
 public:
  CDisplayBox(int width, int height);

  bool OnSetCursor(const ShellMouseEvent& event) override;
  UINT GetPriority() override { return 10; }

  // Modal, announced to the root, a child of the root; with a picture id
  // (low 16 bits not 0) that picture as its background.
  void Open(int pictureId);
  // Out of the modal list, announced, detached from the root; answers the
  // exit code.
  int Close();

  POINT GetDrawOrigin() const { return mDrawOrigin; }

 protected:
  CachableTextureC mTexture;
  POINT mDrawOrigin;
};

class CMessageBox : public CDisplayBox {
 public:
  // The standard box, as big as its frame picture: the frame reaches past the right button.
  static constexpr int kWidth = 431;
  static constexpr int kHeight = 250;
  // A press counts only after this many milliseconds of the box being up.
  static constexpr DWORD kPressGuardMs = 500;

  CMessageBox(int width, int height);
  ~CMessageBox() override;

  // A pressed button's result becomes the exit code once the box has been up
  // long enough.
  bool Process() override;

  // Builds, opens, runs until a button is pressed, takes the box down;
  // answers the pressed button's result.
  virtual int Show(const char* text, const char* caption, DWORD flags);
  virtual int Show(const char* text, DWORD captionId, DWORD flags);
  virtual int Show(DWORD textId, const char* caption, DWORD flags);
  virtual int Show(DWORD textId, DWORD captionId, DWORD flags);
  virtual int ShowWithCaptionId(const char* text, DWORD captionId, DWORD flags);
  // Ticks the shells below the root (the game keeps running) and pumps the
  // window messages until the box has a result. A WM_QUIT is posted again and
  // the box answers its Escape result; so does a box the tree took down.
  virtual void RunModal();
  // The background, caption, body text and the buttons of the button set.
  virtual void Build(const char* text, const char* caption, DWORD flags);

  // Plays a caddie tip (a file of the tips folder), then shows the box.
  int ShowCaddieTip(const char* soundFile, const char* text, const char* caption, DWORD flags);

  // The box being shown, if any.
  static CMessageBox* GetCurrent();
  // How many boxes have been shown: a box that follows another at once may stand where it stood.
  // The next box shown is numbered one more.
  static unsigned GetShownCount();
  // The box of that number, while it is up, closes with its Escape result, as if no one had
  // answered it (its question went away); false when no such box is up.
  static bool Dismiss(unsigned number);
  // The result of the button that Escape presses in the flags' button set.
  static int EscapeResult(DWORD flags);

  CHighlightBtnShell* GetButton(int index) const { return mButtons[index]; }
  AnimatedText* GetCaption() const { return mCaption; }
  AnimatedText* GetBody() const { return mBody; }
  int GetBackgroundId() const { return mBackgroundId; }

 protected:
  // Where a button of the left, middle and right places stands, relative to the draw origin.
  virtual POINT ButtonPlace(int index) const;
  // A box that the tree ended while it was up (the root went) answers its
  // Escape result.
  bool TakenDownFromOutside();

  // Left, middle and right; null when absent. Children of the box.
  CHighlightBtnShell* mButtons[3];
  AnimatedText* mCaption;
  AnimatedText* mBody;
  ShowAnimate* mBackgroundPicture;
  StampClock mPressClock;
  int mBackgroundId;
  DWORD mFlags;
  unsigned mNumber = 0;  // its place among the boxes shown, once shown

 private:
  void TakeDown();
};

// The big box, 578 by 349 (as big as its frame picture), with room for a longer text.
class BigMessageBox : public CMessageBox {
 public:
  static constexpr int kWidth = 578;
  static constexpr int kHeight = 349;
  // How far the caption and body stop short of the box's right edge: the body's left margin.
  static constexpr int kTextMargin = 15;

  BigMessageBox();

  void Build(const char* text, const char* caption, DWORD flags) override;

 protected:
  POINT ButtonPlace(int index) const override;
};

// A standard box whose loop runs no shell: the game stands still until a
// button is pressed.
class BlockingMessageBox : public CMessageBox {
 public:
  BlockingMessageBox() : CMessageBox(kWidth, kHeight) {}

  // Draws and waits for the next window message until the box has a result.
  void RunModal() override;
};

// The kernel's message sink: every box is one of the game's own, modal over
// the current screen. Without a root shell to show it on, a box goes the
// base sink's way.
class CMessageShell : public CMessageManager {
 public:
  CMessageShell() : CMessageManager(nullptr) {}

  int Show(const char* text, const char* caption, DWORD flags) override;
  int Show(const char* text, DWORD captionId, DWORD flags) override;
  int Show(DWORD textId, const char* caption, DWORD flags) override;
  int Show(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBig(const char* text, const char* caption, DWORD flags) override;
  int ShowBig(const char* text, DWORD captionId, DWORD flags) override;
  int ShowBig(DWORD textId, const char* caption, DWORD flags) override;
  int ShowBig(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBlocked(const char* text, DWORD captionId, DWORD flags) override;
  int ShowBlocked(DWORD textId, DWORD captionId, DWORD flags) override;
  int ShowBlocked(const char* text, const char* caption, DWORD flags) override;
};
