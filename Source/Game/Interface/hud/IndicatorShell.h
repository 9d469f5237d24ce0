#pragma once
// A box of the heads-up display: a control the player drags with the right
// button, that snaps to the display's rows when let go, opens and closes as a
// unit (its pictures and texts go on and off the owner display together), can
// be kept shut by a registry byte, and shows the viewed game and player
// through its own game and player commands.
//
// Registry, HKEY_CURRENT_USER\<kInterfaceKey>, one value per box id:
// "Indicator<id>" (1 byte, nonzero keeps the box shut) and "IndicatorPos<id>"
// (8 bytes: x then y, int32 little-endian, screen pixels), written at every
// placement and read by nobody. The steps of a drag do not write it (a
// registry write takes milliseconds, and a drag steps on every mouse move):
// the place the drag ends on is written once.
#include <vector>

#include "hud/MoveShell.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "scene/frames/Animate.h"

class AnimatedText;
class ShowAnimate;

// The boxes of the display; each is also the registry index of the box's values.
enum IndicatorId : int {
  INDICATOR_NONE = 0,  // never opens
  INDICATOR_DISTANCE = 1,
  INDICATOR_LIE = 2,
  INDICATOR_WIND = 3,
  INDICATOR_NAME = 4,
  INDICATOR_SHOT_SETUP = 5,
  INDICATOR_MENU = 6,  // also the hole clock
  INDICATOR_CLUB = 7,
  INDICATOR_CLICK_METER = 8,
  INDICATOR_OVERHEAD = 9,
  INDICATOR_OVERHEAD_INFO = 10,
  INDICATOR_SWING_FEEDBACK = 11,
  INDICATOR_MINI_SCORE = 12,
  INDICATOR_SWING_TOGGLE = 13,
};

class IndicatorShell : public CMoveShell {
 public:
  static constexpr const char* kInterfaceKey = "Software\\Halvane\\Brackenfall\\Interface";
  static constexpr const char* kSuppressedValue = "Indicator";
  static constexpr const char* kPositionValue = "IndicatorPos";
  // The screen size the display was last laid out for (4-byte integers).
  static constexpr const char* kScreenWidthValue = "ScreenWidth";
  static constexpr const char* kScreenHeightValue = "ScreenHeight";
  // The layout the design coordinates are given in.
  static constexpr int kDesignWidth = 1024;
  static constexpr int kDesignHeight = 768;
  // Pictures of the boxes sort above the 3-D view.
  static constexpr SortOrder kPartOrder = 11;

  // Takes the screen size and the suppression byte; the box class sizes and places the box.
  IndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft, int boxId);
  // Takes the box's pictures off the display and deletes them.
  ~IndicatorShell() override;

  // False for box 0, and when the box's "Indicator" value is exactly one
  // nonzero byte; true otherwise (missing, unreadable, other sizes).
  static bool IsBoxAllowed(int boxId);
  // Keeps the flag and, for a box id not negative, writes it as the box's byte.
  void SetSuppressed(bool suppressed);
  bool IsSuppressed() const { return mSuppressed; }

  // Open: false when suppressed or open already; puts the pictures on the display.
  virtual bool Open();
  // Close: false when not open; takes the pictures off.
  virtual bool Close();
  virtual bool IsOpen() { return mOpen; }
  // Where the box stands by its class: the base keeps its position (the
  // registry's "IndicatorPos" is never read back); the swing toggle takes its
  // fixed place.
  virtual void LoadPosition();
  virtual void SelectGame(int gameIndex);
  virtual void SelectPlayer(int playerIndex);
  // Fading of the box's pictures, in the order the box added them.
  virtual void FadeIn(DWORD ms);
  virtual void FadeOut(DWORD ms);
  virtual void SetFade(float level);

  // Writes the position to the registry (box 0 and drag steps excepted),
  // moves the pictures with it, then sets the rectangle.
  void SetRect(const RECT& origin, const SIZE& size) override;
  // A drag step: moves the box without writing the registry.
  void DragTo(int x, int y) override;
  // Places the box at the point with its own size.
  void MoveTo(POINT topLeft);
  // The drag cursor while the pointer is over an open box.
  bool OnSetCursor(const ShellMouseEvent& event) override;
  // Open, and the viewed player's ball is not in flight.
  bool CanDrag() override;
  // A drag ends on a row: see the source.
  void EndDrag() override;
  // Takes the pictures off the display before the box leaves it.
  int End() override;

  // Whether the box takes clicks of its own: not while a replay runs or the
  // viewed player's ball flies (the drag still works then).
  bool TakesOwnInput();

  POINT GetPosition() const { return mPosition; }
  int GetBoxId() const { return mBoxId; }
  int GetBoxWidth() const { return mBoxWidth; }
  int GetBoxHeight() const { return mBoxHeight; }
  int GetScreenWidth() const { return mScreenWidth; }
  int GetScreenHeight() const { return mScreenHeight; }
  float GetScaleX() const { return mScaleX; }
  float GetScaleY() const { return mScaleY; }
  CGameCommand& GetGameCommand() { return mGame; }
  PlayerCommand& GetPlayerCommand() { return mPlayer; }

  // The screen the display is laid out on: the display's full-screen
  // rectangle, or the design size without a display.
  static SIZE ScreenSize();
  // Whether the stored screen size is this screen's (a value not of 4 bytes reads as 0).
  static bool IsLaidOutForScreen();

 protected:
  // A picture or text of the box, kept at an offset from its top-left. An
  // opening box starts it again (restart) or only puts it back on the display.
  struct Part {
    Animate* animate;
    POINT offset;
    bool restart;
  };

  // The box owns the part from here on.
  void AddPart(Animate* animate, POINT offset, bool restart);
  // A still picture at the box's position.
  ShowAnimate* NewPicture(WORD bitmapId, WORD frameCount) const;
  // A white single-line centred text in a rectangle of the given size, in
  // the HUD face at the font size.
  static AnimatedText* NewText(DWORD textId, SIZE size, int height, int fontSize, bool smooth);
  // trunc(value * scale).
  static int Scale(float value, float scale) { return static_cast<int>(value * scale); }
  // Writes the position as "IndicatorPos" (box 0 has no value).
  void SavePosition();
  // Runs a drag step's move without the registry write.
  template <class Move>
  void WithoutSaving(Move move) {
    mSaving = false;
    move();
    mSaving = true;
  }
  void SetBoxSize(int width, int height) {
    mBoxWidth = width;
    mBoxHeight = height;
  }

  POINT mPosition;
  bool mOpen;
  bool mSuppressed;
  int mBoxId;
  CGameCommand mGame;
  PlayerCommand mPlayer;
  int mBoxHeight;
  int mBoxWidth;
  int mScreenWidth;
  int mScreenHeight;
  float mScaleX;
  float mScaleY;

 private:
  void ShowParts();
  void HideParts();

  std::vector<Part> mParts;
  bool mSaving = true;
};
