#pragma once
// How the frame library's elements reach the renderer: one scene per animator frame, and the two
// kinds of draw an element makes (a picture, a run of text). Draws outside a scene are dropped by
// the renderer, as a real device drops them when it is lost.
#include <string>

#include "Win32/WinTypes.h"

class Animator;
class CachableTextureC;
class CVector3;

namespace Anim {

class AnimationList;

// An opacity held to 0..1; not-a-number counts as invisible.
inline float ClampOpacity(float level) { return level >= 1.0f ? 1.0f : (level > 0.0f ? level : 0.0f); }

// A COLORREF (0x00BBGGRR) with an opacity from 0 to 1, as the renderer's ARGB colour.
DWORD ToRendererColor(COLORREF color, float alpha);

// Draws a run of text, laid out in the box (null: the area); nothing without a renderer.
void DrawTextRun(const RECT& area, const std::string& text, int fontSize, COLORREF color, float alpha,
                 const RECT* box = nullptr);
// Draws the text caret: a bar at the area's left, in the font size and colour of its text.
void DrawCaret(const RECT& area, int fontSize, COLORREF color, float alpha);
// Draws a line between two points of the screen; nothing without a renderer.
void DrawLine(const POINT& from, const POINT& to, COLORREF color, float alpha);
// Draws a line between two points of the course, at the screen points they project to, hidden
// where the ground stands in front of it; nothing without a renderer.
void DrawWorldLine(const POINT& from, const POINT& to, const CVector3& worldFrom, const CVector3& worldTo,
                   COLORREF color, float alpha);
// Draws a picture over four points of the course (back-left, back-right, front-right, front-left),
// recorded into the destination box around them, its pixels multiplied by the tint (COLORREF);
// nothing without a renderer or a texture.
void DrawWorldPicture(const RECT& destination, CachableTextureC* texture, const CVector3 (&corners)[4], float alpha,
                      COLORREF tint = 0x00FFFFFF);
// Draws a picture into the destination; nothing without a renderer or a texture.
void DrawPicture(const RECT& destination, CachableTextureC* texture, float scale, float alpha);
// Draws a picture turned by `turn` radians (clockwise) about its pixel `pivot`, which stands at
// `at`, scaled about it (a negative x scale mirrors it); nothing without a renderer or a texture.
void DrawTurnedPicture(CachableTextureC* texture, const POINT& at, const POINT& pivot, float scaleX, float scaleY,
                       float turn, float alpha);

// Marks a control of the screen around its element's draws: the renderer's record names its kind
// and name, the draws made meanwhile and, at the end, the area the element answers it drew in.
// A filled bar of one colour (behind a chosen row); CLR_NONE draws nothing.
void DrawBar(const RECT& area, COLORREF color);

class ControlMark {
 public:
  ControlMark(const char* kind, std::string name, bool disabled = false);
  ~ControlMark() = default;
  ControlMark(const ControlMark&) = delete;
  ControlMark& operator=(const ControlMark&) = delete;
  void End(const RECT& area);

 private:
  int mIndex;
};

// Draws the elements that show (in the order given, the animator's sort order) as one scene: the
// scene opened, cleared with the clear flags when they are not 0, the elements, the scene closed
// and, with the present flag, shown. When the renderer already has a scene open the elements are
// drawn into it and it is left open. Without a renderer, or when no scene can be opened, the
// elements still lay themselves out and mark themselves drawn; the renderer records nothing.
void DrawScene(Animator& animator, AnimationList& elements, DWORD clearFlags, bool present);

}  // namespace Anim
