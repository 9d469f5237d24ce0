/*
 * Turns the settings' choices of weather and time of day into two levels, then lets a composite
 * course's own levels replace either one independently of the other.
 */
#include "Engine/RoundLight.h"

#include "model/course/Course.h"
#include "model/settings/GameSettings.h"
#include "scene/course/CRLayers.h"

namespace Engine {

RoundLight RoundLightOf(const CGameSettings& settings, CCourse* course, std::uint32_t seed) {
  // The seed matters only when the settings ask for a random weather; a fixed choice gives the
  // same level for any seed.
  int weather = settings.WeatherSelection();
  // Random picks one of the real weathers, clear to storm.
  if (weather == SkyLook::kRandom) weather = SkyLook::kClear + static_cast<int>(seed % (SkyLook::kWeathers - 1));
  RoundLight light{SkyLook::BandLevel(weather, SkyLook::kWeathers),
                   SkyLook::BandLevel(settings.TimeOfDay(), SkyLook::kTimesOfDay)};
  if (course != nullptr && course->IsComposite()) {
    // The cast is sound only because IsComposite() has just answered true.
    const CompositeCourseSettings& own = static_cast<CompositeCourse*>(course)->GetCompositeCourseSettings();
    if (settings.UsesLPCondition(COURSE_CONDITION_WEATHER)) light.weather = own.GetWeatherLevel();
    if (settings.UsesLPCondition(COURSE_CONDITION_TIMEOFDAY)) light.timeOfDay = own.GetTimeOfDayLevel();
  }
  return light;
}

}  // namespace Engine
