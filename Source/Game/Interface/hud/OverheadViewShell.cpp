/*
 * Draws the hole from above with its flag, a marker for each player and an overlay for the viewed
 * ball, and lets the left button look at or drop a ball on a point of it. Process drives the
 * display by polling: it moves the overlay in flight, blinks and refreshes the markers and reacts
 * to the shot state. Everything drawn is placed relative to mOrigin, which SetRect computes, and
 * LocalPoint reverses that for the mouse. A press opens the info box, moves update it, and the
 * release ends the look and, outside camera mode, drops the ball.
 */
#include "hud/OverheadViewShell.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ground.h"
#include "Win32/Messages.h"
#include "hud/InterfaceControlShell.h"
#include "hud/OverheadInfoShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/course/Position.h"
#include "model/device/CachableTexture.h"
#include "model/math/SaturateCast.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"
#include "model/settings/MachineSettings.h"
#include "round/RunningRound.h"
#include "scene/course/GolfBall.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

namespace {

// The overview scales the HUD's horizontal factor by this much.
constexpr float kViewScale = 1.5f;
// The practice range's own hole: the left button looks there as anywhere else.
constexpr int kRangeHole = 19;

// The ground under the ball, asked for every tick of a flight: the last query
// is kept with its answer (not-a-number where there is no ground).
float TerrainHeightUnder(float x, float z) {
  static const CCourse* lastCourse = nullptr;
  // Not-a-number equals nothing, itself included, so the first call cannot match the cache even
  // when no course is loaded and both course pointers are null.
  static float lastX = NAN, lastZ = NAN, lastHeight = NAN;
  const CCourse* course = Engine::LoadedCourse();
  if (course == lastCourse && x == lastX && z == lastZ) return lastHeight;
  float height = NAN;
  // A failed query is cached as well, so a ball over no ground does not repeat the query while it
  // stays at the same x and z.
  if (!Engine::GroundHeightAt(x, z, &height)) height = NAN;
  lastCourse = course, lastX = x, lastZ = z, lastHeight = height;
  return height;
}

}  // namespace

OverheadViewShell::OverheadViewShell(CAnimatedDisplayShell* owner, POINT topLeft)
    : IndicatorShell(owner, topLeft, INDICATOR_OVERHEAD),
      mOrigin(topLeft),
      mOverlayOffset(kOverlayStart),
      mLit(false),
      mLastHole(-1),
      mPressed(false),
      mInfo(nullptr) {
  SetSuppressed(false);
  // Must come before the box size and the pictures below, which are made from the enlarged factor.
  mScaleX *= kViewScale;
  // The box is square and the vertical direction uses mScaleX too, so one factor converts both
  // axes throughout this class.
  const int size = Scale(kDesignSize, mScaleX);
  SetBoxSize(size, size);
  // Starts with bitmap 0; OnShotStarted replaces its first frame with the hole's rendered texture.
  mPicture = NewPicture(0, 0);
  mOverlay = NewPicture(kOverlayBitmap, 0);
  mFlag = NewPicture(kFlagBitmap, 0);
  // The three pictures are deleted in the destructor, so the animations must not delete
  // themselves.
  mPicture->AutoDelete(false);
  mOverlay->AutoDelete(false);
  mFlag->AutoDelete(false);
  mClock.Stamp(kRefreshChannel);
  mClock.Stamp(kBlinkChannel);
  mInfo = new OverheadInfoShell(owner, POINT{topLeft.x, topLeft.y + size + kInfoGap});
  // From here the owner holds the info box as its child; the destructor deletes it only when there
  // is no owner.
  if (owner) owner->AddChild(mInfo);
  MoveTo(topLeft);
}

OverheadViewShell::~OverheadViewShell() {
  delete mPicture;
  delete mOverlay;
  delete mFlag;
  for (const Marker& marker : mMarkers) delete marker.animate;
  // Without an owner the info box belongs to nobody else.
  if (!mOwner) delete mInfo;
}

