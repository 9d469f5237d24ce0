#include "model/Golfer.h"

#include "Host/Clock.h"

bool Golfer::IsMotionInProgress() const { return Platform::GetClock().NowMs() < mMotionEndMs; }
