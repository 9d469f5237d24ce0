/*
 * Lays the overhead picture of the hole and its ball markers over the notes page, and turns
 * pointer moves over the drawn hole into measurements for that page. SetGameId makes one marker
 * per player and PlaceMarkers puts it at the ball; EnableMarkers and DisableMarkers put the
 * pictures on the owner's animator and take them off. A marker's placed flag says it has a ball to
 * show, while mMarkersShown says which half of the blink is running, so a placed marker may be off
 * the animator. Process drives the blink, and End must run before destruction, or the animator
 * would keep deleted pictures.
 */
#include "presentation/NotesOverheadViewShell.h"

#include "Image/Image.h"
#include "Win32/Messages.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/Position.h"
#include "model/device/CachableTexture.h"
#include "model/device/Direct3DTexture.h"
#include "model/math/SaturateCast.h"
#include "presentation/CourseNotesShell.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/AnimatedDisplayShell.h"

NotesOverheadViewShell::NotesOverheadViewShell(CourseNotesShell* notes, const CPoint& position, float scale)
    : CAnimatedControlShell(notes->GetOwner()),
      mMeasuring(false),
      mScale(scale * kViewScale),
      mHolePicture(nullptr),
      mCurrentMarker(nullptr),
      mMarkersShown(false),
      mGameId(0),
      mEnabled(false),
      mSize{TruncateToInt(kDesignSize * mScale), TruncateToInt(kDesignSize * mScale)},
      mPosition(position),
      mNotes(notes) {
  // The margin is the drawn picture's: draw it first.
  CachableTextureC* texture = mRenderer.GetTexture();
  // Shifted before any picture is made, since NewPicture and the texture's frame both take
  // mPosition as their place.
  mPosition.x -= mRenderer.GetOverheadLeftBuffer();
  mHolePicture = NewPicture(kPlaceholderBitmap);
  // Without a texture the placeholder bitmap stays as the hole's picture.
  if (texture) mHolePicture->SetFirstFrame(new PassedSurfaceFrame(texture, mPosition, mScale, nullptr), 0);
  mCurrentMarker = NewPicture(kCurrentMarkerBitmap);
}

// End took the pictures off the animator.
NotesOverheadViewShell::~NotesOverheadViewShell() {
  delete mHolePicture;
  delete mCurrentMarker;
  for (const BallMarker& marker : mMarkers) delete marker.picture;
}

ShowAnimate* NotesOverheadViewShell::NewPicture(WORD bitmapId) const {
  // Made at the view's scale; the engine's render that replaces the placeholder is drawn scaled.
  auto* frame = new SurfaceFrame(bitmapId, mPosition, mScale, GetBmpInstance(), nullptr);
  if (mScale != 1.0f) frame->MakePicturesAtScale();
  auto* picture = new ShowAnimate(frame, kSortOrder, ShowAnimate::kStill, 0);
  // The view deletes its pictures itself, in the destructor and in DestroyMarkers, so the animator
  // must not delete them too.
  picture->AutoDelete(false);
  return picture;
}

void NotesOverheadViewShell::Start() {
  CAnimatedControlShell::Start();
  SetRect(RECT{mPosition.x, mPosition.y, mPosition.x, mPosition.y}, mSize);
}

int NotesOverheadViewShell::End() {
  DisableMarkers();
  return CAnimatedControlShell::End();
}

void NotesOverheadViewShell::SetRect(const RECT& origin, const SIZE&) { CAnimatedControlShell::SetRect(origin, mSize); }

bool NotesOverheadViewShell::Process() {
  BlinkMarkers();
  return CAnimatedControlShell::Process();
}

// Undoes the view's offset and scale: at mScale 1.5 a point 150 pixels right of mPosition is
// picture pixel 100.
POINT NotesOverheadViewShell::LocalPoint(POINT screen) const {
  return POINT{TruncateToInt(static_cast<float>(screen.x - mPosition.x) / mScale),
               TruncateToInt(static_cast<float>(screen.y - mPosition.y) / mScale)};
}

// The texture need not be the view's size: a texel outside it is no hit.
bool NotesOverheadViewShell::HitTest(POINT point) {
  if (!CAnimatedControlShell::HitTest(point)) return false;
  CachableTextureC* texture = mRenderer.GetTexture();
  if (!texture) return false;
  const POINT local = LocalPoint(point);
  DWORD texel = 0;
  if (!(*texture)->GetPixelAt(local.x, local.y, D3DFMT_A8R8G8B8, texel)) return false;
  // Alpha is the top byte of the texel: 8 still misses, 9 hits.
  return (texel >> 24) > kOpaqueAlpha;
}

bool NotesOverheadViewShell::OnMouse(const ShellMouseEvent& event) {
  if (mEnabled) {
    if (!HitTest(event.point)) {
      // The flag makes leaving the hole clear the panel once, not on each later event outside it.
      if (mMeasuring) {
        mMeasuring = false;
        mNotes->ClearMeasurement();
      }
    } else if (event.message == WM_MOUSEMOVE) {
      mMeasuring = true;
      const POINT local = LocalPoint(event.point);
      APosition world;
      mRenderer.GetWorldCoordinate(local.x, local.y, world);
      mNotes->MeasurePoint(world);
    }
  }
  return CAnimatedControlShell::OnMouse(event);
}