// ---------------------------------------------------------------------------
// Shell

void OverheadViewShell::Start() {
  IndicatorShell::Start();
  // Markers are made before Open, which starts their animations along with the other pictures.
  BuildMarkers();
  MoveTo(mPosition);
  if (ShowsOverhead()) Open();
}

int OverheadViewShell::End() {
  if (mOwner) {
    mOwner->RemoveAnimation(mPicture);
    mOwner->RemoveAnimation(mOverlay);
    mOwner->RemoveAnimation(mFlag);
    for (const Marker& marker : mMarkers) mOwner->RemoveAnimation(marker.animate);
  }
  return IndicatorShell::End();
}

bool OverheadViewShell::ExecuteCommand(int code) {
  mLastCommand = code;
  return IndicatorShell::ExecuteCommand(code);
}

bool OverheadViewShell::Process() {
  int x, y;
  // In flight the overlay is moved on every call; at rest RefreshMarkers places it at the slower
  // refresh interval.
  if (mPlayer.IsBallInFlight() && ViewedBallPoint(true, x, y)) PlaceBallOverlay(x, y);
  BlinkMarkers();
  if (mClock.LastStamp(kRefreshChannel) > kRefreshMs) {
    RefreshMarkers();
    mClock.Stamp(kRefreshChannel);
  }
  switch (GetState()) {
    case kShotStarted: OnShotStarted(); break;
    case kBallAtRest: OnBallAtRest(); break;
    default: break;
  }
  return IndicatorShell::Process();
}

bool OverheadViewShell::OnSetCursor(const ShellMouseEvent& event) {
  // Over the transparent part of the box the drag cursor is not claimed, matching where a press
  // can start a drag.
  if (!CanDragAt(event.point.x, event.point.y)) return false;
  return CMoveShell::OnSetCursor(event);
}

bool OverheadViewShell::OnShellMessage(const ShellMessage& message) {
  if (message.id == GM_OVERHEADVIEWCHANGED) {
    const bool shown = ShowsOverhead();
    // Acts only on a real change, so a repeated message neither restarts the fade nor closes
    // twice.
    if (mOpen && !shown)
      Close();
    else if (!mOpen && shown)
      Open();
  }
  // Every box hears the message.
  return false;
}

bool OverheadViewShell::ShowsOverhead() {
  const CMachineSettings* machine = CSystemCommand().GetMachineSettings();
  return machine && machine->ShowOverhead();
}

// True when the left button steers the camera, false when it drops the ball. Only practice on a
// hole other than the range gives false; missing settings count as camera mode.
bool OverheadViewShell::IsCameraMode() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  return !settings || settings->GameType() != PLAYGOLF_PRACTICE || settings->PracticeHole() == kRangeHole;
}

bool OverheadViewShell::TakesLeftButton() {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && (settings->IsLoadedReplay() || settings->IsReplayRunning())) return false;
  return !mPlayer.IsBallInFlight();
}

POINT OverheadViewShell::LocalPoint(POINT screen) const {
  // Turns a screen point into unscaled picture coordinates: with the origin at 100 and a factor of
  // 1.5, screen x 130 gives 30 / 1.5 = 20.
  return POINT{TruncateToInt(static_cast<float>(screen.x - mOrigin.x) / mScaleX),
               TruncateToInt(static_cast<float>(screen.y - mOrigin.y) / mScaleX)};
}

// Only the drawn hole is live. A point off the box, or left of or above the
// picture (where truncation toward zero would give texel 0), is not on it.
bool OverheadViewShell::CanDragAt(int x, int y) {
  if (!HitTest(POINT{x, y}) || x < mOrigin.x || y < mOrigin.y) return false;
  CachableTextureC* texture = mRenderer.GetTexture();
  if (!texture) return false;
  const POINT local = LocalPoint(POINT{x, y});
  DWORD texel = 0;
  if (!(*texture)->GetPixelAt(local.x, local.y, D3DFMT_A8R8G8B8, texel)) return false;
  // In this format alpha is the top byte, so the shift leaves a value from 0 to 255. Texels at or
  // below the threshold count as outside the hole.
  return (texel >> 24) > kOpaqueAlpha;
}

