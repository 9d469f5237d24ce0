#pragma once
// All the engine's math types at once.
#include "model/course/APosition.h"
#include "model/device/RenderDXExtents.h"
#include "model/math/Color.h"
#include "model/math/ColorPacking.h"
#include "model/math/Matrix4.h"
#include "model/math/Plane.h"
#include "model/math/Quaternion.h"
#include "model/math/Vector.h"
