#pragma once
// The club box (box 7): the viewed player's club as a picture and a name.
// A left click opens the club menu, which slides up from the bottom edge of
// the screen and shows the bag on three arcs; a pick changes the club. The
// keys ',' '.' '/' and the wheel change the club without the menu. A change
// lets the caddie choose the shot type for the new club and sends both to the
// session (player-action packets), so every copy of the round stays in step.
//
// Clubs are the kernel's numbers (Engine/Clubs.h): 0 the driver down to the
// putter, and the chipping and second forms of the short clubs, which the box
// shows as their bag club. While the menu is open the box is modal and its
// rectangle is the menu's.
#include <array>

#include "Engine/Clubs.h"
#include "hud/IndicatorShell.h"
#include "scene/frames/ShowAnimate.h"

class CPlayer;

class ClubIndicatorShell : public IndicatorShell {
 public:
  static constexpr int kPutter = Engine::CLUB_PUTTER;
  // The bag's clubs, putter included: one menu place each at most.
  static constexpr int kClubCount = Engine::CLUB_COUNT;
  static constexpr int kMenuPlaces = 14;

  static constexpr WORD kBoxBitmap = 12000;
  static constexpr WORD kBoxAwayBitmap = 12001;
  static constexpr WORD kWoodBitmap = 12013;      // clubs 0 and 1
  static constexpr WORD kLongClubBitmap = 12014;  // clubs 2 to 7
  static constexpr WORD kShortClubBitmap = 12015;
  static constexpr WORD kPutterBitmap = 12016;
  static constexpr WORD kMenuBitmap = 12900;
  static constexpr WORD kFirstArcBitmap = 12901;  // lowest, middle, top
  // Club i's menu item, and its highlighted look one id above.
  static constexpr WORD kFirstItemBitmap = 12904;
  static constexpr WORD kPutterItemBitmap = 12944;
  static constexpr DWORD kFirstClubText = 29330;
  static constexpr DWORD kPutterText = 29350;
  static constexpr DWORD kLessonLockText = 29418;
  static constexpr DWORD kLessonLockCaption = 29417;
  // The kernel's script events of the course (held back while the menu is
  // open) and of the interface.
  static constexpr int kCourseEvents = 14;
  static constexpr int kInterfaceEvents = 0;
  // The open menu's x, its size, and how long a slide takes.
  static constexpr int kMenuX = 510;
  static constexpr int kMenuHeight = 339;
  static constexpr SIZE kMenuSize{307, 339};
  static constexpr DWORD kSlideMs = 200;

  ClubIndicatorShell(CAnimatedDisplayShell* owner, POINT topLeft);
  // Takes the menu off the modal list; the base deletes the parts.
  ~ClubIndicatorShell() override;

  // The HUD's refresh: closes the menu, shows the player's club, and lists
  // the clubs of his bag that the lesson allows (putter first).
  void SetPlayer(CPlayer* player, int gameIndex, int playerIndex);
  void ShowClub(CPlayer* player);
  // Changes the club (see the source); the club in hand closes the menu only.
  void SelectClub(int club);
  // The next shorter / longer club of the bag that is allowed, selected;
  // false when there is none (no wrap).
  bool NextClub();
  bool PreviousClub();
  bool OpenClubMenu();
  bool CloseClubMenu();

  // Ends a slide the animator did not step in its time (paused, stopped).
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  void SetRect(const RECT& origin, const SIZE& size) override;
  bool GetToolTipText(POINT point, CString& text) override;
  bool CanDrag() override;
  int QueryAtPoint(POINT, int) override { return 0; }
  void OnParentRectChanged(const RECT& parentRect, const SIZE& size) override {
    CShell::OnParentRectChanged(parentRect, size);
  }
  // The menu's background part on the owner's display.
  void AttachToDisplay() override;
  void ShowOnDisplay(int startTime) override;
  void HideFromDisplay(int flag) override;

  // The menu's club at a point of the box (local), or -1.
  int ClubAtPoint(POINT local) const;
  // ClubAtPoint, or the current club where the point hits none.
  // The club whose reach the tip at a point (the owner's) tells, in the form the golfer would
  // swing it (a chip's form for a golfer set up to chip); -1 where no club is under the point.
  int TipClubAt(POINT point);
  int ClubUnderPointer(POINT local) const;
  static int GetClubItemWidth(int club);
  // The putter is barred in a shot lesson other than those of putting.
  static bool IsPutterBarred();
  // The long clubs (0 to 7) are barred in the lessons of the short game.
  static bool IsClubAllowed(int club);

  CPlayer* GetShownPlayer() const { return mPlayer; }
  int GetCurrentClub() const { return mCurrentClub; }
  bool IsChipping() const { return mChipping; }
  bool IsMenuOpen() const { return mMenuOpen; }
  bool IsSliding() const { return mSlideDelta != 0; }
  int GetMenuClubCount() const { return mMenuClubCount; }
  int GetMenuClub(int place) const { return mMenuClubs[place]; }
  int GetHoveredClub() const { return mHoveredClub; }
  WORD GetShownPicture() const { return mPictureBitmap; }
  DWORD GetShownName() const { return mNameText; }
  ShowAnimate* GetClubItem(int club) const { return mClubItems[club]; }
  ShowAnimate* GetMenuPart() const { return mMenu; }
  AnimatedText* GetClubName() const { return mClubName; }

 private:
  // The menu's background: the animator steps the box's slide through it.
  class MenuSlide : public ShowAnimate {
   public:
    MenuSlide(ClubIndicatorShell* box, PassedSurfaceFrame* frame);

   protected:
    bool NextFrame(float t) override;

   private:
    ClubIndicatorShell* mBox;
  };

  // Whether the box takes the event itself: not in a replay, nor while the
  // viewed ball flies.
  bool TakesOwnInput();
  // In a lesson that locks the clubs: the lock's box, and true.
  bool ShowsLessonLock();
  // The first club from the current one on, a step at a time up to end,
  // that the bag has and the lesson allows, selected.
  bool StepClub(int step, int end);
  bool SlideStep(float fraction);
  void SlideMenu(int startY, int endY);
  // Places the menu's pieces for the menu's top-left.
  void PlaceMenu(int x, int y);
  void ShowMenuPiece(Animate* piece);
  void HideMenu();
  void Highlight(int club);
  WORD ItemBitmap(int club) const;
  ShowAnimate* NewMenuPicture(WORD bitmapId, SortOrder order) const;
  int MenuX() const;
  int OwnerHeight();
  // The player's club in the bag's numbers; -1 for a number that is no club.
  int ShownClubOf(const CPlayer* player) const;

  CPlayer* mPlayer = nullptr;
  AnimatedText* mClubName;
  ShowAnimate* mClubPicture;
  ShowAnimate* mBackground;
  MenuSlide* mMenu;
  std::array<ShowAnimate*, 3> mMenuRows{};
  std::array<ShowAnimate*, kClubCount> mClubItems{};
  int mHoveredClub = -1;
  std::array<int, kMenuPlaces> mMenuClubs{};
  int mMenuClubCount = 0;
  RECT mClosedRect;
  int mCurrentClub = 0;
  int mSlideStart = 0;
  int mSlideDelta = 0;
  DWORD mSlideStartMs = 0;
  int mGameIndex = -1;
  int mPlayerIndex = 0;
  bool mChipping = false;
  POINT mNameOffset;
  POINT mPictureOffset;
  bool mMenuOpen = false;
  WORD mPictureBitmap = kWoodBitmap;
  DWORD mNameText = 0;
};