void OverheadViewShell::EndDrag() {
  // Read before the base clears the flag. Each right release arrives here, even one with no drag
  // before it, and that one must not place the box again.
  const bool dragged = mDragging;
  CMoveShell::EndDrag();
  // The drag's steps wrote no place; the one it ends on is kept.
  if (dragged) MoveTo(mPosition);
}

// ---------------------------------------------------------------------------
// Layout

void OverheadViewShell::SetRect(const RECT& origin, const SIZE&) {
  const int left = TruncateToInt(static_cast<float>(mRenderer.GetOverheadLeftBuffer()) * mScaleX);
  const int right = TruncateToInt(static_cast<float>(mRenderer.GetOverheadRightBuffer()) * mScaleX);
  // With the box at x 500, 300 wide, and a scaled right edge of 240, the picture's origin is 500 +
  // 300 - 240 = 560, so the hole ends at 800 like the box.
  POINT position{origin.left, origin.top};
  // The drawn hole's right edge meets the box's right edge; the hole stays on
  // the screen sideways.
  mOrigin = POINT{position.x + mBoxWidth - right, position.y};
  int shift = 0;
  // With the origin at -50 and a scaled left edge of 30, the hole would begin at -20, so
  // everything shifts right by 20. The left edge is tested first and wins if both sides stick out.
  if (mOrigin.x + left < 0)
    shift = -(mOrigin.x + left);
  else if (mOrigin.x + right > mScreenWidth)
    shift = mScreenWidth - (mOrigin.x + right);
  mOrigin.x += shift;
  // Box and picture shift by the same amount, which keeps their right edges together.
  position.x += shift;
  IndicatorShell::SetRect(RECT{position.x, position.y, position.x, position.y}, SIZE{mBoxWidth, mBoxHeight});
  // The pictures are placed only now, because MoveToOrigin reads the mOrigin settled above.
  MoveToOrigin(mPicture, POINT{0, 0});
  MoveToOrigin(mOverlay, mOverlayOffset);
  PlaceFlag();
  for (std::size_t i = 0; i < mMarkers.size(); ++i)
    SetMarkerPosition(static_cast<int>(i), mMarkers[i].at.x, mMarkers[i].at.y);
  // The info box hangs below, aligned to the right edge. Its place is saved only outside a drag,
  // so the steps of a drag write nothing.
  if (mInfo)
    mInfo->PlaceAt(POINT{position.x + mBoxWidth - mInfo->GetBoxWidth(), position.y + mBoxHeight + kInfoGap},
                   !mDragging);
}

void OverheadViewShell::MoveToOrigin(Animate* animate, POINT offset) const {
  animate->MoveAnim(
      APosition(static_cast<float>(mOrigin.x + offset.x), static_cast<float>(mOrigin.y + offset.y), 0.0f));
}

// ---------------------------------------------------------------------------
// Showing and hiding

bool OverheadViewShell::Open() {
  if (!IndicatorShell::Open()) return false;
  if (mOwner) {
    mOwner->AddAnimation(mPicture);
    mOwner->StartAnimationAt(mFlag, 0);
    mOwner->StartAnimationAt(mOverlay, 0);
    for (const Marker& marker : mMarkers) mOwner->StartAnimationAt(marker.animate, 0);
  }
  // Every marker's animation was started above, hidden ones included, so those have to be faded
  // out explicitly.
  for (const Marker& marker : mMarkers) {
    if (marker.shown)
      marker.animate->FadeIn(0);
    else
      marker.animate->FadeOut(0);
  }
  // Opening begins in the lit phase, in step with the markers just faded in; BlinkMarkers goes on
  // from this flag.
  mLit = true;
  FadeInView(kOpenFadeMs);
  return true;
}

