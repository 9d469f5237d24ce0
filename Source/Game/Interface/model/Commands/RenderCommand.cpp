/*
 * Answers the front end's requests about the course's rendering and its overhead picture.
 * Conversions between picture pixels and the world build a fresh layout of the hole for each call,
 * so they keep no state here. The picture's texture, buffers and camera live in the shared
 * OverheadRender instance, where a camera aimed by SetCamera is given back through ResetCamera.
 * Shadow and time-of-day requests go to the render kernel and are refused while no course render
 * exists.
 */
#include "model/Commands/RenderCommand.h"

#include <algorithm>
#include <cmath>

#include "Engine/Ground.h"
#include "Engine/OverheadPicture.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/RenderKernel.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/SaturateCast.h"
#include "model/settings/RenderSettings.h"

namespace {

// The result can still be null when a course render exists, since the manager is passed on
// unchecked; callers test it.
RenderKernel* ShownCourseRenderKernel() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (!kernel || !kernel->CourseManager() || !kernel->CourseManager()->GetCourseRender()) return nullptr;
  return kernel->RenderManager();
}

// The layout of the loaded course's hole (from 1; 0: the current one, the
// first before any is set up).
Engine::OverheadLayout HoleLayout(int holeNumber) {
  const CCourse* course = Engine::LoadedCourse();
  if (!course || !course->HasTerrain()) return Engine::OverheadLayout(nullptr);
  const int hole = holeNumber > 0 ? holeNumber : std::max(course->GetCurrentHole(), 1);
  // Holes count from 1 but GetHoleInfo from 0, so hole 3 reads index 2.
  return Engine::OverheadLayout(course->GetHoleInfo(hole - 1));
}

// The ground under the picture pixel's centre.
APosition GroundAt(const Engine::OverheadLayout& layout, int x, int y) {
  APosition point;
  // The half pixel moves from the corner to the centre: pixel 10 samples 10.5.
  layout.ToWorld(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, point.x, point.z);
  Engine::GroundHeightAt(point.x, point.z, &point.y);
  return point;
}

}  // namespace

bool RenderCommand::GenerateShadowmask(bool fullMask, bool redoTrees) {
  RenderKernel* render = ShownCourseRenderKernel();
  if (!render) return false;
  CourseLighting& lighting = render->GetLighting();
  // Only counts the request and keeps its kind; no mask is drawn in this call.
  ++lighting.shadowMasks;
  if (redoTrees) ++lighting.treeMasks;
  lighting.lastFullMask = fullMask;
  return true;
}

bool RenderCommand::AdjustTimeOfDay(float weather, float timeOfDay, int /*flags*/) {
  RenderKernel* render = ShownCourseRenderKernel();
  if (!render) return false;
  render->AdjustTimeOfDay(weather, timeOfDay);
  return true;
}

CachableTextureC* RenderCommand::GetTexture() { return Engine::OverheadRender::Instance().Texture(); }

int RenderCommand::GetOverheadLeftBuffer() { return Engine::OverheadRender::Instance().LeftBuffer(); }

int RenderCommand::GetOverheadRightBuffer() { return Engine::OverheadRender::Instance().RightBuffer(); }

void RenderCommand::ReleaseOverheadRenderTarget() { Engine::OverheadRender::Instance().ReleaseTarget(); }

void RenderCommand::GetXYCoordinate(APosition world, float scale, int& x, int& y) {
  const Engine::OverheadLayout layout = HoleLayout(0);
  // Set first, so a refused call answers 0, 0 rather than leaving the caller's values.
  x = y = 0;
  if (!layout.IsValid() || !std::isfinite(world.x) || !std::isfinite(world.z)) return;
  float px, py;
  layout.ToPicture(world.x, world.z, px, py);
  // Scale applies after projection: 100.6 at scale 0.5 gives 50. GetWorldCoordinate takes no
  // scale, so scaled pixels must be divided back first.
  x = TruncateToInt(px * scale);
  y = TruncateToInt(py * scale);
}

void RenderCommand::GetWorldCoordinate(int x, int y, APosition& world) {
  const Engine::OverheadLayout layout = HoleLayout(0);
  // Without a valid layout the caller's position stays as it was.
  if (layout.IsValid()) world = GroundAt(layout, x, y);
}

APosition RenderCommand::SetCamera(int x, int y, int holeNumber) {
  // HoleLayout would read 0 as the current hole, so it is refused here.
  if (holeNumber < 1) return APosition();
  const Engine::OverheadLayout layout = HoleLayout(holeNumber);
  if (!layout.IsValid()) return APosition();
  const APosition point = GroundAt(layout, x, y);
  Engine::OverheadRender::Instance().PointCamera(point, layout);
  return point;
}

void RenderCommand::ResetCamera() { Engine::OverheadRender::Instance().GiveCameraBack(); }

bool RenderCommand::ReloadRenderSettings() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CCourse* course = Engine::LoadedCourse();
  if (!kernel || !kernel->RenderSettings() || !course) return false;
  return kernel->RenderSettings()->LoadSettingsLevelFromRegistry(course, course->GetCurrentHole());
}
