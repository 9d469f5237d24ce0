#pragma once
// The scenery of Gorsebeck Heath's first hole that the course frames of the benchmarks draw: the cup
// and flag at its first pin and the tee markers facing down the hole, on an animator of the screen's
// size. The first tee, the pin and the way down the hole are kept for placing the eye.
#include <cmath>

#include "CourseData/CourseLayout.h"
#include "Utils/GuidText.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Position.h"
#include "model/kernel/GolfKernel.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/Animator.h"

// Gorsebeck Heath from the build folder, loaded as the course in play; null when it is not there.
inline CCourse* LoadGorsebeckHeath(CGolfKernel& kernel) {
  kernel.CourseManager()->FindAllCourses(false, true);
  GUID guid;
  Utils::ParseGuid("{36159A69-9C26-4266-AD1C-EE17B1925051}", guid);
  return kernel.CourseManager()->LoadCourse(guid);
}

struct FirstHoleScenery {
  FirstHoleScenery(CCourse& course, int width, int height) : animator(width, height) {
    const CourseData::HoleRecord& hole = *course.GetHoleInfo(0);
    ahead = CVector3(hole.line[1].x - hole.tees[0].x, 0.0f, hole.line[1].z - hole.tees[0].z);
    ahead = ahead * (1.0f / std::sqrt(ahead.LengthSq()));
    tee = CVector3(hole.tees[0].x, course.GetTerrainHeight(hole.tees[0].x, hole.tees[0].z), hole.tees[0].z);
    pin = APosition(hole.pins[0].x, course.GetTerrainHeight(hole.pins[0].x, hole.pins[0].z), hole.pins[0].z);
    cup.Move(pin);
    animator.AddAnimation(&cup);
    markers.Move(APosition(tee.x, tee.y, tee.z));
    markers.SetFacing(ahead);
    animator.AddAnimation(&markers);
    flag.SetPos(&pin);
    animator.AddAnimation(&flag);
  }
  ~FirstHoleScenery() {
    animator.RemoveAnimation(&flag);
    animator.RemoveAnimation(&markers);
    animator.RemoveAnimation(&cup);
  }
  FirstHoleScenery(const FirstHoleScenery&) = delete;
  FirstHoleScenery& operator=(const FirstHoleScenery&) = delete;

  CVector3 ahead;
  CVector3 tee;
  APosition pin;
  Animator animator;
  Cup cup;
  TeeMarkers markers;
  WavingFlag2 flag;
};
