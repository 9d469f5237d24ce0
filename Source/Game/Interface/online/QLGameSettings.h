#pragma once
// The game settings sub-object of the automation object: every setter writes
// straight into the kernel's current game settings, which the game that Play
// starts uses. It keeps no data of its own.
#include "online/QuillonLib.h"

class CGameSettings;

class QLGameSettings : public IDispatchImpl<IGameSettings, &IID_IGameSettings, &LIBID_QuillonLib, 1, 0>,
                       public CComObjectRootEx<CComSingleThreadModel>,
                       public CComCoClass<QLGameSettings, &GUID_NULL> {
 public:
  HRESULT SetCourse(BSTR courseGuid) override;
  HRESULT SetGreensCondition(LONG greenType) override;
  HRESULT SetRoughLength(LONG roughType) override;
  HRESULT SetWeatherType(LONG weatherType) override;
  HRESULT SetTimeType(LONG timeType) override;
  HRESULT SetSkyType(LONG skyType) override;
  HRESULT SetWindSpeed(LONG windType) override;
  HRESULT SetTypeOfPlay(LONG playType) override;
  HRESULT SetTeeType(LONG teeType) override;
  HRESULT SetNumberOfHoles(LONG holeType) override;
  HRESULT SetMulligansAllowed(LONG numMulligans) override;
  HRESULT SetGimmieDistance(LONG gimmieDistance) override;
  HRESULT SetPinPlacement(LONG pinType) override;
  HRESULT SetTournamentSetting(LONG Enable) override;
  HRESULT SetAllowReadyPlay(LONG Enable) override;
  HRESULT SetUseHandicaps(LONG Enable) override;
  HRESULT SetUseSideGame(LONG sideGameType, LONG Enable, LONG Points) override;
  HRESULT SetSkinsDistribution(LONG nType, LONG nPurseTotal) override;
  HRESULT SetResumeInfo(BSTR resumeInfo) override;
  HRESULT SetClockTimeType(LONG nType) override;

  // The points a side game of that type is played for (0 for no side game).
  static int DefaultSideGamePoints(int sideGameType);

 private:
  // Runs change on the kernel's game settings: E_FAIL, nothing done, without them.
  template <class Change>
  static HRESULT WithSettings(Change change);
};
