#pragma once
// The overhead view (box 9): the hole seen from above, as the renderer draws
// it, with a blinking marker on each player's ball and an overlay on the
// viewed ball that grows with its height while it flies. Holding the left
// button on the drawn hole points the camera there until the release; on the
// practice range the ball follows the pointer instead, and the release drops
// it there and starts a new turn. The info box under the view (box 10)
// reports on the point under the pointer meanwhile.
//
// Shown only while the machine setting ShowOverhead is on; key O toggles it
// and sends GM_OVERHEADVIEWCHANGED.
#include <vector>

#include "hud/IndicatorShell.h"
#include "model/Commands/RenderCommand.h"
#include "model/kernel/StampClock.h"

class OverheadInfoShell;
class Position;
class ShowAnimate;

class OverheadViewShell : public IndicatorShell {
 public:
  // The commands the HUD root gives the box.
  static constexpr int kShotStarted = 140;
  static constexpr int kBallAtRest = 141;
  static constexpr WORD kOverlayBitmap = 12994;
  // Player i's marker is bitmap kFirstMarkerBitmap + i mod kMarkerBitmaps.
  static constexpr WORD kFirstMarkerBitmap = 12995;
  static constexpr int kMarkerBitmaps = 8;
  // The pin's flag, its pole's foot (design pixels from its top-left corner) on the pin.
  static constexpr WORD kFlagBitmap = 13003;
  static constexpr POINT kFlagFoot{3, 15};
  // The picture's design size, before the box's scale.
  static constexpr int kDesignSize = 256;
  // The info box stands this far under the view.
  static constexpr int kInfoGap = 5;
  // Clock channels and their times.
  static constexpr WORD kRefreshChannel = 0;
  static constexpr WORD kBlinkChannel = 1;
  static constexpr DWORD kRefreshMs = 500;
  static constexpr DWORD kLitMs = 1000;
  static constexpr DWORD kDarkMs = 300;
  static constexpr DWORD kOpenFadeMs = 500;
  // The texels of the drawn hole are more opaque than this.
  static constexpr DWORD kOpaqueAlpha = 8;
  // No drop this near the pin (inches); a stance's limits (hundredths of an
  // inch of rise over inches of reach).
  static constexpr float kPinReach = 12.0f;
  static constexpr int kStanceRise = 540;
  static constexpr float kStanceReach = 12.0f;
  // The overlay's size in design pixels: 2 on the ground, growing by 4 over
  // the first 600 inches of height.
  static constexpr float kOverlayGroundSize = 2.0f;
  static constexpr float kOverlayGrowth = 4.0f;
  static constexpr float kOverlayMaxSize = 6.0f;
  static constexpr float kOverlayHeightInches = 600.0f;
  static constexpr float kOverlayBitmapSize = 3.5f;
  static constexpr POINT kOverlayStart{50, 250};

  OverheadViewShell(CAnimatedDisplayShell* owner, POINT topLeft);
  ~OverheadViewShell() override;

  void Start() override;
  // Keeps the code for who checks what the box was last given.
  bool ExecuteCommand(int code) override;
  bool Process() override;
  bool OnSetCursor(const ShellMouseEvent& event) override;
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // Lays the box out at the point (the size is the box's own).
  void SetRect(const RECT& origin, const SIZE& size) override;
  int QueryAtPoint(POINT, int) override { return 0; }
  bool HitTest(POINT point) override { return mOpen && CShell::HitTest(point); }
  // A right-button drag ends where it was let go (no row snap).
  void EndDrag() override;
  // The pointer is over the drawn hole: an opaque texel of the overhead picture.
  bool CanDragAt(int x, int y) override;
  int End() override;

