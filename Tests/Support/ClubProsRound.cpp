/*
 * Builds game settings in memory and saves them as a round file. The club pros come from the first
 * AIGroup among the available players; copies of them are paired, selected and saved with the
 * course, holes and watched group.
 */
#include "Support/ClubProsRound.h"

#include "Host/RunTimeFolders.h"
#include "Support/CourseFixtures.h"
#include "Support/ScopedEnv.h"
#include "Utils/GuidText.h"
#include "model/players/AIGolfer.h"
#include "model/settings/GameSettings.h"

namespace Support {

bool WriteClubProsRound(const std::string& path, int golfers, int perPairing, int watchGroup, int lead) {
  ScopedEnv install{Platform::kInstallDirVariable, QUILLON_BUILD_DIR};
  CGameSettings settings;
  settings.LoadDefaultGameSettings();
  if (settings.LoadAvailablePlayers() <= 0) return false;
  AIGroup* club = nullptr;
  const PlayerRefArray& available = *settings.GetAvailablePlayers();
  // The cast gives null for a player that is no group, so the loop goes on to the first that is.
  for (int i = 0; i < available.GetSize() && !club; ++i) club = dynamic_cast<AIGroup*>(available[i]->GetPlayer());
  if (!club || club->GetGroupList()->GetSize() < golfers) return false;
  const PlayerRefArray& pros = *club->GetGroupList();
  for (int i = 0; i < golfers; ++i) {
    auto* golfer = new AIGolfer(*dynamic_cast<AIGolfer*>(pros[i]->GetPlayer()));
    // With lead 1 and perPairing 2, golfer 0 gets pairing 0, golfers 1 and 2 pairing 1, and golfer
    // 3 gets 1 + 2 / 2 = 2. Without a lead it is i / perPairing, so perPairing must not be 0.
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

}  // namespace Support
