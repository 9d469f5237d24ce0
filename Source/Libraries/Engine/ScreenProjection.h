#pragma once
// Where a point of the course shows on the screen through the renderer's camera (gpRenderer).
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"

class CMatrix4;

namespace Engine {

// False, leaving the point as it was, without a renderer and for a point at or behind the
// camera's eye (it has no place on the screen). A point far off the screen is held within a
// million pixels of it, keeping its direction along each axis.
bool ProjectToScreen(const APosition& world, POINT* screen);
// The same through a view-projection-screen matrix (Render3D::GetViewProjScreenMatrix).
bool ProjectThrough(const CMatrix4& viewProjScreen, const APosition& world, POINT* screen);

// How many pixels of the screen one unit of the course spans across the view at that point, through
// the renderer's camera: what a thing of the course that faces the camera measures there. 0 without
// a renderer and for a point at or behind the eye.
float PixelsPerUnitAt(const APosition& world);

// The box on the screen that a flat shape of the course (its corners in order around it) covers as
// the device draws it: only its part beyond the camera's near plane, within the view. False, the box
// left as it was, when nothing of it is there. A shape reaching up to or behind the eye would
// otherwise project to a box far off the screen, or mirrored.
bool ProjectedBounds(const CMatrix4& viewProjScreen, const APosition* corners, int count, const RECT& view,
                     RECT* bounds);
// The same through the renderer's camera, within its whole view.
bool ProjectedBounds(const APosition* corners, int count, RECT* bounds);

}  // namespace Engine
