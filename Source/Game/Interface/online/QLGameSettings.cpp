/*
 * Turns the plain numbers and texts of the front end into typed values in the current game
 * settings. Most setters hand a small change to WithSettings, which looks the settings up anew on
 * each call, so this code holds no pointer to them between calls. Without settings the calls fail
 * with E_FAIL. The order of calls matters around SetTypeOfPlay: it resets the mulligans, and
 * SetSkinsDistribution depends on the type it stored.
 */
#include "online/QLGameSettings.h"

#include "Engine/PlayScoring.h"
#include "Utils/GuidText.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

// The enumerations are stored as the low byte of what the front end sends.
template <class Enum>
Enum LowByte(LONG value) {
  // 0 to 255 pass unchanged and higher bits are dropped: 258, which is 0x102, becomes 2.
  return static_cast<Enum>(static_cast<BYTE>(value));
}

struct SideGame {
  DWORD flag;  // of the side-game flags
  // The bet amount written when the side game is switched on.
  int points;
};
// By BET_TYPES index.
constexpr SideGame kSideGames[NUM_BET_TYPES] = {
    {CGameSettings::SIDEGAME_FRONT9, 3},     {CGameSettings::SIDEGAME_BACK9, 3},
    {CGameSettings::SIDEGAME_FULL_ROUND, 3}, {CGameSettings::SIDEGAME_ACE, 30},
    {CGameSettings::SIDEGAME_LOW_BALL, 1},   {CGameSettings::SIDEGAME_GREENIES, 2},
    {CGameSettings::SIDEGAME_SANDIES, 3},    {CGameSettings::SIDEGAME_BIRDIES, 2},
    {CGameSettings::SIDEGAME_LOW_PUTT, 3},   {CGameSettings::SIDEGAME_UP_AND_DOWNS, 1},
    {CGameSettings::SIDEGAME_SPLASHIES, 5},  {CGameSettings::SIDEGAME_LONG_DRIVE, 1},
    {CGameSettings::SIDEGAME_CHIP_INS, 2},
};

// Guards every use of a front end number as an index into kSideGames.
bool IsSideGame(int type) { return type >= 0 && type < NUM_BET_TYPES; }

// SetNumberOfHoles's argument as the kernel numbers the hole counts.
NUMBEROFHOLES HolesOf(LONG holeType) {
  // 1 to 3 keep their number, 4 becomes 5 and 5 becomes 6, so the kernel's 4 is never chosen.
  // Anything else, such as 0 or 9, falls back to 3.
  switch (holeType) {
    case 1:
    case 2:
    case 3: return static_cast<NUMBEROFHOLES>(holeType);
    case 4: return NUMBEROFHOLES{5};
    case 5: return NUMBEROFHOLES{6};
    default: return NUMBEROFHOLES{3};
  }
}

}  // namespace

// Runs change only when there are settings and reports S_OK whatever change did, so a setter that
// must refuse a value has to do so before calling this.
template <class Change>
HRESULT QLGameSettings::WithSettings(Change change) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!settings) return E_FAIL;
  change(*settings);
  return S_OK;
}

int QLGameSettings::DefaultSideGamePoints(int sideGameType) {
  // A number outside the table is worth 0 points, which SetUseSideGame treats as switched off.
  return IsSideGame(sideGameType) ? kSideGames[sideGameType].points : 0;
}

HRESULT QLGameSettings::SetCourse(BSTR courseGuid) {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* catalogue = kernel ? kernel->CourseManager() : nullptr;
  // Checked before the text, so a missing kernel, course manager or settings gives E_FAIL even
  // when the text is too long as well.
  if (!settings || !catalogue) return E_FAIL;
  std::string text;
  if (!AutomationText(courseGuid, kMaxGuidText, text)) return E_INVALIDARG;
  // The conversion reports no success of its own; the look-up below decides whether the GUID is
  // used.
  const GUID guid = CGUIDUtils::GUIDFromString(text.c_str());
  // A GUID no installed course has would leave the game without a course:
  // the settings keep the one they had.
  if (!catalogue->GetCourseInfo(guid)) return E_FAIL;
  settings->CourseGuid(guid);
  return S_OK;
}

HRESULT QLGameSettings::SetGreensCondition(LONG greenType) {
  return WithSettings([&](CGameSettings& s) { s.GreenCond(LowByte<GREENCOND>(greenType)); });
}

HRESULT QLGameSettings::SetRoughLength(LONG roughType) {
  return WithSettings([&](CGameSettings& s) { s.RoughLength(LowByte<ROUGHLENGTH>(roughType)); });
}

HRESULT QLGameSettings::SetWeatherType(LONG weatherType) {
  return WithSettings([&](CGameSettings& s) { s.WeatherSelection(LowByte<WEATHERTYPE>(weatherType)); });
}

HRESULT QLGameSettings::SetTimeType(LONG timeType) {
  return WithSettings([&](CGameSettings& s) { s.TimeOfDay(LowByte<TIMEOFDAY>(timeType)); });
}

HRESULT QLGameSettings::SetSkyType(LONG skyType) {
  // 0 is stored as sky type 1; other values go through LowByte.
  return WithSettings([&](CGameSettings& s) { s.SkyType(skyType == 0 ? SKYTYPE{1} : LowByte<SKYTYPE>(skyType)); });
}

HRESULT QLGameSettings::SetWindSpeed(LONG windType) {
  return WithSettings([&](CGameSettings& s) { s.WindSpeed(LowByte<WINDSPEED>(windType)); });
}

