#include "career/SaveShotShell.h"

#include <cstdio>

#include "Engine/PlayerFile.h"
#include "Utils/Utils.h"

namespace {

std::vector<CString>& Saved() {
  static std::vector<CString> paths;
  return paths;
}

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

SaveShotShell::SaveShotShell(CShell*) : CGolfShell(RECT{0, 0, 800, 600}) {}

bool SaveShotShell::SaveAs(const CString& path) {
  if (path.IsEmpty()) return false;
  Saved().push_back(path);
  return true;
}

const std::vector<CString>& SaveShotShell::SavedPaths() { return Saved(); }

void SaveShotShell::ResetSavedPaths() { Saved().clear(); }