bool OverheadViewShell::Close() {
  if (!IndicatorShell::Close()) return false;
  if (mOwner) {
    mOwner->RemoveAnimation(mPicture);
    mOwner->RemoveAnimation(mOverlay);
    mOwner->RemoveAnimation(mFlag);
  }
  for (const Marker& marker : mMarkers) {
    if (mOwner) mOwner->RemoveAnimation(marker.animate);
    marker.animate->FadeOut(0);
  }
  mLit = false;
  return true;
}

bool OverheadViewShell::FadeInView(DWORD ms) {
  if (!ShowsOverhead()) return false;
  mPicture->FadeIn(ms);
  mOverlay->FadeIn(ms);
  mFlag->FadeIn(ms);
  mOpen = true;
  // Hidden markers are left out, or a ball in the cup or on the tee would get its marker back with
  // the fade.
  for (const Marker& marker : mMarkers)
    if (marker.shown) marker.animate->FadeIn(ms);
  return true;
}

void OverheadViewShell::FadeOut(DWORD ms) {
  mPicture->FadeOut(ms);
  mOverlay->FadeOut(ms);
  mFlag->FadeOut(ms);
  for (const Marker& marker : mMarkers) marker.animate->FadeOut(ms);
  mOpen = false;
}

// The info box is no box of the HUD root's: it views what this box views.
void OverheadViewShell::SelectGame(int gameIndex) {
  // There is one marker per player of the selected game, so the old ones go before the selection
  // and new ones are built after it.
  ClearMarkers();
  IndicatorShell::SelectGame(gameIndex);
  if (mInfo) mInfo->SelectGame(gameIndex);
  BuildMarkers();
}

void OverheadViewShell::SelectPlayer(int playerIndex) {
  mViewedIndex = playerIndex;
  IndicatorShell::SelectPlayer(playerIndex);
  if (mInfo) mInfo->SelectPlayer(playerIndex);
}

// ---------------------------------------------------------------------------
// Markers

void OverheadViewShell::BuildMarkers() {
  if (!mMarkers.empty()) ClearMarkers();
  const int count = std::max(0, mGame.GetNumPlayers());
  for (int i = 0; i < count; ++i) {
    // The marker bitmaps repeat once there are more players than pictures.
    ShowAnimate* marker = NewPicture(static_cast<WORD>(kFirstMarkerBitmap + i % kMarkerBitmaps), 0);
    marker->AutoDelete(false);
    // Enters the list as not shown, since ShowMarker returns early for a marker already marked as
    // shown.
    mMarkers.push_back(Marker{marker, false, POINT{0, 0}});
    // A box already open shows its new markers as opening would.
    if (mOpen && mOwner) mOwner->StartAnimationAt(marker, 0);
    ShowMarker(i);
  }
}

void OverheadViewShell::ClearMarkers() {
  for (const Marker& marker : mMarkers) {
    // The display must let go of the animation before it is deleted.
    if (mOwner) mOwner->RemoveAnimation(marker.animate);
    delete marker.animate;
  }
  mMarkers.clear();
}

void OverheadViewShell::SetMarkerPosition(int index, int x, int y) {
  if (index < 0 || index >= GetMarkerCount()) return;
  Marker& marker = mMarkers[static_cast<std::size_t>(index)];
  // Keeps the centre in picture pixels relative to mOrigin, not the corner, so SetRect can pass it
  // back here after the box moves.
  marker.at = POINT{x, y};
  // Half the marker's side: at a factor of 2 this is 5 pixels, taken off both coordinates to
  // centre the marker on the ball.
  const int half = Scale(2.5f, mScaleX);
  MoveToOrigin(marker.animate, POINT{x - half, y - half});
}

