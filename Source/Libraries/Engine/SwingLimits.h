#pragma once
// The numbers a swing record can hold: a peer's record outside them is no
// swing any golfer makes, and is refused where it arrives as well as where it
// would be played.
struct SWINGINFO_MSG;

namespace Engine {

bool IsPlausibleSwing(const SWINGINFO_MSG& record);

}  // namespace Engine
