#include "model/kernel/ClockC.h"

#include <cmath>
#include <limits>

#include "Host/Clock.h"

void ClockC::Start() {
  // Counted from one, so that a clock started at time 0 is still started.
  mStart = Platform::GetClock().NowMs() + 1;
}

int ClockC::GetAbsoluteTime() const {
  if (!HasStarted()) return 0;
  const double elapsed = static_cast<double>(Platform::GetClock().NowMs() + 1 - mStart) * mRate;
  if (std::isnan(elapsed)) return 0;
  if (elapsed >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  if (elapsed <= std::numeric_limits<int>::min()) return std::numeric_limits<int>::min();
  return static_cast<int>(elapsed);
}
