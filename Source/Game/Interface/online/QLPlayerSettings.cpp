#include "online/QLPlayerSettings.h"

#include "model/Commands/SystemCommand.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/Player.h"
#include "model/settings/GameSettings.h"

namespace {

// The kernel objects every member needs.
CGameSettings* Settings() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return settings && kernel && kernel->CourseManager() ? settings : nullptr;
}

}  // namespace

CPlayer* QLPlayerSettings::FirstPlayer() {
  CGameSettings* settings = Settings();
  if (!settings) return nullptr;
  PlayerRefArray* selected = settings->GetSelectedPlayers();
  if (selected->GetSize() == 0) return nullptr;
  PlayerReference* first = selected->GetAt(0);
  return first ? first->GetPlayer() : nullptr;
}

HRESULT QLPlayerSettings::SetGroupOrder(LONG orderNum) {
  CPlayer* player = FirstPlayer();
  if (!player) return E_FAIL;
  player->Pairing(orderNum);
  return S_OK;
}

HRESULT QLPlayerSettings::SetSwing(LONG type) {
  CPlayer* player = FirstPlayer();
  if (!player) return E_FAIL;
  // A method sharing a bit with the current one leaves it as it is.
  const DWORD method = static_cast<DWORD>(type);
  if ((player->GetControlMethod(false) & method) == 0) player->SetControlMethod(method);
  return S_OK;
}

HRESULT QLPlayerSettings::SetAbility(LONG type) {
  CPlayer* player = FirstPlayer();
  if (!player) return E_FAIL;
  player->SetDifficultyLevel(type);
  return S_OK;
}

HRESULT QLPlayerSettings::SetPlayerName(BSTR playerName) {
  CGameSettings* settings = Settings();
  if (!settings) return E_FAIL;
  std::string name;
  if (!AutomationText(playerName, kMaxAutomationName, name) || !IsAutomationName(name)) return E_INVALIDARG;
  if (!settings->SetOnlinePlayer(name.c_str())) return E_FAIL;
  PlayerRefArray* selected = settings->GetSelectedPlayers();
  if (selected->GetSize() == 1) {
    PlayerReference* only = selected->GetAt(0);
    if (only && only->GetPlayer() && only->GetPlayer()->IsAIGolfer()) only->ChangeToHuman();
  }
  settings->Login(name);
  return S_OK;
}

HRESULT QLPlayerSettings::GetSwing(LONG* pVal) {
  if (!pVal) return E_POINTER;
  CPlayer* player = FirstPlayer();
  if (!player) return E_FAIL;
  *pVal = static_cast<LONG>(player->GetControlMethod(false));
  return S_OK;
}

HRESULT QLPlayerSettings::GetAbility(LONG* pVal) {
  if (!pVal) return E_POINTER;
  CPlayer* player = FirstPlayer();
  if (!player) return E_FAIL;
  *pVal = player->GetDifficultyLevel(true);
  return S_OK;
}