HRESULT QLGameSettings::SetTypeOfPlay(LONG playType) {
  const HRESULT hr = WithSettings([&](CGameSettings& s) {
    s.TypeOfPlay(LowByte<TYPEOFPLAY>(playType));
    // Read back from the settings, so the pickup rule follows the type just stored; the two lines
    // cannot be swapped.
    s.AllowPickup(Engine::AllowsPickup(s.TypeOfPlay()));
  });
  if (FAILED(hr)) return hr;
  // Each change of the type of play clears the mulligans, so a front end that wants them must call
  // SetMulligansAllowed after this.
  return SetMulligansAllowed(0);
}

HRESULT QLGameSettings::SetTeeType(LONG teeType) {
  return WithSettings([&](CGameSettings& s) {
    s.Tee(static_cast<TeeType>(teeType));
    PlayerRefArray* selected = s.GetSelectedPlayers();
    // The tee goes to a player directly only when he is the single one selected; with none or
    // several, just the settings change.
    if (selected->GetSize() != 1) return;
    // A reference that holds no player has no tee to set.
    PlayerReference* only = selected->GetAt(0);
    if (only && only->GetPlayer()) only->GetPlayer()->SetRemoteTee(static_cast<TeeType>(teeType));
  });
}

HRESULT QLGameSettings::SetNumberOfHoles(LONG holeType) {
  return WithSettings([&](CGameSettings& s) { s.NumHolesType(HolesOf(holeType)); });
}

HRESULT QLGameSettings::SetMulligansAllowed(LONG numMulligans) {
  return WithSettings([&](CGameSettings& s) { s.MulligansAllowed(static_cast<BYTE>(numMulligans)); });
}

HRESULT QLGameSettings::SetGimmieDistance(LONG gimmieDistance) {
  return WithSettings([&](CGameSettings& s) { s.GimmieDistance(static_cast<BYTE>(gimmieDistance)); });
}

HRESULT QLGameSettings::SetPinPlacement(LONG pinType) {
  return WithSettings([&](CGameSettings& s) {
    // The two settings count from different starting points: pinType 7 is stored as difficulty 0
    // here and looked up as EventPins 6 on the next line, and 8 gives 1 and 7.
    s.VUSKPinDifficulty(pinType - 7);
    s.SetPinPlacementDifficulty(CGameSettings::GetDifficultyFromType(static_cast<EventPins>(pinType - 1)));
  });
}

HRESULT QLGameSettings::SetTournamentSetting(LONG Enable) {
  return WithSettings([&](CGameSettings& s) {
    // One switch drives both settings, and any value but 0 turns them on.
    s.TournamentAmbience(Enable != 0);
    s.TournamentAudio(Enable != 0);
  });
}

HRESULT QLGameSettings::SetAllowReadyPlay(LONG Enable) {
  return WithSettings([&](CGameSettings& s) { s.ReadyPlay(Enable != 0); });
}

HRESULT QLGameSettings::SetUseHandicaps(LONG Enable) {
  return WithSettings([&](CGameSettings& s) { s.UseHandicap(Enable != 0); });
}

HRESULT QLGameSettings::SetUseSideGame(LONG sideGameType, LONG Enable, LONG) {
  return WithSettings([&](CGameSettings& s) {
    // The front end's points are not used: each side game has its own.
    const int points = Enable != 0 ? DefaultSideGamePoints(sideGameType) : 0;
    // Switching a side game off does not clear this, since other side games may still be on.
    if (Enable != 0) s.AllowSideBets(true);
    if (!IsSideGame(sideGameType)) return;
    // For the first table entry, type 0, enabling stores a bet of 3 and sets its flag; disabling
    // stores 0 and clears the flag. Amount and flag are always written together, so they agree.
    s.BetAmount(static_cast<BET_TYPES>(sideGameType), points);
    s.SideGameFlags().SetFlag(kSideGames[sideGameType].flag, points > 0);
  });
}

// The stored type of play picks the target: skins takes the purse and the distribution, skills the
// purse alone, and any other type takes neither but still gets S_OK. SetTypeOfPlay therefore has
// to come first.
HRESULT QLGameSettings::SetSkinsDistribution(LONG nType, LONG nPurseTotal) {
  // A negative purse would make settings no peer takes.
  if (nPurseTotal < 0) return CSystemCommand().GetGameSettings() ? E_INVALIDARG : E_FAIL;
  return WithSettings([&](CGameSettings& s) {
    if (s.TypeOfPlay() == TYPEOFPLAY_SKINS) {
      s.SetTotalSkinPurse(nPurseTotal);
      s.SetSkinsDistribution(static_cast<SKINSDISTRIBTYPE>(nType));
    } else if (s.TypeOfPlay() == TYPEOFPLAY_SKILLS) {
      s.SetTotalSkillsPurse(nPurseTotal);
    }
  });
}

HRESULT QLGameSettings::SetResumeInfo(BSTR resumeInfo) {
  std::string text;
  if (!AutomationText(resumeInfo, kMaxResumeInfo, text)) {
    // Missing settings take precedence over a bad text, so the caller gets the same E_FAIL as from
    // the other setters.
    return CSystemCommand().GetGameSettings() ? E_INVALIDARG : E_FAIL;
  }
  return WithSettings([&](CGameSettings& s) { s.VUSKResumeState(text.c_str()); });
}

HRESULT QLGameSettings::SetClockTimeType(LONG) {
  // The value is ignored; the empty change keeps only the E_FAIL answer when there are no
  // settings.
  return WithSettings([](CGameSettings&) {});
}