  bool Open() override;
  bool Close() override;
  void SelectGame(int gameIndex) override;
  void SelectPlayer(int playerIndex) override;
  // The HUD root's fades. FadeInView answers false, and does nothing, while
  // the machine setting hides the view.
  bool FadeInView(DWORD ms);
  void FadeIn(DWORD ms) override { FadeInView(ms); }
  void FadeOut(DWORD ms) override;
  bool IsFadedIn() const { return mOpen; }

  // The left button looks (true) or, on the practice range, drops the ball.
  static bool IsCameraMode();
  // The range's rules let the ball of the player in turn go to the spot under
  // the screen point: not within kPinReach of the pin, not an unplayable lie,
  // on the drawn hole, and with room to stand.
  bool AllowsDropAt(POINT screen, const Position& spot);

  // The overlay's size (design pixels) for the ball's height over the ground;
  // a height that is not a number (no ground under the ball) counts as 0.
  static float OverlaySize(float heightOverGround);

  // What the box shows, for who checks on it.
  OverheadInfoShell* GetInfoBox() const { return mInfo; }
  POINT GetPictureOrigin() const { return mOrigin; }
  POINT GetOverlayOffset() const { return mOverlayOffset; }
  ShowAnimate* GetPicture() const { return mPicture; }
  ShowAnimate* GetOverlay() const { return mOverlay; }
  ShowAnimate* GetFlag() const { return mFlag; }
  // The pin in picture pixels, from the picture origin, where the flag's foot stands.
  POINT GetFlagPoint() const { return mFlagAt; }
  int GetMarkerCount() const { return static_cast<int>(mMarkers.size()); }
  ShowAnimate* GetMarker(int index) const { return mMarkers[static_cast<std::size_t>(index)].animate; }
  bool IsMarkerShown(int index) const { return mMarkers[static_cast<std::size_t>(index)].shown; }
  POINT GetMarkerPoint(int index) const { return mMarkers[static_cast<std::size_t>(index)].at; }
  bool IsLit() const { return mLit; }
  bool IsPressed() const { return mPressed; }
  int GetLastHole() const { return mLastHole; }
  int GetLastCommand() const { return mLastCommand; }

 private:
  struct Marker {
    ShowAnimate* animate;
    bool shown;
    POINT at;  // the ball in picture pixels, from the picture origin
  };

  static bool ShowsOverhead();
  // The box takes no clicks during a replay or while the viewed ball flies.
  bool TakesLeftButton();
  // The screen point in unscaled picture pixels, truncated toward zero.
  POINT LocalPoint(POINT screen) const;

  void BuildMarkers();
  void ClearMarkers();
  void SetMarkerPosition(int index, int x, int y);
  void ShowMarker(int index);
  void HideMarker(int index);
  void RefreshMarkers();
  void BlinkMarkers();
  void PlaceBallOverlay(int x, int y);
  // The flag on the viewed hole's pin; hidden without a hole.
  void PlaceFlag();
  void OnShotStarted();
  void OnBallAtRest();
  // The viewed player's ball in picture pixels; false without one.
  bool ViewedBallPoint(bool inFlight, int& x, int& y);
  void MoveToOrigin(Animate* animate, POINT offset) const;

  void TrackPoint(POINT screen);
  void DropBall(POINT screen);
  // The player in turn of the viewed game, selected on the command; false without one.
  bool SelectCurrentPlayer(PlayerCommand& current, int& index);
  // The ground under the local point with its lie.
  Position SpotAt(POINT local);
  bool AllowsDrop(POINT screen, const Position& spot, PlayerCommand& current);
  void EndLook();

  std::vector<Marker> mMarkers;
  POINT mOrigin;
  StampClock mClock;
  RenderCommand mRenderer;
  ShowAnimate* mPicture;
  ShowAnimate* mOverlay;
  ShowAnimate* mFlag;
  POINT mFlagAt{0, 0};
  POINT mOverlayOffset;
  bool mLit;
  int mLastHole;
  bool mPressed;
  OverheadInfoShell* mInfo;
  int mViewedIndex = -1;
  int mLastCommand = 0;
};
