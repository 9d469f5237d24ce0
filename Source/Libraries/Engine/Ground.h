#pragma once
// The ground of the kernel's loaded course, for the scene's objects that stand on it.
class CCourse;

namespace Engine {

// The one kernel's loaded course; null without a kernel or a course.
CCourse* LoadedCourse();
// The ground height under (x, z) of the loaded course; false, height untouched, without a course
// that has terrain.
bool GroundHeightAt(float x, float z, float* height);

}  // namespace Engine
