#include "controls/MadeAtScale.h"

#include "Image/Image.h"
#include "controls/ButtonShell.h"
#include "controls/ListBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "scene/ButtonFrame.h"
#include "scene/ShowAnimate.h"
#include "scene/SurfaceFrame.h"
#include "scene/TextInfo.h"

Animate* NewPictureMadeAtScale(int bitmapId, int x, int y, int sortOrder, float scale) {
  auto* frame = new SurfaceFrame(static_cast<WORD>(bitmapId), CPoint(x, y), scale, GetBmpInstance(), nullptr);
  frame->MakePicturesAtScale();
  auto* picture = new ShowAnimate(frame, sortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  return picture;
}

void MakeFacesAtScale(CButtonShell& button) {
  if (auto* face = dynamic_cast<ButtonFrame*>(button.GetFrame())) face->MakePicturesAtScale();
}

void MakeScrollBarAtScale(CListBoxShell& list) {
  CScrollBarShell* bar = list.GetScrollBar();
  if (bar == nullptr) return;
  const Animate* pieces[] = {bar->GetTrack(), bar->GetUpArrow(), bar->GetDownArrow(), bar->GetThumb()};
  for (const Animate* piece : pieces)
    if (auto* frame = piece ? dynamic_cast<SurfaceFrame*>(piece->GetFrame()) : nullptr) frame->MakePicturesAtScale();
}

void TallEnoughForItsLine(TextInfo& text) {
  const int line = text.GetLineHeight();
  CRect& box = text.GetRect();
  if (box.Height() >= line) return;
  box.top -= (line - box.Height()) / 2;
  box.bottom = box.top + line;
}
