/*
 * Loads one picture late and draws it scaled. The setters free the held picture when its module,
 * scale or size changes, and Prep loads it again when its id differs from the current frame
 * number. Both ways of drawing end in DrawInto, which needs Prep to have run.
 */
#include "scene/frames/BackgroundFrame.h"

#include <cmath>

#include "Animator/DrawDispatch.h"
#include "model/math/SaturateCast.h"

namespace {

int Scaled(int value, float scale) { return TruncateToInt(static_cast<double>(value) * scale); }

}  // namespace

BackgroundFrame::BackgroundFrame() = default;

BackgroundFrame::~BackgroundFrame() = default;

bool BackgroundFrame::SetInstance(HINSTANCE module, DWORD flags) {
  const bool changed = module != mModule || flags != mFlags;
  // The same frame number may name another picture in the new module; a change of flags alone
  // keeps the picture.
  if (module != mModule) mPicture.Free();
  mModule = module;
  mFlags = flags;
  return changed;
}

bool BackgroundFrame::Move(const APosition& position) {
  if (position.x == mPosition.x && position.y == mPosition.y && position.z == mPosition.z) return false;
  mPosition = position;
  return true;
}

void BackgroundFrame::MakePictureAtScale(float scale) {
  if (scale == mMadeScale) return;
  mMadeScale = scale;
  // Made again at its next preparation.
  mPicture.Free();
}

void BackgroundFrame::MakePictureAtSize(CSize size) {
  if (size == mMadeSize) return;
  mMadeSize = size;
  mPicture.Free();
}

void BackgroundFrame::Prep(Animator*) {
  if (mPicture.GetId() == CFrame()) return;
  // A made size wins over a made scale when both are set.
  if (mMadeSize.cx > 0 && mMadeSize.cy > 0)
    mPicture.LoadSized(CFrame(), mMadeSize);
  else if (mMadeScale > 0.0f)
    mPicture.LoadScaled(CFrame(), mMadeScale);
  else
    mPicture.Load(CFrame());
}

CRect& BackgroundFrame::Draw(Animator*) {
  const CSize size = mPicture.GetSize();
  // The position is rounded but the size truncated: x 10.6 and width 1025 at scale 0.5 span 11 to
  // 523.
  const int left = TruncateToInt(std::round(mPosition.x));
  const int top = TruncateToInt(std::round(mPosition.y));
  mRect = DrawInto(CRect(left, top, left + Scaled(size.cx, mScale), top + Scaled(size.cy, mScale)));
  return mRect;
}

CRect BackgroundFrame::DrawBackground(Animator* animator, CRect* rect) {
  Prep(animator);
  if (rect == nullptr) return Draw(animator);
  // Edges are scaled, not the width, and mPosition is not used: 10 to 101 at scale 0.5 becomes 5
  // to 50.
  mRect = DrawInto(CRect(Scaled(rect->left, mScale), Scaled(rect->top, mScale), Scaled(rect->right, mScale),
                         Scaled(rect->bottom, mScale)));
  return mRect;
}

CRect BackgroundFrame::DrawInto(const CRect& destination) {
  if (!HasPicture() || destination.IsRectEmpty()) return CRect();
  Anim::DrawPicture(destination, mPicture.GetTexture(), mScale, GetFade());
  MarkDrawn();
  return destination;
}

void BackgroundFrame::SelectFrame(WORD) {}

void BackgroundFrame::LoadFrame(WORD) {}
