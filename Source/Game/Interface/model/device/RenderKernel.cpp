/*
 * Stores the clamped weather and time of day first, then takes the light's colour from those
 * levels, keeping its low 24 bits.
 */
#include "model/device/RenderKernel.h"

#include <algorithm>
#include <cmath>

#include "scene/course/CRLayers.h"

namespace {

// NaN is tested first because std::clamp would hand it back unchanged.
float Level(float value) { return std::isnan(value) ? 0.0f : std::clamp(value, 0.0f, 1.0f); }

}  // namespace

void RenderKernel::AdjustTimeOfDay(float weather, float timeOfDay) {
  mLighting.weather = Level(weather);
  mLighting.timeOfDay = Level(timeOfDay);
  mLighting.lightColor = SkyLook::LightColor(mLighting.weather, mLighting.timeOfDay) & 0xFFFFFFu;
  ++mLighting.adjustments;
}
