#pragma once
// The renderer's textures, overhead views and screen and world coordinates, and the light of
// the loaded course.
#include "model/Commands/DCommand.h"

class RenderCommand : public DCommand {
 public:
  // Makes the loaded course's shadow mask anew: the whole mask or only what changed, with or
  // without the trees' shadows. False when no course is shown.
  bool GenerateShadowmask(bool fullMask, bool withTrees);
  // Sets the sky and light of the loaded course for a weather and a time of day (levels 0..1,
  // held there; 0 dawn, 0.5 noon, 1 dusk). False when no course is shown.
  bool AdjustTimeOfDay(float weather, float timeOfDay, int flags);
};
