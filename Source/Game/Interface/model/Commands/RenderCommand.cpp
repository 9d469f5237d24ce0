#include "model/Commands/RenderCommand.h"

#include <algorithm>
#include <cmath>

#include "model/CourseManager.h"
#include "model/GolfKernel.h"
#include "model/RenderKernel.h"

namespace {

RenderKernel* ShownCourseRenderKernel() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (!kernel || !kernel->CourseManager() || !kernel->CourseManager()->GetCourseRender()) return nullptr;
  return kernel->RenderManager();
}

float Level(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

BYTE Channel(float value) { return static_cast<BYTE>(std::lround(std::clamp(value, 0.0f, 255.0f))); }

// Warm and low at dawn and dusk, white at noon; bad weather greys and darkens it.
DWORD LightColor(float weather, float timeOfDay) {
  const float height = 1.0f - std::fabs(timeOfDay - 0.5f) * 2.0f;  // 0 at the ends, 1 at noon
  const float dim = 1.0f - 0.5f * weather;
  const float red = 255.0f * dim * (0.8f + 0.2f * height);
  const float green = 255.0f * dim * (0.55f + 0.45f * height);
  const float blue = 255.0f * dim * (0.35f + 0.65f * height);
  return (static_cast<DWORD>(Channel(red)) << 16) | (static_cast<DWORD>(Channel(green)) << 8) | Channel(blue);
}

}  // namespace

bool RenderCommand::GenerateShadowmask(bool fullMask, bool withTrees) {
  RenderKernel* render = ShownCourseRenderKernel();
  if (!render) return false;
  CourseLighting& lighting = render->GetLighting();
  ++lighting.shadowMasks;
  lighting.lastFullMask = fullMask;
  lighting.lastWithTrees = withTrees;
  return true;
}

bool RenderCommand::AdjustTimeOfDay(float weather, float timeOfDay, int /*flags*/) {
  RenderKernel* render = ShownCourseRenderKernel();
  if (!render) return false;
  CourseLighting& lighting = render->GetLighting();
  lighting.weather = Level(weather);
  lighting.timeOfDay = Level(timeOfDay);
  lighting.lightColor = LightColor(lighting.weather, lighting.timeOfDay);
  ++lighting.adjustments;
  return true;
}