void OverheadViewShell::ShowMarker(int index) {
  if (index < 0 || index >= GetMarkerCount()) return;
  Marker& marker = mMarkers[static_cast<std::size_t>(index)];
  if (marker.shown) return;
  marker.shown = true;
  // In the dark phase the marker stays faded out and appears with the others at the next lit
  // phase, which keeps the blink in step.
  if (mLit && mOpen)
    marker.animate->FadeIn(0);
  else
    marker.animate->FadeOut(0);
}

void OverheadViewShell::HideMarker(int index) {
  if (index < 0 || index >= GetMarkerCount()) return;
  Marker& marker = mMarkers[static_cast<std::size_t>(index)];
  if (!marker.shown) return;
  marker.animate->FadeOut(0);
  marker.shown = false;
}

// Moves the markers to the balls; a ball in the cup or on the tee loses its
// marker, and only a ball at rest after the viewed shot brings one back.
void OverheadViewShell::RefreshMarkers() {
  for (int i = 0; i < GetMarkerCount(); ++i) {
    PlayerCommand player;
    if (!player.Select(mGame.GetGameID(), i)) continue;
    if (player.IsBallInCup() || player.IsBallOnTee()) {
      HideMarker(i);
      continue;
    }
    int x, y;
    // The point comes back already scaled by mScaleX, as SetMarkerPosition expects.
    mRenderer.GetXYCoordinate(*player.GetBallPosition(), mScaleX, x, y);
    SetMarkerPosition(i, x, y);
  }
  int x, y;
  if (!mPlayer.IsBallInFlight() && ViewedBallPoint(false, x, y)) PlaceBallOverlay(x, y);
  PlaceFlag();
}

// The flag stands on the pin at its own size over the hole's picture: the picture's few pixels of
// green show no cup of their own.
void OverheadViewShell::PlaceFlag() {
  const CHole* hole = mGame.GetHole(0);
  if (!hole) return;
  mRenderer.GetXYCoordinate(hole->PinPosition(), mScaleX, mFlagAt.x, mFlagAt.y);
  // Takes the scaled foot of the flag off the pin's point, so the foot and not the bitmap's corner
  // stands on the pin.
  MoveToOrigin(mFlag, POINT{mFlagAt.x - Scale(static_cast<float>(kFlagFoot.x), mScaleX),
                            mFlagAt.y - Scale(static_cast<float>(kFlagFoot.y), mScaleX)});
}

void OverheadViewShell::BlinkMarkers() {
  if (!mOpen) return;
  const DWORD since = mClock.LastStamp(kBlinkChannel);
  // One clock channel times both phases: it is stamped only when the phase flips, so it measures
  // the time since the last flip.
  if (mLit && since > kLitMs) {
    for (const Marker& marker : mMarkers)
      if (marker.shown) marker.animate->FadeOut(1);
    mLit = false;
  } else if (!mLit && since > kDarkMs) {
    for (const Marker& marker : mMarkers)
      if (marker.shown) marker.animate->FadeIn(1);
    mLit = true;
  } else {
    return;
  }
  mClock.Stamp(kBlinkChannel);
}

bool OverheadViewShell::ViewedBallPoint(bool inFlight, int& x, int& y) {
  const CPlayer* viewed = mPlayer.GetPlayer();
  CGolfBall* ball = viewed ? viewed->GetGolfBall() : nullptr;
  // Returns with x and y unset; callers may read them only after true.
  if (!ball) return false;
  // In flight the ball is where its flight has taken it; at rest it is the player's ball position.
  const APosition at =
      inFlight ? static_cast<APosition>(ball->GetPosition()) : static_cast<APosition>(*mPlayer.GetBallPosition());
  mRenderer.GetXYCoordinate(at, mScaleX, x, y);
  return true;
}

