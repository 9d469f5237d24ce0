#include "career/SaveShotShell.h"

#include <cstdio>

#include "Engine/PlayerFile.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "model/Commands/SystemCommand.h"

namespace {

constexpr int kTitle = 29453;
constexpr int kButtonsTop = 280;
constexpr const char* kExtension = ".rpl";

bool NotRecordShot(const CString& name) { return !SaveShotShell::IsRecordShotName(name); }

}  // namespace

char* GetProfileSaveDir(char* buffer, std::size_t size) {
  if (!buffer || size == 0) return nullptr;
  buffer[0] = '\0';
  char userData[MAX_PATH];
  char profile[MAX_PATH];
  GetUserDataPath(userData, sizeof userData);
  GetCurrentProfile(profile, sizeof profile);
  // The profile name becomes a folder: one that could climb out of the
  // players' folder or is no file name at all saves nothing.
  if (!userData[0] || !Engine::IsFileNameText(profile)) return nullptr;
  const int length = std::snprintf(buffer, size, "%s\\%s\\%s\\%s", userData, "Career\\Players", profile, "Save");
  if (length < 0 || static_cast<std::size_t>(length) >= size) {
    buffer[0] = '\0';
    return nullptr;
  }
  return buffer;
}

bool SaveShotShell::IsRecordShotName(const CString& name) {
  for (int id : kRecordShotTexts) {
    CString reserved;
    GetString(static_cast<UINT>(id), reserved);
    // File names match regardless of case, so another spelling would replace the record shot.
    if (reserved.IsEmpty()) continue;
    if (name.CompareNoCase(reserved) == 0 || name.CompareNoCase(reserved + kExtension) == 0) return true;
  }
  return false;
}

void SaveShotShell::Start() {
  BuildLayout(kTitle);
  if (gameSettings) gameSettings->SetInSaveShot(true);
  ShowFileInfo(gameSettings);
  AddButtons(kButtonsTop);
}

int SaveShotShell::End() {
  // Looked up again: at shut-down the kernel may already be gone.
  if (CGameSettings* live = CSystemCommand().GetGameSettings()) live->SetInSaveShot(false);
  return SaveGameShell::End();
}

void SaveShotShell::FillFileList() { ListSaveFolder(kExtension, NotRecordShot); }

void SaveShotShell::OnSelectFile() { PreviewFile(CopySelectionToName(), kExtension); }

bool SaveShotShell::OnNext() {
  if (gameSettings) gameSettings->SetInSaveShot(false);
  const CString path = CheckedPath(kExtension, IsRecordShotName);
  if (!path.IsEmpty() && SaveTo(path, true)) return true;
  // The pop-up stays open, and the hole keeps waiting for it.
  if (gameSettings) gameSettings->SetInSaveShot(true);
  return false;
}

bool SaveShotShell::SaveAs(const CString& path) {
  if (!gameSettings) return false;
  CGameSettings& live = *gameSettings;
  const CString kept = live.SaveFile();
  live.SaveFile(path.GetString());
  const bool asOrdinaryGame = live.IsSeasonGame() || live.IsCareerGameType();
  const PLAYGOLFTYPE gameType = live.GameType();
  const USERMODE userMode = live.UserMode();
  if (asOrdinaryGame) {
    live.GameType(static_cast<PLAYGOLFTYPE>(userMode == 6 ? 2 : 1));
    live.UserMode(static_cast<USERMODE>(1));
  }
  const bool ok = live.SaveToFile(nullptr, true);
  if (asOrdinaryGame) {
    live.GameType(gameType);
    live.UserMode(userMode);
  }
  live.SaveFile(kept.GetString());
  return ok;
}
