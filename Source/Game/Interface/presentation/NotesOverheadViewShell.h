#pragma once
// The hole being played seen from above on the caddie book's notes page: a
// marker on each player's ball (the one in turn with his own, still marker,
// the others blinking in their colours), and while the pointer moves over
// the drawn hole the page's panel measures from the ball in turn to the
// point and from the point to the pin. On screen only while enabled, which
// the page does on the round's own hole.
#include <vector>

#include "Mfc/CRect.h"
#include "controls/AnimatedControlShell.h"
#include "model/Commands/RenderCommand.h"
#include "model/kernel/StampClock.h"

class CourseNotesShell;
class PlayerCommand;
class ShowAnimate;

class NotesOverheadViewShell : public CAnimatedControlShell {
 public:
  static constexpr WORD kPlaceholderBitmap = 1495;
  static constexpr WORD kCurrentMarkerBitmap = 12994;
  // Player i's marker is kFirstMarkerBitmap + i mod kMarkerBitmaps.
  static constexpr WORD kFirstMarkerBitmap = 12995;
  static constexpr int kMarkerBitmaps = 8;
  static constexpr int kDesignSize = 256;
  static constexpr float kViewScale = 1.5f;
  static constexpr int kSortOrder = 12;
  static constexpr WORD kBlinkChannel = 1;
  // Placed markers show for more than kLitMs and hide for more than kDarkMs.
  static constexpr DWORD kLitMs = 1000;
  static constexpr DWORD kDarkMs = 300;
  // Texels this transparent or more are not the hole.
  static constexpr DWORD kOpaqueAlpha = 8;

  // On the page's screen at the point (x moved left by the overhead render's
  // margin), drawn at scale × kViewScale.
  NotesOverheadViewShell(CourseNotesShell* notes, const CPoint& position, float scale);
  ~NotesOverheadViewShell() override;

  void Start() override;
  // Leaves the screen disabled, its pictures off the animator.
  int End() override;
  bool Process() override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Always its own size.
  void SetRect(const RECT& origin, const SIZE& size) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  // Only an opaque texel of the overhead picture under the point.
  bool HitTest(POINT point) override;

  // New markers for the game's players, placed at their balls.
  void SetGameId(int gameId);
  // False when nothing changed (already so).
  bool EnableMarkers();
  bool DisableMarkers();
  void PlaceMarkers();

  bool IsEnabled() const { return mEnabled; }
  bool IsMeasuring() const { return mMeasuring; }
  bool AreMarkersShown() const { return mMarkersShown; }
  float GetScale() const { return mScale; }
  CPoint GetPosition() const { return mPosition; }
  ShowAnimate* GetHolePicture() const { return mHolePicture; }
  ShowAnimate* GetCurrentMarker() const { return mCurrentMarker; }
  int GetMarkerCount() const { return static_cast<int>(mMarkers.size()); }
  ShowAnimate* GetMarker(int index) const { return mMarkers[static_cast<std::size_t>(index)].picture; }
  bool IsMarkerPlaced(int index) const { return mMarkers[static_cast<std::size_t>(index)].placed; }

 private:
  struct BallMarker {
    ShowAnimate* picture;
    bool placed;
  };

  ShowAnimate* NewPicture(WORD bitmapId) const;
  // The screen point in unscaled picture pixels, truncated.
  POINT LocalPoint(POINT screen) const;
  void BuildMarkers();
  void DestroyMarkers();
  void MoveToBall(ShowAnimate* picture, PlayerCommand& player);
  void ShowMarker(int index);
  void HideMarker(int index);
  void BlinkMarkers();

  bool mMeasuring;
  std::vector<BallMarker> mMarkers;
  float mScale;
  StampClock mClock;
  RenderCommand mRenderer;
  ShowAnimate* mHolePicture;
  ShowAnimate* mCurrentMarker;
  bool mMarkersShown;
  int mGameId;
  bool mEnabled;
  SIZE mSize;
  CPoint mPosition;
  CourseNotesShell* mNotes;
};