float OverheadViewShell::OverlaySize(float heightOverGround) {
  float share = heightOverGround / kOverlayHeightInches;
  // No ground under the ball gives not-a-number, which no clamp catches.
  if (std::isnan(share)) share = 0.0f;
  // A ball below the ground counts as on it, and above the reference height the overlay grows no
  // further. Halfway up, the share is 0.5 and the size is the ground size plus half the growth.
  share = std::clamp(share, 0.0f, 1.0f);
  return std::min(kOverlayGroundSize + kOverlayGrowth * share, kOverlayMaxSize);
}

void OverheadViewShell::PlaceBallOverlay(int x, int y) {
  const CPlayer* viewed = mPlayer.GetPlayer();
  CGolfBall* ball = viewed ? viewed->GetGolfBall() : nullptr;
  float height = 0.0f;
  if (ball) {
    const Position at = ball->GetPosition();
    // Not-a-number from a missing ground passes through to OverlaySize, which turns it into the
    // ground size.
    height = at.y - TerrainHeightUnder(at.x, at.z);
  }
  const float size = OverlaySize(height);
  mOverlay->ScaleAnim(size / kOverlayBitmapSize);
  // Centres the overlay on the point: a size of 8 at a factor of 1.5 is 12 pixels wide, so the
  // corner lies 6 to the left and above.
  const int half = TruncateToInt(size * mScaleX / 2.0f);
  mOverlayOffset = POINT{x - half, y - half};
  MoveToOrigin(mOverlay, mOverlayOffset);
}

// The picture changes only at the first shot of a new hole.
void OverheadViewShell::OnShotStarted() {
  const int hole = mGame.GetHoleNumber();
  // mLastHole starts at -1, so the first shot after construction counts as a new hole too.
  if (hole != mLastHole) {
    mLastHole = hole;
    if (CachableTextureC* texture = mRenderer.GetTexture()) {
      mPicture->SetFirstFrame(new PassedSurfaceFrame(texture, CPoint(mPosition.x, mPosition.y), mScaleX, nullptr), 0);
      // Called after the picture has been given its new frame from the texture.
      mRenderer.ReleaseOverheadRenderTarget();
    }
    // The new hole may have other left and right edges, so the layout is worked out again.
    MoveTo(mPosition);
  }
  // The overlay stands in for the viewed player's marker during the shot, starting from the
  // marker's last point. Hiding keeps that point, so it can still be read below.
  HideMarker(mViewedIndex);
  if (mViewedIndex >= 0 && mViewedIndex < GetMarkerCount()) {
    const POINT at = mMarkers[static_cast<std::size_t>(mViewedIndex)].at;
    PlaceBallOverlay(at.x, at.y);
  }
  RefreshMarkers();
}

void OverheadViewShell::OnBallAtRest() {
  // A holed ball ends its shot without a marker.
  if (mPlayer.IsBallInCup()) {
    HideMarker(mViewedIndex);
    return;
  }
  SetMarkerPosition(mViewedIndex, mOverlayOffset.x, mOverlayOffset.y);
  ShowMarker(mViewedIndex);
}

// ---------------------------------------------------------------------------
// Look and drop

bool OverheadViewShell::OnMouse(const ShellMouseEvent& event) {
  if (mDisabled) return false;
  // The right-button drag still works during a replay or a flight.
  if (!TakesLeftButton()) return CMoveShell::OnMouse(event);
  switch (event.message) {
    case WM_LBUTTONDOWN:
      // A press beside the drawn hole falls through to the base handling and starts no look.
      if (!CanDragAt(event.point.x, event.point.y)) break;
      mPressed = true;
      TrackPoint(event.point);
      if (mInfo) mInfo->Open();
      return true;
    case WM_MOUSEMOVE:
      if (!mPressed) break;
      // Once pressed, the whole box counts, transparent parts included. Leaving it ends the look
      // and clears mPressed, so a later release outside drops no ball.
      if (HitTest(event.point))
        TrackPoint(event.point);
      else
        EndLook();
      return true;
    case WM_LBUTTONUP:
      if (!mPressed) break;
      const bool cameraMode = IsCameraMode();
      EndLook();
      if (!cameraMode) DropBall(event.point);
      return true;
  }
  return CMoveShell::OnMouse(event);
}

