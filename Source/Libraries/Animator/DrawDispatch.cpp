/*
 * Passes draw requests to the global renderer, after dropping those that have no renderer, no
 * texture or the colour CLR_NONE. Colours are converted to the renderer's format on the way.
 * DrawScene frames a whole list of elements: it opens a scene only when none is open, and closes
 * and presents only a scene it opened itself, so nested calls add to the outer scene.
 */
#include "Animator/DrawDispatch.h"

#include <algorithm>

#include "Animator/AnimationList.h"
#include "Animator/FontMetric.h"
#include "Win32/DrawTextFlags.h"
#include "model/device/Render3D.h"
#include "model/math/ColorPacking.h"

namespace Anim {

// The byte order turns round: a COLORREF keeps red in its lowest byte, ARGB keeps blue there. Pure
// red, 0x000000FF, at alpha 1 becomes 0xFFFF0000.
DWORD ToRendererColor(COLORREF color, float alpha) {
  return PackColorARGB(SaturateColorByte(alpha * 255.0f), GetRValue(color), GetGValue(color), GetBValue(color));
}

void DrawTextRun(const RECT& area, const std::string& text, int fontSize, COLORREF color, float alpha,
                 const RECT* box) {
  if (gpRenderer == nullptr || color == CLR_NONE || text.empty()) return;
  gpRenderer->DrawString(&area, text.c_str(), fontSize, ToRendererColor(color, alpha), box);
}

// The index ties End to the BeginControl made here; it is -1 when there was no renderer to begin
// with.
ControlMark::ControlMark(const char* kind, std::string name, bool disabled)
    : mIndex(gpRenderer ? gpRenderer->BeginControl(kind, std::move(name), disabled) : -1) {}

void ControlMark::End(const RECT& area) {
  if (gpRenderer != nullptr) gpRenderer->EndControl(mIndex, area);
}

void DrawBar(const RECT& area, COLORREF color) {
  if (gpRenderer == nullptr || color == CLR_NONE) return;
  gpRenderer->FillRect(area, ToRendererColor(color, 1.0f));
}

void DrawCaret(const RECT& area, int fontSize, COLORREF color, float alpha) {
  // The bar is a glyph, drawn a little right of its pen: it is laid out in a box as wide as its
  // advance, so its pixels stay within its own box however thin the caret's area.
  const LONG advance = RunWidth(FontDesc{fontSize, FontFace::Sans}, "|");
  // With left 100, right 101 and an advance of 5, the box reaches 105 while the area stays one
  // pixel wide.
  const RECT box{area.left, area.top, std::max(area.right, area.left + advance), area.bottom};
  DrawTextRun(area, "|", fontSize, color, alpha, &box);
}

void DrawLine(const POINT& from, const POINT& to, COLORREF color, float alpha) {
  if (gpRenderer == nullptr || color == CLR_NONE) return;
  gpRenderer->DrawLine(from, to, ToRendererColor(color, alpha));
}

void DrawWorldLine(const POINT& from, const POINT& to, const CVector3& worldFrom, const CVector3& worldTo,
                   COLORREF color, float alpha) {
  if (gpRenderer == nullptr || color == CLR_NONE) return;
  gpRenderer->DrawWorldLine(from, to, worldFrom, worldTo, ToRendererColor(color, alpha));
}

void DrawWorldPicture(const RECT& destination, CachableTextureC* texture, const CVector3 (&corners)[4], float alpha,
                      COLORREF tint) {
  if (gpRenderer == nullptr || texture == nullptr) return;
  // The tint is packed fully opaque because the picture's opacity travels separately in alpha.
  gpRenderer->BltWorld(&destination, texture, corners, alpha, ToRendererColor(tint, 1.0f));
}

void DrawPicture(const RECT& destination, CachableTextureC* texture, float scale, float alpha) {
  if (gpRenderer == nullptr || texture == nullptr) return;
  gpRenderer->Blt(&destination, texture, scale, scale != 1.0f, alpha);
}

void DrawTurnedPicture(CachableTextureC* texture, const POINT& at, const POINT& pivot, float scaleX, float scaleY,
                       float turn, float alpha) {
  if (gpRenderer == nullptr || texture == nullptr) return;
  gpRenderer->BltTurned(texture, at, pivot, scaleX, scaleY, turn, alpha);
}

void DrawScene(Animator& animator, AnimationList& elements, DWORD clearFlags, bool present) {
  Render3D* renderer = gpRenderer;
  const bool sceneOpen = renderer != nullptr && renderer->InScene();
  // Left alone, most of a quiet screen's frames would be made only to wait unseen.
  if (present && !sceneOpen && renderer != nullptr && renderer->WaitInsteadOfUnseenScene()) return;
  // The order of the tests matters: BeginScene is called only with a renderer and no open scene.
  // If it fails, ownScene is false, so the elements still run but the clear, EndScene and Present
  // are skipped.
  const bool ownScene = renderer != nullptr && !sceneOpen && SUCCEEDED(renderer->BeginScene());
  if (ownScene && clearFlags != 0) renderer->Clear(nullptr, clearFlags);
  elements.DrawAll(&animator);
  if (!ownScene) return;
  renderer->EndScene();
  if (present) renderer->Present();
}

}  // namespace Anim