// ---------------------------------------------------------------------------
// Markers

void NotesOverheadViewShell::SetGameId(int gameId) {
  mGameId = gameId;
  BuildMarkers();
  PlaceMarkers();
}

void NotesOverheadViewShell::BuildMarkers() {
  if (!mMarkers.empty()) DestroyMarkers();
  const int count = CGameCommand(mGameId).GetNumPlayers();
  // Index 0 takes bitmap 12995 and index 7 takes 13002; index 8 starts again at 12995.
  for (int i = 0; i < count; ++i)
    mMarkers.push_back(BallMarker{NewPicture(static_cast<WORD>(kFirstMarkerBitmap + i % kMarkerBitmaps)), false});
}

void NotesOverheadViewShell::DestroyMarkers() {
  for (const BallMarker& marker : mMarkers) {
    // A placed marker may be on the animator, so it comes off before its picture is deleted.
    if (marker.placed) mOwner->RemoveAnimation(marker.picture);
    delete marker.picture;
  }
  mMarkers.clear();
}

void NotesOverheadViewShell::PlaceMarkers() {
  for (int i = 0; i < GetMarkerCount(); ++i) {
    PlayerCommand player;
    if (!player.Select(mGameId, i) || !player.GetBallPosition()) {
      HideMarker(i);
      continue;
    }
    // The turn is tested before the tee and the cup, so the player in turn keeps the still marker
    // even with his ball on the tee.
    if (player.IsNextToPlay()) {
      HideMarker(i);
      MoveToBall(mCurrentMarker, player);
    } else if (player.IsBallInCup() || player.IsBallOnTee()) {
      HideMarker(i);
    } else {
      MoveToBall(mMarkers[static_cast<std::size_t>(i)].picture, player);
      ShowMarker(i);
    }
  }
}

void NotesOverheadViewShell::MoveToBall(ShowAnimate* picture, PlayerCommand& player) {
  int x = 0, y = 0;
  mRenderer.GetXYCoordinate(*player.GetBallPosition(), mScale, x, y);
  // The picture's corner goes this far left of and above the ball's point: at mScale 1.5 that is
  // 5.25, cut to 5 pixels.
  const int d = TruncateToInt(3.5f * mScale);
  picture->MoveAnim(mPosition.x + x - d, mPosition.y + y - d, 0, 0, CPoint(0, 0));
}

void NotesOverheadViewShell::ShowMarker(int index) {
  BallMarker& marker = mMarkers[static_cast<std::size_t>(index)];
  if (marker.placed) return;
  // A disabled view, or one between blinks, shows it when it next shows the markers.
  if (mEnabled && mMarkersShown) mOwner->StartAnimation(marker.picture);
  marker.placed = true;
}

void NotesOverheadViewShell::HideMarker(int index) {
  BallMarker& marker = mMarkers[static_cast<std::size_t>(index)];
  if (!marker.placed) return;
  mOwner->RemoveAnimation(marker.picture);
  marker.placed = false;
}

bool NotesOverheadViewShell::EnableMarkers() {
  if (mEnabled) return false;
  mOwner->StartAnimation(mHolePicture);
  mOwner->StartAnimation(mCurrentMarker);
  // The view still counts as disabled here, so ShowMarker sets the flags without starting anything
  // and the loop below starts each placed marker once.
  PlaceMarkers();
  for (const BallMarker& marker : mMarkers)
    if (marker.placed) mOwner->StartAnimation(marker.picture);
  mMarkersShown = true;
  mEnabled = true;
  mClock.Stamp(kBlinkChannel);
  return true;
}

bool NotesOverheadViewShell::DisableMarkers() {
  if (!mEnabled) return false;
  mOwner->RemoveAnimation(mHolePicture);
  mOwner->RemoveAnimation(mCurrentMarker);
  for (const BallMarker& marker : mMarkers)
    if (marker.placed) mOwner->RemoveAnimation(marker.picture);
  mMarkersShown = false;
  mEnabled = false;
  return true;
}

// The clock is stamped at a flip and not at each call, so the lit half runs past 1000 ms and the
// dark half past 300 ms, a cycle of about 1.3 seconds. Markers placed during the dark half wait
// for the next lit one.
void NotesOverheadViewShell::BlinkMarkers() {
  if (!mEnabled) return;
  const DWORD since = mClock.LastStamp(kBlinkChannel);
  if (mMarkersShown && since > kLitMs) {
    for (const BallMarker& marker : mMarkers)
      if (marker.placed) mOwner->RemoveAnimation(marker.picture);
    mMarkersShown = false;
  } else if (!mMarkersShown && since > kDarkMs) {
    for (const BallMarker& marker : mMarkers)
      if (marker.placed) mOwner->StartAnimation(marker.picture);
    mMarkersShown = true;
  } else {
    return;
  }
  mClock.Stamp(kBlinkChannel);
}
