/*
 * Answers height, lie and highest-ground queries for a ball in play by passing them to the course.
 */
#include "Engine/ShotGround.h"

#include "model/course/Course.h"

namespace Engine {

float CourseGround::Height(float x, float z) const { return mCourse.GetTerrainHeight(x, z); }

DWORD CourseGround::Lie(float x, float z) const { return mCourse.GetTerrainLie(x, z); }

float CourseGround::Highest() const { return mCourse.GetHighestGround(); }

}  // namespace Engine
