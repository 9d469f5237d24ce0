#pragma once
// A test that boots the whole program in its own process state, against the
// build as install folder and the fake clock, from a clean user data folder;
// and the saved rounds such tests start from.
#include <string>

#include <gtest/gtest.h>

#include "Host/Clock.h"
#include "Host/RunTimeFolders.h"
#include "Support/BootedProgram.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/ScopedEnv.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Windowing.h"
#include "model/AIGolfer.h"
#include "model/GameSettings.h"

namespace Support {

class BootedRoundTest : public HeadlessDisplayTest {
 protected:
  BootedRoundTest() : folder(MakeTempFolder("boot")) {
    UnregisterClassA("QL Wnd Class", nullptr);
    ForgetUserData();
    Utils::ResetProcessState();
  }
  ~BootedRoundTest() override {
    ForgetUserData();
    Utils::ResetProcessState();
  }
  std::string folder;
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  Platform::ScopedFakeClock clock;
};

// A saved round of Gorsebeck Heath, holes 1 to 4, for the first `golfers` of
// the club pros, `perPairing` to a pairing, with `watchGroup` watched (-1: none).
// With `lead` above 0 the first `lead` golfers make pairing 0 on their own and
// the rest follow from pairing 1. False when the install's club pros are too
// few or the file cannot be written.
inline bool WriteClubProsRound(const std::string& path, int golfers, int perPairing, int watchGroup, int lead = 0) {
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  CGameSettings settings;
  settings.LoadDefaultGameSettings();
  if (settings.LoadAvailablePlayers() <= 0) return false;
  AIGroup* club = nullptr;
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  for (int i = 0; i < available.GetSize() && !club; ++i) club = dynamic_cast<AIGroup*>(available[i]->GetPlayer());
  if (!club || club->GetGroupList()->GetSize() < golfers) return false;
  const PlayerRefArray& pros = *club->GetGroupList();
  for (int i = 0; i < golfers; ++i) {
    auto* golfer = new AIGolfer(*dynamic_cast<AIGolfer*>(pros[i]->GetPlayer()));
    golfer->Pairing(i < lead ? 0 : (lead > 0) + (i - lead) / perPairing);
    settings.GetSelectedPlayers()->Add(new PlayerReference(golfer));
  }
  GUID heath;
  if (!Utils::ParseGuid(kGorsebeck, heath)) return false;
  settings.CourseGuid(heath);
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(4);
  settings.WatchGroup(watchGroup);
  return settings.SaveToFile(path.c_str(), true);
}

// A saved round of Gorsebeck Heath, holes 1 to 4, for the shipped computer
// golfer Maren Holt made a human of this machine who swings with the mouse
// stroke (control method 512), alone in pairing 0 and watched, one mulligan
// allowed and the ball given within `gimme` inches on the green. False when
// she is not installed or the file cannot be written.
inline bool WriteHumanRound(const std::string& path, int gimme) {
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  CGameSettings settings;
  settings.LoadDefaultGameSettings();
  if (settings.LoadAvailablePlayers() <= 0) return false;
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  CPlayer* shipped = nullptr;
  for (int i = 0; i < available.GetSize() && !shipped; ++i) {
    CPlayer* player = available[i]->GetPlayer();
    if (player && std::string(player->GetName()) == "Maren Holt") shipped = player;
  }
  if (!shipped) return false;
  auto* maren = new PlayerReference(shipped->Clone().release());
  if (!maren->ChangeToHuman()) {
    maren->DeletePlayer();
    delete maren;
    return false;
  }
  (*maren)->SetControlMethod(512);
  // What the pairing screen gives each golfer before the round.
  (*maren)->SetMulligansLeft(1);
  (*maren)->Pairing(0);
  settings.GetSelectedPlayers()->Add(maren);
  GUID heath;
  if (!Utils::ParseGuid(kGorsebeck, heath)) return false;
  settings.CourseGuid(heath);
  settings.FirstHoleNumber(1);
  settings.LastHoleNumber(4);
  settings.WatchGroup(0);
  settings.ControlMethod(512);
  settings.MulligansAllowed(1);
  settings.GimmieDistance(gimme);
  return settings.SaveToFile(path.c_str(), true);
}

}  // namespace Support
