#pragma once
// The grid sample nearest a world point, shared by the course's lie lookup and its searches.
#include "CourseData/CourseLayout.h"
#include "model/course/TerrainMesh.h"

// False off the grid (and for a point that is not a number).
bool NearestGridSample(const CourseData::TerrainGrid& grid, const CTerrainMesh& mesh, float x, float z, int& column,
                       int& row);
