/*
 * Turns file names of the profile's save folder into list entries and paths, and tells whether a
 * chosen file is ready to load. The constructor leaves the preview without a file name, so
 * LoadStep answers false until a preview sets one. When the folder cannot be had, the list or path
 * comes back empty.
 */
#include "career/SaveRestoreRecord.h"

#include <iterator>

#include "Win32/Files.h"
#include "career/SaveShotShell.h"
#include "model/Commands/SystemCommand.h"

SaveRestoreRecord::SaveRestoreRecord() : gameSettings(CSystemCommand().GetGameSettings()) {
  previewSettings.SaveFile("");
}

std::vector<CString> SaveRestoreRecord::SaveFolderNames(const char* extension) {
  std::vector<CString> names;
  char folder[MAX_PATH];
  if (!GetProfileSaveDir(folder, sizeof folder)) return names;
  WIN32_FIND_DATAA found;
  HANDLE find = FindFirstFileA((CString(folder) + "\\*" + extension).GetString(), &found);
  if (find == INVALID_HANDLE_VALUE) return names;
  do {
    if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const CString file(found.cFileName);
    // The cut is fixed at four characters: "Round.tsg" gives "Round", while a longer extension
    // would leave part of itself behind.
    names.push_back(file.Left(file.GetLength() - 4));
  } while (FindNextFileA(find, &found));
  FindClose(find);
  return names;
}

CString SaveRestoreRecord::SaveFolderFile(const CString& name, const char* extension) {
  char folder[MAX_PATH];
  if (!GetProfileSaveDir(folder, sizeof folder)) return CString();
  const CString path = CString(folder) + "\\" + name + extension;
  // The strict comparison keeps one character of MAX_PATH for the terminator.
  return path.GetLength() < static_cast<int>(MAX_PATH) ? path : CString();
}

int SaveRestoreRecord::TypeOfPlayName(int type) {
  // Indexed by the type itself: 0 gives 24103 and 14 gives 30045, while -1 and 15 fall outside and
  // give 0.
  static constexpr int kNames[] = {24103, 30042, 30043, 30048, 30054, 30055, 30056, 30044,
                                   30052, 30053, 30049, 30050, 30051, 30047, 30045};
  return type >= 0 && type < static_cast<int>(std::size(kNames)) ? kNames[type] : 0;
}

bool SaveRestoreRecord::LoadStep() {
  if (gameSettings) gameSettings->SetInSaveShot(false);
  return HoldsPreviewedFile();
}
