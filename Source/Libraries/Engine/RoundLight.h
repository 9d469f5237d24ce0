#pragma once
// The weather and time of day a round plays under, from its settings, as the levels the course's
// sky and light read.
#include <cstdint>

class CCourse;
class CGameSettings;

namespace Engine {

struct RoundLight {
  float weather = 0.0f;
  float timeOfDay = 0.5f;
};

// A composite course whose conditions the settings leave to it gives its own levels; otherwise
// each setting stands in the middle of its band (the designer's sliders show the same bands), and
// a random weather is drawn from the seed, so every machine of a game draws the same.
RoundLight RoundLightOf(const CGameSettings& settings, CCourse* course, std::uint32_t seed);

}  // namespace Engine
