#pragma once
// The type library QuillonLib: the three dual interfaces through which the
// outside online front end drives the game, and their tables. Members follow
// in declaration order; member i has DISPID 0x60020000 + i. Registered at
// start-up (RegisterQuillonLib); dispatch calls are served from its tables.
//
// Every string argument has a cap; a longer one is refused with E_INVALIDARG
// and changes nothing (kMax... below). String results are never longer than
// kMaxAutomationText characters.
#include <cstddef>
#include <string>

#include "Com/Atl.h"

inline constexpr GUID LIBID_QuillonLib = {0xF6326E19, 0x729E, 0x452B, {0xA0, 0x43, 0x16, 0x26, 0xCA, 0xB8, 0x55, 0x29}};
inline constexpr IID IID_IGameInterface = {
    0x4139F1DA, 0x758D, 0x4EF7, {0x9E, 0x57, 0x5E, 0x5E, 0xAF, 0x7D, 0x41, 0xD4}};
inline constexpr IID IID_IGameSettings = {0xDF037003, 0x7020, 0x4F47, {0x81, 0x47, 0xB2, 0xFE, 0xDC, 0x72, 0x6D, 0x9A}};
inline constexpr IID IID_IPlayerSettings = {
    0x5DA95911, 0xA53B, 0x4F62, {0xAB, 0xDA, 0xE3, 0xF5, 0x60, 0xE2, 0xF3, 0x52}};

// Caps of the string arguments, in UTF-8 bytes.
constexpr std::size_t kMaxHostAddress = 255;
// A login or golfer name: the user name registry value holds 25 characters.
constexpr std::size_t kMaxAutomationName = 25;
// A GUID text: "{" 36 characters "}".
constexpr std::size_t kMaxGuidText = 38;
constexpr std::size_t kMaxTeamName = 64;
constexpr std::size_t kMaxResumeInfo = 4096;
// DebugPrint writes at most this much of its message.
constexpr std::size_t kMaxDebugPrint = 1024;
// Longest string result (a course description is cut there).
constexpr std::size_t kMaxAutomationText = 16 * 1024;

struct IGameInterface : IDispatch {
  virtual HRESULT SetHostIP(BSTR Addresses) = 0;
  virtual HRESULT SetHostPort(LONG Port) = 0;
  virtual HRESULT SetIsGameHost(LONG bHost) = 0;
  virtual HRESULT SetGameType(LONG eType) = 0;
  virtual HRESULT SetVUSKGameType(LONG eType) = 0;
  virtual HRESULT SetUserName(BSTR sName) = 0;
  virtual HRESULT Play() = 0;
  virtual HRESULT Quit() = 0;
  virtual HRESULT GetMajorVersion(LONG* pVersion) = 0;
  virtual HRESULT GetLanguage(LONG* pLanguage) = 0;
  virtual HRESULT SetAudioCallback(IDispatch* Callback) = 0;
  virtual HRESULT get_GameSettings(IDispatch** pVal) = 0;
  virtual HRESULT get_PlayerSettings(IDispatch** pVal) = 0;
  virtual HRESULT get_GetCourseName(LONG index, BSTR* pCourseName) = 0;
  virtual HRESULT get_GetCourseGuid(LONG index, BSTR* pCourseGuid) = 0;
  virtual HRESULT get_GetCourseNameFromGuid(BSTR pCourseGuid, BSTR* pCourseName) = 0;
  virtual HRESULT get_GetCourseDescriptionFromGuid(BSTR pCourseGuid, BSTR* pDescription) = 0;
  virtual HRESULT get_GetGameDescriptionFromId(LONG playType, BSTR* pDescription) = 0;
  virtual HRESULT get_GetCourseImagePath(BSTR pCourseGuid, BSTR* pImagePath) = 0;
  virtual HRESULT get_IsStockCourse(BSTR pCourseGuid, LONG* pStock) = 0;
  virtual HRESULT DebugPrint(LONG channel, BSTR message) = 0;
  virtual HRESULT MusicVolume(LONG* pSound) = 0;
  virtual HRESULT get_TeamName(BSTR* pVal) = 0;
  virtual HRESULT put_TeamName(BSTR newVal) = 0;

 protected:
  ~IGameInterface() = default;
};

struct IGameSettings : IDispatch {
  virtual HRESULT SetCourse(BSTR courseGuid) = 0;
  virtual HRESULT SetGreensCondition(LONG greenType) = 0;
  virtual HRESULT SetRoughLength(LONG roughType) = 0;
  virtual HRESULT SetWeatherType(LONG weatherType) = 0;
  virtual HRESULT SetTimeType(LONG timeType) = 0;
  virtual HRESULT SetSkyType(LONG skyType) = 0;
  virtual HRESULT SetWindSpeed(LONG windType) = 0;
  virtual HRESULT SetTypeOfPlay(LONG playType) = 0;
  virtual HRESULT SetTeeType(LONG teeType) = 0;
  virtual HRESULT SetNumberOfHoles(LONG holeType) = 0;
  virtual HRESULT SetMulligansAllowed(LONG numMulligans) = 0;
  virtual HRESULT SetGimmieDistance(LONG gimmieDistance) = 0;
  virtual HRESULT SetPinPlacement(LONG pinType) = 0;
  virtual HRESULT SetTournamentSetting(LONG Enable) = 0;
  virtual HRESULT SetAllowReadyPlay(LONG Enable) = 0;
  virtual HRESULT SetUseHandicaps(LONG Enable) = 0;
  virtual HRESULT SetUseSideGame(LONG sideGameType, LONG Enable, LONG Points) = 0;
  virtual HRESULT SetSkinsDistribution(LONG nType, LONG nPurseTotal) = 0;
  virtual HRESULT SetResumeInfo(BSTR resumeInfo) = 0;
  virtual HRESULT SetClockTimeType(LONG nType) = 0;

 protected:
  ~IGameSettings() = default;
};

struct IPlayerSettings : IDispatch {
  virtual HRESULT SetGroupOrder(LONG orderNum) = 0;
  virtual HRESULT SetSwing(LONG type) = 0;
  virtual HRESULT SetAbility(LONG type) = 0;
  virtual HRESULT SetPlayerName(BSTR playerName) = 0;
  virtual HRESULT GetSwing(LONG* pVal) = 0;
  virtual HRESULT GetAbility(LONG* pVal) = 0;

 protected:
  ~IPlayerSettings() = default;
};

const Platform::TypeLibrary& QuillonLib();
// Makes the library's tables serve dispatch calls; again is no error.
HRESULT RegisterQuillonLib();

// Text handed in by the front end, in the ANSI code page; false (and E_INVALIDARG
// for the caller) when it is longer than cap bytes.
bool AutomationText(BSTR text, std::size_t cap, std::string& out);
// A login or golfer name, typed on the front end's screens: at most kMaxAutomationName bytes,
// no control or format characters (Engine::IsTypedNameText).
bool IsAutomationName(const std::string& name);
// A string result: the text (empty for null), cut to kMaxAutomationText.
BSTR AutomationResult(const char* text);
