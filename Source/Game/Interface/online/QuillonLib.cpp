#include "online/QuillonLib.h"

#include <cstring>

#include "Engine/NameText.h"

using Platform::DispMember;
using Platform::MemberKind;
using Platform::TypeInterface;
using Platform::TypeMember;

namespace {

constexpr MemberKind kMethod = MemberKind::Method;
constexpr MemberKind kGet = MemberKind::PropertyGet;
constexpr MemberKind kPut = MemberKind::PropertyPut;

using GI = IGameInterface;
constexpr TypeMember kGameInterfaceMembers[] = {
    DispMember<&GI::SetHostIP>("SetHostIP", kMethod, 0, "Addresses"),
    DispMember<&GI::SetHostPort>("SetHostPort", kMethod, 1, "Port"),
    DispMember<&GI::SetIsGameHost>("SetIsGameHost", kMethod, 2, "bHost"),
    DispMember<&GI::SetGameType>("SetGameType", kMethod, 3, "eType"),
    DispMember<&GI::SetVUSKGameType>("SetVUSKGameType", kMethod, 4, "eType"),
    DispMember<&GI::SetUserName>("SetUserName", kMethod, 5, "sName"),
    DispMember<&GI::Play>("Play", kMethod, 6, ""),
    DispMember<&GI::Quit>("Quit", kMethod, 7, ""),
    DispMember<&GI::GetMajorVersion>("GetMajorVersion", kMethod, 8, ""),
    DispMember<&GI::GetLanguage>("GetLanguage", kMethod, 9, ""),
    DispMember<&GI::SetAudioCallback>("SetAudioCallback", kMethod, 10, "Callback"),
    DispMember<&GI::get_GameSettings>("GameSettings", kGet, 11, ""),
    DispMember<&GI::get_PlayerSettings>("PlayerSettings", kGet, 12, ""),
    DispMember<&GI::get_GetCourseName>("GetCourseName", kGet, 13, "index"),
    DispMember<&GI::get_GetCourseGuid>("GetCourseGuid", kGet, 14, "index"),
    DispMember<&GI::get_GetCourseNameFromGuid>("GetCourseNameFromGuid", kGet, 15, "pCourseGuid"),
    DispMember<&GI::get_GetCourseDescriptionFromGuid>("GetCourseDescriptionFromGuid", kGet, 16, "pCourseGuid"),
    DispMember<&GI::get_GetGameDescriptionFromId>("GetGameDescriptionFromId", kGet, 17, "playType"),
    DispMember<&GI::get_GetCourseImagePath>("GetCourseImagePath", kGet, 18, "pCourseGuid"),
    DispMember<&GI::get_IsStockCourse>("IsStockCourse", kGet, 19, "pCourseGuid"),
    DispMember<&GI::DebugPrint>("DebugPrint", kMethod, 20, "channel,message"),
    DispMember<&GI::MusicVolume>("MusicVolume", kMethod, 21, ""),
    DispMember<&GI::get_TeamName>("TeamName", kGet, 22, ""),
    DispMember<&GI::put_TeamName>("TeamName", kPut, 22, ""),
};

using GS = IGameSettings;
constexpr TypeMember kGameSettingsMembers[] = {
    DispMember<&GS::SetCourse>("SetCourse", kMethod, 0, "courseGuid"),
    DispMember<&GS::SetGreensCondition>("SetGreensCondition", kMethod, 1, "greenType"),
    DispMember<&GS::SetRoughLength>("SetRoughLength", kMethod, 2, "roughType"),
    DispMember<&GS::SetWeatherType>("SetWeatherType", kMethod, 3, "weatherType"),
    DispMember<&GS::SetTimeType>("SetTimeType", kMethod, 4, "timeType"),
    DispMember<&GS::SetSkyType>("SetSkyType", kMethod, 5, "skyType"),
    DispMember<&GS::SetWindSpeed>("SetWindSpeed", kMethod, 6, "windType"),
    DispMember<&GS::SetTypeOfPlay>("SetTypeOfPlay", kMethod, 7, "playType"),
    DispMember<&GS::SetTeeType>("SetTeeType", kMethod, 8, "teeType"),
    DispMember<&GS::SetNumberOfHoles>("SetNumberOfHoles", kMethod, 9, "holeType"),
    DispMember<&GS::SetMulligansAllowed>("SetMulligansAllowed", kMethod, 10, "numMulligans"),
    DispMember<&GS::SetGimmieDistance>("SetGimmieDistance", kMethod, 11, "gimmieDistance"),
    DispMember<&GS::SetPinPlacement>("SetPinPlacement", kMethod, 12, "pinType"),
    DispMember<&GS::SetTournamentSetting>("SetTournamentSetting", kMethod, 13, "Enable"),
    DispMember<&GS::SetAllowReadyPlay>("SetAllowReadyPlay", kMethod, 14, "Enable"),
    DispMember<&GS::SetUseHandicaps>("SetUseHandicaps", kMethod, 15, "Enable"),
    DispMember<&GS::SetUseSideGame>("SetUseSideGame", kMethod, 16, "sideGameType,Enable,Points"),
    DispMember<&GS::SetSkinsDistribution>("SetSkinsDistribution", kMethod, 17, "nType,nPurseTotal"),
    DispMember<&GS::SetResumeInfo>("SetResumeInfo", kMethod, 18, "resumeInfo"),
    DispMember<&GS::SetClockTimeType>("SetClockTimeType", kMethod, 19, "nType"),
};

using PS = IPlayerSettings;
constexpr TypeMember kPlayerSettingsMembers[] = {
    DispMember<&PS::SetGroupOrder>("SetGroupOrder", kMethod, 0, "orderNum"),
    DispMember<&PS::SetSwing>("SetSwing", kMethod, 1, "type"),
    DispMember<&PS::SetAbility>("SetAbility", kMethod, 2, "type"),
    DispMember<&PS::SetPlayerName>("SetPlayerName", kMethod, 3, "playerName"),
    DispMember<&PS::GetSwing>("GetSwing", kMethod, 4, ""),
    DispMember<&PS::GetAbility>("GetAbility", kMethod, 5, ""),
};

template <std::size_t N>
constexpr TypeInterface Interface(const char* name, const IID& iid, const char* help, const TypeMember (&members)[N]) {
  return TypeInterface{name, iid, help, members, static_cast<UINT>(N)};
}

constexpr TypeInterface kGameInterface =
    Interface("IGameInterface", IID_IGameInterface, "IGameInterface Interface", kGameInterfaceMembers);
constexpr TypeInterface kGameSettings =
    Interface("IGameSettings", IID_IGameSettings, "IGameSettings Interface", kGameSettingsMembers);
constexpr TypeInterface kPlayerSettings =
    Interface("IPlayerSettings", IID_IPlayerSettings, "IPlayerSettings Interface", kPlayerSettingsMembers);
constexpr const TypeInterface* kInterfaces[] = {&kGameInterface, &kGameSettings, &kPlayerSettings};

constexpr Platform::TypeLibrary kQuillonLib = {"QuillonLib", LIBID_QuillonLib,           1,           0,
                                               1033,         "Quillon 1.0 Type Library", kInterfaces, 3};

}  // namespace

const Platform::TypeLibrary& QuillonLib() { return kQuillonLib; }

HRESULT RegisterQuillonLib() { return RegisterTypeLib(kQuillonLib); }

bool AutomationText(BSTR text, std::size_t cap, std::string& out) {
  std::string converted = Platform::AnsiFromBstr(text);
  if (converted.size() > cap) return false;
  out = std::move(converted);
  return true;
}

bool IsAutomationName(const std::string& name) {
  return name.size() <= kMaxAutomationName && Engine::IsTypedNameText(name);
}

BSTR AutomationResult(const char* text) {
  if (!text) return Platform::BstrFromAnsi("");
  const std::size_t length = std::strlen(text);
  if (length <= kMaxAutomationText) return Platform::BstrFromAnsi(text);
  return Platform::BstrFromAnsi(std::string(text, kMaxAutomationText).c_str());
}
