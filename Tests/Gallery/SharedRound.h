#pragma once
// The one round booted for the in-round screens' layout tables: a round's boot (its course loaded
// under the sanitizers) costs far more than every screen opened on it, so the heads-up display's
// boxes and then the score screens are each opened, captured and closed in turn on the same round:
// Maren Holt's and Casey Marsh's (the profile's career golfer), two holes played (Support::TwoHolesPlayed), as the
// score screens' gallery states have it. Their tests are one suite, run in one process: the first to ask boots the
// round and runs every block; the others read what their block captured.
#include <string>

#include "Support/BootedProgram.h"
#include "Support/LayoutTable.h"

namespace SharedRound {

class ScreenGoldenRoundTest : public LayoutTable::OffscreenProgramTest {};

// Each block opens its screens on the booted round and keeps its captures; false when the round
// is lost on the way. The score screens come last: the results record the round's end.
bool CaptureHudBoxes(Support::BootedProgram& program);
bool CaptureScoreScreens(Support::BootedProgram& program);

// The round booted once in this process and every block run on it; false, with why, when it
// could not be.
bool Captured(std::string& problem);

}  // namespace SharedRound
