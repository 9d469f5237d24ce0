#include "model/Commands/SystemCommand.h"

#include <strings.h>

#include <cctype>
#include <string>

#include "Engine/KernelState.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "model/CourseManager.h"
#include "model/CrcC.h"
#include "model/GolfKernel.h"
#include "model/RegEntry.h"

CGameSettings* CSystemCommand::GetGameSettings() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state ? &state->gameSettings : nullptr;
}

CRenderSettings* CSystemCommand::GetRenderSettings() { return mKernel ? mKernel->RenderSettings() : nullptr; }

CMachineSettings* CSystemCommand::GetMachineSettings() { return mKernel ? mKernel->MachineSettings() : nullptr; }

namespace {

// A GUID made from a name: the same name, in either case, gives the same GUID
// (marked as a name-based GUID by its version and variant bits).
GUID NameGuid(const std::string& name) {
  std::string lower(name);
  for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  DWORD words[4];
  for (int i = 0; i < 4; ++i) {
    const std::string part = std::to_string(i) + ":" + lower;
    words[i] = CrcC::Of(part.data(), part.size()).GetVal();
  }
  GUID guid;
  guid.Data1 = words[0];
  guid.Data2 = static_cast<WORD>(words[1]);
  guid.Data3 = static_cast<WORD>((words[1] >> 16 & 0x0FFF) | 0x5000);
  for (int i = 0; i < 4; ++i) guid.Data4[i] = static_cast<BYTE>(words[2] >> (8 * i));
  for (int i = 0; i < 4; ++i) guid.Data4[4 + i] = static_cast<BYTE>(words[3] >> (8 * i));
  guid.Data4[0] = static_cast<BYTE>((guid.Data4[0] & 0x3F) | 0x80);
  return guid;
}

bool SetText(RegEntry& entry, const char* name, const std::string& text) {
  return entry.SetValue(name, text.c_str(), static_cast<DWORD>(text.size() + 1), REG_SZ);
}

}  // namespace

bool CSystemCommand::CreateLPCourseRegEntry(const char* keyPath, const char* name, const char* filePath) {
  if (!mKernel || !keyPath || !filePath || !*filePath) return false;
  // Only a key of its own right below the catalogue's key is ever searched.
  const std::string prefix = std::string(CCourseManager::kCoursesKey) + "\\";
  const std::string key(keyPath);
  if (key.size() <= prefix.size() || strncasecmp(key.c_str(), prefix.c_str(), prefix.size()) != 0) return false;
  const std::string stem = key.substr(prefix.size());
  if (stem.find('\\') != std::string::npos) return false;
  GUID guid;
  if (!Utils::ParseGuid(stem.c_str(), guid)) guid = NameGuid(stem);
  CreateRegEntry entry(HKEY_LOCAL_MACHINE, keyPath);
  return SetText(entry, "Filename", filePath) && SetText(entry, "Name", name ? name : "") &&
         SetText(entry, "Guid", Utils::FormatGuid(guid));
}

void CSystemCommand::InitUnivGolfer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->univPlayer.reset();
  state->univBody = Golfer();
  state->univGolfer = true;
  char profile[MAX_PATH];
  const PlayerReference* reference = state->gameSettings.FindPlayerNamed(GetCurrentProfile(profile, sizeof profile));
  if (!reference) return;
  state->univPlayer = reference->GetPlayer()->Clone();
  state->univPlayer->SetBody(&state->univBody);
  state->univPlayer->GetLook().PutOn(state->univBody);
}

void CSystemCommand::DeleteUnivGolfer() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  if (!state) return;
  state->univPlayer.reset();
  state->univGolfer = false;
}

bool CSystemCommand::ViewsOnTop() {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && state->viewsOnTop;
}

bool CSystemCommand::SuspendRemotePlayer(int networkId) {
  Engine::KernelState* state = Engine::StateOf(mKernel);
  return state && networkId >= 256 && state->MarkNetPlayerGone(networkId);
}
