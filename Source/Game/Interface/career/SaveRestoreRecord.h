#pragma once
// What the save and restore pop-ups share with the record book's pages of
// saved games and shots, without being a screen: the preview copy of the
// settings, the kernel's live settings, the load step and the save folder.
#include <vector>

#include "Mfc/CString.h"
#include "model/settings/GameSettings.h"

class SaveRestoreRecord {
 public:
  // The shot names the round keeps for itself (the record shots).
  static constexpr int kRecordShotTexts[2] = {26544, 26545};

  SaveRestoreRecord();
  virtual ~SaveRestoreRecord() = default;

  // The list's files of the save folder with that extension (".tsg"), each
  // less its last four characters, in the order the folder gives them.
  static std::vector<CString> SaveFolderNames(const char* extension);
  // The save folder + "\" + name + extension, or "" when the folder or the
  // whole path has no room.
  static CString SaveFolderFile(const CString& name, const char* extension);
  // The text id that names a type of play; 0 for a value without one.
  static int TypeOfPlayName(int type);

  CGameSettings& GetPreviewSettings() { return previewSettings; }
  CGameSettings* GetLiveSettings() const { return gameSettings; }

 protected:
  // The load step: leaves the save-shot hold and answers whether the preview
  // names a file to load.
  bool LoadStep();
  bool HoldsPreviewedFile() { return previewSettings.SaveFile()[0] != '\0'; }

  CGameSettings previewSettings;
  // The kernel's live settings: saving always writes these.
  CGameSettings* gameSettings;
};
