#pragma once
// All the engine's math types at once.
#include "model/APosition.h"
#include "model/Color.h"
#include "model/ColorPacking.h"
#include "model/Matrix4.h"
#include "model/Plane.h"
#include "model/Quaternion.h"
#include "model/RenderDXExtents.h"
#include "model/Vector.h"
