/*
 * Sorts the selected golfers in the shared settings, moving those who are not career players to
 * the available list, then answers the sole one left or shows messages.
 */
#include "career/CareerGolfer.h"

#include "model/CareerPlayer.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/GameSettings.h"

namespace {

constexpr DWORD kCaptionText = 24000;
constexpr DWORD kSeveralSelectedText = 31457;
constexpr DWORD kNoCareerGolferText = 31541;

}  // namespace

CareerPlayer* TakeSelectedCareerGolfer() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  PlayerRefArray* selected = settings ? settings->GetSelectedPlayers() : nullptr;
  CareerPlayer* career = nullptr;
  if (selected) {
    // Empty entries stay where they are.
    for (int i = 0; i < selected->GetSize();) {
      PlayerReference* reference = selected->GetAt(i);
      CPlayer* golfer = reference ? reference->GetPlayer() : nullptr;
      if (golfer && !golfer->IsCareerPlayer()) {
        settings->GetAvailablePlayers()->Add(reference);
        // Removal shifts the later entries down, so i stays put to examine the one that moved into
        // this place.
        selected->RemoveAt(i, 1);
      } else {
        ++i;
      }
    }
    CPlayer* only = selected->GetSize() == 1 && selected->GetAt(0) ? selected->GetAt(0)->GetPlayer() : nullptr;
    career = only ? dynamic_cast<CareerPlayer*>(only) : nullptr;
  }
  // A single empty entry passes this test and brings up only the second message; no entries, or
  // several, bring up both.
  if (!selected || selected->GetSize() != 1) CErrorCommand().Show(kSeveralSelectedText, kCaptionText, MB_OK);
  if (!career) CErrorCommand().Show(kNoCareerGolferText, kCaptionText, MB_OK);
  return career;
}
