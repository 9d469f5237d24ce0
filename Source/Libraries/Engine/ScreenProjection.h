#pragma once
// Where a point of the course shows on the screen through the renderer's camera (gpRenderer).
#include "Win32/WinTypes.h"
#include "model/APosition.h"

class CMatrix4;

namespace Engine {

// False, leaving the point as it was, without a renderer and for a point at or behind the
// camera's eye (it has no place on the screen). A point far off the screen is held within a
// million pixels of it, keeping its direction along each axis.
bool ProjectToScreen(const APosition& world, POINT* screen);
// The same through a view-projection-screen matrix (Render3D::GetViewProjScreenMatrix).
bool ProjectThrough(const CMatrix4& viewProjScreen, const APosition& world, POINT* screen);

}  // namespace Engine
