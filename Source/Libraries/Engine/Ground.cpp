/*
 * Asks the kernel afresh on each call and keeps no course pointer, so a height comes from
 * whichever course is loaded at that moment.
 */
#include "Engine/Ground.h"

#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"

namespace Engine {

CCourse* LoadedCourse() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager()->GetCourse(-1) : nullptr;
}

bool GroundHeightAt(float x, float z, float* height) {
  const CCourse* course = LoadedCourse();
  if (!course || !course->HasTerrain()) return false;
  *height = course->GetTerrainHeight(x, z);
  return true;
}

}  // namespace Engine