// The press is over: the info box closes and the camera goes back to the round.
void OverheadViewShell::EndLook() {
  mPressed = false;
  if (mInfo) mInfo->Close();
  // Outside camera mode TrackPoint never moved the camera, so there is nothing to reset.
  if (IsCameraMode()) mRenderer.ResetCamera();
}

void OverheadViewShell::TrackPoint(POINT screen) {
  const POINT local = LocalPoint(screen);
  APosition world;
  if (IsCameraMode()) {
    // The world point returned for the camera is also the one the info box measures.
    world = mRenderer.SetCamera(local.x, local.y, mGame.GetHoleNumber());
  } else {
    const Position spot = SpotAt(local);
    world = spot;
    PlayerCommand current;
    int index;
    // The player is selected first, because AllowsDrop works on him. An allowed spot is already
    // passed to FollowLastShot while the button is held; the release adds the tee state and the
    // start of the turn.
    if (SelectCurrentPlayer(current, index) && AllowsDrop(screen, spot, current)) current.FollowLastShot(spot);
  }
  if (mInfo) mInfo->ShowPoint(world);
}

void OverheadViewShell::DropBall(POINT screen) {
  PlayerCommand current;
  int index;
  GameLevelShell* level = RunningLevel();
  // Without a player in turn or a running round nothing moves and nothing is told.
  if (!level || !SelectCurrentPlayer(current, index)) return;
  const Position spot = SpotAt(LocalPoint(screen));
  // The release point is checked afresh, as it can differ from the last tracked one. A refused
  // spot starts no turn.
  if (!AllowsDrop(screen, spot, current) || !current.FollowLastShot(spot)) return;
  // The tee state comes from the lie at the new spot and is set before the turn starts.
  if (CGolfBall* ball = current.GetPlayer()->GetGolfBall()) ball->SetOnTee(spot.IsThis(LIE_TEE_BOX));
  current.StartTurn();
  StartPlayerTurn(mGame.GetGameID(), index);
  if (InterfaceControlShell* hud = LevelHud(level)) hud->PostCommand(HUD_TURN_START);
}

bool OverheadViewShell::SelectCurrentPlayer(PlayerCommand& current, int& index) {
  CGameCommand game(mGame.GetGameID());
  index = game.GetPlayerId();
  // The player in turn can be another than the viewed one, so mViewedIndex is not used here. A
  // negative index means nobody is in turn.
  return index >= 0 && current.Select(mGame.GetGameID(), index);
}

Position OverheadViewShell::SpotAt(POINT local) {
  APosition world;
  mRenderer.GetWorldCoordinate(local.x, local.y, world);
  Position spot;
  // Only x and z are taken from the picture; the height is passed as 0.
  spot.UpdatePosition(APosition(world.x, 0.0f, world.z));
  return spot;
}

bool OverheadViewShell::AllowsDropAt(POINT screen, const Position& spot) {
  PlayerCommand current;
  int index;
  return SelectCurrentPlayer(current, index) && AllowsDrop(screen, spot, current);
}

// Not by the pin, not an unplayable lie, on the drawn hole, and with room to stand.
bool OverheadViewShell::AllowsDrop(POINT screen, const Position& spot, PlayerCommand& current) {
  const CHole* hole = mGame.GetHole(0);
  // Without a hole no drop is allowed. The limit itself is allowed: only a distance below
  // kPinReach is refused.
  if (!hole || hole->PinPosition().DistanceFrom(spot) < kPinReach) return false;
  if (spot.IsThis(LIE_UNPLAYABLE) || !CanDragAt(screen.x, screen.y)) return false;
  // The stance is tested last, once the checks on pin, lie and picture have passed.
  return current.IsStanceOnTerrain(spot, kStanceRise, kStanceReach);
}
